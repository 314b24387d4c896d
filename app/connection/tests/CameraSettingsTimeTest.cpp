// The Check Time page against the scripted fake camera: what Save writes in
// which order, the NTP operation under its progress dialog, the PC clock,
// and the controls each mode shows.
#include <QCoreApplication>
#include <QDateTime>

#include "CameraSettingsFixture.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomRadioButton.h"
#include "ZEVCustomSpinBox.h"

namespace lotqr::connection::test {
namespace {

class TimePage : public CameraSettingsFixture {
protected:
    CameraSettings& OpenTimePage()
    {
        CameraSettings& settings = Open();
        settings.SetCurrentPage(CameraSettings::PAGE_CHECK_TIME);
        TqLoAsyncOperateThread::Timing fast;
        fast.pollIntervalMs = 10;
        fast.completionWaitMs = 10;
        settings.AsyncThread()->SetTiming(fast);
        ShowDialogsUntilClosed(hook);
        settings.show();
        return settings;
    }
    void ScriptOperation(int state)
    {
        camera->SetIntNode(QStringLiteral("LoPushType"), 6);
        camera->SetIntNode(QStringLiteral("LoPushState"), state);
        camera->SetIntNode(QStringLiteral("LoPushRate"), 100);
        camera->SetIntNode(QStringLiteral("LoProjErrorCode"), 0);
    }
    void Save(CameraSettings& settings)
    {
        settings.cOnOKClicked();
        ProcessEventsUntil([&] { return !settings.AsyncThread()->isRunning(); });
        QCoreApplication::processEvents();
    }
    static QStringList NtpWrites(const char* server, int port, int interval)
    {
        return {QStringLiteral("SetEnumNodeValue(LoDeviceCalibrationType, 2)"),
                QStringLiteral("SetIntegerNodeValue(LoDeviceNTPServerIP, %1)")
                    .arg(TQRInterface::strIP2IntIP(QString::fromLatin1(server))),
                QStringLiteral("SetIntegerNodeValue(LoDeviceNTPPort, %1)").arg(port),
                QStringLiteral("SetIntegerNodeValue(LoDeviceNTPInterval, %1)").arg(interval),
                QStringLiteral("SetCommandNodeValue(LoDeviceSettingTimeCommand)")};
    }
};

TEST_F(TimePage, ShowsTheCamerasSettingsAndSavesNothingUnchanged)
{
    CameraSettings& settings = OpenTimePage();
    EXPECT_TRUE(settings.ManualRadio()->isChecked());
    EXPECT_TRUE(settings.ManualContainer()->isVisible());
    EXPECT_FALSE(settings.NtpContainer()->isVisible());
    EXPECT_EQ(settings.DeviceTimeLabel()->text(), QString::fromLatin1(kDeviceTime));
    EXPECT_EQ(settings.Calendar()->cGetDateTime().toString("yyyy-MM-dd HH:mm:ss"), QString::fromLatin1(kDeviceTime));
    EXPECT_EQ(settings.ServerEdit()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.PortSpin()->maximum(), 65535);
    EXPECT_EQ(settings.IntervalSpin()->value(), 24);
    Save(settings);
    EXPECT_EQ(Writes(), QStringList());
    EXPECT_EQ(hook.count(), 0);
}

TEST_F(TimePage, AManualTimeIsWrittenThenAppliedAndTheDialogStays)
{
    CameraSettings& settings = OpenTimePage();
    settings.Calendar()->cSetDateTime(QStringLiteral("2030-01-02 03:04:05"));
    Save(settings);
    EXPECT_EQ(Writes(), (QStringList{QStringLiteral("SetEnumNodeValue(LoDeviceCalibrationType, 1)"),
                                     QStringLiteral("SetStringNodeValue(LoDeviceSettingTime, 2030-01-02 03:04:05)"),
                                     QStringLiteral("SetCommandNodeValue(LoDeviceSettingTimeCommand)")}));
    EXPECT_EQ(hook.count(), 0);
    EXPECT_TRUE(settings.isVisible());

    camera->ClearCallLog();
    camera->FailCall(QStringLiteral("SetCommandNodeValue"), 0xA0008002u, 1);
    Save(settings); // the initial values stay as read: it writes again
    EXPECT_EQ(Writes().size(), 3);
    EXPECT_EQ(hook.last().text, QStringLiteral("Setting time failed."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Alarm"));
}

TEST_F(TimePage, ChangingOnlyTheModeWritesItWithThatModesValues)
{
    CameraSettings& settings = OpenTimePage();
    ScriptOperation(0);
    settings.NtpRadio()->click();
    EXPECT_TRUE(settings.NtpContainer()->isVisible());
    EXPECT_FALSE(settings.ManualContainer()->isVisible());
    Save(settings);
    EXPECT_EQ(Writes(), NtpWrites("127.0.0.1", 123, 24));
    ASSERT_GE(hook.count(), 1);
    EXPECT_EQ(hook.records().first().className, QStringLiteral("TqLoProgressWidget"));
    EXPECT_FALSE(settings.ProgressDialog()->isVisible());
    EXPECT_FALSE(settings.isVisible()) << "a successful NTP correction closes the dialog";
}

TEST_F(TimePage, BackFromNtpToManualWritesTheModeAndTheTime)
{
    camera->SetEnumNode(QStringLiteral("LoDeviceCalibrationType"), 2, {1, 2});
    CameraSettings& settings = OpenTimePage();
    ASSERT_TRUE(settings.NtpRadio()->isChecked());
    settings.ManualRadio()->click();
    Save(settings);
    EXPECT_EQ(Writes(), (QStringList{QStringLiteral("SetEnumNodeValue(LoDeviceCalibrationType, 1)"),
                                     QStringLiteral("SetStringNodeValue(LoDeviceSettingTime, %1)").arg(kDeviceTime),
                                     QStringLiteral("SetCommandNodeValue(LoDeviceSettingTimeCommand)")}));
    EXPECT_TRUE(settings.isVisible());
}

TEST_F(TimePage, AFailedNtpCorrectionShowsItsTextAndTheDialogStays)
{
    CameraSettings& settings = OpenTimePage();
    ScriptOperation(1);
    settings.NtpRadio()->click();
    settings.ServerEdit()->setText(QStringLiteral("192.168.1.10"));
    settings.PortSpin()->setValue(1123);
    Save(settings);
    EXPECT_EQ(Writes(), NtpWrites("192.168.1.10", 1123, 24));
    EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Unknown error."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Prompt"));
    EXPECT_TRUE(settings.isVisible());
}

TEST_F(TimePage, AnIncompleteServerWritesNothing)
{
    CameraSettings& settings = OpenTimePage();
    settings.NtpRadio()->click();
    settings.ServerEdit()->setText(QStringLiteral("10.0.0."));
    Save(settings);
    EXPECT_EQ(Writes(), QStringList());
    EXPECT_EQ(hook.last().text, QStringLiteral("Setting time failed."));
}

TEST_F(TimePage, SynchronizingWithThePcFollowsItsClockEachTick)
{
    CameraSettings& settings = OpenTimePage();
    settings.SyncCheckBox()->setChecked(true);
    EXPECT_FALSE(settings.Calendar()->isEnabled());
    EXPECT_LE(qAbs(settings.Calendar()->cGetDateTime().secsTo(QDateTime::currentDateTime())), 2);
    settings.Calendar()->cSetDateTime(QStringLiteral("2001-01-01 00:00:00"));
    camera->SetStringNode(QStringLiteral("LoDeviceTime"), QStringLiteral("2026-12-14 09:00:07"));
    settings.OnTimeout();
    EXPECT_EQ(settings.DeviceTimeLabel()->text(), QStringLiteral("2026-12-14 09:00:07"));
    EXPECT_LE(qAbs(settings.Calendar()->cGetDateTime().secsTo(QDateTime::currentDateTime())), 2);

    settings.SyncCheckBox()->setChecked(false);
    EXPECT_TRUE(settings.Calendar()->isEnabled());
    settings.Calendar()->cSetDateTime(QStringLiteral("2001-01-01 00:00:00"));
    settings.OnTimeout();
    EXPECT_EQ(settings.Calendar()->cGetDateTime().date().year(), 2001);
}

TEST_F(TimePage, AModeOtherThanManualShowsTheNtpControls)
{
    camera->SetEnumNode(QStringLiteral("LoDeviceCalibrationType"), 3, {1, 2, 3});
    CameraSettings& settings = OpenTimePage();
    EXPECT_TRUE(settings.NtpRadio()->isChecked());
    EXPECT_TRUE(settings.NtpContainer()->isVisible());
    EXPECT_FALSE(settings.ManualContainer()->isVisible());
}

} // namespace
} // namespace lotqr::connection::test
