#include "TQRFirmwareUpdateThread.h"

#include <QFile>

#include <cinttypes>

#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

namespace {
constexpr int kBeforeTransfer = 5;
constexpr int kAfterTransfer = 10;
constexpr unsigned kDone = 100;
} // namespace

TQRFirmwareUpdateThread::TQRFirmwareUpdateThread() : TQRFirmwareUpdateThread(Timing()) {}

TQRFirmwareUpdateThread::TQRFirmwareUpdateThread(const Timing& timing) : m_timing(timing) {}

TQRFirmwareUpdateThread::~TQRFirmwareUpdateThread()
{
    {
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop = true;
    }
    m_stopped.notify_all();
    wait();
}

bool TQRFirmwareUpdateThread::Stopping()
{
    std::lock_guard<std::mutex> lock(m_stopLock);
    return m_stop;
}

void TQRFirmwareUpdateThread::SetFilePath(const QString& path)
{
    if (!isRunning())
        m_filePath = path;
}

void TQRFirmwareUpdateThread::SetTiming(const Timing& timing)
{
    if (!isRunning())
        m_timing = timing;
}

void TQRFirmwareUpdateThread::Finish()
{
    m_busy = false;
    emit SigEndUpdate();
}

void TQRFirmwareUpdateThread::Pause()
{
    if (m_timing.sleep) {
        m_timing.sleep(m_timing.pollInterval);
        return;
    }
    std::unique_lock<std::mutex> lock(m_stopLock);
    if (m_timing.pausing)
        m_timing.pausing();
    m_stopped.wait_for(lock, m_timing.pollInterval, [this] { return m_stop; });
}

void TQRFirmwareUpdateThread::run()
{
    if (m_filePath.isEmpty() || m_busy) {
        emit SigUpdateInfo(tr("Select the package for firmware upgrade."), QString(), false);
        Finish();
        return;
    }
    m_busy = true;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    if (!control) {
        // The owner waits behind a modal progress dialog for the end.
        emit SigUpdateInfo(tr("Upgrading failed."), QString(), true);
        Finish();
        return;
    }
    emit SigUpdateProgress(kBeforeTransfer);
    const int result = control->LocalUpgrade(QFile::encodeName(m_filePath).constData());
    emit SigUpdateProgress(kAfterTransfer);
    if (result != 0) {
        emit SigUpdateInfo(tr("Upgrading failed."),
                           tr("ErrorCode = %1.").arg(QString::number(static_cast<quint32>(result), 16)), true);
        Finish();
        return;
    }
    FollowProgress(control);
    Finish();
}

void TQRFirmwareUpdateThread::FollowProgress(TqLoControlInterface* control)
{
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    unsigned progress = 0;
    unsigned last = 0;
    TimePoint stallStart = m_timing.now();
    while (!Stopping()) {
        if (progress == kDone) {
            emit SigUpdateInfo(tr("Update firmware success! Please login again."), QString(), false);
            return;
        }
        const int result = control->GetUpgradeProgress(&progress);
        // A value above 100 is no progress at all: a camera fault, not success.
        if (result != 0 || progress > kDone) {
            LOTQR_LOG(oxalog::Error, "TQ_CC_GetUpgradeProcess failed.%x (progress %u)", static_cast<unsigned>(result),
                      progress);
            emit SigUpdateInfo(tr("Getting upgrade progress failed."), QString(), true);
            return;
        }
        const TimePoint now = m_timing.now();
        if (progress > last)
            stallStart = now;
        emit SigUpdateProgress(static_cast<int>(kAfterTransfer + progress * 90 / 100));
        const int64_t stalled = duration_cast<seconds>(now - stallStart).count();
        if (progress == last && stalled > m_timing.stallLimit.count()) {
            LOTQR_LOG(oxalog::Error, "Getting upgrade progress timed out.Cost: %" PRId64, stalled);
            emit SigUpdateInfo(tr("Getting upgrade progress timed out."), QString(), true);
            return;
        }
        Pause();
        last = progress;
    }
}
