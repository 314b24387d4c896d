// History queries against a database filled by the sqlite3 program, with the
// totals checked against its own count of the same rows.
#include <gtest/gtest.h>

#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "LogHistory.h"
#include "LogResultCodes.h"
#include "LogTestDatabase.h"
#include "SqliteAppender.h"

using namespace logplugin;
using logtest::Shell;
using logtest::ShellCount;

namespace {

// 95 rows an hour apart from 2026-03-01 01:00, row i holding "message i";
// levels TRACE..FATAL and modules LOTQR, lotqr.camera, Sdk in turn.
const char* const kFill = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 95)
INSERT INTO LOG SELECT
  strftime('%Y-%m-%d %H:%M:%S', '2026-03-01 00:00:00', '+' || i || ' hours') || '.000',
  CASE i % 6 WHEN 0 THEN 'TRACE' WHEN 1 THEN 'DEBUG' WHEN 2 THEN 'INFO' WHEN 3 THEN 'WARN'
             WHEN 4 THEN 'ERROR' ELSE 'FATAL' END,
  CASE i % 3 WHEN 0 THEN 'LOTQR' WHEN 1 THEN 'lotqr.camera' ELSE 'Sdk' END,
  '<' || i || '>' || char(9) || '<A::B>,message ' || i
FROM n;
SELECT COUNT(*) FROM LOG;)";

LogHistoryFilter Filter(int level, const char* begin = nullptr, const char* end = nullptr,
                        const char* module = nullptr)
{
    LogHistoryFilter f;
    f.level = level;
    if (begin)
        f.begin = begin;
    if (end)
        f.end = end;
    if (module)
        f.module = module;
    return f;
}

// The message numbers of a page, in page order.
std::vector<int> MessageNumbers(const LogHistoryPage& page)
{
    std::vector<int> numbers;
    const QJsonArray rows = QJsonDocument::fromJson(page.json).object().value("Results").toArray();
    for (const QJsonValue& row : rows)
        numbers.push_back(row.toObject().value("MSG").toString().section("message ", 1).toInt());
    return numbers;
}

std::vector<int> Range(int from, int downTo)
{
    std::vector<int> v;
    for (int i = from; i >= downTo; --i)
        v.push_back(i);
    return v;
}

class LogHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!logtest::ShellAvailable())
            GTEST_SKIP() << "sqlite3 program not installed";
        logging = std::make_unique<logtest::ConfiguredLogging>();
        ASSERT_EQ(Shell(db(), QString(logtest::kCreateTable) + ";" + kFill), "95");
    }

    QString db() const { return logging->dbPath(); }

    int find(const LogHistoryFilter& filter, int pageSize = 10, int pageIndex = 0)
    {
        page = {};
        return history.find(filter, pageSize, pageIndex, page);
    }

    std::unique_ptr<logtest::ConfiguredLogging> logging;
    LogHistory history;
    LogHistoryPage page;
};

