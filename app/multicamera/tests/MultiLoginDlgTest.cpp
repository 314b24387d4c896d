// The multi-camera login dialog over the fake control plugin: a login by
// hand (by the button or the Return key), closing it unused, a batch of logins and a batch of logouts, and the
// loading text of a batch shown again when something else hid it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ConnectionTestSupport.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoMultiLoginDlg.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Gate.h"

namespace {

using lotqr::connection::test::CameraRecord;
using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;

class MultiLoginDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory.Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        registry->LoadPlugin();
    }
    void TearDown() override
    {
        for (int id : registry->GetControlIDs())
            registry->ReleaseControlByID(id);
        factory.Reset();
    }
    static LOGIN_REQUEST Request(int id, const char* password)
    {
        return LOGIN_REQUEST{CameraRecord(id, QByteArray("SN-M").append(QByteArray::number(id)).constData()),
                             QString::fromLatin1(password)};
    }

    ZEVCustomModalHook hook;
    FakeControlFactory& factory = FakeControlFactory::Instance();
    TqLoControlManager* registry = TqLoControlManager::Instance();
};

// The dialog opens with the password field focused, and Return logs in
// wherever the focus is, the close button included (a remembered password
// needs no typing).
TEST_F(MultiLoginDlg, ReturnRightAfterOpeningLogsInEvenOnTheCloseButton)
{
    for (const bool onClose : {false, true}) {
        SCOPED_TRACE(onClose ? "on the close button" : "where the dialog put the focus");
        const int id = onClose ? 552 : 551;
        TqLoMultiLoginDlg dialog;
        const OXA_STRUCT_DEVICE_INFO camera = CameraRecord(id, "SN-FOCUS");
        dialog.StartLogin(&camera);
        hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
            auto* self = static_cast<TqLoMultiLoginDlg*>(shown);
            self->show();
            self->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(self));
            EXPECT_EQ(QApplication::focusWidget(), self->LoginPanel()->PasswordField());
            self->LoginPanel()->PasswordField()->setText(QStringLiteral("Kept-1"));
            if (onClose)
                self->CloseButton()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([self] { return self->result() == QDialog::Accepted; }, 10000));
            return self->result();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        ASSERT_NE(registry->FindControl(id), nullptr) << "logged in, not closed";
        EXPECT_EQ(registry->FindControl(id)->GetLoginPassword(), "Kept-1");
    }
}

TEST_F(MultiLoginDlg, ALoginByHandEndsTheDialogDone)
{
    TqLoMultiLoginDlg dialog;
    const OXA_STRUCT_DEVICE_INFO camera = CameraRecord(501, "SN-HAND");
    dialog.StartLogin(&camera);
    hook.setDialogHandler([](ZEVCustomMainWindow* shown) {
        auto* self = static_cast<TqLoMultiLoginDlg*>(shown);
        self->LoginPanel()->PasswordField()->setText(QStringLiteral("Hand-1"));
        self->LoginPanel()->LoginButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([self] { return self->result() == QDialog::Accepted; }, 10000));
        return self->result();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsLoginDone());
    ASSERT_NE(registry->FindControl(501), nullptr);
    EXPECT_EQ(registry->FindControl(501)->GetLoginPassword(), "Hand-1");
}

// Return and the keypad's Enter in the password field log in, as the
// button does; with the field empty they do nothing.
TEST_F(MultiLoginDlg, ReturnAndEnterInThePasswordFieldLogIn)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int id;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier, 541}, {Qt::Key_Enter, Qt::KeypadModifier, 542}};
    for (const auto& press : keys) {
        SCOPED_TRACE(press.id);
        TqLoMultiLoginDlg dialog;
        const OXA_STRUCT_DEVICE_INFO camera = CameraRecord(press.id, "SN-KEY");
        dialog.StartLogin(&camera);
        hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
            auto* self = static_cast<TqLoMultiLoginDlg*>(shown);
            self->show();
            QLineEdit* field = self->LoginPanel()->PasswordField();
            field->setFocus();
            QTest::keyClick(field, press.key, press.modifiers);
            QTest::qWait(50);
            EXPECT_EQ(registry->FindControl(press.id), nullptr) << "no login without a password";
            QTest::keyClicks(field, QStringLiteral("Key1x"));
            QTest::keyClick(field, press.key, press.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([self] { return self->result() == QDialog::Accepted; }, 10000));
            return self->result();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(dialog.IsLoginDone());
        ASSERT_NE(registry->FindControl(press.id), nullptr);
        EXPECT_EQ(registry->FindControl(press.id)->GetLoginPassword(), "Key1x") << "the text typed, once";
    }
}

