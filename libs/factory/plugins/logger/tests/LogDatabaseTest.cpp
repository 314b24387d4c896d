// The history appender: what it writes, and that a busy database holds up
// neither the caller nor loses lines.
#include <gtest/gtest.h>

#include <log4cxx/logger.h>

#include <QFile>

#include "LogDatabaseWriter.h"
#include "LogTableSchema.h"
#include "LogTestDatabase.h"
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

TEST_F(LogDatabaseTest, EveryLevelReachesDatabaseAndRollingFile)
{
    logtest::ConfiguredLogging logging;
    const auto logger = log4cxx::Logger::getLogger("LOTQR");
    LOG4CXX_TRACE(logger, "t1");
    LOG4CXX_DEBUG(logger, "d2");
    LOG4CXX_INFO(logger, "i3");
    LOG4CXX_WARN(logger, "w4");
    LOG4CXX_ERROR(logger, "e5");
    LOG4CXX_FATAL(logger, "f6 quote' \"double\" \xe6\x97\xa5");
    ASSERT_TRUE(logging.flush());

    EXPECT_EQ(Shell(logging.dbPath(), "SELECT LEVEL || '|' || MODULE || '|' || MSG FROM LOG ORDER BY rowid;"),
              "TRACE|LOTQR|t1\nDEBUG|LOTQR|d2\nINFO|LOTQR|i3\nWARN|LOTQR|w4\nERROR|LOTQR|e5\n"
              "FATAL|LOTQR|f6 quote' \"double\" \xe6\x97\xa5");
    // The time is local, to the millisecond, and SQLite's DATETIME reads it.
    EXPECT_EQ(ShellCount(logging.dbPath(), "DATETIME(TIME) IS NOT NULL AND length(TIME) = 23"), 6);

    QFile file(logging.logPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* line : {"TRACE LOTQR - t1", "DEBUG LOTQR - d2", "INFO  LOTQR - i3", "WARN  LOTQR - w4",
                             "ERROR LOTQR - e5", "FATAL LOTQR - f6"})
        EXPECT_TRUE(text.contains(line)) << line;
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
