// The logger object as the factory hands it out: the level mapping, the
// logger names and the query records.
#include <gtest/gtest.h>

#include <log4cxx/logmanager.h>

#include "LogCxx.h"
#include "LogResultCodes.h"
#include "LogTestDatabase.h"

using namespace logplugin;

namespace {

class LogCxxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!logtest::ShellAvailable())
            GTEST_SKIP() << "sqlite3 program not installed";
    }
    LogCxx logger;
};

TEST_F(LogCxxTest, LevelsOneToSixGoToTheNamedOrRootLogger)
{
    logtest::ConfiguredLogging logging;
    logger.LogFormat(0, "LOTQR", "level 0");
    logger.LogFormat(7, "LOTQR", "level 7");
    logger.LogFormat(1, "LOTQR", "trace");
    logger.LogFormat(6, "LOTQR", "fatal");
    logger.LogFormat(3, "", "empty name");
    logger.LogFormat(4, nullptr, "no name");
    logger.LogFormat(5, "LOTQR", nullptr);
    ASSERT_TRUE(logging.flush());
    EXPECT_EQ(logtest::Shell(logging.dbPath(), "SELECT group_concat(LEVEL || ':' || MODULE || ':' || MSG, '|') "
                                                "FROM (SELECT * FROM LOG ORDER BY rowid);"),
              "TRACE:LOTQR:trace|FATAL:LOTQR:fatal|INFO:root:empty name|WARN:root:no name|ERROR:LOTQR:");
}

TEST_F(LogCxxTest, QueryRecordsCarryThePage)
{
    logtest::ConfiguredLogging logging;
    for (int i = 0; i < 5; ++i)
        logger.LogFormat(3, "LOTQR", "line");
    ASSERT_TRUE(logging.flush());

    OXA_LOG_QUERY query{nullptr, nullptr, "LOTQR", 3, 2, 0};
    OXA_LOG_RESULT result{};
    EXPECT_EQ(logger.DataBaseFind(nullptr, &result), kLogFailed);
    EXPECT_EQ(logger.DataBaseFind(&query, nullptr), kLogFailed);
    ASSERT_EQ(logger.DataBaseFind(&query, &result), kLogOk);
    EXPECT_EQ(result.nCount, 2);
    EXPECT_EQ(result.nTotal, 5);
    ASSERT_NE(result.pJson, nullptr);
    EXPECT_EQ(std::string(result.pJson).back(), '\n');
    EXPECT_STREQ(logger.GetInterfaceName(), "OxaLogger");
}

// The file is read as the UTF-8 the start-up writes; a name that is not
// UTF-8 keeps the library's ISO-8859-1 reading.
TEST_F(LogCxxTest, ConfigurationFileIsLoadedAsUtf8)
{
    EXPECT_EQ(logger.SetConfigureFile(nullptr), 0);
    const struct {
        QByteArray written;
        QString database;
    } cases[] = {{"other.db", "other.db"},
                 {"\xe6\x97\xa5\xe5\xbf\x97 \xf0\xa0\x80\x80.db", QString::fromUtf8("\xe6\x97\xa5\xe5\xbf\x97 \xf0\xa0\x80\x80.db")},
                 {"caf\xe9.db", QString::fromLatin1("caf\xe9.db")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        lotqr::test::TempDir dir;
        const QString properties = dir.write("log4cxx.properties",
                                             "log4j.rootLogger=INFO, SQLITEAppender\n"
                                             "log4j.appender.SQLITEAppender=SqliteAppender\n"
                                             "log4j.appender.SQLITEAppender.DatabaseFile="
                                                 + dir.path().toUtf8() + "/" + c.written
                                                 + "\nlog4j.appender.SQLITEAppender.CreateTableSql="
                                                 + logtest::kCreateTable + "\n");
        ASSERT_EQ(logger.SetConfigureFile(properties.toLocal8Bit().constData()), 0);
        logger.LogFormat(2, "LOTQR", "below the threshold");
        logger.LogFormat(3, "LOTQR", "configured");
        log4cxx::LogManager::resetConfiguration(); // closes the appender, writing what is queued
        EXPECT_EQ(logtest::Shell(dir.filePath(c.database), "SELECT group_concat(MSG) FROM LOG;"), "configured");
    }
}

} // namespace
