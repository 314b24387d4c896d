// The camera settings dialog against the scripted fake camera: what the
// Camera Info page shows and writes, the pages, the quick settings export
// and import with their messages, reboot, and the logout notice.
#include <QPointer>
#include <QSignalSpy>

#include "AppGlobals.h"
#include "CameraSettingsFixture.h"
#include "ListenRegistry.h"
#include "ModifyPassword.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsDialogs.h"

namespace lotqr::connection::test {
namespace {

using Row = CameraSettings::InfoRow;

class CameraSettingsTest : public CameraSettingsFixture {
protected:
    void SetUp() override
    {
        CameraSettingsFixture::SetUp();
        TQRInterface::setFileDialogAnswer([this](const TQRInterface::FileDialogRequest& request) {
            openRequests << request.caption + '|' + request.filter;
            return openAnswer;
        });
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        CameraSettingsFixture::TearDown();
    }
    // Runs an import of `path` with fast operation polling; returns the
    // messages shown after the progress dialog.
    QStringList Import(CameraSettings& settings, const QString& path)
    {
        TqLoAsyncOperateThread::Timing fast;
        fast.pollIntervalMs = 10;
        fast.completionWaitMs = 10;
        settings.AsyncThread()->SetTiming(fast);
        openAnswer = path;
        ShowDialogsUntilClosed(hook);
        hook.clear();
        settings.OnInputQuickSetting();
        ProcessEventsUntil([&] { return !settings.AsyncThread()->isRunning() && !settings.FileThread()->isRunning(); });
        QCoreApplication::processEvents();
        QStringList shown;
        for (const ZEVCustomModalRecord& r : hook.records())
            shown << r.kind + ':' + (r.kind == QLatin1String("dialog") ? r.className : r.text);
        return shown;
    }
    void ScriptOperation(int state)
    {
        camera->SetIntNode(QStringLiteral("LoPushType"), 12);
        camera->SetIntNode(QStringLiteral("LoPushState"), state);
        camera->SetIntNode(QStringLiteral("LoPushRate"), 100);
        camera->SetIntNode(QStringLiteral("LoProjErrorCode"), 0);
    }

