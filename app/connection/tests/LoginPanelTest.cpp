// The login panel against the fake control plugin, with the remembered-login
// store in the test's own folder: what it shows for each camera state, what
// it does with the thread's results, and how it remembers and forgets.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "ConnectionTestSupport.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "TqLoLoginOptWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace {

using lotqr::connection::test::CameraRecord;
using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;

constexpr int kPanelCameraId = 10021;
constexpr unsigned kPasswordError = 0x90006600u;

class LoginPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory.Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
    }
    // The next case in this process starts with no camera logged in, no
    // store and no busy indicator (the test's own home folder).
    void TearDown() override
    {
        lotqr::test::ReleaseEveryControl();
        LocalLoginInfo::DestroyInstance();
        QFile::remove(LocalLoginInfo::StorePath());
        QFile::remove(LocalLoginInfo::SecretPath());
        ZEVCustomLoadingDialog::hideLoading(0);
    }
    void Show(const OXA_STRUCT_DEVICE_INFO& record)
    {
        panel.SetDeviceInfo(&record, true);
    }
    void Remember(const OXA_STRUCT_DEVICE_INFO& record, const char* password)
    {
        ASSERT_TRUE(store->EnableAutoLogin(LoginStoreKey(record.stCameraInfo).constData(), password));
    }
    bool Remembered(const OXA_STRUCT_DEVICE_INFO& record)
    {
        return store->IsEnableAutoLogin(LoginStoreKey(record.stCameraInfo).constData());
    }
    void LogIn(const QString& password)
    {
        panel.PasswordField()->setText(password);
        panel.LoginButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel.IsLoginThreadRunning(); }, 10000));
        QCoreApplication::processEvents(); // the thread's queued results
    }
    bool RedBorder() const { return panel.PasswordField()->styleSheet().contains(QLatin1String("#FF0000")); }

    ZEVCustomModalHook hook;
    FakeControlFactory& factory = FakeControlFactory::Instance();
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    OXA_STRUCT_DEVICE_INFO camera = CameraRecord(kPanelCameraId, "SN-PANEL-01", "Line 3");
    TqLoLoginOptWidget panel{0};
    QSignalSpy logins{&panel, &TqLoLoginOptWidget::SigLogin};
    QSignalSpy logouts{&panel, &TqLoLoginOptWidget::SigLogout};
};

TEST_F(LoginPanel, NoCameraDisablesEverything)
{
    Show(CameraRecord(-1, "SN-NONE"));
    for (QWidget* widget : {static_cast<QWidget*>(panel.NameField()), static_cast<QWidget*>(panel.PasswordField()),
                            static_cast<QWidget*>(panel.ForgotButton()), static_cast<QWidget*>(panel.RememberBox()),
                            static_cast<QWidget*>(panel.LoginButton())})
        EXPECT_FALSE(widget->isEnabled());
    EXPECT_TRUE(panel.NameField()->text().isEmpty());
    panel.OnLoginBtnClicked();
    EXPECT_FALSE(panel.IsLoginThreadRunning());
    EXPECT_EQ(factory.CreatedCount(), 0);
}

TEST_F(LoginPanel, AFreeCameraOffersLogin)
{
    Show(camera);
    EXPECT_EQ(panel.NameField()->text(), QStringLiteral("Line 3 (SN-PANEL-01)"));
    EXPECT_TRUE(panel.NameField()->isEnabled());
    EXPECT_TRUE(panel.NameField()->isReadOnly());
    EXPECT_TRUE(panel.PasswordField()->isEnabled());
    EXPECT_TRUE(panel.ForgotButton()->isEnabled());
    EXPECT_TRUE(panel.RememberBox()->isEnabled());
    EXPECT_FALSE(panel.RememberBox()->isChecked());
    EXPECT_FALSE(panel.LoginButton()->isEnabled()) << "not without a password";
    EXPECT_TRUE(panel.LoginButton()->cUserData().toBool());
    panel.PasswordField()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(panel.LoginButton()->isEnabled());
}

TEST_F(LoginPanel, TheModelNamesACameraWithoutName)
{
    EXPECT_EQ(TqLoLoginOptWidget::DisplayName(CameraRecord(1, "SN-2", "", "SC-3000")), QStringLiteral("SC-3000 (SN-2)"));
}

class LoggedInStates : public LoginPanel, public ::testing::WithParamInterface<int> {};

