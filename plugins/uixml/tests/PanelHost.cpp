// Shows one tool's parameter panel against the simulated camera, for a look
// at panels until a host program places them:
//   scripts/netns-exec build/tests/controlchain/uixml_panel_host --module blobcount
// Options: --module KIND (added when the scheme has none), --language CH|ENG
// (this run only), --light (light host), --screenshot FILE (after the first
// full read, then quit). Prints every action the panel hands to its host.
#include <QApplication>
#include <QCommandLineParser>
#include <QResource>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "CameraTools.h"
#include "ControlChainFixture.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomWidget.h"
#include "ZevTools.h"
#include "lotqr/testsupport/LanguageScope.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"module", "Tool kind whose panel to show.", "kind", "blobcount"});
    options.addOption({"language", "CH or ENG.", "language", "ENG"});
    options.addOption({"light", "A light host instead of a dark one."});
    options.addOption({"screenshot", "Save the window after the first read, then quit.", "file"});
    options.process(app);

    const QString appDir = QStringLiteral(LOTQR_TEST_APP_DIR);
    qputenv("LOTQR_APP_DIR", appDir.toUtf8());
    for (const char* rcc : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"})
        QResource::registerResource(appDir + QLatin1String(rcc));
    ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
    const bool chinese = options.value("language").compare("CH", Qt::CaseInsensitive) == 0;
    lotqr::test::LanguageScope language(chinese, QStringLiteral("tqloparseuixml_zh.qm"));
    qRegisterMetaType<TqLoParseUIXml::Node*>("TqLoParseUIXml::Node*");

    lotqr::chain::ControlChain chain(lotqr::chain::chainOptions());
    if (!chain.ready()) {
        std::fprintf(stderr, "camera: %s\n", chain.error().c_str());
        return 1;
    }
    TqLoControlInterface* control = chain.control();
    const QString kind = options.value("module");
    if (!uixmltest::SelectTool(control, kind)) {
        std::fprintf(stderr, "no %s module: %s\n", qPrintable(kind), qPrintable(control->GetLastErrorString()));
        return 1;
    }
    const int moduleId = control->FindModuleByName(kind).id;

    const bool dark = !options.isSet("light");
    ZEVCustomWidget window;
    window.setWindowTitle(QStringLiteral("%1 (module %2)").arg(kind).arg(moduleId));
    window.cSetBackgroundColor(dark ? QStringLiteral("#1F2126") : QStringLiteral("#F4F5F7"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new TqLoSummaryParamWidget(control, moduleId, dark, &window);
    layout->addWidget(panel);
    QObject::connect(panel, &TqLoSummaryParamWidget::sigParamAction, [](int action, TqLoParseUIXml::Node* node) {
        std::printf("action %d %s\n", action, node ? qPrintable(node->strParamName) : "-");
        std::fflush(stdout);
    });
    const QString shot = options.value("screenshot");
    QObject::connect(panel, &TqLoSummaryParamWidget::sigUpdated, &window, [&](TqLoParseUIXml::Node* node) {
        if (node || shot.isEmpty())
            return;
        QTimer::singleShot(500, &window, [&] {
            window.grab().save(shot);
            app.quit();
        });
    });
    window.resize(440, 860);
    window.show();
    const int rc = app.exec();
    panel->Detach();
    return rc;
}
