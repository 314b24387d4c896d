#include "LogReplyReader.h"

#include "LogReplyDocument.h"
#include "LogTableData.h"
#include "OxaLog.h"
#include "RecordsDevice.h"


LogReplyReader::LogReplyReader(int nType, LogTableData* data, QObject* parent)
    : QObject(parent), m_type(nType), m_data(data)
{
}

void LogReplyReader::reportTotal(int total)
{
    if (total == m_lastTotal)
        return;
    m_lastTotal = total;
    LOTQR_LOG(1, "Log TotalNum %d", total);
    emit SigLogTotalNumChanged(total);
}

bool LogReplyReader::fail(const QString& logText, const QString& error)
{
    LOTQR_LOG(5, "%s", logText.toUtf8().constData());
    emit SigEndThread(m_type, false, error);
    return false;
}

bool LogReplyReader::abandon()
{
    // A newer query replaces this one: its end is no failure to show.
    LOTQR_LOG(5, "isStopRunning");
    return false;
}

bool LogReplyReader::readDeviceReply(const char* data, int length)
{
    const QString parseFailed = tr("Parsing device logs failed.");
    const LogReplyDocument reply = LogReplyDocument::ParseDevice(data, length);
    if (!reply.ok())
        dumpLogJson(data, length); // kept for diagnosis
    if (reply.totalRead && reply.total == 0) {
        // The emptied data's window does not change: no end is signalled.
        m_lastTotal = 0;
        LOTQR_LOG(1, "Log TotalNum %d", 0);
        emit SigLogTotalNumChanged(0);
        return true;
    }
    if (reply.totalRead)
        reportTotal(reply.total);
    if (!reply.ok()) {
        LOTQR_LOG(5, "%s", reply.errorText(LogReplyDocument::Device).toUtf8().constData());
        return fail(QStringLiteral("Parsing device logs failed."), parseFailed);
    }
    return addRows(reply);
}

bool LogReplyReader::readClientReply(int code, int total, const char* json, int page, int pageSize)
{
    if (code == kLogQueryNoRows) {
        reportTotal(0);
        return true;
    }
    if (code != 0) // the query's own failure line is the caller's, which knows the query
        return fail(QStringLiteral("getClientLogJson fail"), tr("Getting software logs failed."));
    reportTotal(qMax(0, total));
    const QString parseFailed = tr("Parsing software logs failed.");
    const LogReplyDocument reply = LogReplyDocument::ParseClient(json, page, pageSize);
    if (!reply.ok() && reply.error != LogReplyDocument::NoText && reply.error != LogReplyDocument::EmptyText)
        dumpLogJson(json, int(qstrlen(json)));
    if (!reply.ok()) {
        LOTQR_LOG(5, "%s", reply.errorText(LogReplyDocument::Client).toUtf8().constData());
        return fail(QStringLiteral("parseClientLogJson fail"), parseFailed);
    }
    return addRows(reply);
}

bool LogReplyReader::addRows(const LogReplyDocument& reply)
{
    if (stopRequested())
        return abandon();
    for (const LogReplyRow& row : reply.rows) {
        if (stopRequested())
            return abandon();
        LogTableItem* item = m_data->createItem();
        item->index = row.index;
        item->type = row.type;
        item->time = row.time;
        item->content = row.content;
    }
    if (m_data->updateWindow(true) && !stopRequested())
        emit SigEndThread(m_type, true, QString());
    m_data->trimItems();
    return true;
}

void LogReplyReader::dumpLogJson(const char* data, int length) const
{
    records::DumpToUserData(m_type == LOG_UPDATE_CLIENT ? QStringLiteral("ClientLog.json")
                                                        : QStringLiteral("DeviceLog.json"),
                            data, data && length > 0 ? length : 0);
}