TEST_F(MultiLoginDlg, ClosingItUnusedLeavesItNotDone)
{
    TqLoMultiLoginDlg dialog;
    const OXA_STRUCT_DEVICE_INFO camera = CameraRecord(502, "SN-CLOSE");
    dialog.StartLogin(&camera);
    hook.setDialogHandler([](ZEVCustomMainWindow* shown) {
        static_cast<TqLoMultiLoginDlg*>(shown)->CloseButton()->click();
        return shown->result();
    });
    dialog.exec();
    EXPECT_FALSE(dialog.IsLoginDone());
    EXPECT_TRUE(registry->GetControlIDs().isEmpty());
}

TEST_F(MultiLoginDlg, ABatchOfLoginsReportsWhetherEveryOneWorked)
{
    TqLoMultiLoginDlg dialog;
    EXPECT_TRUE(dialog.RunLogins({{511, Request(511, "One-1")}, {512, Request(512, "Two-2")}}, "Auto Logging In..."));
    EXPECT_TRUE(dialog.IsLoginDone());
    EXPECT_EQ(registry->GetControlIDs().size(), 2);
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));

    factory.SetScript([](FakeControl& control) {
        if (control.DeviceIndex() == 514)
            control.FailCall(QStringLiteral("Login"), 0x90006600u);
    });
    EXPECT_FALSE(dialog.RunLogins({{513, Request(513, "Three-3")}, {514, Request(514, "Four-4")}}, "Reconnecting..."));
    EXPECT_FALSE(dialog.IsLoginDone());
    EXPECT_NE(registry->FindControl(513), nullptr);
    EXPECT_EQ(registry->FindControl(514), nullptr);
}

TEST_F(MultiLoginDlg, ABatchOfLogoutsReportsDone)
{
    TqLoMultiLoginDlg dialog;
    ASSERT_TRUE(dialog.RunLogins({{521, Request(521, "Out-1")}, {522, Request(522, "Out-2")}}, "Logging In..."));
    QSignalSpy logouts(dialog.LoginPanel(), &TqLoLoginOptWidget::SigLogout);
    EXPECT_TRUE(dialog.ExecLogout({522, 521}, QStringLiteral("Logging out...")));
    EXPECT_TRUE(dialog.IsLoginDone());
    ASSERT_EQ(logouts.count(), 2);
    EXPECT_EQ(logouts.at(0).first().toLongLong(), 522);
    EXPECT_EQ(logouts.at(1).first().toLongLong(), 521);
    for (FakeControl* control : factory.Live())
        EXPECT_EQ(control->CallCount(QStringLiteral("Logout")), 1);
    EXPECT_EQ(ZEVCustomLoadingDialog::loadingDialog(0)->labelText(), "Logging out...");
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));
}

TEST_F(MultiLoginDlg, TheLoadingTextComesBackWhenHiddenDuringTheBatch)
{
    // The login is held in the camera call until the test has hidden the
    // loading dialog and seen it shown again (or given up after 10 s).
    lotqr::test::Gate held;
    factory.SetScript([&held](FakeControl& control) {
        control.SetCallHook(QStringLiteral("Login"), [&held] { held.Wait(); });
    });
    bool hidden = false;
    bool shownAgain = false;
    QString textShown;
    QElapsedTimer waited;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!hidden) {
            held.WaitUntilReached();
            ZEVCustomLoadingDialog::hideLoading(0);
            hidden = true;
            waited.start();
            return;
        }
        if (ZEVCustomLoadingDialog::isLoading(0)) {
            shownAgain = true;
            textShown = ZEVCustomLoadingDialog::loadingDialog(0)->labelText();
        }
        if (shownAgain || waited.elapsed() > 10000) {
            watch.stop();
            held.Open();
        }
    });
    watch.start();

    TqLoMultiLoginDlg dialog;
    EXPECT_TRUE(dialog.RunLogins({{531, Request(531, "Held-1")}}, QStringLiteral("Reconnecting...")));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(textShown, "Reconnecting...");
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));
}

} // namespace
