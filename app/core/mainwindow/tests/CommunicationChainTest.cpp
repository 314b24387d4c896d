// The communication dialog from the real main window's tool bar against the
// simulated camera, with the build's control and UI-XML plugins: a module
// added, switched on, its port set on its panel, found again by a second
// dialog and deleted; a port in use and a client without its server each
// saying why under its name; an add during a continuous run; a log-out while
// the dialog is open.
#include "SchemeRoadChain.h"

#include <QAction>
#include <QCheckBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "CNullContentWidget.h"
#include "CommunicationParamWidget.h"
#include "CommunicationSettingDlg.h"
#include "SchemeRunWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCentralWindow.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSpinBox.h"

namespace lotqr::chain {
namespace {

using Module = TqLoControlInterface::Module;

class CommunicationChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        const std::string error = road.Start();
        ASSERT_TRUE(error.empty()) << error;
        road.Window().show();
    }

    // Opens the dialog from the tool bar and runs `steps` on it while it is
    // shown; the dialog closes when they end.
    void Communicate(const std::function<void(CommunicationSettingDlg&)>& steps)
    {
        bool opened = false;
        road.hook.setDialogHandler([&](ZEVCustomMainWindow* window) {
            auto* dialog = qobject_cast<CommunicationSettingDlg*>(window);
            if (!dialog)
                return 0;
            opened = true;
            dialog->show();
            Settle();
            steps(*dialog);
            return 0;
        });
        road.Window().ToolButton(TqSmartCamClient::TOOL_COMMUNICATION)->click();
        road.hook.setDialogHandler(nullptr);
        EXPECT_TRUE(opened) << "the tool bar opened no communication dialog";
    }

    // The type menu's texts as "+" shows them; `choice` (a module name) is
    // then chosen.
    static QStringList ChooseType(CommunicationSettingDlg& dialog, const QString& choice)
    {
        QStringList texts;
        QTimer::singleShot(0, &dialog, [&] {
            ZEVCustomMenu* menu = dialog.TypeMenu();
            const QList<QAction*> actions = menu->actions();
            menu->close();
            for (QAction* action : actions)
                texts << action->text();
            for (QAction* action : actions)
                if (action->data().toString() == choice)
                    action->trigger();
        });
        dialog.AddButton()->click();
        Settle();
        return texts;
    }

    static QWidget* Row(CommunicationSettingDlg& dialog, int row)
    {
        return dialog.ModuleList()->itemWidget(dialog.ModuleList()->item(row));
    }

    // The port's spin box on the page's panel once the panel has read it.
    static ZEVCustomDoubleSpinBox* PortBox(CommunicationSettingDlg& dialog, int page, int expected)
    {
        auto* widget = qobject_cast<CommunicationParamWidget*>(dialog.Pages()->widget(page));
        if (!widget || !widget->Panel())
            return nullptr;
        auto* box = widget->Panel()->findChild<ZEVCustomDoubleSpinBox*>();
        if (!box || !ProcessEventsUntil([&] { return int(box->value()) == expected; }, 5000))
            return nullptr;
        return box;
    }

    QList<Module> CommunicationModules() const
    {
        EXPECT_TRUE(road.Control()->RefreshModuleList());
        return road.Control()->GetClassfyModules3();
    }

    bool Enabled(int id) const
    {
        bool on = false;
        EXPECT_TRUE(road.Control()->GetModuleBoolNodeValueByID(id, QStringLiteral("tcpserver_enable"), &on))
            << describeLastError(road.Control());
        return on;
    }

    std::vector<camsim::WriteJournalEntry> Written(const std::string& feature) const
    {
        std::vector<camsim::WriteJournalEntry> found;
        for (const auto& e : road.Camera().writeJournal())
            if (e.feature == feature)
                found.push_back(e);
        return found;
    }

    SchemeRoad road;
};

