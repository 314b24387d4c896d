// Writes pictures of the communication dialog, in English and Chinese, from
// the real main window's tool bar against the simulated camera: the null
// page, the type menu open, and two modules with the TCP server's panel.
// Not run by ctest; needs a display and a private network namespace:
//   xvfb-run -a -s "-screen 0 1600x1000x24" scripts/netns-exec build/tests/controlchain/lotqr_communication_shots OUTPUT_DIR
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "CommunicationSettingDlg.h"
#include "SchemeRoadChain.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/Shots.h"

namespace {

using lotqr::chain::SchemeRoad;
using lotqr::chain::Settle;

void Wait(int ms)
{
    lotqr::chain::ProcessEventsUntil([] { return false; }, ms);
}

// The screen around the dialog, so that its open menu is in the picture.
void GrabScreen(CommunicationSettingDlg& dialog, const QString& file)
{
    const QRect area = dialog.frameGeometry().adjusted(-10, -10, 260, 10);
    QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
}

void Choose(CommunicationSettingDlg& dialog, const QString& module, const QString& shot = QString())
{
    QCursor::setPos(dialog.AddButton()->mapToGlobal(dialog.AddButton()->rect().bottomLeft()));
    QTimer::singleShot(300, &dialog, [&dialog, module, shot] {
        ZEVCustomMenu* menu = dialog.TypeMenu();
        if (!shot.isEmpty())
            GrabScreen(dialog, shot);
        const QList<QAction*> actions = menu->actions();
        menu->close();
        for (QAction* action : actions)
            if (action->data().toString() == module)
                action->trigger();
    });
    dialog.AddButton()->click();
    Wait(800);
}

void Shoot(SchemeRoad& road, const QString& out, const QString& language)
{
    road.hook.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dialog = qobject_cast<CommunicationSettingDlg*>(window);
        if (!dialog)
            return 0;
        dialog->move(road.Window().geometry().center() - dialog->rect().center());
        dialog->show();
        Wait(500);
        dialog->grab().save(QStringLiteral("%1/communication_null_%2.png").arg(out, language));
        Choose(*dialog, QStringLiteral("tcpserver"), QStringLiteral("%1/communication_menu_%2.png").arg(out, language));
        Choose(*dialog, QStringLiteral("serial"));
        dialog->ModuleList()->setCurrentRow(0);
        Wait(800);
        dialog->grab().save(QStringLiteral("%1/communication_modules_%2.png").arg(out, language));
        // The next language starts from an empty list again.
        while (dialog->ModuleList()->count() > 0)
            dialog->DeleteButton()->click();
        return 0;
    });
    road.Window().ToolButton(TqSmartCamClient::TOOL_COMMUNICATION)->click();
    road.hook.setDialogHandler(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots(QStringLiteral(LOTQR_TEST_APP_DIR));
    lotqr::test::ShotsInEnglish();

    SchemeRoad road;
    const std::string error = road.Start();
    if (!error.empty()) {
        std::fprintf(stderr, "no camera: %s\n", error.c_str());
        return 1;
    }
    TqSmartCamClient& window = road.Window();
    window.resize(1440, 900);
    window.show();
    Settle();
    Shoot(road, out, QStringLiteral("en"));

    lotqr::test::ShotsInChinese(appDir, QCoreApplication::applicationDirPath());
    window.RetranslateUi();
    Shoot(road, out, QStringLiteral("zh"));
    return 0;
}
