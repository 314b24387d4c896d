#include "TqLoAsyncOperateThread.h"


#include "AsyncOperateType.h"
#include "OxaCamDefine.h"
#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

namespace {
constexpr qint64 kComplete = 100;

TqLoControlInterface* FindOperateCamera(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(cameraId) : nullptr;
}
} // namespace

TqLoAsyncOperateThread::TqLoAsyncOperateThread(int cameraId, QObject* parent)
    : TqLoAsyncOperateThread(cameraId, Timing(), parent)
{
}

TqLoAsyncOperateThread::TqLoAsyncOperateThread(int cameraId, const Timing& timing, QObject* parent)
    : QThread(parent), m_cameraId(cameraId), m_timing(timing)
{
}

TqLoAsyncOperateThread::~TqLoAsyncOperateThread()
{
    {
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop = true;
    }
    m_stopped.notify_all();
    quit();
    wait();
}

void TqLoAsyncOperateThread::SetTiming(const Timing& timing)
{
    if (!isRunning())
        m_timing = timing;
}

bool TqLoAsyncOperateThread::SetOperateType(int type)
{
    if (isRunning())
        return true;
    m_type = type;
    return false;
}

QString TqLoAsyncOperateThread::GetErrorText(unsigned code) const
{
    TqLoControlInterface* control = FindOperateCamera(m_cameraId);
    if (!control)
        return QString();
    const QString text = control->GetErrorDescription(code);
    return text.isEmpty() ? tr("Unknown Error") : text;
}

void TqLoAsyncOperateThread::run()
{
    GetAsyncProgress();
}

bool TqLoAsyncOperateThread::Wait(int ms)
{
    std::unique_lock<std::mutex> lock(m_stopLock);
    if (m_timing.pausing)
        m_timing.pausing(ms);
    return !m_stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}

bool TqLoAsyncOperateThread::ReadErrorCode(TqLoControlInterface* control, qint64* code) const
{
    OXA_STRUCT_INTVALUE value{};
    const bool ok = control->GetIntegerNodeValue("LoProjErrorCode", &value, false);
    *code = ok ? value.nCurValue : 0;
    if (!ok)
        LOTQR_LOG(oxalog::Error, "Get LoProjErrorCode Failed %0x", control->GetLastErrorCode());
    return ok;
}

void TqLoAsyncOperateThread::End(const QString& info, bool result)
{
    if (result)
        m_executed = true;
    emit SigEndAsyncOperate(m_type, info, result);
}

void TqLoAsyncOperateThread::GetAsyncProgress()
{
    TqLoControlInterface* control = FindOperateCamera(m_cameraId);
    m_executed = false;
    if (!control) {
        // The owner waits behind a modal dialog for an end signal.
        End(tr("Sending information to camera failed."), false);
        return;
    }
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    qint64 previous = 0;
    auto lastChange = m_timing.now();
    for (;;) {
        if (!Wait(m_timing.pollIntervalMs))
            return;
        int pushType = 0;
        int pushState = 0;
        qint64 progress = 0;
        if (!control->GetPushInfo(&pushType, &pushState, &progress)) {
            End(control->GetLastErrorString(), false);
            return;
        }
        qint64 code = 0;
        const bool codeRead = ReadErrorCode(control, &code);
        if (!codeRead) {
            End(tr("Sending information to camera failed."), false);
            return;
        }
        // The code is read after the state: a failure that came between the
        // two reads shows its code beside a state still normal. A second look
        // at the state tells it from the code a running camera gives alone.
        if (pushState == 0 && static_cast<unsigned>(code) == kSwitchAndBackFailed
            && !control->GetPushInfo(&pushType, &pushState, &progress)) {
            End(control->GetLastErrorString(), false);
            return;
        }
        if (pushState != 0) {
            if (code == 0)
                End(tr("Unknown error."), false);
            else if (static_cast<unsigned>(code) == kSwitchAndBackFailed)
                End(tr("Switch Project Failed And Back Failed"), false);
            else
                End(GetErrorText(static_cast<unsigned>(code)), false);
            return;
        }
        if (static_cast<unsigned>(code) == kSwitchAndBackFailed) {
            End(GetErrorText(kSwitchAndBackFailed), false);
            return;
        }
        const auto now = m_timing.now();
        if (progress > previous)
            lastChange = now;
        emit SigAsyncProgress(progress);
        // Whole seconds: from one more than the limit on.
        if (progress == previous && duration_cast<seconds>(now - lastChange).count() > m_timing.stallLimitSec) {
            End(tr("Getting progress failed."), false);
            return;
        }
        previous = progress;
        if (progress == kComplete)
            break;
    }

    // A completed operation that left an error code is a failure, reported
    // once: no "Executed." follows it.
    qint64 code = 0;
    if (ReadErrorCode(control, &code) && code != 0) {
        End(GetErrorText(static_cast<unsigned>(code)), false);
        return;
    }
    if (!Wait(m_timing.completionWaitMs))
        return;
    if (m_type == ASYNC_OP_SWITCH_LOHEME || m_type == ASYNC_OP_CREATE_LOHEME) {
        if (!control->UpdateModuleList())
            LOTQR_LOG(oxalog::Error, "RefreshModules Failed %s", control->GetLastErrorString().toLocal8Bit().constData());
    }
    End(tr("Executed."), true);
}
