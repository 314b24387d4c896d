#include "QPingThread.h"

#include <QProcess>
#include <QStringList>

#include "OxaLog.h"
#include "ZevTools.h"

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kFinishTimeoutMs = 30000;
// Seconds ping waits for the reply, as long as the desktop command waits.
constexpr const char* kReplyTimeoutSeconds = "4";

} // namespace

QPingThread::QPingThread() = default;

QPingThread::~QPingThread()
{
    quit();
    wait();
}

void QPingThread::SetIP(const QString& address)
{
    if (!m_busy.load())
        m_address = address;
}

bool QPingThread::GetResult() const { return m_result.load(); }

bool QPingThread::Ping(const QString& address)
{
    // Only a plain dotted address reaches the command line, so no text can
    // become an option or anything else for ping.
    if (!TQRInterface::CheckIpAble(address)) {
        LOTQR_LOG(oxalog::Warn, "Refused to ping %s: not an IPv4 address", address.toLocal8Bit().constData());
        return false;
    }
    QProcess ping;
    ping.setProcessChannelMode(QProcess::MergedChannels);
    ping.start(QStringLiteral("ping"),
               {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                QString::fromLatin1(kReplyTimeoutSeconds), QStringLiteral("--"), address},
               QIODevice::ReadOnly);
    if (!ping.waitForStarted(kStartTimeoutMs)) {
        LOTQR_LOG(oxalog::Error, "ping could not be started: %s", ping.errorString().toLocal8Bit().constData());
        return false;
    }
    if (!ping.waitForFinished(kFinishTimeoutMs)) {
        ping.kill();
        ping.waitForFinished();
        return false;
    }
    // The statistics line always carries "ms" here, so only the exit status
    // tells whether a reply came back.
    return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}

void QPingThread::run()
{
    bool expected = false;
    if (!m_busy.compare_exchange_strong(expected, true))
        return;
    m_result.store(Ping(m_address));
    m_busy.store(false);
    emit SigEndThread();
}
