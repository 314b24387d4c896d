// Device-wide maintenance through the whole chain: password change, factory
// reset, reboot, global configuration export and import, firmware upgrade.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <chrono>
#include <tuple>

#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

constexpr unsigned kWrongPassword = 0xA000A001;
constexpr unsigned kLoginRefused = 0x90006600; // "Password Error"
constexpr const char* kConfigName = "GlobalConfig.json";

class ControlMaintenance : public ControlChainFixture {
protected:
    // No log line may carry one of these texts.
    static void expectNoneContains(const CapturedLog& log, std::initializer_list<const char*> secrets)
    {
        for (const std::string& line : log.lines())
            for (const char* secret : secrets)
                EXPECT_EQ(std::string::npos, line.find(secret)) << line;
    }
    QJsonObject readJson(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    test::TempDir local;
};

TEST_F(ControlMaintenance, ChangedPasswordIsTheOneTheNextLoginNeeds)
{
    ASSERT_TRUE(control()->ChangePassword(kPassword, "Fresh-Pass-2")) << lastError();
    ASSERT_TRUE(chain().logout()) << lastError();
    EXPECT_FALSE(chain().login(kUser, kPassword));
    EXPECT_EQ(kLoginRefused, control()->GetLastErrorCode());
    ASSERT_TRUE(chain().login(kUser, "Fresh-Pass-2")) << lastError();
}

TEST_F(ControlMaintenance, RefusedPasswordChangeAndResetAreLoggedWithoutThePasswords)
{
    CapturedLog log;
    EXPECT_FALSE(control()->ChangePassword("Not-The-One-7", "Never-Set-8"));
    EXPECT_EQ(kWrongPassword, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("Wrong user name or password"), control()->GetLastErrorString());
    EXPECT_FALSE(control()->ResetDevice("Not-The-One-7"));
    EXPECT_EQ(kWrongPassword, control()->GetLastErrorCode());
    EXPECT_TRUE(log.contains("CommandDeviceReset")); // the refusal is logged ...
    expectNoneContains(log, {"Not-The-One-7", "Never-Set-8"}); // ... without the secrets
    // Nothing changed: the old password still logs in.
    ASSERT_TRUE(chain().logout());
    ASSERT_TRUE(chain().login()) << lastError();
}

TEST_F(ControlMaintenance, FactoryResetRestoresPasswordConfigurationAndTestImages)
{
    const QString exported = local.path() + "/factory.json";
    ASSERT_TRUE(control()->ExportDevGlobalConfig(kConfigName, exported)) << lastError();
    const QJsonObject factory = readJson(exported);
    ASSERT_TRUE(control()->ChangePassword(kPassword, "Changed-Pass-3")) << lastError();
    const char jpeg[] = "\xFF\xD8\xFF\xE0 tiny";
    ASSERT_TRUE(control()->WriteTestImage("kept.jpg", jpeg, sizeof jpeg)) << lastError();
    QJsonObject changed = factory;
    QJsonObject settings = changed.value("Settings").toObject();
    settings.insert("Language", "cn");
    changed.insert("Settings", settings);
    const QString import = local.path() + "/changed.json";
    QFile f(import);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(changed).toJson());
    f.close();
    ASSERT_TRUE(control()->ImportDevGlobalConfig(import)) << lastError();
    EXPECT_EQ(std::make_tuple(12, 0, qint64(100)), waitForOperation()) << "the import as operation 12";

    ASSERT_TRUE(control()->ResetDevice("Changed-Pass-3")) << lastError();
    // The reset reports its progress as operation 9 up to 100; the camera
    // restarts only later, so the host sees the end first.
    EXPECT_EQ(std::make_tuple(9, 0, qint64(100)), waitForOperation());
    EXPECT_TRUE(camera().status().privilegeHeld) << "restarted before the host saw the end";
    // Then the session is gone, and the factory password is back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (camera().status().privilegeHeld && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(50);
    EXPECT_FALSE(camera().status().privilegeHeld);
    control()->Logout();
    ASSERT_TRUE(chain().login(kUser, kPassword)) << lastError();
    void* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(control()->GetAllTestImages(&buffer, &length)) << lastError();
    EXPECT_EQ("0", QJsonDocument::fromJson(QByteArray(static_cast<char*>(buffer), length))
                       .object()
                       .value("TotleNum")
                       .toString());
    const QString after = local.path() + "/after.json";
    ASSERT_TRUE(control()->ExportDevGlobalConfig(kConfigName, after)) << lastError();
    EXPECT_EQ(factory.value("Settings"), readJson(after).value("Settings"));
}

TEST_F(ControlMaintenance, RebootLetsTheSessionGo)
{
    ASSERT_TRUE(control()->RebootDevice()) << lastError();
    EXPECT_FALSE(camera().status().privilegeHeld);
    control()->Logout();
    ASSERT_TRUE(chain().login()) << lastError();
}

TEST_F(ControlMaintenance, GlobalConfigurationExportedAndImported)
{
    const QString path = local.path() + "/config.json";
    ASSERT_TRUE(control()->ExportDevGlobalConfig(kConfigName, path)) << lastError();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    QJsonObject doc = QJsonDocument::fromJson(original).object();
    ASSERT_TRUE(doc.value("Settings").isObject()) << original.toStdString();

    QJsonObject settings = doc.value("Settings").toObject();
    settings.insert("TcpPort", 6001);
    doc.insert("Settings", settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(doc).toJson(QJsonDocument::Compact));
    file.close();
    ASSERT_TRUE(control()->ImportDevGlobalConfig(path)) << lastError();

    // Unnamed, the configuration reads the same.
    const QString again = local.path() + "/again.json";
    ASSERT_TRUE(control()->ExportDevGlobalConfig("", again)) << lastError();
    EXPECT_EQ(6001, readJson(again).value("Settings").toObject().value("TcpPort").toInt());
}

