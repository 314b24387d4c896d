#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <log4cxx/logmanager.h>

#include "LogConfiguration.h"
#include "LogCxx.h"
#include "OxaLog.h"
#include "ZevTools.h"
#include "lotqr/testsupport/ScopedCtypeLocale.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/XdgRedirect.h"

using lotqr::startup::WriteLogConfigurationFile;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct TemplateCase {
    const char* name;
    QByteArray text;
    QByteArray expected; // "@" stands for the log folder
};

class LogTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(LogTemplateTest, PlaceholderBecomesTheLogFolder)
{
    lotqr::test::TempDir dir;
    const QString source = dir.write(QStringLiteral("template"), GetParam().text);
    const QString logFolder = dir.filePath(QStringLiteral("Log"));

    const QString written = WriteLogConfigurationFile(source, logFolder);

    EXPECT_EQ(written, logFolder + QStringLiteral("/log4cxx.properties"));
    QByteArray expected = GetParam().expected;
    expected.replace('@', logFolder.toUtf8());
    EXPECT_EQ(ReadAll(written), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, LogTemplateTest,
    ::testing::Values(
        TemplateCase{"NoPlaceholder", "log4j.rootLogger=INFO\n", "log4j.rootLogger=INFO\n"},
        TemplateCase{"EveryOccurrence", "a=$CurrentUserDataPath/x.log\nb=$CurrentUserDataPath/y.db\n",
                     "a=@/x.log\nb=@/y.db\n"},
        TemplateCase{"CaseSensitive", "a=$currentuserdatapath\n", "a=$currentuserdatapath\n"},
        TemplateCase{"Utf8Kept", "# \xe6\x97\xa5\xe5\xbf\x97 $CurrentUserDataPath\n",
                     "# \xe6\x97\xa5\xe5\xbf\x97 @\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogConfiguration, MissingTemplateWritesNothing)
{
    lotqr::test::TempDir dir;
    const QString logFolder = dir.filePath(QStringLiteral("Log"));
    EXPECT_TRUE(WriteLogConfigurationFile(dir.filePath(QStringLiteral("absent")), logFolder).isEmpty());
    EXPECT_FALSE(QFile::exists(logFolder + QStringLiteral("/log4cxx.properties")));
}

TEST(LogConfiguration, UnwritableTargetGivesNothing)
{
    lotqr::test::TempDir dir;
    const QString source = dir.write(QStringLiteral("template"), "x=1\n");
    // The log folder's parent does not exist, and only one level is made.
    EXPECT_TRUE(WriteLogConfigurationFile(source, dir.filePath(QStringLiteral("no/such/Log"))).isEmpty());
}

// Records what the log library is handed.
class RecordingSink : public oxalog::Sink {
public:
    void Write(int, const char*, const char*) override {}
    int SetConfigureFile(const char* path) override
    {
        paths.push_back(path);
        return 0;
    }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }
    std::vector<std::string> paths;
};

class LogConfigurationStep : public ::testing::Test {
protected:
    void SetUp() override { oxalog::SetSink(sink); }
    void TearDown() override { oxalog::SetSink(nullptr); }
    lotqr::test::XdgRedirect home;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST_F(LogConfigurationStep, WrittenIntoTheUserLogFolderAndHandedToTheLogLibrary)
{
    lotqr::test::TempDir appDir;
    appDir.write(QStringLiteral("plugins/log4cxx.properties.backup"), "f=$CurrentUserDataPath/a.log\n");

    lotqr::startup::WriteLogConfiguration(appDir.path());

    const QString logFolder = TQRInterface::userDataPath() + QStringLiteral("/Log");
    const QString expected = logFolder + QStringLiteral("/log4cxx.properties");
    ASSERT_EQ(sink->paths.size(), 1u);
    EXPECT_EQ(QString::fromLocal8Bit(sink->paths.front().c_str()), expected);
    EXPECT_EQ(ReadAll(expected), "f=" + logFolder.toUtf8() + "/a.log\n");
}

TEST_F(LogConfigurationStep, WithoutTemplateTheLogLibraryIsNotConfigured)
{
    lotqr::test::TempDir appDir;
    lotqr::startup::WriteLogConfiguration(appDir.path());
    EXPECT_TRUE(sink->paths.empty());
}

// From the shipped template through the log plugin, as the client starts:
// the log file and the history land in the user's log folder exactly, also
// when its name is Chinese.
TEST_F(LogConfigurationStep, ShippedTemplateConfiguresTheLogPlugin)
{
    const QString appDir = QStringLiteral(LOTQR_TEST_APP_DIR);
    if (!QFile::exists(appDir + QStringLiteral("/plugins/log4cxx.properties.backup")))
        GTEST_SKIP() << "the log plugin's template is not built into " << appDir.toStdString() << "/plugins";
    // The library opens files by names it encodes for the locale.
    const lotqr::test::ScopedCtypeLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.set());
    // "用户数据 𠀀", the last beyond 16 bits.
    const QString dataHome =
        home.root() + QString::fromUtf8("/\xe7\x94\xa8\xe6\x88\xb7\xe6\x95\xb0\xe6\x8d\xae \xf0\xa0\x80\x80");
    ASSERT_TRUE(QDir().mkpath(dataHome));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));

    lotqr::startup::WriteLogConfiguration(appDir);
    ASSERT_EQ(sink->paths.size(), 1u);
    logplugin::LogCxx logger;
    logger.SetConfigureFile(sink->paths.front().c_str());
    logger.LogFormat(3, "LOTQR", "configured by the start-up");
    log4cxx::LogManager::resetConfiguration(); // closes the appenders, writing what is queued

    const QString logFolder = dataHome + QStringLiteral("/LOTQR/Log/");
    EXPECT_TRUE(ReadAll(logFolder + QStringLiteral("LOTQR.log")).contains("configured by the start-up"));
    EXPECT_TRUE(ReadAll(logFolder + QStringLiteral("LOTQRLog.db")).contains("configured by the start-up"));
}

} // namespace
