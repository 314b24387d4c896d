// Whole start-up and shutdown cycles, each in a child process of its own
// with fresh per-user folders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

const QString kAppDir = QStringLiteral(LOTQR_TEST_APP_DIR);

struct ProbeRun {
    int exitCode = -1;
    QString output;
};

ProbeRun RunProbe(const char* mode, const QString& appDir = kAppDir)
{
    QProcess probe;
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lotqr_startup_probe"),
                {QString::fromLatin1(mode), appDir});
    ProbeRun run;
    if (!probe.waitForFinished(60000)) {
        ADD_FAILURE() << "the probe did not end";
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().constData();
    run.exitCode = probe.exitCode();
    run.output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    return run;
}

QString SettingsFile() { return TQRInterface::programDataPath() + QStringLiteral("/LocalConfig.ini"); }
QString LoginFile() { return TQRInterface::programDataPath() + QStringLiteral("/LocalLoginInfo.bin"); }

class StartupCycle : public ::testing::Test {
protected:
    lotqr::test::XdgRedirect home; // the child inherits these folders
};

TEST_F(StartupCycle, StartAndQuitWritesSettingsAndLogins)
{
    const ProbeRun run = RunProbe("cycle");
    EXPECT_EQ(run.exitCode, 3) << "the event loop's exit code";
    EXPECT_TRUE(run.output.contains(QStringLiteral("shown:login"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("window-end:registry up")))
        << "the main window outlived the services its teardown reads: " << run.output.toStdString();

    ASSERT_TRUE(QFile::exists(SettingsFile()));
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    for (const char* key : {"AddCamera/IP", "StayTop/Cameras", "Common/SaveImgPath", "MultiCamera/ConnectDelayTime",
                            "MultiCamera/RunMonitor", "MultiCamera/Reconnect", "MultiCamera/MaxWindow",
                            "MultiCamera/CameraBindRender", "MultiCamera/FrameCount"})
        EXPECT_TRUE(settings.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(QFile::exists(LoginFile()));
}

TEST_F(StartupCycle, LogConfigurationIsWrittenFromTheShippedTemplate)
{
    if (!QFile::exists(kAppDir + QStringLiteral("/plugins/log4cxx.properties.backup")))
        GTEST_SKIP() << "the log plugin's template is not built into " << kAppDir.toStdString() << "/plugins";
    RunProbe("cycle");
    QFile written(TQRInterface::userDataPath() + QStringLiteral("/Log/log4cxx.properties"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_FALSE(text.contains("$CurrentUserDataPath"));
    EXPECT_TRUE(text.contains((TQRInterface::userDataPath() + QStringLiteral("/Log/")).toUtf8()));
}

TEST_F(StartupCycle, RunMonitorOpensTheMultiCameraViewInstead)
{
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("MultiCamera/RunMonitor"), true);
    }
    const ProbeRun run = RunProbe("cycle");
    EXPECT_TRUE(run.output.contains(QStringLiteral("shown:multicamera"))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("shown:login")));
}

// The folder "Path Setting" chose in an earlier run, or the default the
// dialog shows when none was chosen, is the recorder's from the start.
TEST_F(StartupCycle, TheRecorderStartsInTheSavedImageFolder)
{
    const QString chosen = TQRInterface::userDataPath() + QStringLiteral("/chosen images");
    for (const QString& stored : {chosen, QString()}) {
        {
            QSettings settings(SettingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Common/SaveImgPath"), stored);
        }
        const ProbeRun run = RunProbe("recorder", lotqr::test::FakeControlAppDir());
        const QString expected = stored.isEmpty() ? TQRInterface::userDataPath() : stored;
        EXPECT_EQ(run.output.trimmed().toStdString(), ("save-folder:" + expected).toStdString());
    }
}

TEST_F(StartupCycle, FailedMainWindowInitialisationEndsNonZeroAndSavesNothing)
{
    const ProbeRun run = RunProbe("init-fails");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QStringLiteral("init")));
    EXPECT_FALSE(run.output.contains(QStringLiteral("shown:")));
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_FALSE(QFile::exists(LoginFile()));
}

} // namespace
