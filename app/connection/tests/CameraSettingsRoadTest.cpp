// The camera settings dialog in the real program against the simulated
// camera: opened from the tool bar after a login, each page used as an
// operator would, and a reboot that logs the camera out.
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <functional>

#include "CameraSettings.h"
#include "LoginRoadFixture.h"
#include "MaintenanceTestSupport.h"
#include "TqLoControlInterface.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZevToolsDialogs.h"

namespace lotqr::connection::test {
namespace {

class CameraSettingsRoad : public LoginRoad {
protected:
    void SetUp() override
    {
        LoginRoad::SetUp();
        LogIn();
        // Progress dialogs wait for their end; the settings dialog runs the
        // operator's steps; every other dialog is noted and dismissed.
        hook.setDialogHandler([this](ZEVCustomMainWindow* shown) {
            if (auto* settings = qobject_cast<CameraSettings*>(shown)) {
                settings->show();
                if (steps)
                    steps(*settings);
                settings->hide();
                return 0;
            }
            if (qobject_cast<TqLoProgressWidget*>(shown)) {
                shown->show();
                ProcessEventsUntil([shown] { return !shown->isVisible(); });
                return 1;
            }
            opened << QString::fromLatin1(shown->metaObject()->className());
            return 0;
        });
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        LoginRoad::TearDown();
    }
    // Opens "Camera Settings" from the tool bar and runs `operatorSteps` in it.
    void UseSettings(std::function<void(CameraSettings&)> operatorSteps)
    {
        steps = std::move(operatorSteps);
        window->ToolButton(TqSmartCamClient::TOOL_CAMERA_SETTING)->click();
        steps = nullptr;
    }
    QString DeviceTime() const
    {
        QString time;
        TqLoControlManager::Instance()->FindControl(-1)->GetStringNodeValue("LoDeviceTime", &time, nullptr, true);
        return time;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const ZEVCustomModalRecord& r : hook.records())
            if (!r.text.isEmpty())
                texts << r.text;
        return texts;
    }

    std::function<void(CameraSettings&)> steps;
    QStringList opened;
    lotqr::test::TempDir files;
};

TEST_F(CameraSettingsRoad, EachPageWorksAgainstTheCamera)
{
    bool shown = false;
    UseSettings([&](CameraSettings& settings) {
        shown = true;
        EXPECT_EQ(Texts(), QStringList()) << "the camera's IO lines read without complaint";
        EXPECT_EQ(settings.InfoValue(CameraSettings::ROW_SERIAL), "SIM0002");
        EXPECT_EQ(settings.InfoValue(CameraSettings::ROW_FIRMWARE), "V1.0.0 build 260101");
        EXPECT_EQ(settings.InfoValue(CameraSettings::ROW_IP), "127.0.0.2");
        settings.UserIdEdit()->setText(QStringLiteral("Line 1"));
        settings.SaveButton()->click();

        settings.SetCurrentPage(CameraSettings::PAGE_CHECK_TIME);
        settings.Calendar()->cSetDateTime(QStringLiteral("2030-01-02 03:04:05"));
        settings.SaveButton()->click();
        EXPECT_TRUE(DeviceTime().startsWith(QLatin1String("2030-01-02 03:0"))) << DeviceTime().toStdString();

        settings.SetCurrentPage(CameraSettings::PAGE_MORE_SETTING);
        const QString archive = files.path() + QStringLiteral("/QuickSetting.tar.gz");
        hook.queueFileAnswer(archive);
        settings.OnOutputQuickSetting();
        EXPECT_TRUE(ProcessEventsUntil([&] { return QFile::exists(archive) && Texts().contains("Setting file exported."); }));
        TQRInterface::setFileDialogAnswer([archive](const TQRInterface::FileDialogRequest&) { return archive; });
        settings.OnInputQuickSetting();
        EXPECT_TRUE(ProcessEventsUntil([&] { return Texts().contains("Importing setting file succeeded."); }))
            << Texts().join('|').toStdString();

        for (ZEVCustomPushButton* b : settings.findChildren<ZEVCustomPushButton*>())
            if (b->text() == "Firmware Upgrade" || b->text() == "Password Settings" || b->text() == "Factory Reset")
                b->click();
    });
    ASSERT_TRUE(shown) << "the tool bar opened no dialog";
    EXPECT_EQ(opened, (QStringList{"TQRFirmwareUpdateWidget", "ModifyPassword", "RecoverWidget"}));
    EXPECT_EQ(window->CameraCombo()->currentText(), "Line 1 (SIM0002)");
    list->OnRefreshBtnClicked();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            TqLoDeviceTree* tree = list->DeviceTree();
            return tree->topLevelItemCount() == 1 && tree->topLevelItem(0)->text(0) == "Line 1 (SIM0002)";
        },
        20000));

    // NTP runs to its end, which closes the dialog.
    UseSettings([&](CameraSettings& settings) {
        settings.SetCurrentPage(CameraSettings::PAGE_CHECK_TIME);
        settings.NtpRadio()->click();
        settings.ServerEdit()->setText(QStringLiteral("127.0.0.1"));
        settings.SaveButton()->click();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !settings.isVisible(); })) << Texts().join('|').toStdString();
    });
    EXPECT_LE(qAbs(QDateTime::fromString(DeviceTime(), "yyyy-MM-dd HH:mm:ss").secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(CameraSettingsRoad, ARebootLogsTheCameraOutOfTheMainWindow)
{
    UseSettings([&](CameraSettings& settings) {
        settings.SetCurrentPage(CameraSettings::PAGE_MORE_SETTING);
        hook.queueAnswer(1); // "Be sure to reboot?"
        settings.onBtnRebootClicked();
    });
    EXPECT_TRUE(Texts().contains("Be sure to reboot?"));
    EXPECT_TRUE(QTest::qWaitFor([] { return GetCurrentCameraId() == -1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !PrivilegeHeld(); }, 20000));
}

} // namespace
} // namespace lotqr::connection::test