TEST_P(LoggedInStates, OfferLogoutOnly)
{
    camera.nDeviceState = GetParam();
    TqLoControlManager::Instance()->GetOrCreateControl(&camera);
    Show(camera);
    EXPECT_FALSE(panel.IsLoginMode());
    EXPECT_FALSE(panel.PasswordField()->isEnabled());
    EXPECT_FALSE(panel.RememberBox()->isEnabled());
    EXPECT_FALSE(panel.ForgotButton()->isEnabled());
    EXPECT_TRUE(panel.LoginButton()->isEnabled());
    EXPECT_FALSE(panel.LoginButton()->cUserData().toBool());
    EXPECT_EQ(panel.NameField()->text(), QStringLiteral("Line 3 (SN-PANEL-01)"));

    panel.LoginButton()->click();
    EXPECT_EQ(ZEVCustomLoadingDialog::loadingDialog(0)->labelText(), QStringLiteral("Logging Out..."));
    ASSERT_TRUE(logouts.wait(10000));
    EXPECT_EQ(logouts.first().first().toLongLong(), kPanelCameraId);
    EXPECT_EQ(factory.Live().first()->CallCount(QStringLiteral("Logout")), 1);
}

INSTANTIATE_TEST_SUITE_P(ConnectedAndGrabbing, LoggedInStates,
                         ::testing::Values(int(OXA_DEV_STATE_VS_CONNECTED), int(OXA_DEV_STATE_VS_GRABBING)));

TEST_F(LoginPanel, ARememberedPasswordIsFilledMaskedWithoutEye)
{
    Remember(camera, "Kept_9");
    Show(camera);
    panel.show(); // the host shows the panel after giving it the camera
    EXPECT_EQ(panel.PasswordField()->text(), QStringLiteral("Kept_9"));
    EXPECT_EQ(panel.PasswordField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(panel.PasswordField()->GetRightButton()->isVisible());
    EXPECT_TRUE(panel.RememberBox()->isChecked());
    EXPECT_TRUE(panel.LoginButton()->isEnabled());

    // Another camera shows its eye again.
    Show(CameraRecord(kPanelCameraId + 1, "SN-PANEL-02"));
    EXPECT_TRUE(panel.PasswordField()->text().isEmpty());
    EXPECT_TRUE(panel.PasswordField()->GetRightButton()->isVisible());
    EXPECT_FALSE(panel.RememberBox()->isChecked());
}

TEST_F(LoginPanel, TheSameSerialWithAnotherMacGetsNothing)
{
    Remember(camera, "Kept_9");
    OXA_STRUCT_DEVICE_INFO impostor = camera;
    impostor.stCameraInfo.SpecialInfo.stVsInfo.nMacAddrLow ^= 1;
    Show(impostor);
    EXPECT_TRUE(panel.PasswordField()->text().isEmpty());
    EXPECT_FALSE(panel.RememberBox()->isChecked());
}

TEST_F(LoginPanel, ASuccessfulLoginWithRememberMeStoresThePassword)
{
    Show(camera);
    panel.RememberBox()->setChecked(true);
    LogIn(QStringLiteral("Typed_7"));
    ASSERT_EQ(logins.count(), 1);
    EXPECT_EQ(logins.first().first().toLongLong(), kPanelCameraId);
    EXPECT_EQ(panel.PasswordField()->text(), QStringLiteral("Typed_7")) << "stays in the field";
    ASSERT_TRUE(QFile::exists(LocalLoginInfo::StorePath()));
    // What was saved is what a fresh start reads.
    ASSERT_TRUE(store->LoadLoginInfo());
    char password[LocalLoginInfo::kPasswordBufferSize] = {};
    ASSERT_TRUE(store->GetLoginPassword(LoginStoreKey(camera.stCameraInfo).constData(), password));
    EXPECT_STREQ(password, "Typed_7");
    EXPECT_NE(TqLoControlManager::Instance()->FindControl(kPanelCameraId), nullptr);
}

TEST_F(LoginPanel, ASuccessfulLoginWithoutRememberMeForgetsTheTypedPassword)
{
    Show(camera);
    LogIn(QStringLiteral("Typed_7"));
    ASSERT_EQ(logins.count(), 1);
    EXPECT_TRUE(panel.PasswordField()->text().isEmpty());
    EXPECT_FALSE(QFile::exists(LocalLoginInfo::StorePath()));
    EXPECT_FALSE(Remembered(camera));
}

TEST_F(LoginPanel, AWrongRememberedPasswordIsForgotten)
{
    factory.SetScript([](FakeControl& fake) { fake.FailCall(QStringLiteral("Login"), kPasswordError); });
    Remember(camera, "Stale_1");
    Show(camera);
    LogIn(QStringLiteral("Stale_1"));
    EXPECT_EQ(logins.count(), 0);
    EXPECT_FALSE(panel.RememberBox()->isChecked());
    EXPECT_FALSE(Remembered(camera));
    EXPECT_TRUE(QFile::exists(LocalLoginInfo::StorePath())) << "the forgetting is saved";
    EXPECT_TRUE(RedBorder());
    EXPECT_EQ(panel.MessageLabel()->text(), QStringLiteral("ErrorCode = 90006600."));
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(kPanelCameraId), nullptr);

    panel.PasswordField()->setText(QStringLiteral("Next_2"));
    EXPECT_FALSE(RedBorder()) << "typing clears the error";
    EXPECT_TRUE(panel.MessageLabel()->text().isEmpty());
}