TEST_F(LogHistoryTest, PagesRunNewestFirstAndStopAtTheLastFullPage)
{
    struct Case {
        int pageSize, pageIndex;
        std::vector<int> messages;
    } cases[] = {
        {10, 0, Range(95, 86)},
        {10, 1, Range(85, 76)},
        {10, 9, Range(5, 1)},
        {10, 10, Range(10, 1)}, // past the end: the last full page
        {10, 57, Range(10, 1)},
        {0, 0, Range(95, 1)},  // page size 0: everything
        {-1, -1, Range(95, 1)},
        {200, 0, Range(95, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageSize << " " << c.pageIndex);
        ASSERT_EQ(find(Filter(0), c.pageSize, c.pageIndex), kLogOk);
        EXPECT_EQ(page.total, 95);
        EXPECT_EQ(page.count, static_cast<int>(c.messages.size()));
        EXPECT_EQ(MessageNumbers(page), c.messages);
    }
}

TEST_F(LogHistoryTest, PageJsonIsCompactSortedAndEndsWithNewline)
{
    ASSERT_EQ(find(Filter(0, "2026-03-01 02:00:00", "2026-03-01 02:00:00")), kLogOk);
    EXPECT_STREQ(page.json, "{\"Results\":[{\"LEVEL\":\"INFO\",\"MODULE\":\"Sdk\",\"MSG\":\"<2>\\t<A::B>,message 2\","
                            "\"TIME\":\"2026-03-01 02:00:00.000\"}]}\n");
    EXPECT_EQ(page.count, 1);
    EXPECT_EQ(page.total, 1);
}

TEST_F(LogHistoryTest, TotalsMatchAnIndependentCount)
{
    struct Case {
        LogHistoryFilter filter;
        const char* where;
    } cases[] = {
        {Filter(0), "1"},
        {Filter(99), "1"},
        {Filter(3), "LEVEL = 'INFO'"},
        {Filter(1, nullptr, nullptr, "LOTQR"), "LEVEL = 'TRACE' AND lower(MODULE) LIKE 'lotqr%'"},
        {Filter(0, nullptr, nullptr, "lotqr.c"), "MODULE = 'lotqr.camera'"},
        {Filter(0, "2026-03-02 00:00:00", "2026-03-03 12:30:00"),
         "TIME >= '2026-03-02 00:00:00' AND TIME <= '2026-03-03 12:30:00'"},
        {Filter(6, "2026-03-02 00:00:00", nullptr, "Sdk"),
         "LEVEL = 'FATAL' AND TIME >= '2026-03-02' AND MODULE = 'Sdk'"},
        {Filter(0, nullptr, "2026-03-01 05:00:00"), "TIME < '2026-03-01 05:00:01'"}, // whole seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const long expected = ShellCount(db(), c.where);
        ASSERT_GT(expected, 0);
        ASSERT_EQ(find(c.filter, 0, 0), kLogOk);
        EXPECT_EQ(page.total, expected);
        EXPECT_EQ(page.count, expected);
    }
}

TEST_F(LogHistoryTest, FiltersThatMatchNothingReportNoData)
{
    for (const LogHistoryFilter& f : {Filter(7), Filter(0, ""), Filter(0, nullptr, ""),
                                      Filter(0, "2027-01-01 00:00:00"), Filter(0, nullptr, nullptr, "Camera")}) {
        EXPECT_EQ(find(f), kLogNoData);
        EXPECT_EQ(page.json, nullptr);
    }
}

TEST_F(LogHistoryTest, FilterTextIsNeverSql)
{
    const char* const hostile[] = {
        "LOTQR\" OR 1=1 --", "LOTQR' OR '1'='1", "x'); DROP TABLE LOG; --", "%", "_OTQR",
        "2026-03-01\") OR 1=1 OR (\"", "') OR 1=1 --", "'; DELETE FROM LOG; SELECT ('",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_EQ(find(Filter(0, nullptr, nullptr, text)), kLogNoData);
        EXPECT_EQ(find(Filter(0, text)), kLogNoData);
        EXPECT_EQ(find(Filter(0, nullptr, text)), kLogNoData);
    }
    EXPECT_EQ(ShellCount(db(), "1"), 95);
}

// Lines written since the last query are counted, whether that query found
// rows or none: a remembered count never outlives the history it counted.
TEST_F(LogHistoryTest, TotalsFollowTheLinesWrittenSinceTheLastQuery)
{
    const auto write = [&](const char* time, const char* level) {
        return Shell(db(), QStringLiteral("INSERT INTO LOG VALUES ('%1', '%2', 'LOTQR', 'late'); SELECT 1;")
                               .arg(time, level));
    };
    ASSERT_EQ(find(Filter(0), 10, 0), kLogOk);
    ASSERT_EQ(write("2026-04-01 00:00:00.000", "INFO"), "1");
    ASSERT_EQ(find(Filter(0), 10, 1), kLogOk);
    EXPECT_EQ(page.total, 96);
    ASSERT_EQ(find(Filter(3), 10, 0), kLogOk);
    EXPECT_EQ(page.total, ShellCount(db(), "LEVEL = 'INFO'"));

    const LogHistoryFilter later = Filter(0, "2027-01-01 00:00:00");
    ASSERT_EQ(find(later), kLogNoData);
    ASSERT_EQ(write("2027-02-01 00:00:00.000", "ERROR"), "1");
    ASSERT_EQ(find(later), kLogOk);
    EXPECT_EQ(page.total, 1);
    ASSERT_EQ(write("2027-02-02 00:00:00.000", "ERROR"), "1");
    ASSERT_EQ(find(later), kLogOk);
    EXPECT_EQ(page.total, 2);
    EXPECT_EQ(page.count, 2);
}

TEST_F(LogHistoryTest, DamagedDatabaseIsMovedAsideAndRecreated)
{
    const auto logger = log4cxx::Logger::getLogger("LOTQR");
    LOG4CXX_INFO(logger, "before the damage"); // the appender holds the file open
    ASSERT_TRUE(logging->flush());
    {
        QFile file(db());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 8192);
        file.seek(4096);
        file.write(QByteArray(static_cast<int>(file.size()) - 4096, '\x5a'));
    }

    EXPECT_EQ(find(Filter(0)), kLogDamaged);
    EXPECT_TRUE(QFile::exists(db() + "_crash1"));

    LOG4CXX_WARN(logger, "after the damage");
    ASSERT_TRUE(logging->flush());
    ASSERT_EQ(find(Filter(0)), kLogOk);
    EXPECT_EQ(page.total, 1);
    EXPECT_NE(std::string(page.json).find("after the damage"), std::string::npos);
    EXPECT_EQ(ShellCount(db(), "1"), 1);
}

TEST_F(LogHistoryTest, MissingSqliteIsReportedAndTriedAgainEachQuery)
{
    int loads = 0;
    LogHistory without([&loads] {
        ++loads;
        return SqliteApi::Load({"/nonexistent/libsqlite3.so.0", "libsqlite3-missing.so.0"});
    });
    EXPECT_EQ(without.find(Filter(0), 10, 0, page), kLogNoSqlite);
    EXPECT_EQ(without.find(Filter(0), 10, 0, page), kLogNoSqlite);
    EXPECT_EQ(loads, 2);
}

TEST_F(LogHistoryTest, LoggerWithoutItsOwnAppenderUsesTheRootDatabase)
{
    log4cxx::Logger::getLogger("LOTQR");
    ASSERT_EQ(find(Filter(0, nullptr, nullptr, "LOTQR")), kLogOk);
    EXPECT_EQ(page.total, ShellCount(db(), "lower(MODULE) LIKE 'lotqr%'"));
}

TEST_F(LogHistoryTest, NoHistoryAppenderConfiguredFails)
{
    log4cxx::LogManager::resetConfiguration();
    EXPECT_EQ(find(Filter(0)), kLogFailed);
}

} // namespace