TEST_F(CommunicationChain, AServerAddedSwitchedOnSetFoundAgainAndDeleted)
{
    int id = -1;
    Communicate([&](CommunicationSettingDlg& dialog) {
        EXPECT_EQ(dialog.ModuleList()->count(), 0);
        EXPECT_EQ(dialog.Pages()->currentWidget(), static_cast<QWidget*>(dialog.NullPage()));
        EXPECT_FALSE(dialog.DeleteButton()->isEnabled());

        EXPECT_EQ(ChooseType(dialog, "tcpserver"), (QStringList{"TCP server", "TCP client", "UDP", "Serial port"}));
        const QList<Module> modules = CommunicationModules();
        ASSERT_EQ(modules.size(), 1);
        EXPECT_EQ(modules[0].name, "tcpserver");
        id = modules[0].id;
        ASSERT_EQ(dialog.ModuleList()->count(), 1);
        EXPECT_EQ(dialog.ModuleList()->item(0)->data(256).toInt(), id);
        EXPECT_EQ(Row(dialog, 0)->findChild<ZEVCustomLabel*>()->text(), QStringLiteral("TCP server%1").arg(id));
        EXPECT_FALSE(Enabled(id)) << "off for a new module";
        ASSERT_NE(PortBox(dialog, 0, 6000), nullptr) << "the panel shows the camera's port";

        road.Camera().clearWriteJournal();
        Row(dialog, 0)->findChild<QCheckBox*>()->click();
        Settle();
        const auto switched = Written("tcpserver_enable");
        ASSERT_EQ(switched.size(), 1u) << "one write of the switch";
        EXPECT_EQ(switched[0].value, "1");
        EXPECT_EQ(switched[0].moduleId, id);
        EXPECT_TRUE(Enabled(id));

        ZEVCustomDoubleSpinBox* port = PortBox(dialog, 0, 6000);
        ASSERT_NE(port, nullptr);
        port->selectAll();
        QTest::keyClicks(port, "7001");
        QTest::keyClick(port, Qt::Key_Return);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !Written("TcpserverPort").empty(); }, 5000));
        EXPECT_EQ(Written("TcpserverPort").back().value, "7001");
        ASSERT_TRUE(road.Control()->SetCurrentModule(id));
        OXA_STRUCT_INTVALUE value{};
        ASSERT_TRUE(road.Control()->GetIntegerNodeValue("TcpserverPort", &value, true));
        EXPECT_EQ(value.nCurValue, 7001);
        EXPECT_EQ(road.hook.last().kind, "dialog") << "no message: " << road.hook.last().text.toStdString();
    });

    Communicate([&](CommunicationSettingDlg& dialog) {
        ASSERT_EQ(dialog.ModuleList()->count(), 1);
        EXPECT_EQ(dialog.ModuleList()->item(0)->data(256).toInt(), id);
        EXPECT_TRUE(Row(dialog, 0)->findChild<QCheckBox*>()->isChecked());
        EXPECT_NE(PortBox(dialog, 0, 7001), nullptr) << "the port set before";

        dialog.DeleteButton()->click();
        Settle();
        EXPECT_TRUE(CommunicationModules().isEmpty());
        EXPECT_EQ(dialog.Pages()->currentWidget(), static_cast<QWidget*>(dialog.NullPage()));
    });
}

