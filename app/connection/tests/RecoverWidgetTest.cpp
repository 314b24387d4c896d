// The factory reset dialog against the scripted fake camera: the password
// check before anything is sent, the stop message at every press, and the
// end of the reset operation with its progress dialog closed.
#include <QSignalSpy>

#include "CurrentFakeCamera.h"
#include "MaintenanceTestSupport.h"
#include "RecoverWidget.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVPasswordLineEdit.h"

namespace lotqr::connection::test {
namespace {

class FactoryResetDialog : public CurrentFakeCamera {
protected:
    void SetUp() override
    {
        CurrentFakeCamera::SetUp();
        TqLoAsyncOperateThread::Timing fast;
        fast.pollIntervalMs = 20;
        fast.completionWaitMs = 20;
        dialog.AsyncThread()->SetTiming(fast);
        ShowDialogsUntilClosed(hook);
        dialog.show();
    }
    // The camera's report of the reset operation when it is polled.
    void ScriptOperation(int state, qint64 errorCode)
    {
        camera->SetIntNode(QStringLiteral("LoPushType"), 9);
        camera->SetIntNode(QStringLiteral("LoPushState"), state);
        camera->SetIntNode(QStringLiteral("LoPushRate"), 100);
        camera->SetIntNode(QStringLiteral("LoProjErrorCode"), errorCode);
    }
    void Press(const char* password)
    {
        dialog.PasswordEdit()->setText(QString::fromLatin1(password));
        dialog.cOnOKClicked();
        ASSERT_TRUE(ProcessEventsUntil([this] { return dialog.AsyncThread()->isFinished(); }));
        QCoreApplication::processEvents();
    }

    RecoverWidget dialog;
    BusLog bus;
    QSignalSpy logouts{&dialog, &RecoverWidget::sigLogout};
};

TEST_F(FactoryResetDialog, RefusedPasswordsSendNothingAndClearTheField)
{
    dialog.PasswordEdit()->setText(QStringLiteral("Not-It-7"));
    dialog.cOnOKClicked();
    EXPECT_EQ(hook.last().text, QStringLiteral("The input password is incorrect."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Alarm"));
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
    EXPECT_EQ(camera->CallLog(), QStringList()) << "nothing reached the camera";

    // An empty field is compared like any other text.
    dialog.cOnOKClicked();
    EXPECT_EQ(hook.last().text, QStringLiteral("The input password is incorrect."));

    camera->FailCall(QStringLiteral("ResetDevice"), 0xA000A001u, 1);
    dialog.PasswordEdit()->setText(QString::fromLatin1(kLoginPassword));
    dialog.cOnOKClicked();
    EXPECT_EQ(hook.last().text, QStringLiteral("Resetting failed."));
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
    EXPECT_EQ(camera->CallCount(QStringLiteral("ResetDevice")), 1);
    EXPECT_FALSE(dialog.AsyncThread()->isRunning());

    EXPECT_EQ(bus.messages, (QList<int>{NOTIFY_STOP_FOR_DEVICE_OPERATION, NOTIFY_STOP_FOR_DEVICE_OPERATION, NOTIFY_STOP_FOR_DEVICE_OPERATION})) << "one at every press";
    EXPECT_EQ(logouts.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FactoryResetDialog, ASuccessClosesTheDialogBeforeTheMessageAndLogsOut)
{
    ScriptOperation(0, 0);
    bool shownAtLogout = true;
    int boxesAtLogout = -1;
    QObject::connect(&dialog, &RecoverWidget::sigLogout, [&] {
        shownAtLogout = dialog.isVisible();
        boxesAtLogout = hook.count();
    });
    Press(kLoginPassword);
    ASSERT_EQ(logouts.count(), 1);
    EXPECT_FALSE(shownAtLogout);
    EXPECT_EQ(hook.records().at(boxesAtLogout - 1).className, QStringLiteral("TqLoProgressWidget"));
    EXPECT_EQ(hook.last().kind, QStringLiteral("information"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Recover success! Please login again"));
    EXPECT_EQ(hook.last().title, QStringLiteral("Prompt"));
    EXPECT_FALSE(dialog.ProgressDialog()->isVisible());
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_STOP_FOR_DEVICE_OPERATION});
}

TEST_F(FactoryResetDialog, AFailedOperationShowsItsTextAndTheDialogStays)
{
    ScriptOperation(1, 0);
    Press(kLoginPassword);
    EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Unknown error."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Prompt"));
    EXPECT_FALSE(dialog.ProgressDialog()->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(logouts.count(), 0);
}

TEST_F(FactoryResetDialog, ACameraGoneMidwayStillClosesTheProgressDialog)
{
    // The thread looks the camera up when it starts; without one it ends at once.
    ScriptOperation(0, 0);
    camera->SetCallHook(QStringLiteral("ResetDevice"), [this] { ForgetCamera(); });
    Press(kLoginPassword);
    EXPECT_FALSE(dialog.ProgressDialog()->isVisible());
    EXPECT_EQ(hook.last().text, QStringLiteral("Sending information to camera failed."));
    EXPECT_EQ(logouts.count(), 0);
}

} // namespace
} // namespace lotqr::connection::test
