// The log tables' rows and the readers of the two log replies: one table of
// replies and what each gives (rows, the total signalled, the end, the dump),
// then the bounds and the order of the rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "LogReplyReader.h"
#include "LogTableData.h"
#include "ZevTools.h"
#include "lotqr/testsupport/LogCapture.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace lotqr::test {
namespace {

QByteArray DeviceLogReply(const QByteArray& total, int rows, const QByteArray& type = "\"0\"")
{
    QByteArray list;
    for (int i = 0; i < rows; ++i)
        list += (i ? "," : "") + QByteArray("{\"strLogIndex\":\"") + QByteArray::number(i + 1)
                + "\",\"strLogDate\":\"2026-12-15 09:00:00\",\"nLogType\":" + type
                + ",\"strLogInfo\":\"login " + QByteArray::number(i + 1) + "\"}";
    return "{\"TotleNum\":" + total + ",\"stLogParamList\":[" + list + "]}";
}

QByteArray ClientLogReply(const QList<QByteArray>& messages)
{
    QByteArray list;
    for (const QByteArray& message : messages)
        list += (list.isEmpty() ? "" : ",") + QByteArray("{\"TIME\":\"2026-12-15 09:00:00\",\"LEVEL\":\"ERROR\",\"MSG\":\"")
                + message + "\"}";
    return "{\"Results\":[" + list + "]}";
}

struct LogReplyCase
{
    const char* name;
    int kind;
    QByteArray reply;        // camera reply or client JSON
    int clientCode = 0;      // client: the history's result code
    int clientTotal = 0;     // client: the total of the result record
    int page = 1, pageSize = 20;
    int lastTotal = 0;       // the total of the query before
    bool ok = true;
    int rows = 0;
    QList<int> totals;       // totals signalled
    int ends = 0;            // SigEndThread with true
    QString error;           // SigEndThread with false
    QString firstIndex, firstType, firstContent;
    bool dumped = false;
    const char* logged = nullptr; // the failure's reason, logged at level 5
};

void PrintTo(const LogReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LogReplyTable : public ::testing::TestWithParam<LogReplyCase>
{
};

TEST_P(LogReplyTable, RowsTotalsAndEnd)
{
    const LogReplyCase& c = GetParam();
    XdgRedirect home;
    ASSERT_TRUE(QDir().mkpath(TQRInterface::userDataPath()));
    LogTableData data;
    LogReplyReader reader(c.kind, &data);
    // The total of an earlier query, as the thread keeps it.
    if (c.lastTotal)
        reader.readClientReply(0, c.lastTotal, ClientLogReply({"a,b"}).constData(), 1, 20);
    data.clear();
    QSignalSpy totals(&reader, &LogReplyReader::SigLogTotalNumChanged);
    QSignalSpy ends(&reader, &LogReplyReader::SigEndThread);
    LogCapture log;
    const bool ok = c.kind == LOG_UPDATE_DEVICE
                        ? reader.readDeviceReply(c.reply.constData(), c.reply.size())
                        : reader.readClientReply(c.clientCode, c.clientTotal, c.reply.constData(), c.page,
                                                 c.pageSize);
    EXPECT_EQ(ok, c.ok);
    data.resort();
    EXPECT_EQ(data.count(), c.rows);
    QList<int> signalled;
    for (const QList<QVariant>& total : totals)
        signalled << total.at(0).toInt();
    EXPECT_EQ(signalled, c.totals);
    int successes = 0;
    QString error;
    for (const QList<QVariant>& end : ends) {
        EXPECT_EQ(end.at(0).toInt(), c.kind);
        if (end.at(1).toBool())
            ++successes;
        else
            error = end.at(2).toString();
    }
    EXPECT_EQ(successes, c.ends);
    EXPECT_EQ(error, c.error);
    if (c.rows) {
        EXPECT_EQ(data.itemAt(0)->index, c.firstIndex);
        EXPECT_EQ(data.itemAt(0)->type, c.firstType);
        EXPECT_EQ(data.itemAt(0)->content, c.firstContent);
    }
    if (c.logged) {
        EXPECT_EQ(log.Count(5, c.logged), 1) << c.logged;
        EXPECT_EQ(log.Count(5, c.kind == LOG_UPDATE_DEVICE ? "Parsing device logs failed." : "ClientLogJson fail"), 1);
    }
    QFile dump(TQRInterface::userDataPath() + (c.kind == LOG_UPDATE_DEVICE ? "/DeviceLog.json" : "/ClientLog.json"));
    EXPECT_EQ(dump.exists(), c.dumped);
    if (c.dumped) {
        ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
        EXPECT_EQ(dump.readAll(), c.reply);
    }
}

const QString kDeviceParse = "Parsing device logs failed.";
const QString kClientParse = "Parsing software logs failed.";

INSTANTIATE_TEST_SUITE_P(
    Replies, LogReplyTable,
    ::testing::Values(
        LogReplyCase{"DevicePage", LOG_UPDATE_DEVICE, DeviceLogReply("\"57\"", 20), 0, 0, 1, 20, 0, true, 20, {57}, 1,
                     {}, "1", "Info", "login 1"},
        LogReplyCase{"DeviceTotalAsNumber", LOG_UPDATE_DEVICE, DeviceLogReply("57", 20), 0, 0, 1, 20, 0, false, 0, {},
                     0, kDeviceParse, {}, {}, {}, true, "TotleNum type error"},
        LogReplyCase{"DeviceNotJson", LOG_UPDATE_DEVICE, "{\"TotleNum\":\"5\",", 0, 0, 1, 20, 0, false, 0, {}, 0,
                     kDeviceParse, {}, {}, {}, true, "Parse DeviceLog Json Failed"},
        LogReplyCase{"DeviceRepeatedMember", LOG_UPDATE_DEVICE, "{\"TotleNum\":\"5\",\"TotleNum\":\"6\"}", 0, 0, 1,
                     20, 0, false, 0, {}, 0, kDeviceParse, {}, {}, {}, true},
        LogReplyCase{"DeviceWarning", LOG_UPDATE_DEVICE, DeviceLogReply("\"3\"", 3, "\"1\""), 0, 0, 1, 20, 0, true, 3,
                     {3}, 1, {}, "1", "Warning", "login 1"},
        LogReplyCase{"DeviceUnknownType", LOG_UPDATE_DEVICE, DeviceLogReply("\"3\"", 3, "\"5\""), 0, 0, 1, 20, 0,
                     true, 3, {3}, 1, {}, "1", "", "login 1"},
        LogReplyCase{"DeviceTypeAsNumber", LOG_UPDATE_DEVICE, DeviceLogReply("\"3\"", 3, "2"), 0, 0, 1, 20, 0, true,
                     3, {3}, 1, {}, "1", "Info", "login 1"},
        LogReplyCase{"DeviceSameTotal", LOG_UPDATE_DEVICE, DeviceLogReply("\"57\"", 20), 0, 0, 1, 20, 57, true, 20,
                     {}, 1, {}, "1", "Info", "login 1"},
        LogReplyCase{"DeviceTotalZero", LOG_UPDATE_DEVICE, DeviceLogReply("\"0\"", 2), 0, 0, 1, 20, 57, true, 0, {0},
                     0, {}, {}, {}, {}, false},
        LogReplyCase{"DeviceNegativeTotal", LOG_UPDATE_DEVICE, DeviceLogReply("\"-4\"", 2), 0, 0, 1, 20, 0, true, 0,
                     {0}, 0, {}, {}, {}, {}, false},
        LogReplyCase{"DeviceEmptyList", LOG_UPDATE_DEVICE, DeviceLogReply("\"4\"", 0), 0, 0, 1, 20, 0, false, 0, {4},
                     0, kDeviceParse, {}, {}, {}, true, "stLogParamList is empty"},
        LogReplyCase{"ClientPageThree", LOG_UPDATE_CLIENT, ClientLogReply({"x,y,z", "whole"}), 0, 130, 3, 50, 0, true,
                     2, {130}, 1, {}, "101", "Error", "y,z"},
        LogReplyCase{"ClientNoComma", LOG_UPDATE_CLIENT, ClientLogReply({"whole"}), 0, 1, 1, 20, 0, true, 1, {1}, 1,
                     {}, "1", "Error", "whole"},
        LogReplyCase{"ClientEmptyResults", LOG_UPDATE_CLIENT, ClientLogReply({}), 0, 1, 1, 20, 0, false, 0, {1}, 0,
                     kClientParse, {}, {}, {}, true, "Results is empty"},
        LogReplyCase{"ClientNotJson", LOG_UPDATE_CLIENT, "[1,", 0, 1, 1, 20, 0, false, 0, {1}, 0, kClientParse, {},
                     {}, {}, true, "Parse ClientLog Json Failed"},
        LogReplyCase{"ClientEmptyText", LOG_UPDATE_CLIENT, "", 0, 1, 1, 20, 0, false, 0, {1}, 0, kClientParse, {}, {},
                     {}, false, "Client Log Json Buf Len <= 0"},
        LogReplyCase{"ClientNoRows", LOG_UPDATE_CLIENT, "", LogReplyReader::kLogQueryNoRows, 0, 1, 20, 7, true, 0, {0},
                     0, {}, {}, {}, {}, false},
        LogReplyCase{"ClientQueryFailed", LOG_UPDATE_CLIENT, "", 5, 0, 1, 20, 0, false, 0, {}, 0,
                     "Getting software logs failed.", {}, {}, {}, false, "getClientLogJson fail"}),
    [](const ::testing::TestParamInfo<LogReplyCase>& info) { return std::string(info.param.name); });

TEST(LogTableData, KeepsTheNewestThousandInArrivalOrder)
{
    LogTableData data;
    for (int i = 0; i < 1200; ++i)
        data.createItem()->index = QString::number(i);
    ASSERT_TRUE(data.updateWindow(true));
    EXPECT_FALSE(data.updateWindow(true)) << "an unchanged window";
    data.resort();
    ASSERT_EQ(data.count(), 1000);
    EXPECT_EQ(data.itemAt(0)->index, "200");
    EXPECT_EQ(data.itemAt(999)->index, "1199");
    EXPECT_EQ(data.itemAt(1000), nullptr);
    EXPECT_EQ(data.itemAt(-1), nullptr);
    EXPECT_EQ(data.indexOf(data.itemAt(5)), 5);
    // More rows of the same query append to the window.
    for (int i = 1200; i < 1210; ++i)
        data.createItem()->index = QString::number(i);
    ASSERT_TRUE(data.updateWindow(true));
    data.resort();
    ASSERT_EQ(data.count(), 1000);
    EXPECT_EQ(data.itemAt(0)->index, "210");
    EXPECT_EQ(data.itemAt(999)->index, "1209");
}

TEST(LogTableData, TrimsItemsPastTheLimit)
{
    LogTableData data;
    for (int i = 0; i < LogTableData::kItemLimit; ++i)
        data.createItem();
    data.trimItems();
    EXPECT_EQ(data.itemCount(), LogTableData::kItemLimit) << "at the limit nothing goes";
    const int newest = data.createItem()->id;
    ASSERT_TRUE(data.updateWindow(true));
    data.trimItems();
    EXPECT_EQ(data.itemCount(), LogTableData::kItemsKept);
    EXPECT_EQ(data.itemById(newest - LogTableData::kItemsKept), nullptr);
    EXPECT_NE(data.itemById(newest - LogTableData::kItemsKept + 1), nullptr);
    data.resort();
    EXPECT_EQ(data.count(), LogTableData::kWindowLimit);
    EXPECT_EQ(data.itemAt(999)->id, newest);
}

TEST(LogReplyReader, AStoppedQueryEndsWithoutRowsOrAnError)
{
    LogTableData data;
    LogReplyReader reader(LOG_UPDATE_DEVICE, &data);
    int asked = 0;
    reader.setStopCheck([&] { return ++asked > 2; }); // stopped at the second row
    QSignalSpy ends(&reader, &LogReplyReader::SigEndThread);
    QSignalSpy totals(&reader, &LogReplyReader::SigLogTotalNumChanged);
    const QByteArray reply = DeviceLogReply("\"5\"", 5);
    EXPECT_FALSE(reader.readDeviceReply(reply.constData(), reply.size()));
    EXPECT_EQ(ends.size(), 0) << "a newer query follows: no failure to show";
    EXPECT_EQ(totals.size(), 1);
    data.resort();
    EXPECT_EQ(data.count(), 0);
}

TEST(LogTableData, DescendingOrderHoldsForTheNextQuery)
{
    LogTableData data;
    LogReplyReader reader(LOG_UPDATE_CLIENT, &data);
    ASSERT_TRUE(reader.readClientReply(0, 3, ClientLogReply({"a,1", "a,2", "a,3"}).constData(), 1, 20));
    data.resort();
    data.setSortAscending(false);
    ASSERT_EQ(data.count(), 3);
    EXPECT_EQ(data.itemAt(0)->content, "3");
    EXPECT_EQ(data.itemAt(2)->content, "1");
    data.clear();
    EXPECT_EQ(data.count(), 0);
    ASSERT_TRUE(reader.readClientReply(0, 2, ClientLogReply({"b,1", "b,2"}).constData(), 1, 20));
    data.resort();
    ASSERT_EQ(data.count(), 2);
    EXPECT_EQ(data.itemAt(0)->content, "2");
    data.setSortAscending(true);
    EXPECT_EQ(data.itemAt(0)->content, "1");
}

} // namespace
} // namespace lotqr::test
