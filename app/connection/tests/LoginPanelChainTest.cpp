// The login panel against a simulated camera through the real control
// plugin chain: logging in with the camera's password, a refused password,
// remembering it, and logging out.
#include <QSignalSpy>
#include <QTest>

#include "ControlChainFixture.h"
#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "TqLoControlManager.h"
#include "TqLoLoginOptWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomModalHook.h"

namespace lotqr::chain {
namespace {

constexpr const char* kCameraPassword = "camsim";

class LoginPanelChain : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions options = chainOptions();
        options.camera.password = kCameraPassword;
        options.login = false; // the panel logs in
        return options;
    }
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        TqLoControlManager::Instance()->LoadPlugin(); // as start-up does
        record = chain().device();
        record.nDeviceState = OXA_DEV_STATE_VS_FREE;
        panel.SetDeviceInfo(&record, true);
    }
    void TearDown() override
    {
        TqLoControlManager* registry = TqLoControlManager::Instance();
        if (TqLoControlInterface* control = registry->FindControl(record.nDeviceID)) {
            control->Logout();
            registry->ReleaseControl(control);
        }
        ControlChainFixture::TearDown();
    }
    // Presses the login button and waits for the batch and its results.
    void Press()
    {
        panel.LoginButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel.IsLoginThreadRunning(); }, 30000));
        QCoreApplication::processEvents();
    }
    void LogIn(const char* password)
    {
        panel.PasswordField()->setText(QString::fromLatin1(password));
        Press();
    }
    void LogOut()
    {
        record.nDeviceState = OXA_DEV_STATE_VS_CONNECTED;
        panel.SetDeviceInfo(&record, true);
        Press();
        record.nDeviceState = OXA_DEV_STATE_VS_FREE;
    }

    ZEVCustomModalHook hook;
    OXA_STRUCT_DEVICE_INFO record{};
    TqLoLoginOptWidget panel{0};
    QSignalSpy logins{&panel, &TqLoLoginOptWidget::SigLogin};
    QSignalSpy logouts{&panel, &TqLoLoginOptWidget::SigLogout};
};

TEST_F(LoginPanelChain, LogsInWithTheCamerasPasswordAndOutAgain)
{
    LogIn(kCameraPassword);
    ASSERT_EQ(logins.count(), 1) << panel.MessageLabel()->text().toStdString();
    EXPECT_EQ(logins.first().first().toLongLong(), record.nDeviceID);
    EXPECT_NE(TqLoControlManager::Instance()->FindControl(record.nDeviceID), nullptr);
    EXPECT_TRUE(camera().status().privilegeHeld);

    LogOut();
    ASSERT_EQ(logouts.count(), 1);
    EXPECT_EQ(logouts.first().first().toLongLong(), record.nDeviceID);
    EXPECT_FALSE(camera().status().privilegeHeld);
}

TEST_F(LoginPanelChain, AWrongPasswordIsRefusedWithTheCamerasReason)
{
    panel.RememberBox()->setChecked(true);
    LogIn("Not_camsim");
    EXPECT_EQ(logins.count(), 0);
    EXPECT_EQ(panel.MessageLabel()->text(), QStringLiteral("Password Error"));
    EXPECT_TRUE(panel.PasswordField()->styleSheet().contains(QLatin1String("#FF0000")));
    EXPECT_FALSE(camera().status().privilegeHeld);
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(record.nDeviceID), nullptr);
    EXPECT_FALSE(LocalLoginInfo::GetInstance()->IsEnableAutoLogin(LoginStoreKey(record.stCameraInfo).constData()));

    LogIn(kCameraPassword); // the right one still works
    EXPECT_EQ(logins.count(), 1);
}

TEST_F(LoginPanelChain, ARememberedPasswordComesBackAndLogsIn)
{
    panel.RememberBox()->setChecked(true);
    LogIn(kCameraPassword);
    ASSERT_EQ(logins.count(), 1);
    LogOut();
    ASSERT_EQ(logouts.count(), 1);

    panel.SetDeviceInfo(&record, true);
    EXPECT_EQ(panel.PasswordField()->text(), QString::fromLatin1(kCameraPassword));
    EXPECT_TRUE(panel.RememberBox()->isChecked());
    Press();
    EXPECT_EQ(logins.count(), 2);
    EXPECT_TRUE(camera().status().privilegeHeld);
}

} // namespace
} // namespace lotqr::chain
