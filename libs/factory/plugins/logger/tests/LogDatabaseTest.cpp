// The history appender: what it writes, and that a busy database holds up
// neither the caller nor loses lines.
#include <gtest/gtest.h>

#include <log4cxx/logger.h>

#include <QFile>

#include <string>

#include "LogCxx.h"
#include "LogDatabaseWriter.h"
#include "LogTableSchema.h"
#include "LogTestDatabase.h"
#include "lotqr/testsupport/ScopedCtypeLocale.h"
#include "SqliteAppender.h"
#include "SqliteDatabase.h"

using namespace logplugin;
using logtest::Shell;
using logtest::ShellCount;

namespace {

class LogDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!logtest::ShellAvailable())
            GTEST_SKIP() << "sqlite3 program not installed";
    }
};

TEST(TableNameOf, TakesTheNameBetweenTableAndParenthesis)
{
    EXPECT_EQ(TableNameOf("CREATE TABLE LOG (TIME TEXT)"), "LOG");
    EXPECT_EQ(TableNameOf("CREATE TABLE   History_2(TIME TEXT)"), "History_2");
    for (const char* bad : {"CREATE LOG (TIME TEXT)", "CREATE TABLE LOG", "CREATE TABLE (TIME TEXT)",
                            "CREATE TABLE IF NOT EXISTS LOG (TIME TEXT)", "CREATE TABLE x;DROP (a)",
                            "( CREATE TABLE LOG", "CREATE TABLE 9LOG (TIME TEXT)"})
        EXPECT_FALSE(TableNameOf(bad).has_value()) << bad;
}

// The client's UTF-8 text comes out byte for byte in every appender, also
// where the locale's coders know no character beyond ASCII.
TEST_F(LogDatabaseTest, EveryLevelReachesDatabaseAndRollingFile)
{
    for (const char* locale : {"", "C"}) {
        SCOPED_TRACE(std::string("locale \"") + locale + "\"");
        const lotqr::test::ScopedCtypeLocale scoped(locale);
        ASSERT_TRUE(scoped.set());
        logtest::ConfiguredLogging logging("log4j.logger.LOTQR=TRACE, CONSOLE\n"
                                           "log4j.appender.CONSOLE=org.apache.log4j.ConsoleAppender\n"
                                           "log4j.appender.CONSOLE.layout=org.apache.log4j.PatternLayout\n"
                                           "log4j.appender.CONSOLE.layout.ConversionPattern=%-5p %c - %m%n");
        LogCxx logger;
        testing::internal::CaptureStdout();
        const char* const messages[] = {"t1", "d2", "i3", "w4", "e5", "f6 quote' \"double\" \xe6\x97\xa5"};
        for (int level = 1; level <= 6; ++level)
            logger.LogFormat(level, "LOTQR", messages[level - 1]);
        const std::string console = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(logging.flush());

        EXPECT_EQ(Shell(logging.dbPath(), "SELECT LEVEL || '|' || MODULE || '|' || MSG FROM LOG ORDER BY rowid;"),
                  "TRACE|LOTQR|t1\nDEBUG|LOTQR|d2\nINFO|LOTQR|i3\nWARN|LOTQR|w4\nERROR|LOTQR|e5\n"
                  "FATAL|LOTQR|f6 quote' \"double\" \xe6\x97\xa5");
        // The time is local, to the millisecond, and SQLite's DATETIME reads it.
        EXPECT_EQ(ShellCount(logging.dbPath(), "DATETIME(TIME) IS NOT NULL AND length(TIME) = 23"), 6);

        const char* const lines = "TRACE LOTQR - t1\nDEBUG LOTQR - d2\nINFO  LOTQR - i3\nWARN  LOTQR - w4\n"
                                  "ERROR LOTQR - e5\nFATAL LOTQR - f6 quote' \"double\" \xe6\x97\xa5\n";
        QFile file(logging.logPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), lines);
        EXPECT_EQ(console, lines);
    }
}

TEST_F(LogDatabaseTest, ExistingTableIsKeptAndAppendedTo)
{
    lotqr::test::TempDir dir;
    const QString db = dir.filePath("h.db");
    ASSERT_FALSE(Shell(db, QString(logtest::kCreateTable) + "; INSERT INTO LOG VALUES ('2020-01-01 00:00:00.000', "
                                                               "'INFO', 'OLD', 'kept'); SELECT 1;")
                     .isNull());
    {
        LogDatabaseWriter writer(db.toStdString(), logtest::kCreateTable);
        writer.enqueue({"2020-01-02 00:00:00.000", "WARN", "NEW", "added"});
        ASSERT_TRUE(writer.waitUntilWritten(std::chrono::seconds(10)));
    }
    EXPECT_EQ(Shell(db, "SELECT group_concat(MSG) FROM (SELECT MSG FROM LOG ORDER BY TIME);"), "kept,added");
}

TEST_F(LogDatabaseTest, LockedDatabaseDelaysLinesWithoutLosingThem)
{
    logtest::ConfiguredLogging logging;
    const auto logger = log4cxx::Logger::getLogger("LOTQR");
    LOG4CXX_INFO(logger, "before");
    ASSERT_TRUE(logging.flush());

    auto api = SqliteApi::Shared();
    ASSERT_TRUE(api);
    SqliteDatabase holder(api, logging.dbPath().toStdString(), 0);
    ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
    // Every call returns while the database stays locked.
    for (int i = 0; i < 500; ++i)
        LOG4CXX_INFO(logger, "held " << i);
    EXPECT_FALSE(logging.flush(std::chrono::milliseconds(300)));
    ASSERT_TRUE(holder.execute("COMMIT"));

    ASSERT_TRUE(logging.flush());
    EXPECT_EQ(ShellCount(logging.dbPath(), "MSG LIKE 'held %'"), 500);
    EXPECT_EQ(Shell(logging.dbPath(), "SELECT MSG FROM LOG ORDER BY rowid DESC LIMIT 1;"), "held 499");
}

TEST_F(LogDatabaseTest, MissingSqliteLeavesLinesToTheOtherAppenders)
{
    lotqr::test::TempDir dir;
    LogDatabaseWriter writer(dir.filePath("h.db").toStdString(), logtest::kCreateTable,
                             [] { return SqliteApi::Load({"/nonexistent/libsqlite3.so.0"}); });
    writer.enqueue({"2020-01-02 00:00:00.000", "WARN", "NEW", "dropped"});
    EXPECT_TRUE(writer.waitUntilWritten(std::chrono::seconds(10)));
    EXPECT_FALSE(QFile::exists(dir.filePath("h.db")));
}

TEST_F(LogDatabaseTest, DamagedDatabaseIsMovedAsideAndWrittenAfresh)
{
    lotqr::test::TempDir dir;
    const QString db = dir.write("h.db", QByteArray("this is no database, just text\n").repeated(200));
    dir.write("h.db_crash1", "an earlier run's");
    {
        LogDatabaseWriter writer(db.toStdString(), logtest::kCreateTable);
        writer.enqueue({"2020-01-02 00:00:00.000", "WARN", "NEW", "fresh"});
        ASSERT_TRUE(writer.waitUntilWritten(std::chrono::seconds(10)));
    }
    EXPECT_EQ(Shell(db, "SELECT MSG FROM LOG;"), "fresh");
    QFile moved(db + "_crash2");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(moved.readAll().startsWith("this is no database"));
}

} // namespace