TEST_F(ControlMaintenance, GlobalConfigurationFailures)
{
    // A name the camera has no file for reads empty: the local copy stays as it was.
    const QString path = local.path() + "/keep.json";
    QFile keep(path);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("previous export");
    keep.close();
    EXPECT_FALSE(control()->ExportDevGlobalConfig("NoSuchConfig.json", path));
    EXPECT_EQ(kNoData, control()->GetLastErrorCode());
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("previous export"), keep.readAll());
    keep.close();

    EXPECT_FALSE(control()->ImportDevGlobalConfig(local.path() + "/missing.json"));
    EXPECT_EQ(kLocalFileError, control()->GetLastErrorCode());

    EXPECT_FALSE(control()->ImportDevGlobalConfig(path)); // not a configuration
    EXPECT_EQ(kInvalidParameter, control()->GetLastErrorCode());
    // ... and the import's operation report says so too.
    const auto [type, state, rate] = waitForOperation();
    EXPECT_EQ(12, type);
    EXPECT_EQ(1, state);
    OXA_STRUCT_INTVALUE code{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("LoProjErrorCode", &code, false)) << lastError();
    EXPECT_EQ(kInvalidParameter, unsigned(code.nCurValue));

    EXPECT_FALSE(control()->ExportDevGlobalConfig(kConfigName, local.path() + "/no/such/folder.json"));
    EXPECT_EQ(kLocalFileError, control()->GetLastErrorCode());
}

TEST_F(ControlMaintenance, TheClockIsSetByHandOrByNtp)
{
    QString time;
    ASSERT_TRUE(control()->SetEnumNodeValue("LoDeviceCalibrationType", 1)) << lastError();
    ASSERT_TRUE(control()->SetStringNodeValue("LoDeviceSettingTime", "2030-01-02 03:04:05")) << lastError();
    ASSERT_TRUE(control()->SetCommandNodeValue("LoDeviceSettingTimeCommand")) << lastError();
    ASSERT_TRUE(control()->GetStringNodeValue("LoDeviceTime", &time, nullptr, true)) << lastError();
    EXPECT_TRUE(time.startsWith("2030-01-02 03:0")) << time.toStdString();
    EXPECT_FALSE(control()->SetStringNodeValue("LoDeviceSettingTime", "02.01.2030 03:04"));

    // NTP without a server fails as an operation; with one, the clock is the PC's again.
    ASSERT_TRUE(control()->SetEnumNodeValue("LoDeviceCalibrationType", 2)) << lastError();
    ASSERT_TRUE(control()->SetIntegerNodeValue("LoDeviceNTPServerIP", 0)) << lastError();
    ASSERT_TRUE(control()->SetCommandNodeValue("LoDeviceSettingTimeCommand")) << lastError();
    const auto [type, state, rate] = waitForOperation();
    EXPECT_EQ(6, type);
    EXPECT_EQ(1, state);
    OXA_STRUCT_INTVALUE code{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("LoProjErrorCode", &code, false)) << lastError();
    EXPECT_EQ(0xA000A201u, unsigned(code.nCurValue));
    EXPECT_EQ(QStringLiteral("No NTP server is set"), control()->GetErrorDescription(0xA000A201u));

    // An address above 2^31 is a plain unsigned value.
    ASSERT_TRUE(control()->SetIntegerNodeValue("LoDeviceNTPServerIP", 0xC0A80101LL)) << lastError();
    OXA_STRUCT_INTVALUE server{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("LoDeviceNTPServerIP", &server, false)) << lastError();
    EXPECT_EQ(0xC0A80101LL, server.nCurValue);
    ASSERT_TRUE(control()->SetCommandNodeValue("LoDeviceSettingTimeCommand")) << lastError();
    EXPECT_EQ(std::make_tuple(6, 0, qint64(100)), waitForOperation());
    ASSERT_TRUE(control()->GetStringNodeValue("LoDeviceTime", &time, nullptr, true)) << lastError();
    const QDateTime device = QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss");
    EXPECT_LE(qAbs(device.secsTo(QDateTime::currentDateTime())), 60) << time.toStdString();

    OXA_STRUCT_INTVALUE port{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("LoDeviceNTPPort", &port, false)) << lastError();
    EXPECT_EQ(123, port.nCurValue);
    EXPECT_EQ(1, port.nMin);
    EXPECT_EQ(65535, port.nMax);
    EXPECT_FALSE(control()->SetIntegerNodeValue("LoDeviceNTPInterval", 0));
}

TEST_F(ControlMaintenance, UpgradeFromALocalFileReachesAHundredPercent)
{
    const QString firmware = local.path() + "/firmware.bin";
    QFile f(firmware);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'f'));
    f.close();
    ASSERT_EQ(0, control()->LocalUpgrade(QFile::encodeName(firmware).constData()));
    unsigned percent = 0;
    for (int i = 0; i < 100 && percent < 100; ++i) {
        ASSERT_EQ(0, control()->GetUpgradeProgress(&percent));
        QThread::msleep(50);
    }
    EXPECT_EQ(100u, percent);
}

} // namespace
} // namespace lotqr::chain
