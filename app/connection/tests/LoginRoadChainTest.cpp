// The program's login road end to end: the real start-up and plugins in an
// application folder of this test, a simulated camera on 127.0.0.2, and the
// operator's steps from the camera list to a logged-in main window and back.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "AppGlobals.h"
#include "ConnectionTestSupport.h"
#include "LoginRoadFixture.h"
#include "IpConfigRules.h"
#include "LotqrStartup.h"
#include "OxaDeviceInfoMetaType.h"
#include "PluginLoader.h"
#include "TqLoAddRemoteDevWidget.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceInfoTree.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoForceIPWidget.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoLoginWindow.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomTitleBar.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZevTools.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/LanguageScope.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::connection::test {
namespace {

// "Add Camera Remotely" answered with the address typed and OK.
void TypeInAddDialog(ZEVCustomModalHook& hook, const QString& address)
{
    hook.setDialogHandler([address](ZEVCustomMainWindow* shown) {
        auto* add = qobject_cast<TqLoAddRemoteDevWidget*>(shown);
        if (!add)
            return 0;
        add->IpEdit()->setText(address);
        add->cOnOKClicked();
        return add->result();
    });
}

TEST_F(LoginRoad, FromTheListToTheMainWindowAndOutAgain)
{
    list->DeviceTree()->setCurrentItem(Camera());
    EXPECT_EQ(Row(TqLoDeviceOptWidget::RowNic), "Loopback");
    EXPECT_EQ(Row(TqLoDeviceOptWidget::RowIp), "127.0.0.2");
    EXPECT_EQ(Row(TqLoDeviceOptWidget::RowSerial), "SIM0002");
    EXPECT_EQ(login->LoginPanel()->NameField()->text(), kCameraText);

    login->LoginPanel()->PasswordField()->setText(QStringLiteral("camsim"));
    PressEnter();
    const int id = CameraId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return GetCurrentCameraId() == id; }, 20000));
    EXPECT_FALSE(login->isVisible());
    EXPECT_NE(TqLoControlManager::Instance()->FindControl(id), nullptr);
    EXPECT_TRUE(PrivilegeHeld());
    EXPECT_TRUE(Camera()->data(0, DEVICE_TREE_ROLE_LOGGED_IN).toBool());

    // "Camera Management" brings the window back with the camera connected;
    // its "Log Out" frees the camera.
    bool offeredLogout = false;
    hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
        if (shown != login)
            return 0;
        offeredLogout = !login->LoginPanel()->IsLoginMode();
        PressEnter();
        EXPECT_TRUE(QTest::qWaitFor([] { return GetCurrentCameraId() == -1; }, 20000));
        return 0;
    });
    window->ToolButton(TqSmartCamClient::TOOL_CAMERA_MANAGEMENT)->click();
    EXPECT_TRUE(offeredLogout);
    EXPECT_EQ(GetCurrentCameraId(), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !PrivilegeHeld(); }, 10000));
    EXPECT_EQ(Record().nDeviceState, OXA_DEV_STATE_VS_FREE);
    EXPECT_TRUE(login->LoginPanel()->IsLoginMode());
}

// The title bar is retranslated with the rest of the window: its tool
// buttons' tooltips and elided captions, the "More" menu and the selector's
// placeholder.
TEST_F(LoginRoad, TitleBarFollowsTheLanguage)
{
    QPushButton* project = window->ToolButton(TqSmartCamClient::TOOL_PROJECT);
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        window->RetranslateUi();
        EXPECT_EQ(project->toolTip(), QString::fromUtf8("\u65b9\u6848"));
        EXPECT_EQ(window->ToolButton(TqSmartCamClient::TOOL_MULTI_CAMERA)->toolTip(),
                  QString::fromUtf8("\u76f8\u673a\u76d1\u63a7"));
    }
    window->RetranslateUi();
    EXPECT_EQ(project->toolTip(), QStringLiteral("Project"));
}

// The camera list's menu and the dialog it opens name the IP change alike,
// in Chinese too.
TEST_F(LoginRoad, TheIpMenuAndItsDialogReadAlike)
{
    for (const bool chinese : {false, true}) {
        lotqr::test::LanguageScope language(chinese, QStringLiteral("Client_zh_CN.qm"));
        list->RetranslateUi();
        TqLoForceIPWidget dialog(list);
        ASSERT_TRUE(dialog.InitUi());
        EXPECT_EQ(list->MenuActionFor(TqLoDeviceOptWidget::ActionEditIp)->text(), dialog.cTitleBar()->cTitleText())
            << chinese;
    }
    list->RetranslateUi();
}

// An address where no camera answers is waited for with the busy sign up,
// as the other waits are, then refused.
TEST_F(LoginRoad, AddingAnAddressThatDoesNotAnswerShowsTheWait)
{
    TypeInAddDialog(hook, QStringLiteral("127.0.0.9"));
    const auto items = [this] {
        int count = 0;
        for (QTreeWidgetItemIterator it(list->DeviceTree()); *it; ++it)
            ++count;
        return count;
    };
    const int before = items();
    bool busyShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { busyShown = busyShown || ZEVCustomLoadingDialog::isLoading(0); });
    watch.start(10);
    list->AddButton()->click();
    watch.stop();
    EXPECT_TRUE(busyShown) << "no busy sign while the address was asked";
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));
    EXPECT_EQ(hook.last().text, "Adding camera failed. Make sure the camera is connected to the network properly.");
    EXPECT_EQ(items(), before) << "the list is as it was";
}

TEST_F(LoginRoad, AddingAndReaddressingTheCamera)
{
    TypeInAddDialog(hook, QStringLiteral("127.0.0.2"));
    list->AddButton()->click();
    ASSERT_NE(list->DeviceTree()->currentItem(), nullptr);
    EXPECT_EQ(list->DeviceTree()->getCameraSerial(list->DeviceTree()->currentItem()), "SIM0002");

    // Link-local configuration reaches the camera.
    hook.setDialogHandler([](ZEVCustomMainWindow* shown) {
        auto* ip = qobject_cast<TqLoForceIPWidget*>(shown);
        if (!ip)
            return 1;
        ip->LlaRadio()->click();
        ip->cOnOKClicked();
        return ip->result();
    });
    list->ForceDeviceIP(CameraId());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ipconfig::CurrentMethod(Record().stCameraInfo.SpecialInfo.stVsInfo.nIpCfgCurrent) ==
                   ipconfig::Method::LinkLocal;
        },
        10000));

    // A new static address: the stand-in ping finds it free, the camera moves
    // there and the burst after the change finds it at its new address.
    PingStub ping;
    hook.setDialogHandler([](ZEVCustomMainWindow* shown) {
        auto* ip = qobject_cast<TqLoForceIPWidget*>(shown);
        if (!ip)
            return 1;
        ip->StaticRadio()->click();
        ip->AddressEdit()->setText(QStringLiteral("127.0.0.9"));
        ip->MaskEdit()->setText(QStringLiteral("255.0.0.0"));
        ip->GatewayEdit()->setText(QStringLiteral("127.0.0.1"));
        ip->cOnOKClicked();
        EXPECT_TRUE(QTest::qWaitFor([ip] { return ip->result() == QDialog::Accepted; }, 20000));
        return ip->result();
    });
    list->ForceDeviceIP(CameraId());
    EXPECT_EQ(camera->address(), "127.0.0.9");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Camera() && Record().stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp ==
                                   TQRInterface::strIP2IntIP(QStringLiteral("127.0.0.9"));
        },
        10000));
}

} // namespace
} // namespace lotqr::connection::test
