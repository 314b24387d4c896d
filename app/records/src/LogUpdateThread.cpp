#include "LogUpdateThread.h"

#include <QMutexLocker>

#include "OxaLog.h"
#include "LogHistoryQuery.h"
#include "RecordsDevice.h"
#include "ZEVCustomLoadingDialog.h"

namespace {
constexpr int kLogLoadingId = 0;
} // namespace

LogUpdateThread::LogUpdateThread(int nType, LogTableData* data, QObject* parent)
    : QThread(parent), m_type(nType), m_reader(nType, data)
{
    // The reader runs on this thread; what it says goes on from the GUI
    // thread, for the current query only.
    connect(
        &m_reader, &LogReplyReader::SigEndThread, this,
        [this](int type, bool ok, const QString& error) {
            ForwardToCurrent([this, type, ok, error] { emit SigEndThread(type, ok, error); });
        },
        Qt::DirectConnection);
    connect(
        &m_reader, &LogReplyReader::SigLogTotalNumChanged, this,
        [this](int total) { ForwardToCurrent([this, total] { emit SigLogTotalNumChanged(total); }); },
        Qt::DirectConnection);
    m_reader.setStopCheck([this] { return isStopRunning(); });
    connect(this, &LogUpdateThread::SigThreadStart, this, &LogUpdateThread::OnSigThreadStart);
    connect(this, &LogUpdateThread::SigThreadEnd, this, &LogUpdateThread::OnSigThreadEnd);
}

LogUpdateThread::~LogUpdateThread()
{
    setStopRunning(true);
}

void LogUpdateThread::setLogQuery(const TqLoControlInterface::LogQuery* query)
{
    if (query)
        m_query = *query;
}

void LogUpdateThread::restart()
{
    if (isRunning()) {
        setStopRunning(true);
        setStopRunning(false);
    }
    start(QThread::InheritPriority);
}

void LogUpdateThread::setStopRunning(bool stop)
{
    {
        QMutexLocker lock(&m_stopMutex);
        m_stop = stop;
    }
    if (stop) {
        quit();
        wait();
        ++m_generation; // what the stopped query sent is stale now
    }
}

void LogUpdateThread::ForwardToCurrent(std::function<void()> emitIt)
{
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation, emitIt = std::move(emitIt)] {
            if (generation == m_generation)
                emitIt();
        },
        Qt::QueuedConnection);
}

bool LogUpdateThread::isStopRunning() const
{
    QMutexLocker lock(&m_stopMutex);
    return m_stop;
}

void LogUpdateThread::OnSigThreadStart()
{
    ZEVCustomLoadingDialog::showLoading(tr("Refreshing logs..."), kLogLoadingId);
}

void LogUpdateThread::OnSigThreadEnd()
{
    ZEVCustomLoadingDialog::hideLoading(kLogLoadingId);
}

void LogUpdateThread::run()
{
    if (isStopRunning())
        return;
    emit SigThreadStart();
    if (m_type == LOG_UPDATE_DEVICE) {
        LOTQR_LOG(oxalog::Trace, "updateDeviceLog");
        updateDeviceLog();
    } else {
        LOTQR_LOG(oxalog::Trace, "updateClientLog");
        updateClientLog();
    }
    emit SigThreadEnd();
}

void LogUpdateThread::updateDeviceLog()
{
    TqLoControlInterface* control = records::CurrentControl();
    QByteArray reply;
    bool ok = false;
    if (control) {
        void* buffer = nullptr;
        int length = 0;
        ok = control->QueryDeviceLog(&m_query, &buffer, &length);
        if (!ok)
            LOTQR_LOG(oxalog::Error, "QueryDeviceLog Failed %s", control->GetLastErrorString().toUtf8().constData());
        else if (buffer && length > 0)
            reply = QByteArray(static_cast<const char*>(buffer), length); // the object's buffer serves the next call
    }
    if (!ok) {
        LOTQR_LOG(oxalog::Error, "Getting device logs failed.");
        // Like the reader's ends: a query stopped meanwhile ends quietly.
        const int type = m_type;
        ForwardToCurrent([this, type] { emit SigEndThread(type, false, tr("Getting device logs failed.")); });
        return;
    }
    m_reader.readDeviceReply(reply.constData(), reply.size());
}

void LogUpdateThread::updateClientLog()
{
    LogHistoryQuery query(m_query.start, m_query.end, m_query.type, m_query.pageNumber, m_query.page - 1);
    OXA_LOG_RESULT result{};
    const int code = query.Find(&result);
    // The reply's text lives until this thread's next query: read it now.
    m_reader.readClientReply(code, result.nTotal, result.pJson, m_query.page, m_query.pageNumber);
}
