// The heartbeat of the control channel: polls the privilege register often
// enough to keep the privilege and declares the device lost when it is gone.
#include "GVCPModule/GVCPModule.h"
#include "SdkResult.h"

#include <algorithm>
#include <chrono>

#include <unistd.h>

#include "Log/SdkLog.h"

namespace tqvs {
namespace {

constexpr uint32_t kLeastPeriodMs = 200;
constexpr uint32_t kMostPeriodMs = 1000;
constexpr uint32_t kFailedPollPauseMs = 10;
constexpr int kPrivilegeRereads = 16;
constexpr uint32_t kPrivilegeBits = 0x3;

uint32_t PeriodFor(uint32_t timeoutMs) { return std::clamp(timeoutMs / 3, kLeastPeriodMs, kMostPeriodMs); }

} // namespace

int GVCPModule::StartHeartbeat(int channel)
{
    m_heartbeatChannel = channel;
    uint32_t timeoutMs = 0;
    if (ReadRegister(gvcp::kRegHeartbeatTimeout, timeoutMs, 0) == 0)
        m_heartbeatTimeoutChanged = true;
    m_heartbeatTimeoutMs = UsableHeartbeatTimeout(timeoutMs);
    m_deviceLost = false;
    if (!m_heartbeat.Start([this] { HeartbeatLoop(); }, ThreadPriority::TimeCritical))
        return Code(TQ_VS_E_SDK_RESOURCE);
    m_heartbeatRunning = true;
    return 0;
}

void GVCPModule::StopHeartbeat()
{
    SetClosing();
    m_heartbeatRunning = false;
    m_heartbeat.Join();
}

void GVCPModule::SetClosing()
{
    m_closing = true;
    // Each channel's one waiter is in a blocking receive: the shutdown ends it.
    for (Channel& channel : m_channels)
        if (channel.socket)
            channel.socket->Shutdown();
    WakeHeartbeat();
}

void GVCPModule::DeclareDeviceLost()
{
    m_deviceLost = true;
    // As a close: a command waiting for its answer would otherwise wait out
    // its deadline, up to a pending time the lost device announced.
    SetClosing();
}

void GVCPModule::WakeHeartbeat()
{
    // Taken so that a wake between the pause's check and its sleep is not lost.
    { std::lock_guard<std::mutex> lock(m_heartbeatWakeLock); }
    m_heartbeatWake.notify_all();
}

void GVCPModule::HeartbeatPause(uint32_t ms)
{
    // One end fixed at the start: spurious wakes do not lengthen the pause.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(m_heartbeatWakeLock);
    m_heartbeatWake.wait_until(lock, until, [this] { return m_closing || m_heartbeatTimeoutChanged; });
}

void GVCPModule::HeartbeatLoop()
{
    SDK_LOG(kLogInfo, m_devId.c_str(), "Heartbeat Thread Start, ThreadId[%d]", static_cast<int>(::gettid()));
    if (m_closing)
        return;
    uint32_t timeoutMs = m_heartbeatTimeoutMs;
    uint32_t periodMs = PeriodFor(timeoutMs);
    double startMs = NowMs();
    double elapsedMs = 0;
    uint32_t polls = 0;
    uint32_t privilege = 0;
    const int channel = m_heartbeatChannel;
    bool timeoutToRead = false; // a new timeout left for the first channel to be free

    while (!m_closing) {
        if (m_heartbeatTimeoutChanged || timeoutToRead) {
            // Never queued behind a transaction on the first channel: the
            // heartbeat goes on with the timeout it has and reads it later.
            uint32_t value = 0;
            bool firstBusy = false;
            const int read = ReadRegisterUnqueued(gvcp::kRegHeartbeatTimeout, value, 0, &firstBusy);
            timeoutToRead = firstBusy;
            if (!firstBusy) {
                if (read == 0)
                    timeoutMs = value;
                timeoutMs = UsableHeartbeatTimeout(timeoutMs);
                periodMs = PeriodFor(timeoutMs + 2);
                m_heartbeatTimeoutMs = timeoutMs;
                HeartbeatObserver observer = nullptr;
                void* observerUser = nullptr;
                {
                    std::lock_guard<std::mutex> lock(m_callbackLock);
                    observer = m_heartbeatObserver;
                    observerUser = m_heartbeatObserverUser;
                }
                if (observer)
                    observer(timeoutMs, observerUser);
                elapsedMs = 0;
                startMs = NowMs();
            }
            m_heartbeatTimeoutChanged = false;
        }
        if (polls == 0)
            startMs = NowMs();
        // A poll never queues behind a transaction under way on its channel
        // (the first one, without a second): that transaction's answers stand
        // for it, up to the end of a wait the device announced there.
        bool busy = false;
        int ret = ReadRegisterUnqueued(gvcp::kRegControlPrivilege, privilege, channel, &busy);
        if (busy && HeardWithin(channel, timeoutMs, true)) {
            polls = 0;
            elapsedMs = 0;
            HeartbeatPause(periodMs);
            continue;
        }
        for (int reread = 0; ret == 0 && !(privilege & kPrivilegeBits) && m_privilegeHeld && reread < kPrivilegeRereads;
             ++reread) {
            SDK_LOG(kLogInfo, m_devId.c_str(), "Read nPrivilegeValue[%d], read again", static_cast<int>(privilege));
            ret = ReadRegister(gvcp::kRegControlPrivilege, privilege, channel);
        }
        ++polls;
        if (ret != 0 && m_closing)
            break; // the poll was cut short by the stop: not a lost device
        if (ret == 0 && !(privilege & kPrivilegeBits) && m_privilegeHeld) {
            DeclareDeviceLost(); // the device dropped the privilege
            break;
        }
        if (ret != 0) {
            elapsedMs = NowMs() - startMs;
            if (elapsedMs > timeoutMs) {
                // Asked on the first channel without waiting for it: while a
                // transaction holds it, the device counts as answering only
                // when it answered there within the timeout. A wait it
                // announced does not count: it went silent on the heartbeat's
                // own channel meanwhile.
                uint32_t pending = 0;
                bool firstBusy = false;
                const int read = ReadRegisterUnqueued(gvcp::kRegPendingTimeout, pending, 0, &firstBusy);
                const bool answering = firstBusy ? HeardWithin(0, timeoutMs, false) : read == 0 && pending != 0;
                if (!answering) {
                    DeclareDeviceLost();
                    break;
                }
            } else {
                HeartbeatPause(kFailedPollPauseMs);
            }
            continue;
        }
        polls = 0;
        elapsedMs = 0;
        HeartbeatPause(periodMs);
    }
    if (m_deviceLost && !m_releasing)
        ReportConnectionLost(timeoutMs, privilege, elapsedMs, startMs, polls);
}

void GVCPModule::ReportConnectionLost(uint32_t timeoutMs, uint32_t privilege, double elapsedMs, double startMs,
                                      uint32_t polls)
{
    m_heartbeatRunning = false;
    SDK_LOG(kLogWarning, m_devId.c_str(),
            "GVCP connect timeout![%u], PrivilegeValue[%u], HaveTimeOut[%0.3f], Start[%0.3f], SendHeartBeatTimes[%u]",
            timeoutMs, privilege, elapsedMs, startMs, polls);
    ConnectionLostCallback lost = nullptr;
    void* lostUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_callbackLock);
        lost = m_connectionLost;
        lostUser = m_connectionLostUser;
    }
    if (lost)
        lost(lostUser);
    m_exceptionReport->Wait(); // an earlier report of this module, should there be one
    // Taken and started under the callback lock: a caller that replaces the
    // pair either stops this report or finds it started and waits for it.
    std::lock_guard<std::mutex> lock(m_callbackLock);
    const TQ_VS_ExceptionCallBack exception = m_exceptionCallback;
    void* const exceptionUser = m_exceptionUser;
    if (!exception)
        return;
    SDK_LOG(kLogWarning, m_devId.c_str(), "GVCP connect timeout, cbException!");
    // On a thread of its own, so that the callee may call back into the SDK,
    // down to ending this module: the call touches nothing of it.
    const auto call = [exception, exceptionUser] { exception(TQ_VS_EXCEPTION_DEV_DISCONNECT, exceptionUser); };
    if (!m_exceptionReport->Start(call))
        SDK_LOG(kLogError, m_devId.c_str(), "GVCP connect timeout, cbException thread failed!");
}

} // namespace tqvs
