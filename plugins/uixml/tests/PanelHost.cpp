// Shows one tool's parameter panel against the simulated camera, for a look
// at panels until a host program places them:
//   scripts/netns-exec build/tests/controlchain/uixml_panel_host --module blobcount
// Options: --module KIND (added when the scheme has none), --language CH|ENG
// (this run only), --light (light host), --screenshot FILE (after the first
// full read, then quit), --activate (start the region editors: the default
// region editor draws, the image region edits, and a model region gets a box
// drawn by this host, as the run view would), --write NAME=VALUE (after the
// first read, write a value through the panel as its editor would; the
// screenshot then waits for the write's end and shows a refusal's warning
// over the panel), --model-file FILE (repeatable: the camera takes the file
// as an uploaded OCR model before the panel reads), --series NAME (the
// product series the camera claims, e.g. VK310), --height PIXELS (of the
// window, 860 by default, for the rows below), --click NAME (after the first
// read, click the button of row NAME, or its N-th button with NAME#N; the
// screenshot then shows the dialog or the box it opens), --before KIND
// (repeatable: tools added ahead of the module), --document FILE (the
// module's "AlgoPrivate" before the panel reads, e.g. a judgement's table).
// Prints every action the panel hands to its host.
#include <QApplication>
#include <QScreen>
#include <QCommandLineParser>
#include <QFile>
#include <QPushButton>
#include <QResource>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "CameraTools.h"
#include "ControlChainFixture.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomMessageBox.h"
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
    options.addOption({"activate", "Start the region editors before the screenshot."});
    options.addOption({"write", "After the first read, write VALUE into parameter NAME.", "NAME=VALUE"});
    options.addOption({"model-file", "Upload FILE as an OCR model before the panel reads.", "file"});
    options.addOption({"series", "Product series the camera claims.", "name"});
    options.addOption({"height", "Height of the window.", "pixels", "860"});
    options.addOption({"click", "After the first read, click the button of row NAME (NAME#N: its N-th).", "NAME"});
    options.addOption({"before", "Tool kind added ahead of the module (repeatable).", "kind"});
    options.addOption({"document", "The module's AlgoPrivate document before the panel reads.", "file"});
    options.addOption({"train-image", "Upload FILE as a training picture of the module (repeatable).", "file"});
    options.process(app);

    const QString appDir = QStringLiteral(LOTQR_TEST_APP_DIR);
    qputenv("LOTQR_APP_DIR", appDir.toUtf8());
    for (const char* rcc : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"})
        QResource::registerResource(appDir + QLatin1String(rcc));
    ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
    const bool chinese = options.value("language").compare("CH", Qt::CaseInsensitive) == 0;
    lotqr::test::LanguageScope language(chinese, QStringLiteral("tqloparseuixml_zh.qm"));
    qRegisterMetaType<TqLoParseUIXml::Node*>("TqLoParseUIXml::Node*");

    lotqr::chain::ChainOptions chainOptions = lotqr::chain::chainOptions();
    if (options.isSet("series"))
        chainOptions.camera.deviceSeries = options.value("series").toStdString();
    lotqr::chain::ControlChain chain(chainOptions);
    if (!chain.ready()) {
        std::fprintf(stderr, "camera: %s\n", chain.error().c_str());
        return 1;
    }
    TqLoControlInterface* control = chain.control();
    const QString kind = options.value("module");
    for (const QString& before : options.values("before"))
        if (!control->IsValidModule(control->AddModule(before, 0)))
            std::fprintf(stderr, "no %s ahead: %s\n", qPrintable(before), qPrintable(control->GetLastErrorString()));
    if (!uixmltest::SelectTool(control, kind)) {
        std::fprintf(stderr, "no %s module: %s\n", qPrintable(kind), qPrintable(control->GetLastErrorString()));
        return 1;
    }
    const int moduleId = control->FindModuleByName(kind).id;
    if (options.isSet("document")) {
        QFile document(options.value("document"));
        if (!document.open(QIODevice::ReadOnly) || !control->SetAlgoPrivate(QString::fromUtf8(document.readAll())))
            std::fprintf(stderr, "document %s: %s\n", qPrintable(document.fileName()),
                         qPrintable(control->GetLastErrorString()));
    }
    for (const QString& picture : options.values("train-image"))
        if (!control->UploadTrainImage(picture))
            std::fprintf(stderr, "picture %s: %s\n", qPrintable(picture), qPrintable(control->GetLastErrorString()));
    for (const QString& model : options.values("model-file"))
        if (!control->ImportDlModel(model))
            std::fprintf(stderr, "model %s: %s\n", qPrintable(model), qPrintable(control->GetLastErrorString()));
    // The camera's texts of features and entries, as the program hands them over at login.
    QMap<QString, QStringList> texts;
    if (control->GetFeatureTranslate(&texts))
        TqLoParseUIXml::FeatureTranslateMap() = texts;

    const bool dark = !options.isSet("light");
    ZEVCustomWidget window;
    window.setWindowTitle(QStringLiteral("%1 (module %2)").arg(kind).arg(moduleId));
    const QString background = dark ? QStringLiteral("#1F2126") : QStringLiteral("#F4F5F7");
    window.cSetBackgroundColor(background);
    // The program's style description draws every input dark; its white
    // pages draw their own light ones.
    if (!dark)
        window.setStyleSheet(QStringLiteral(
            "QLineEdit, QAbstractSpinBox, QComboBox {background:#FFFFFF; color:#4C4C4C; border:1px solid #D1CFCF;}"
            "QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {color:#A3A3A3; background:#F2F3F5;}"
            "QComboBox QAbstractItemView {background:#FFFFFF; color:#4C4C4C; selection-background-color:#F6F6F6;"
            " selection-color:#F76900;}"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new TqLoSummaryParamWidget(control, moduleId, dark, &window);
    // The panel paints its own page; its host gives the colour, as the program's hosts do.
    panel->cSetBackgroundColor(background);
    layout->addWidget(panel);
    bool writeDone = false;
    QObject::connect(panel, &TqLoSummaryParamWidget::sigParamAction, [&writeDone](int action, TqLoParseUIXml::Node* node) {
        std::printf("action %d %s\n", action, node ? qPrintable(node->strParamName) : "-");
        std::fflush(stdout);
        writeDone = writeDone || action == TqLoParseUIXml::PARAM_ACTION_NODE_WRITE_DONE;
    });
    // The image view's part for a model region: a box over the picture's middle.
    struct Host {
        TqLoSummaryParamWidget* panel;
        static void Callback(int action, TqLoParseUIXml::Node* node, void* user, TqLoControlInterface*)
        {
            auto* region = node ? node->valueAs<TqLoParseUIXml::ROIParamValue>() : nullptr;
            if (action != TqLoParseUIXml::PARAM_ACTION_ROI_SHAPE_SELECTED || !region || !region->bModelRoi)
                return;
            auto box = std::make_unique<ROIBoxTypeData>();
            box->fCenterX = 0.3f;
            box->fCenterY = 0.5f;
            box->fWidth = 0.5f;
            box->fHeight = 0.3f;
            region->mapShapes[ROI_TYPE_BOX].push_back(std::move(box));
            auto* panel = static_cast<Host*>(user)->panel;
            QTimer::singleShot(0, panel, [panel, node] { panel->ApplyNodeValue(node); });
        }
    } host{panel};
    panel->SetActionCallback(&Host::Callback, &host);
    const bool activate = options.isSet("activate");
    const QString shot = options.value("screenshot");
    const QString write = options.value("write");
    const QString click = options.value("click");
    QObject::connect(panel, &TqLoSummaryParamWidget::sigUpdated, &window, [&](TqLoParseUIXml::Node* node) {
        static bool first = true;
        if (node || !first)
            return;
        first = false;
        if (activate)
            for (TqLoOneParamWidget* editor : panel->Editors()) {
                if (auto* roi = dynamic_cast<TqLoROIParamWidget*>(editor)) {
                    auto* region = roi->RoiNode() ? roi->RoiNode()->valueAs<TqLoParseUIXml::ROIParamValue>() : nullptr;
                    if (roi->EditButton() && region && region->bModelRoi)
                        roi->EditButton()->click();
                    if (roi->DrawButtons() && !roi->DrawButtons()->Buttons().isEmpty() && roi->IsEditing())
                        roi->DrawButtons()->Buttons().first()->click();
                } else if (auto* image = dynamic_cast<TqLoImageROIWidget*>(editor)) {
                    image->OnSourceChanged(1);
                    image->EditButton()->click();
                }
            }
        if (!write.isEmpty()) {
            TqLoParseUIXml::Node* written = panel->FindNodeByName(write.section(QLatin1Char('='), 0, 0));
            if (!written) {
                std::fprintf(stderr, "no parameter %s\n", qPrintable(write));
                app.exit(1);
                return;
            }
            written->pValue->setValue(write.section(QLatin1Char('='), 1));
            panel->ApplyNodeValue(written);
        }
        if (!click.isEmpty()) {
            QPushButton* button = nullptr;
            const QString row = click.section(QLatin1Char('#'), 0, 0);
            const int nth = click.section(QLatin1Char('#'), 1).toInt();
            for (TqLoOneParamWidget* editor : panel->Editors())
                if (editor->GetNode() && editor->GetNode()->strParamName == row)
                    button = editor->findChildren<QPushButton*>().value(nth);
            if (!button) {
                std::fprintf(stderr, "no button row %s\n", qPrintable(click));
                app.exit(1);
                return;
            }
            // After this slot: a dialog runs its own loop.
            QTimer::singleShot(0, button, &QPushButton::click);
        }
        if (shot.isEmpty())
            return;
        // Once the write has ended, and its warning (if any) has had time to show.
        auto* settle = new QTimer(&window);
        settle->start(activate ? 2500 : 500);
        QObject::connect(settle, &QTimer::timeout, [&, settle] {
            if (!write.isEmpty() && !writeDone)
                return;
            settle->stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<ZEVCustomMainWindow*>(w);
                    dialog && dialog->isVisible() && !qobject_cast<ZEVCustomMessageBox*>(w)) {
                    dialog->grab().save(shot);
                    dialog->close();
                    app.quit();
                    return;
                }
            QRect area = window.frameGeometry();
            ZEVCustomMessageBox* box = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* b = qobject_cast<ZEVCustomMessageBox*>(w); b && b->isVisible())
                    box = b;
            if (box) {
                // Without a host dialog to centre on, the box is put over the
                // panel for the picture; it is a window of its own, so the
                // screen under both is taken.
                box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
                QApplication::processEvents();
                window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(shot);
                box->close();
            } else {
                window.grab().save(shot);
            }
            app.quit();
        });
    });
    window.resize(440, options.value("height").toInt() > 0 ? options.value("height").toInt() : 860);
    window.show();
    const int rc = app.exec();
    panel->Detach();
    return rc;
}