TEST_F(CommunicationChain, APortInUseAndAClientWithoutItsServerEachSayWhyUnderTheirNames)
{
    // Two servers on the same port and a client of a server that is not there.
    QList<int> ids;
    SchemeRunWidget* runPage = road.Window().CentralWindow()->RunPage();
    const auto runOnce = [&] {
        const int before = road.Window().CentralWindow()->Preview()->LastResult().nTotalNum;
        runPage->RunOnceButton()->click();
        return ProcessEventsUntil(
            [&] { return road.Window().CentralWindow()->Preview()->LastResult().nTotalNum > before; });
    };
    const QString inUse = "port 6000 on 127.0.0.2 is in use by another module or program";
    const QString notConnected = "not connected to 127.0.0.9:7000";
    Communicate([&](CommunicationSettingDlg& dialog) {
        for (const char* kind : {"tcpserver", "tcpserver", "tcpclient"})
            ChooseType(dialog, kind);
        for (const Module& module : CommunicationModules())
            ids << module.id;
        ASSERT_EQ(ids.size(), 3);
        ASSERT_TRUE(road.Control()->SetCurrentModule(ids[2]));
        ASSERT_TRUE(road.Control()->SetStringNodeValue("TcpclientServerIp", "127.0.0.9"));
        ASSERT_TRUE(road.Control()->SetIntegerNodeValue("TcpclientServerPort", 7000));
        for (int row = 0; row < 3; ++row)
            Row(dialog, row)->findChild<QCheckBox*>()->click();
        Settle();
        for (int id : ids)
            EXPECT_FALSE(dialog.ReasonLabel(id)->isVisible()) << "no run has said anything yet";

        // A run while the dialog is open: the rows say why under the names.
        ASSERT_TRUE(runOnce());
        ASSERT_TRUE(ProcessEventsUntil([&] { return dialog.ReasonLabel(ids[1])->isVisible(); }));
        EXPECT_FALSE(dialog.ReasonLabel(ids[0])->isVisible()) << "the first server holds the port";
        EXPECT_EQ(dialog.ReasonLabel(ids[1])->cFullText(), inUse);
        EXPECT_EQ(dialog.ReasonLabel(ids[1])->toolTip(), inUse);
        EXPECT_TRUE(dialog.ReasonLabel(ids[2])->isVisible());
        EXPECT_TRUE(dialog.ReasonLabel(ids[2])->cFullText().startsWith(notConnected))
            << dialog.ReasonLabel(ids[2])->cFullText().toStdString();
        EXPECT_GT(dialog.ModuleList()->item(1)->sizeHint().height(), dialog.ModuleList()->item(0)->sizeHint().height())
            << "the row grows by the line";
    });

    // Opened again after the run, it shows what the last run said.
    Communicate([&](CommunicationSettingDlg& dialog) {
        EXPECT_FALSE(dialog.ReasonLabel(ids[0])->isVisible());
        EXPECT_EQ(dialog.ReasonLabel(ids[1])->isVisible() ? dialog.ReasonLabel(ids[1])->cFullText() : QString(), inUse);
        EXPECT_TRUE(dialog.ReasonLabel(ids[2])->isVisible());
        // Switched off, the second server says nothing more.
        Row(dialog, 1)->findChild<QCheckBox*>()->click();
        Settle();
        EXPECT_FALSE(dialog.ReasonLabel(ids[1])->isVisible());
    });
}

TEST_F(CommunicationChain, AnAddDuringAContinuousRunStopsTheRun)
{
    SchemeRunWidget* runPage = road.Window().CentralWindow()->RunPage();
    runPage->RunButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([] { return GetRunState() == RUN_MODE_CONTINUOUS; }));
    Communicate([&](CommunicationSettingDlg& dialog) {
        ChooseType(dialog, "udp");
        EXPECT_EQ(dialog.ModuleList()->count(), 1);
        EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    });
    EXPECT_EQ(CommunicationModules().size(), 1);
}

TEST_F(CommunicationChain, ALogOutWithTheDialogOpenClosesIt)
{
    QPointer<CommunicationSettingDlg> open;
    Communicate([&](CommunicationSettingDlg& dialog) {
        ChooseType(dialog, "serial");
        ASSERT_EQ(dialog.ModuleList()->count(), 1);
        open = &dialog;
        road.Window().OnSigLogout(road.CameraId());
        EXPECT_FALSE(dialog.isVisible());
        // No camera any more: a click that reaches the dialog does nothing.
        dialog.DeleteButton()->click();
        EXPECT_EQ(dialog.ModuleList()->count(), 1);
    });
    Settle();
    EXPECT_TRUE(open.isNull()) << "destroyed after it closed";
    EXPECT_EQ(GetCurrentCameraId(), -1);
}

} // namespace
} // namespace lotqr::chain
