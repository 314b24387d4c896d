// The camera list panel over the scripted camera interface (through the
// real enumeration library and device tree) and the fake control plugin:
// item states against the registry, automatic logins, the context menu,
// stay-on-top, IP changes and logouts of cameras that went away.
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include "ConnectionTestSupport.h"
#include "DeviceListFixture.h"
#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "OxaDeviceInfoMetaType.h"
#include "PluginLoader.h"
#include "QLocalCfg.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoForceIPWidget.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomRadioButton.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace lotqr::connection::test {
namespace {

using lotqr::test::FakeControl;

TEST_F(DeviceList, ItemStatesFollowTheRegistryThenAPassIsAsked)
{
    struct Case {
        const char* serial;
        int stored;
        bool controlled;
        int expected;
    };
    const Case cases[] = {{"SN-A", OXA_DEV_STATE_VS_FREE, true, OXA_DEV_STATE_VS_CONNECTED},
                          {"SN-B", OXA_DEV_STATE_VS_CONNECTED, false, OXA_DEV_STATE_VS_FREE},
                          {"SN-C", OXA_DEV_STATE_VS_GRABBING, false, OXA_DEV_STATE_VS_FREE},
                          {"SN-D", OXA_DEV_STATE_VS_INUSE, false, OXA_DEV_STATE_VS_INUSE},
                          {"SN-E", OXA_DEV_STATE_VS_NOREACHABLE, false, OXA_DEV_STATE_VS_NOREACHABLE},
                          {"SN-F", OXA_DEV_STATE_VS_GRABBING, true, OXA_DEV_STATE_VS_CONNECTED}};
    for (const Case& c : cases)
        ASSERT_NE(Arrive(c.serial, "192.168.1.20"), nullptr) << c.serial;
    // No pass runs between the stored states and the update.
    for (const Case& c : cases) {
        QTreeWidgetItem* item = ItemOf(c.serial);
        panel->SetCameraItemState(IdOf(item), unsigned(c.stored));
        if (c.controlled)
            Control(item);
    }
    const int passes = Passes();
    panel->UpdateCameraItemIcons();
    for (const Case& c : cases) {
        QTreeWidgetItem* item = ItemOf(c.serial);
        EXPECT_EQ(StateOf(item), c.expected) << c.serial;
        EXPECT_EQ(item->data(0, DEVICE_TREE_ROLE_LOGGED_IN).toBool(), c.expected == OXA_DEV_STATE_VS_CONNECTED)
            << c.serial;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Passes() > passes; }, 5000));
}

TEST_F(DeviceList, ACameraWhoseObjectExistsArrivesLoggedIn)
{
    QTreeWidgetItem* item = Arrive("SN-OBJ", "192.168.1.21");
    ASSERT_NE(item, nullptr);
    Control(item);
    panel->OnNewCamera(item);
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_CONNECTED);
    EXPECT_EQ(factory.CreatedCount(), 1) << "no login made another object";
}

TEST_F(DeviceList, AReconnectingCameraIsLoggedInOnceWithItsRememberedPassword)
{
    Remember("SN-RE", "192.168.1.22", "Again-1");
    panel->AddReconnectCamera(QStringLiteral("SN-RE"));
    QSignalSpy logins(panel.get(), &TqLoDeviceOptWidget::SigLogin);
    QTreeWidgetItem* item = Arrive("SN-RE", "192.168.1.22");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logins.count() == 1; }, 10000));
    EXPECT_EQ(logins.first().first().toInt(), IdOf(item));
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_CONNECTED);
    EXPECT_EQ(LoadingText(), "Reconnecting...");
    ASSERT_NE(Registry()->FindControl(IdOf(item)), nullptr);
    EXPECT_EQ(Registry()->FindControl(IdOf(item))->GetLoginPassword(), "Again-1");
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));

    // Once only: the same camera found again after its logout stays free.
    Registry()->ReleaseControlByID(IdOf(item));
    panel->SetCameraItemState(IdOf(item), OXA_DEV_STATE_VS_FREE);
    panel->OnNewCamera(item);
    QTest::qWait(100);
    EXPECT_EQ(logins.count(), 1);
    EXPECT_EQ(factory.CreatedCount(), 1);
}

