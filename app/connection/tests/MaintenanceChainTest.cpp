// The password change, firmware upgrade and factory reset dialogs against a
// simulated camera through the real control plugin chain, with the camera
// logged in as the program's current camera.
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>

#include <chrono>

#include "AppGlobals.h"
#include "ControlChainFixture.h"
#include "MaintenanceTestSupport.h"
#include "ModifyPassword.h"
#include "RecoverWidget.h"
#include "TQRFirmwareUpdateWidget.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlManager.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVPasswordLineEdit.h"

namespace lotqr::chain {
namespace {

using connection::test::ProcessEventsUntil;
using connection::test::ShowDialogsUntilClosed;

constexpr const char* kMaintChanged = "Changed-Pass-25";
constexpr const char* kWrong = "Wrong-Pass-25";

class MaintenanceChain : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions options = chainOptions();
        options.login = false; // the registry's object is the program's
        return options;
    }
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        TqLoControlManager::Instance()->LoadPlugin(); // as start-up does
        record = chain().device();
        current = TqLoControlManager::Instance()->GetOrCreateControl(&record);
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(LogIn(kPassword)) << describeLastError(current);
        ShowDialogsUntilClosed(hook);
    }
    void TearDown() override
    {
        SetCurrentCameraId(-1);
        if (current) {
            current->Logout();
            TqLoControlManager::Instance()->ReleaseControl(current);
        }
        ControlChainFixture::TearDown();
    }
    // As the main window does: log in and make the camera the current one.
    bool LogIn(const char* password)
    {
        char buffer[16] = {};
        qstrncpy(buffer, password, sizeof buffer);
        const bool in = current->Login("", buffer);
        SetCurrentCameraId(in ? record.nDeviceID : -1);
        return in;
    }
    void LogOut()
    {
        current->Logout();
        SetCurrentCameraId(-1);
    }
    void ChangeWithDialog(ModifyPassword& dialog, const char* oldPassword, const char* newPassword)
    {
        dialog.OldEdit()->setText(QString::fromLatin1(oldPassword));
        dialog.NewEdit()->setText(QString::fromLatin1(newPassword));
        dialog.ConfirmEdit()->setText(QString::fromLatin1(newPassword));
        dialog.cOnOKClicked();
    }
    QString WriteFirmware(const QByteArray& bytes)
    {
        const QString path = files.path() + QStringLiteral("/firmware.dav");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    static void ExpectNoSecretIn(const CapturedLog& log, std::initializer_list<const char*> secrets)
    {
        for (const std::string& line : log.lines())
            for (const char* secret : secrets)
                EXPECT_EQ(std::string::npos, line.find(secret)) << line;
    }

    ZEVCustomModalHook hook;
    OXA_STRUCT_DEVICE_INFO record{};
    TqLoControlInterface* current = nullptr;
    test::TempDir files;
};

TEST_F(MaintenanceChain, AChangedPasswordIsTheOneTheNextLoginNeeds)
{
    ModifyPassword dialog;
    QSignalSpy logouts(&dialog, &ModifyPassword::sigLogout);
    ChangeWithDialog(dialog, kWrong, kMaintChanged);
    EXPECT_EQ(hook.last().text, QStringLiteral("Incorrect old password."));
    ChangeWithDialog(dialog, kPassword, kMaintChanged);
    EXPECT_EQ(hook.last().text, QStringLiteral("Change password success! Please login again"));
    ASSERT_EQ(logouts.count(), 1);

    LogOut();
    EXPECT_FALSE(LogIn(kPassword));
    ASSERT_TRUE(LogIn(kMaintChanged)) << describeLastError(current);
}

TEST_F(MaintenanceChain, RefusalsLeaveTheCameraAsItWasAndNoPasswordInTheLog)
{
    CapturedLog log;
    // The camera's password changes behind the dialog's back: the login
    // password still passes the local check, and the camera refuses.
    ASSERT_TRUE(current->ChangePassword(kPassword, kMaintChanged)) << describeLastError(current);
    ModifyPassword password;
    ChangeWithDialog(password, kPassword, kWrong);
    EXPECT_EQ(hook.last().text, QStringLiteral("Resetting password failed."));

    RecoverWidget reset;
    reset.PasswordEdit()->setText(QString::fromLatin1(kPassword));
    reset.cOnOKClicked();
    EXPECT_EQ(hook.last().text, QStringLiteral("Resetting failed."));
    ExpectNoSecretIn(log, {kPassword, kMaintChanged, kWrong});

    LogOut();
    EXPECT_FALSE(LogIn(kWrong));
    ASSERT_TRUE(LogIn(kMaintChanged)) << describeLastError(current);
}

TEST_F(MaintenanceChain, AFirmwareImageReachesAHundredAndAFailingOneIsReported)
{
    TQRFirmwareUpdateWidget widget;
    QSignalSpy logouts(&widget, &TQRFirmwareUpdateWidget::sigLogout);
    widget.show();
    widget.PathField()->cSetFolder(WriteFirmware(QByteArray(64 * 1024, 'f')));
    widget.OnBtnUpdate();
    ASSERT_TRUE(ProcessEventsUntil([&] { return logouts.count() == 1; }));
    EXPECT_EQ(hook.last().text, QStringLiteral("Update firmware success! Please login again."));
    EXPECT_EQ(widget.ProgressDialog()->ProgressBar()->value(), 100);

    widget.PathField()->cSetFolder(WriteFirmware("CAMSIM-FAIL" + QByteArray(64 * 1024, 'f')));
    widget.OnBtnUpdate();
    ASSERT_TRUE(ProcessEventsUntil([&] { return logouts.count() == 2; }));
    EXPECT_EQ(hook.last().text, QStringLiteral("Getting upgrade progress failed."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Error"));
}

TEST_F(MaintenanceChain, AFactoryResetShowsItsProgressAndGivesTheFactoryPasswordBack)
{
    ASSERT_TRUE(current->ChangePassword(kPassword, kMaintChanged)) << describeLastError(current);
    LogOut();
    ASSERT_TRUE(LogIn(kMaintChanged)) << describeLastError(current);

    RecoverWidget dialog;
    QList<qlonglong> progress;
    QObject::connect(dialog.AsyncThread(), &TqLoAsyncOperateThread::SigAsyncProgress, [&](qlonglong p) { progress << p; });
    QSignalSpy logouts(&dialog, &RecoverWidget::sigLogout);
    dialog.show();
    dialog.PasswordEdit()->setText(QString::fromLatin1(kMaintChanged));
    dialog.cOnOKClicked();
    ASSERT_TRUE(ProcessEventsUntil([&] { return logouts.count() == 1; })) << hook.last().text.toStdString();
    EXPECT_EQ(hook.last().text, QStringLiteral("Recover success! Please login again"));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100);
    EXPECT_FALSE(dialog.isVisible());

    // The main window logs the camera out; the factory password is back.
    LogOut();
    EXPECT_FALSE(LogIn(kMaintChanged));
    ASSERT_TRUE(LogIn(kPassword)) << describeLastError(current);
}

} // namespace
} // namespace lotqr::chain
