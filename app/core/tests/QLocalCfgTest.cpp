// Each case starts without a settings object and without the settings file
// in a private home, also when the cases run in one process.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "AppGlobals.h"
#include "LocalSettingsFixture.h"
#include "QLocalCfg.h"
#include "ZevTools.h"

namespace {

using lotqr::test::LocalSettingsPath;

class LocalConfig : public lotqr::test::LocalSettingsFixture {};

TEST_F(LocalConfig, FirstRunDefaultsAndTheFileWrittenAtExit)
{
    ASSERT_FALSE(QFile::exists(LocalSettingsPath()));
    QLocalCfg* cfg = QLocalCfg::GetInstance();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->GetAddCameraIP(), "0.0.0.0");
    EXPECT_TRUE(cfg->GetStayTopCameras().isEmpty());
    EXPECT_EQ(cfg->GetSaveImgPath(), TQRInterface::userDataPath());
    EXPECT_EQ(cfg->GetConnectDelayTime(), 6000);
    EXPECT_FALSE(cfg->IsRunMonitor());
    EXPECT_FALSE(cfg->IsReconnect());
    EXPECT_FALSE(cfg->IsMaxWindow());
    EXPECT_TRUE(cfg->GetCameraBindRender().isEmpty());
    EXPECT_FALSE(QFile::exists(LocalSettingsPath())); // written only at exit

    QLocalCfg::DestroyInstance();
    QSettings file(LocalSettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), 9);
    EXPECT_EQ(file.value("MultiCamera/ConnectDelayTime").toInt(), 6000);
    EXPECT_FALSE(file.contains("Common/FirstStartClient"));
}

TEST_F(LocalConfig, AFileWithoutAKeyGivesTheFileDefault)
{
    {
        QSettings file(LocalSettingsPath(), QSettings::IniFormat);
        file.setValue("AddCamera/IP", "192.168.1.20");
    }
    QLocalCfg* cfg = QLocalCfg::GetInstance();
    EXPECT_EQ(cfg->GetAddCameraIP(), "192.168.1.20");
    EXPECT_EQ(cfg->GetConnectDelayTime(), 0);
}

TEST_F(LocalConfig, EverySettingSurvivesARestart)
{
    QLocalCfg* cfg = QLocalCfg::GetInstance();
    cfg->SetAddCameraIP("10.0.0.9");
    cfg->SetStayTop("A", true);
    cfg->SetStayTop("B", true);
    cfg->SetSaveImgPath(QString::fromUtf8("/data/图像 folder"));
    cfg->SetConnectDelayTime(1500);
    cfg->SetRunMonitor(true);
    cfg->SetReconnect(true);
    cfg->SetMaxWindow(true);
    cfg->SetCameraBindRender({{qMakePair(0, 1), "cam1"}, {qMakePair(2, 3), QString::fromUtf8("相机2")}});
    SetMultiFrameCount(4);

    QLocalCfg::DestroyInstance();
    SetMultiFrameCount(0);
    cfg = QLocalCfg::GetInstance();
    EXPECT_EQ(cfg->GetAddCameraIP(), "10.0.0.9");
    EXPECT_EQ(cfg->GetStayTopCameras(), QStringList({"A", "B"}));
    EXPECT_EQ(cfg->GetSaveImgPath(), QString::fromUtf8("/data/图像 folder"));
    EXPECT_EQ(cfg->GetConnectDelayTime(), 1500);
    EXPECT_TRUE(cfg->IsRunMonitor());
    EXPECT_TRUE(cfg->IsReconnect());
    EXPECT_TRUE(cfg->IsMaxWindow());
    EXPECT_EQ(cfg->GetCameraBindRender().value(qMakePair(2, 3)), QString::fromUtf8("相机2"));
    EXPECT_EQ(GetMultiFrameCount(), 4);

    QSettings file(LocalSettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("StayTop/Cameras").toString(), "A;B;");
}

TEST_F(LocalConfig, UnusedKeyStaysInTheFile)
{
    {
        QSettings file(LocalSettingsPath(), QSettings::IniFormat);
        file.setValue("Common/FirstStartClient", "true");
    }
    QLocalCfg::GetInstance();
    QLocalCfg::DestroyInstance();
    QSettings file(LocalSettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Common/FirstStartClient").toString(), "true");
}

TEST_F(LocalConfig, StayTopList)
{
    EXPECT_EQ(QLocalCfg::ParseStayTopCameras("A;B;"), QStringList({"A", "B"}));
    EXPECT_EQ(QLocalCfg::ParseStayTopCameras("A;;B"), QStringList({"A", "B"}));
    QLocalCfg* cfg = QLocalCfg::GetInstance();
    cfg->SetStayTop("A", true);
    cfg->SetStayTop("B", true);
    cfg->SetStayTop("A", true);
    EXPECT_EQ(cfg->GetStayTopCameras(), QStringList({"A", "B"}));
    cfg->SetStayTop("a", false); // case-sensitive
    cfg->SetStayTop("A", false);
    EXPECT_EQ(cfg->GetStayTopCameras(), QStringList({"B"}));
}

TEST_F(LocalConfig, CameraBindingText)
{
    struct Case {
        const char* text;
        QLocalCfg::CameraBindMap expected;
    };
    const Case cases[] = {
        {"0,1,cam1;2,3,cam2;", {{qMakePair(0, 1), "cam1"}, {qMakePair(2, 3), "cam2"}}},
        {"4,5;4,5,x,y;", {}},
        {"x,1,cam", {{qMakePair(0, 1), "cam"}}},
        {"1,1,old;1,1,new;", {{qMakePair(1, 1), "new"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        QLocalCfg::CameraBindMap parsed{{qMakePair(9, 9), "stale"}};
        QLocalCfg::ParseCameraBindRender(c.text, parsed);
        EXPECT_EQ(parsed, c.expected) << c.text;
    }
    QLocalCfg::CameraBindMap parsed;
    QLocalCfg::ParseCameraBindRender("2,3,cam2;0,1,cam1;", parsed);
    EXPECT_EQ(QLocalCfg::FormatCameraBindRender(parsed), "0,1,cam1;2,3,cam2;");
}

} // namespace