TEST_F(LoginPanel, AWrongPasswordWithoutRememberMeLeavesTheStoreAlone)
{
    factory.SetScript([](FakeControl& fake) { fake.FailCall(QStringLiteral("Login"), kPasswordError); });
    Show(camera);
    LogIn(QStringLiteral("Wrong_1"));
    EXPECT_TRUE(RedBorder());
    EXPECT_EQ(panel.MessageLabel()->text(), QStringLiteral("ErrorCode = 90006600."));
    EXPECT_FALSE(QFile::exists(LocalLoginInfo::StorePath()));
    EXPECT_EQ(panel.PasswordField()->text(), QStringLiteral("Wrong_1")) << "left to correct";

    // Another camera chosen (or the same one shown afresh) starts without the error.
    Show(CameraRecord(kPanelCameraId + 1, "SN-PANEL-02"));
    EXPECT_TRUE(panel.MessageLabel()->text().isEmpty());
    EXPECT_FALSE(RedBorder());
}

TEST_F(LoginPanel, AnotherCamerasResultChangesNothingHere)
{
    Show(camera);
    panel.PasswordField()->setText(QStringLiteral("Mine_1"));
    panel.OnSigOneCameraLogin(kPanelCameraId + 5, QString(), 0);
    ASSERT_EQ(logins.count(), 1) << "a success is passed on for any camera";
    EXPECT_EQ(logins.first().first().toLongLong(), kPanelCameraId + 5);
    EXPECT_EQ(panel.PasswordField()->text(), QStringLiteral("Mine_1"));
    panel.OnSigOneCameraLogin(kPanelCameraId + 5, QStringLiteral("Password Error"), kPasswordError);
    EXPECT_FALSE(RedBorder());
    EXPECT_TRUE(panel.MessageLabel()->text().isEmpty());
}

TEST_F(LoginPanel, AnEmptyPasswordIsAskedFor)
{
    Show(camera);
    panel.LoginButton()->setEnabled(true);
    panel.OnLoginBtnClicked();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("simple"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Password is required."));
    EXPECT_EQ(hook.last().detail, QStringLiteral("Login failed."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Prompt"));
    EXPECT_FALSE(panel.IsLoginThreadRunning());
    EXPECT_EQ(factory.CreatedCount(), 0);
}

TEST_F(LoginPanel, TheMultiCameraHostShowsItsOwnLoadingDialog)
{
    TqLoLoginOptWidget multi(1);
    multi.SetDeviceInfo(&camera, true);
    multi.PasswordField()->setText(QStringLiteral("Multi_1"));
    multi.LoginButton()->click();
    ASSERT_NE(multi.OwnLoadingDialog(), nullptr);
    EXPECT_TRUE(multi.OwnLoadingDialog()->isVisible());
    EXPECT_EQ(multi.OwnLoadingDialog()->labelText(), QStringLiteral("Logging In..."));
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0)) << "not the application-wide one";
    ASSERT_TRUE(QTest::qWaitFor([&multi] { return !multi.IsLoginThreadRunning(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&multi] { return !multi.OwnLoadingDialog()->isVisible(); }, 5000));
    EXPECT_TRUE(multi.GetLoginResult());
}

TEST_F(LoginPanel, APasswordChangeForgetsTheRememberedPassword)
{
    Remember(camera, "Before_1");
    Show(camera);
    ASSERT_TRUE(panel.RememberBox()->isChecked());
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_PASSWORD_CHANGED, nullptr);
    EXPECT_TRUE(panel.PasswordField()->text().isEmpty());
    EXPECT_FALSE(panel.RememberBox()->isChecked());
    EXPECT_FALSE(Remembered(camera));
    ASSERT_TRUE(store->LoadLoginInfo());
    EXPECT_FALSE(Remembered(camera)) << "and the store file says so";

    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGIN_DONE, nullptr); // other messages: nothing
    EXPECT_FALSE(panel.RememberBox()->isChecked());
}

TEST_F(LoginPanel, UntickingRememberMeForgetsAtOnce)
{
    Remember(camera, "Kept_9");
    Show(camera);
    panel.RememberBox()->click();
    EXPECT_FALSE(Remembered(camera));
    ASSERT_TRUE(store->LoadLoginInfo());
    EXPECT_FALSE(Remembered(camera));
}

} // namespace
