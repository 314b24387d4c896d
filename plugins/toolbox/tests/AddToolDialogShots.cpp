// Writes pictures of the add-tool dialog against a simulated camera, in
// English and Chinese: the tool list before and with a tool's description,
// the feature selector and a feature page. Not run by ctest; needs a display and a
// private network namespace:
//   xvfb-run -a scripts/netns-exec build/tests/controlchain/toolbox_shots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStackedWidget>
#include <cstdio>

#include "ControlChainFixture.h"
#include "TqLoAddToolDialog.h"
#include "TqLoAddToolListWidget.h"
#include "TqLoAddToolOneItem.h"
#include "TqLoAddToolOnePage.h"
#include "TqLoAddToolTabWidget.h"
#include "TqLoToolBoxInterface.h"
#include "ZEVCustom.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "lotqr/testsupport/Shots.h"

namespace {

using lotqr::test::Settle;

// Hovers the page's first tool, so the description pane shows it.
void HoverFirstTool(TqLoAddToolOnePage* page)
{
    if (!page || page->Items().isEmpty())
        return;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(page->Items().first(), &enter);
}

void Shoot(TqLoToolBoxInterface& box, const QString& out, const QString& language)
{
    ZEVCustomModalHook hook;
    hook.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dialog = qobject_cast<TqLoAddToolDialog*>(window);
        dialog->show();
        dialog->ToolList()->setCurrentIndex(1);
        Settle();
        dialog->grab().save(out + "/addtool_measure_" + language + ".png");
        dialog->ToolList()->setCurrentIndex(0);
        HoverFirstTool(qobject_cast<TqLoAddToolOnePage*>(dialog->ToolList()->widget(0)));
        Settle();
        dialog->grab().save(out + "/addtool_toollist_" + language + ".png");
        dialog->OnTypeSwitch(0);
        Settle();
        dialog->grab().save(out + "/addtool_features_" + language + ".png");

        QListWidget* grid = dialog->FeatureSelector()->FeatureGrid();
        dialog->FeatureSelector()->OnItemClicked(grid->item(grid->count() - 1));
        HoverFirstTool(qobject_cast<TqLoAddToolOnePage*>(dialog->FeatureSelector()->Stack()->currentWidget()));
        Settle();
        dialog->grab().save(out + "/addtool_featurepage_" + language + ".png");
        return 0;
    });
    box.ExecAddToolDialog(1, nullptr, 0);
    box.DeleteAddToolDialog();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots(QStringLiteral(LOTQR_TEST_APP_DIR));

    lotqr::chain::ControlChain chain(lotqr::chain::chainOptions());
    if (!chain.ready()) {
        std::fprintf(stderr, "no camera: %s\n", chain.error().c_str());
        return 1;
    }
    TqLoToolBoxInterface box;
    box.SetControl(chain.control());

    lotqr::test::ShotsInEnglish();
    Shoot(box, out, QStringLiteral("en"));

    lotqr::test::ShotsInChinese(appDir, QCoreApplication::applicationDirPath());
    Shoot(box, out, QStringLiteral("zh"));
    return 0;
}