TEST_F(DeviceList, ARememberedCameraOnNeitherListIsNotLoggedIn)
{
    Remember("SN-NOT", "192.168.1.23", "Never-1");
    QTreeWidgetItem* item = Arrive("SN-NOT", "192.168.1.23");
    ASSERT_NE(item, nullptr);
    QTest::qWait(200);
    EXPECT_EQ(factory.CreatedCount(), 0);
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_FREE);
}

TEST_F(DeviceList, AScheduledWindowRunsItsTicksAndDropsALateCamera)
{
    panel->ScheduleLogin({QStringLiteral("SN-LATE")}, 3000);
    EXPECT_EQ(panel->RefreshTimer()->interval(), TqLoDeviceOptWidget::kSchedulePeriodMs);
    EXPECT_EQ(panel->RefreshTicks(), 7);
    const int passes = Passes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->RefreshTimer()->isActive(); }, 8000));
    EXPECT_EQ(panel->RefreshTicks(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Passes() >= passes + 7; }, 3000));

    // The window is spent: the listed camera arrives too late and leaves the list.
    Remember("SN-LATE", "192.168.1.24", "Late-1");
    QTreeWidgetItem* item = Arrive("SN-LATE", "192.168.1.24");
    ASSERT_NE(item, nullptr);
    QTest::qWait(100);
    EXPECT_EQ(factory.CreatedCount(), 0);
    EXPECT_EQ(StateOf(item), OXA_DEV_STATE_VS_FREE);
}

TEST_F(DeviceList, AScheduledCameraWithinTheWindowIsLoggedInAutomatically)
{
    Remember("SN-ON", "192.168.1.25", "OnTime-1");
    panel->ScheduleLogin({QStringLiteral("SN-ON")}, -1);
    QSignalSpy logins(panel.get(), &TqLoDeviceOptWidget::SigLogin);
    ASSERT_NE(Arrive("SN-ON", "192.168.1.25"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logins.count() == 1; }, 10000));
    EXPECT_EQ(LoadingText(), "Auto Logging In...");
}

