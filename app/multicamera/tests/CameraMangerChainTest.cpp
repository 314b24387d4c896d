// The camera-management dialog against two simulated cameras (127.0.0.2 and
// 127.0.0.3) through the real enumeration, control plugin and login thread:
// "Log In" on the second camera in the dialog's camera list with its
// password typed into the multi-login dialog, the camera dropped into the
// second cell of a 2-window plan, OK, and its logout emptying the cell.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>
#include <vector>

#include "AppGlobals.h"
#include "CameraListSteps.h"
#include "CFrameLayoutOneWidget.h"
#include "PluginLoader.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoMultiCameraManger.h"
#include "TqLoMultiFrameLayout.h"
#include "TqLoMultiLoginDlg.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

namespace steps = lotqr::multicamera::test;
using Cell = ZEVCustomMultiSquare::CeilIndex;
using Layout = TqLoMultiCameraManger::CellLayout;
constexpr const char* kCameraPassword = "Manger-Pass-1";

class CameraMangerChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(steps::PrepareChainApplication());
        Start("127.0.0.2", "SIM0002");
        Start("127.0.0.3", "SIM0003");
        SetMultiCameraMode(1);
        SetMultiFrameCount(2);
        dialog = std::make_unique<TqLoMultiCameraManger>();
        list = dialog->DevicePanel();
        list->DeviceTree()->updateDeviceTypes(OXA_TLAYER_VS, false);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ItemOf("SIM0002") && ItemOf("SIM0003"); }, 30000))
            << "the cameras are not listed";
    }
    void TearDown() override
    {
        dialog.reset();
        steps::ReleaseEveryCamera();
        for (auto& camera : cameras)
            camera->stop();
        SetMultiCameraMode(0);
        SetMultiFrameCount(0);
    }
    void Start(const char* address, const char* serial)
    {
        states.push_back(std::make_unique<lotqr::test::TempDir>());
        camsim::CameraOptions options;
        options.bindAddress = address;
        options.serial = serial;
        options.password = kCameraPassword;
        options.stateFolder = states.back()->path().toStdString();
        cameras.push_back(std::make_unique<camsim::SimulatedCamera>(options));
        std::string error;
        ASSERT_TRUE(cameras.back()->start(&error)) << error;
    }
    QTreeWidgetItem* ItemOf(const char* serial) const { return steps::ItemOf(list, serial); }
    static int IdOf(QTreeWidgetItem* item) { return steps::IdOf(item); }
    void LoginAction(QTreeWidgetItem* item) { steps::LoginAction(list, item); }
    void DropOnCell(QTreeWidgetItem* item, const Cell& cell) { steps::DropOnCell(dialog->FrameLayout(), item, cell); }
    Layout Planned() const
    {
        Layout layout;
        dialog->GetLayout(layout);
        return layout;
    }

    ZEVCustomModalHook hook;
    std::vector<std::unique_ptr<lotqr::test::TempDir>> states;
    std::vector<std::unique_ptr<camsim::SimulatedCamera>> cameras;
    std::unique_ptr<TqLoMultiCameraManger> dialog;
    TqLoDeviceOptWidget* list = nullptr;
};

TEST_F(CameraMangerChain, ALoggedInCameraIsPlannedInItsCellUntilItsLogout)
{
    QTreeWidgetItem* second = ItemOf("SIM0003");
    const int id = IdOf(second);
    QSignalSpy logins(dialog.get(), &TqLoMultiCameraManger::SigLogin);
    QSignalSpy logouts(dialog.get(), &TqLoMultiCameraManger::SigLogout);

    hook.setDialogHandler([](ZEVCustomMainWindow* shown) {
        auto* login = dynamic_cast<TqLoMultiLoginDlg*>(shown);
        if (!login)
            return 0;
        login->LoginPanel()->PasswordField()->setText(QString::fromLatin1(kCameraPassword));
        login->LoginPanel()->LoginButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([login] { return login->result() == QDialog::Accepted; }, 30000));
        return login->result();
    });
    ASSERT_NO_FATAL_FAILURE(LoginAction(second));
    ASSERT_EQ(logins.count(), 1);
    EXPECT_EQ(logins.first().first().toInt(), id);
    ASSERT_NE(TqLoControlManager::Instance()->FindControl(id), nullptr);
    EXPECT_TRUE(second->data(0, DEVICE_TREE_ROLE_LOGGED_IN).toBool());

    hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
        if (shown != dialog.get())
            return 0;
        EXPECT_EQ(dialog->FrameLayout()->GetDivision(), 2);
        DropOnCell(ItemOf("SIM0003"), Cell(0, 1));
        EXPECT_EQ(dialog->FrameLayout()->Cell(Cell(0, 1))->GetName(), ItemOf("SIM0003")->text(0));
        dialog->cOnOKClicked();
        return dialog->result();
    });
    ASSERT_EQ(dialog->ExecWithLayout({}), 1);
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 1), id}}));
    EXPECT_EQ(GetMultiFrameCount(), 2);

    hook.setDialogHandler(nullptr);
    ASSERT_NO_FATAL_FAILURE(LoginAction(ItemOf("SIM0003")));
    ASSERT_EQ(logouts.count(), 1);
    EXPECT_EQ(logouts.first().first().toInt(), id);
    EXPECT_TRUE(Planned().isEmpty());
    EXPECT_FALSE(ItemOf("SIM0003")->data(0, DEVICE_TREE_ROLE_LOGGED_IN).toBool());
}

} // namespace