    QString openAnswer;
    QStringList openRequests;
};

TEST_F(CameraSettingsTest, CameraInfoShowsTheCamerasRecord)
{
    CameraSettings& settings = Open();
    const std::pair<Row, const char*> rows[] = {
        {CameraSettings::ROW_MODEL, "SC-2000"},
        {CameraSettings::ROW_SERIAL, "SIM0002"},
        {CameraSettings::ROW_USER_ID, "Line 1"},
        {CameraSettings::ROW_FIRMWARE, "V2.1.0 build 261201"},
        {CameraSettings::ROW_MANUFACTURER, "LOTQR Simulation"},
        {CameraSettings::ROW_IP_TYPE, "Static IP"},
        {CameraSettings::ROW_IP, "127.0.0.2"},
        {CameraSettings::ROW_MAC, "00-11-22-33-44-55"},
        {CameraSettings::ROW_MASK, "255.0.0.0"},
        {CameraSettings::ROW_GATEWAY, "127.0.0.1"},
    };
    for (const auto& [row, text] : rows)
        EXPECT_EQ(settings.InfoValue(row), QString::fromUtf8(text)) << text;
    EXPECT_EQ(settings.size(), QSize(850, 600));
}

TEST_F(CameraSettingsTest, UserIdOfFifteenBytesAtMostIsWritten)
{
    CameraSettings& settings = Open();
    struct Case {
        QString userId;
        QStringList writes;
        QString warning;
    };
    const QString fifteen = QStringLiteral("ABCDEFGHIJKLMNO");
    const QString threeByteChars = QStringLiteral("产线一二三"); // 15 bytes of UTF-8
    const Case cases[] = {
        {fifteen, {"SetDeviceUserID(" + fifteen + ")"}, QString()},
        {fifteen + 'P', {}, QStringLiteral("User ID should contain less than 15 characters.")},
        {threeByteChars, {"SetDeviceUserID(" + threeByteChars + ")"}, QString()},
        {QStringLiteral("Line 1"), {}, QString()}, // unchanged
    };
    for (const Case& c : cases) {
        camera->ClearCallLog();
        hook.clear();
        settings.UserIdEdit()->setText(c.userId);
        settings.SaveButton()->click();
        EXPECT_EQ(Writes(), c.writes) << c.userId.toStdString();
        EXPECT_EQ(hook.last().text, c.warning) << c.userId.toStdString();
    }

    // A refused write puts the camera's name back.
    camera->ClearCallLog();
    camera->FailCall(QStringLiteral("SetDeviceUserID"), 0xA0008004u, 1);
    settings.UserIdEdit()->setText(QStringLiteral("Refused"));
    settings.SaveButton()->click();
    EXPECT_EQ(hook.last().text, QStringLiteral("Renaming user ID failed."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Alarm"));
    EXPECT_EQ(settings.UserIdEdit()->text(), QStringLiteral("Line 1"));
}

TEST_F(CameraSettingsTest, PagesShowOneAtATimeAndSaveOnlyOnInfoAndTime)
{
    QPointer<QWidget> io = new QWidget;
    {
        CameraSettings& settings = Open(io);
        settings.show();
        for (int page = 0; page < 4; ++page) {
            settings.SetCurrentPage(page);
            EXPECT_EQ(settings.CurrentPage(), page);
            for (int other = 0; other < 4; ++other)
                EXPECT_EQ(settings.PageWidget(other)->isVisible(), other == page) << page << " " << other;
            EXPECT_EQ(settings.SaveButton()->isVisible(), page == 0 || page == 2) << page;
        }
        settings.SetCurrentPage(7);
        EXPECT_EQ(settings.CurrentPage(), 3);
        settings.UserIdEdit()->setText(QStringLiteral("Not saved"));
        settings.cOnOKClicked(); // on page 3
        EXPECT_EQ(Writes(), QStringList());
        dialog.reset();
    }
    ASSERT_FALSE(io.isNull()) << "the IO page belongs to its plugin";
    EXPECT_EQ(io->parent(), nullptr);
    EXPECT_TRUE(io->isHidden());
    delete io;

    CameraSettings& bare = Open();
    bare.SetCurrentPage(1);
    EXPECT_EQ(bare.PageWidget(1), nullptr);
    EXPECT_EQ(bare.CurrentPage(), 1);
}

TEST_F(CameraSettingsTest, ExportsAskForAnArchiveAndReportTheOutcome)
{
    CameraSettings& settings = Open();
    hook.queueFileAnswer(QString()); // cancelled
    settings.OnOutputQuickSetting();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("getSaveFileName"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(settings.FileThread()->isRunning());
    EXPECT_EQ(camera->CallCount(QStringLiteral("ExportDevGlobalConfig")), 0);

    hook.queueFileAnswer(QStringLiteral("/exports/QuickSetting.tar.gz"));
    settings.OnOutputQuickSetting();
    ASSERT_TRUE(ProcessEventsUntil([&] { return hook.last().kind == QLatin1String("saveDoneHint"); }));
    EXPECT_EQ(hook.last().text, QStringLiteral("Setting file exported."));
    EXPECT_EQ(hook.last().detail, QStringLiteral("/exports/QuickSetting.tar.gz"));
    EXPECT_TRUE(camera->CallLog().contains(QStringLiteral("ExportDevGlobalConfig(, /exports/QuickSetting.tar.gz)")));

    camera->FailCall(QStringLiteral("ExportDevGlobalConfig"), 0x900061FFu, 1);
    hook.queueFileAnswer(QStringLiteral("/exports/Other.tar.gz"));
    settings.OnOutputQuickSetting();
    ASSERT_TRUE(ProcessEventsUntil([&] { return hook.last().kind == QLatin1String("error"); }));
    EXPECT_EQ(hook.last().text, QStringLiteral("Exporting failed."));
}

TEST_F(CameraSettingsTest, ImportsNeedTheArchiveSuffixAndBothPartsToSucceed)
{
    QWidget mainWindow;
    SetMainWindow(&mainWindow);
    CameraSettings& settings = Open(nullptr, &mainWindow);
    BusLog bus;
    for (const char* name : {"/in/QuickSetting.TAR.GZ", "/in/QuickSettingtar.gz"}) {
        EXPECT_EQ(Import(settings, QString::fromLatin1(name)), QStringList()) << name;
        EXPECT_EQ(camera->CallCount(QStringLiteral("ImportDevGlobalConfig")), 0);
    }
    EXPECT_TRUE(bus.messages.isEmpty());
    EXPECT_EQ(openRequests.first(), QStringLiteral("Select Setting File|Setting File(*tar.gz)"));

    const QString progress = QStringLiteral("dialog:TqLoProgressWidget");
    ScriptOperation(0);
    EXPECT_EQ(Import(settings, QStringLiteral("/in/QuickSetting.tar.gz")),
              (QStringList{progress, QStringLiteral("simple:Importing setting file succeeded.")}));
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_STOP_FOR_DEVICE_OPERATION});
    EXPECT_EQ(camera->CallCount(QStringLiteral("RefreshModuleList")), 1);

    // The file job went well, the camera's operation did not.
    ScriptOperation(1);
    EXPECT_EQ(Import(settings, QStringLiteral("/in/QuickSetting.tar.gz")),
              (QStringList{progress, QStringLiteral("error:Importing setting file failed.")}));

    ScriptOperation(0);
    camera->FailCall(QStringLiteral("ImportDevGlobalConfig"), 0xA0008002u, 1);
    EXPECT_EQ(Import(settings, QStringLiteral("/in/QuickSetting.tar.gz")),
              (QStringList{progress, QStringLiteral("error:Importing setting file failed.")}));
    EXPECT_FALSE(settings.ProgressDialog()->isVisible());
    dialog.reset(); // before its parent goes
    SetMainWindow(nullptr);
}

TEST_F(CameraSettingsTest, ARebootLogsTheCameraOutEvenWhenItFails)
{
    CameraSettings& settings = Open();
    settings.show();
    BusLog bus;
    hook.queueAnswer(2);
    settings.onBtnRebootClicked();
    EXPECT_EQ(hook.last().text, QStringLiteral("Be sure to reboot?"));
    EXPECT_EQ(camera->CallCount(QStringLiteral("RebootDevice")), 0);
    EXPECT_TRUE(settings.isVisible());

    camera->FailCall(QStringLiteral("RebootDevice"), 0x90006003u, 1);
    settings.onBtnRebootClicked();
    EXPECT_EQ(hook.last().text, QStringLiteral("Reboot failed!"));
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_LOGOUT_CURRENT_CAMERA});
    EXPECT_FALSE(settings.isVisible());
}

TEST_F(CameraSettingsTest, TheLogoutNoticeClosesTheOpenSubDialogAndTheDialog)
{
    CameraSettings& settings = Open();
    settings.show();
    bool subDialogShown = false;
    hook.setDialogHandler([&](ZEVCustomMainWindow* sub) {
        sub->show();
        subDialogShown = sub->isVisible();
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        return sub->isVisible() ? 1 : 0;
    });
    settings.onBtnPasswordSettingClicked();
    EXPECT_TRUE(subDialogShown);
    ASSERT_NE(settings.PasswordDialog(), nullptr);
    EXPECT_FALSE(settings.PasswordDialog()->isVisible());
    EXPECT_EQ(hook.last().answer, 0) << "closed by the notice";
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(settings.ResetDialog(), nullptr);

    // A sub-dialog's request to log out goes to the main window.
    BusLog bus;
    settings.show();
    emit settings.PasswordDialog()->sigLogout();
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_LOGOUT_CURRENT_CAMERA});
    EXPECT_FALSE(settings.isVisible());
}

} // namespace
} // namespace lotqr::connection::test
