#pragma once
// Fetches one page of logs for a log table in the background: the current
// camera's logs (LOG_UPDATE_DEVICE) or the client's own, from the log
// history (LOG_UPDATE_CLIENT). The reply becomes rows of the table's data;
// the total and the end of the query arrive queued on the GUI thread.
//
// The object lives in the GUI thread and is reused for every query:
// setStopRunning(true), clear the data, setStopRunning(false), setLogQuery,
// restart(). A stop flag under a mutex of its own is its only lock.
#include <QMutex>
#include <QThread>
#include <atomic>
#include <functional>

#include "LogReplyReader.h"
#include "TqLoControlInterface.h"

class LogTableData;

class LogUpdateThread : public QThread
{
    Q_OBJECT
public:
    // data: the table's, not owned, never null.
    LogUpdateThread(int nType, LogTableData* data, QObject* parent = nullptr);
    ~LogUpdateThread() override;

    // A null query is ignored.
    void setLogQuery(const TqLoControlInterface::LogQuery* query);
    const TqLoControlInterface::LogQuery& logQuery() const { return m_query; }
    // Ends a running query, then starts a new one.
    void restart();
    // true ends a running query and waits for it; the request stays set until
    // setStopRunning(false), so the caller owns the data meanwhile.
    void setStopRunning(bool stop);
    bool isStopRunning() const;

signals:
    // Both reach the GUI thread queued, and only for the query that runs or
    // ran last: what a query cut short had sent is dropped on the way.
    void SigEndThread(int nType, bool bResult, QString strError);
    void SigLogTotalNumChanged(int nTotalNum);
    void SigThreadStart();
    void SigThreadEnd();

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    void updateDeviceLog();
    void updateClientLog();
    // Runs `emitIt` on the GUI thread unless a newer query started meanwhile.
    void ForwardToCurrent(std::function<void()> emitIt);

    const int m_type;
    mutable QMutex m_stopMutex;
    bool m_stop = false;
    TqLoControlInterface::LogQuery m_query;
    LogReplyReader m_reader;
    // Counts the queries asked for; changed only while the thread is stopped.
    std::atomic<int> m_generation{0};
};