struct MenuCase {
    const char* name;
    int mode;
    int state;
    bool editEnabled;
    bool loginVisible;
    bool loginEnabled;
    const char* loginText;
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceListMenu : public DeviceList, public ::testing::WithParamInterface<MenuCase> {
protected:
    int Mode() const override { return GetParam().mode; }
};

TEST_P(DeviceListMenu, OffersWhatTheStateAllows)
{
    const MenuCase& c = GetParam();
    QTreeWidgetItem* item = Arrive("SN-MENU", "192.168.1.26");
    ASSERT_NE(item, nullptr);
    panel->SetCameraItemState(IdOf(item), unsigned(c.state));
    ASSERT_TRUE(panel->PrepareContextMenu(ItemCentre(item)));
    QAction* edit = panel->MenuActionFor(TqLoDeviceOptWidget::ActionEditIp);
    QAction* login = panel->MenuActionFor(TqLoDeviceOptWidget::ActionLogin);
    QAction* top = panel->MenuActionFor(TqLoDeviceOptWidget::ActionStayTop);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->isEnabled(), c.editEnabled);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(login->isVisible(), c.loginVisible);
    if (c.loginVisible) {
        EXPECT_EQ(login->isEnabled(), c.loginEnabled);
        EXPECT_EQ(login->text(), QLatin1String(c.loginText));
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DeviceListMenu,
    ::testing::Values(MenuCase{"ListFree", 0, OXA_DEV_STATE_VS_FREE, true, false, false, ""},
                      MenuCase{"ListInUse", 0, OXA_DEV_STATE_VS_INUSE, false, false, false, ""},
                      MenuCase{"ListNoReachable", 0, OXA_DEV_STATE_VS_NOREACHABLE, true, false, false, ""},
                      MenuCase{"ListConnected", 0, OXA_DEV_STATE_VS_CONNECTED, false, false, false, ""},
                      MenuCase{"MultiFree", 1, OXA_DEV_STATE_VS_FREE, true, true, true, "Log In"},
                      MenuCase{"MultiInUse", 1, OXA_DEV_STATE_VS_INUSE, false, true, false, "Log In"},
                      MenuCase{"MultiNoReachable", 1, OXA_DEV_STATE_VS_NOREACHABLE, true, true, false, "Log In"},
                      MenuCase{"MultiConnected", 1, OXA_DEV_STATE_VS_CONNECTED, false, true, true, "Log Out"},
                      MenuCase{"MultiGrabbing", 1, OXA_DEV_STATE_VS_GRABBING, false, true, true, "Log Out"}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceList, StayOnTopIsWrittenToTheSettingsAndTakenBack)
{
    ASSERT_NE(Arrive("SN-LOW", "192.168.1.27"), nullptr);
    QTreeWidgetItem* item = Arrive("SN-TOP", "192.168.1.28");
    ASSERT_NE(item, nullptr);
    QLocalCfg* settings = QLocalCfg::GetInstance();
    panel->DeviceTree()->setCurrentItem(item);
    ASSERT_TRUE(panel->PrepareContextMenu(ItemCentre(item)));
    QAction* top = panel->MenuActionFor(TqLoDeviceOptWidget::ActionStayTop);
    EXPECT_EQ(top->text(), "Stick on Top");
    panel->OnRBtnClicked(top);
    EXPECT_TRUE(settings->GetStayTopCameras().contains(QStringLiteral("SN-TOP")));
    EXPECT_EQ(panel->DeviceTree()->topLevelItem(0), item);

    // The item moved to the top: the operator's right click makes it current again.
    panel->DeviceTree()->setCurrentItem(item);
    ASSERT_TRUE(panel->PrepareContextMenu(ItemCentre(item)));
    EXPECT_EQ(top->text(), "Cancel Sticking on Top");
    panel->OnRBtnClicked(top);
    EXPECT_FALSE(settings->GetStayTopCameras().contains(QStringLiteral("SN-TOP")));
}

// The IP dialog as the operator fills it: a new static address, or DHCP
// (the scripted cameras' configuration word names neither, that is LLA).
int FillIpDialog(ZEVCustomMainWindow* dialog, bool staticAddress)
{
    auto* ip = qobject_cast<TqLoForceIPWidget*>(dialog);
    if (!ip)
        return 0;
    if (staticAddress) {
        ip->StaticRadio()->click();
        ip->AddressEdit()->setText(QStringLiteral("192.168.1.77"));
    } else {
        ip->DhcpRadio()->click();
    }
    ip->cOnOKClicked();
    EXPECT_TRUE(QTest::qWaitFor([ip] { return ip->result() == QDialog::Accepted; }, 10000));
    return ip->result();
}

struct OrderCase {
    const char* name;
    int state;
    const char* order;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceListIpOrder : public DeviceList, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DeviceListIpOrder, TypeAndAddressAreAppliedInTheStatesOrder)
{
    QStringList calls;
    factory.SetScript([&calls](FakeControl& control) {
        control.SetCallHook(QStringLiteral("ForceIPType"), [&calls] { calls << QStringLiteral("type"); });
        control.SetCallHook(QStringLiteral("ForceIP"), [&calls] { calls << QStringLiteral("address"); });
    });
    QTreeWidgetItem* item = Arrive("SN-IP", "192.168.1.29");
    ASSERT_NE(item, nullptr);
    panel->SetCameraItemState(IdOf(item), unsigned(GetParam().state));
    hook.setDialogHandler([](ZEVCustomMainWindow* dialog) { return FillIpDialog(dialog, true); });
    panel->ForceDeviceIP(IdOf(item));
    EXPECT_EQ(calls.join(' '), QLatin1String(GetParam().order));
    EXPECT_TRUE(factory.Live().isEmpty()) << "the object made for the change is released";
}

INSTANTIATE_TEST_SUITE_P(States, DeviceListIpOrder,
                         ::testing::Values(OrderCase{"Free", OXA_DEV_STATE_VS_FREE, "type address"},
                                           OrderCase{"NoReachable", OXA_DEV_STATE_VS_NOREACHABLE, "address type"}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* operation;
    bool staticAddress;
    const char* sentence;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceListIpFailure : public DeviceList, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceListIpFailure, ShowsTheCamerasReasonFirstAndStartsNoBurst)
{
    const FailureCase& c = GetParam();
    factory.SetScript([&c](FakeControl& control) { control.FailCall(QLatin1String(c.operation), 0x90006100u); });
    QTreeWidgetItem* item = Arrive("SN-IPF", "192.168.1.30");
    ASSERT_NE(item, nullptr);
    hook.setDialogHandler([&c](ZEVCustomMainWindow* dialog) { return FillIpDialog(dialog, c.staticAddress); });
    const int boxes = hook.count();
    panel->ForceDeviceIP(IdOf(item));
    ASSERT_GT(hook.count(), boxes);
    const ZEVCustomModalRecord box = hook.last();
    EXPECT_EQ(box.kind, "simple");
    EXPECT_EQ(box.detail, QLatin1String(c.sentence));
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_NE(box.text, box.detail);
    EXPECT_EQ(box.title, "Prompt");
    EXPECT_EQ(panel->RefreshTicks(), 0);
    EXPECT_TRUE(factory.Live().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DeviceListIpFailure,
    ::testing::Values(FailureCase{"Type", "ForceIPType", false, "Editing IP configuration type failed."},
                      FailureCase{"Address", "ForceIP", true, "Editing IP address failed. The camera may be in use."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceList, ASuccessfulChangeHintsAtARebootAndRefreshesInABurst)
{
    QTreeWidgetItem* item = Arrive("SN-IPS", "192.168.1.31");
    ASSERT_NE(item, nullptr);
    hook.setDialogHandler([](ZEVCustomMainWindow* dialog) { return FillIpDialog(dialog, false); });
    panel->ForceDeviceIP(IdOf(item));
    EXPECT_EQ(hook.last().kind, "information");
    EXPECT_EQ(hook.last().text,
              "It is recommended that you reboot the camera to make sure the IP configuration type takes effect.");
    EXPECT_EQ(panel->RefreshTicks(), TqLoDeviceOptWidget::kIpBurstTicks);
    EXPECT_EQ(panel->RefreshTimer()->interval(), TqLoDeviceOptWidget::kIpBurstPeriodMs);
    const int passes = Passes();
    // Without automatic refresh the list's timer stops after the burst.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->RefreshTimer()->isActive(); }, 8000));
    EXPECT_GE(Passes(), passes + TqLoDeviceOptWidget::kIpBurstTicks - 1);
    EXPECT_TRUE(factory.Live().isEmpty());
}

TEST_F(DeviceList, ALoggedInCamerasObjectSurvivesAnIpChange)
{
    QTreeWidgetItem* item = Arrive("SN-KEEP", "192.168.1.32");
    ASSERT_NE(item, nullptr);
    TqLoControlInterface* control = Control(item);
    panel->SetCameraItemState(IdOf(item), OXA_DEV_STATE_VS_GRABBING);
    hook.setDialogHandler([](ZEVCustomMainWindow* dialog) { return FillIpDialog(dialog, false); });
    panel->ForceDeviceIP(IdOf(item));
    EXPECT_EQ(Registry()->FindControl(IdOf(item)), control);
    EXPECT_EQ(panel->RefreshTicks(), TqLoDeviceOptWidget::kIpBurstTicks);
}

TEST_F(DeviceList, LogoutsRemoveTheItemOfACameraThatIsGone)
{
    QTreeWidgetItem* first = Arrive("SN-GONE1", "192.168.1.33");
    QTreeWidgetItem* second = Arrive("SN-GONE2", "192.168.1.34");
    ASSERT_TRUE(first && second);
    const int firstId = IdOf(first);
    const int secondId = IdOf(second);
    const QString secondText = second->text(0);
    for (QTreeWidgetItem* item : {first, second}) {
        Control(item);
        panel->SetCameraItemState(IdOf(item), OXA_DEV_STATE_VS_CONNECTED);
    }
    network().RemoveDevice("SN-GONE1");
    network().RemoveDevice("SN-GONE2");
    const int passes = Passes();
    panel->DeviceTree()->updateDeviceTypes(OXA_TLAYER_VS, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Passes() > passes; }, 5000));
    QTest::qWait(100);
    ASSERT_NE(ItemOf("SN-GONE1"), nullptr) << "a logged-in camera's item stays until its logout";

    QSignalSpy logouts(panel.get(), &TqLoDeviceOptWidget::SigLogout);
    panel->LogoutCamerasWithDialog({firstId}, QStringLiteral("Logging out..."));
    ASSERT_EQ(logouts.count(), 1);
    EXPECT_EQ(logouts.first().first().toLongLong(), firstId);
    EXPECT_EQ(ItemOf("SN-GONE1"), nullptr);

    panel->LogoutOfflineCamera(secondId);
    ASSERT_EQ(logouts.count(), 2);
    EXPECT_EQ(LoadingText(), secondText + " : the device is offline");
    EXPECT_EQ(ItemOf("SN-GONE2"), nullptr);
}

} // namespace
} // namespace lotqr::connection::test
