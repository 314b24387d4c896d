#pragma once
// Turns one log reply into the rows of a log table's data: the total it
// reports (signalled when it changes), the rows, and the end of the query
// with its result. The update thread calls it from its own thread; the
// signals reach the GUI queued.
#include <QObject>
#include <QString>

#include <functional>

#include "OxaLogger.h"

class LogTableData;
struct LogReplyDocument;

enum LogUpdateType { LOG_UPDATE_DEVICE = 0, LOG_UPDATE_CLIENT = 1 };

class LogReplyReader : public QObject
{
    Q_OBJECT
public:
    // The log history's answer when no row matches: a total of 0, not a failure.
    static constexpr int kLogQueryNoRows = OXA_LOG_E_NO_DATA;

    LogReplyReader(int nType, LogTableData* data, QObject* parent = nullptr);

    // Asked before the rows and before each row; true abandons the reply
    // quietly (no end signal: the query that asked for the stop follows).
    void setStopCheck(std::function<bool()> isStopRunning) { m_isStopRunning = std::move(isStopRunning); }
    int lastTotal() const { return m_lastTotal; }

    // The camera's reply; an unparsable one is kept in "DeviceLog.json".
    bool readDeviceReply(const char* data, int length);
    // The log history's answer to a page query (page from 1).
    bool readClientReply(int code, int total, const char* json, int page, int pageSize);

signals:
    void SigEndThread(int nType, bool bResult, QString strError);
    void SigLogTotalNumChanged(int nTotalNum);

private:
    void reportTotal(int total);
    bool stopRequested() const { return m_isStopRunning && m_isStopRunning(); }
    bool fail(const QString& logText, const QString& error);
    // A stop was asked for: the reply is dropped without an end signal.
    bool abandon();
    bool addRows(const LogReplyDocument& reply);
    void dumpLogJson(const char* data, int length) const;

    int m_type;
    LogTableData* m_data;
    int m_lastTotal = 0;
    std::function<bool()> m_isStopRunning;
};
