#include "GVMPModule/GVMPModule.h"

#include <chrono>
#include <optional>

#include "Log/SdkLog.h"
#include "SdkResult.h"
#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {
constexpr size_t kStreamAlignment = 64;
} // namespace

GVMPModule::GVMPModule(std::string devId) : m_devId(std::move(devId))
{
    m_defaultBuffer.reset(static_cast<uint8_t*>(AlignedAlloc(kDefaultBufferSize, kStreamAlignment)));
    if (!m_defaultBuffer)
        SDK_LOG_HINT(kLogInfo, m_devId.c_str(), "Please Check The Remaining Memory\r\n",
                     "[Init] malloc Receive Buffer Failed!");
}

int GVMPModule::SetupServer(uint32_t hostIp)
{
    if (!m_server) {
        m_server = std::make_unique<CTqTcpServerModule>();
        m_server->SetAcceptCallback(&GVMPModule::AcceptThunk, this);
    }
    if (m_server->Create(hostIp, 0) != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[SetupServer]Create Stream Server Failed, HostIp[0x%x]", hostIp);
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

uint32_t GVMPModule::ServerIp() const { return m_server ? m_server->GetIp() : 0; }

uint16_t GVMPModule::ServerPort() const
{
    const int port = m_server ? m_server->GetPort() : 0;
    return port > 0 ? static_cast<uint16_t>(port) : 0;
}

void GVMPModule::AcceptThunk(int socket, uint32_t peerIp, uint16_t peerPort, void* user)
{
    static_cast<GVMPModule*>(user)->OnAccept(socket, peerIp, peerPort);
}

int GVMPModule::OnAccept(int socket, uint32_t peerIp, uint16_t peerPort)
{
    Socket connection(socket);
    if (peerIp == 0)
        return Code(TQ_VS_E_SDK_PARAMETER);
    const uint32_t camera = m_cameraIp;
    if (peerIp != camera) {
        SDK_LOG(kLogWarning, m_devId.c_str(),
                "[OnAccept]Refuse Stream Connection From [%u.%u.%u.%u:%u], Device Is [%u.%u.%u.%u]", peerIp >> 24,
                (peerIp >> 16) & 0xFF, (peerIp >> 8) & 0xFF, peerIp & 0xFF, peerPort, camera >> 24,
                (camera >> 16) & 0xFF, (camera >> 8) & 0xFF, camera & 0xFF);
        return Code(TQ_VS_E_NET_ACCESS_DENIED);
    }
    std::lock_guard<std::mutex> threadLock(m_threadLock);
    EndReceiveThread();
    ResetLists();
    m_connection = std::move(connection);
    m_wake.Clear(); // a wake-up meant for the thread before
    m_stopTime = 0;
    m_quit = false;
    m_running = true;
    if (!m_receiveThread.Start([this] { ReceiveLoop(); }, ThreadPriority::Highest)) {
        m_running = false;
        m_connection.Close();
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

void GVMPModule::EndReceiveThread()
{
    m_quit = true;
    m_running = false;
    m_wake.Raise();
    m_receiveThread.Join();
    m_connection.Close();
}

void GVMPModule::ResetLists()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pool.Reset(m_heldNode);
}

int GVMPModule::CreateBuffers(uint32_t frames, size_t payloadSize)
{
    // A receive thread still draining the last run writes into the old buffers.
    {
        std::lock_guard<std::mutex> threadLock(m_threadLock);
        EndReceiveThread();
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_heldNode = nullptr;
    return m_pool.Create(frames, payloadSize);
}

int GVMPModule::StartGrabbing()
{
    if (m_grabbing)
        return Code(TQ_VS_E_SDK_CALLORDER);
    std::lock_guard<std::mutex> lock(m_lock);
    m_pool.Reset(m_heldNode);
    m_grabbing = true;
    return 0;
}

int GVMPModule::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_grabbing = false;
        ++m_wakeups;
    }
    m_frameEvent.notify_all();
    m_running = false;
    m_stopTime = LocalTimeMs();
    m_wake.Raise(); // the receive thread's waits now end with the drain
    return 0;
}

void GVMPModule::Pause(bool pause)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pool.Reset(m_heldNode);
        m_paused = pause;
    }
    m_wake.Raise();
}

void GVMPModule::Abort(bool abort)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_abort = abort;
        if (abort)
            ++m_wakeups;
    }
    if (abort)
        m_frameEvent.notify_all();
}

int GVMPModule::GetFrame(TQ_VS_RESULT_DATA* result)
{
    if (!result)
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pool.GetFrame(*result, m_devId.c_str());
}

int GVMPModule::GetFrameTimeout(TQ_VS_RESULT_DATA* result, uint32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    if (!result)
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::unique_lock<std::mutex> lock(m_lock);
    uint64_t wakeups = m_wakeups;
    // One deadline for the whole call, read from the clock only when the
    // caller has to wait: a busy stream has its frame ready.
    std::optional<Clock::time_point> deadline;
    auto deadlineNow = [&] {
        if (!deadline)
            deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        return *deadline;
    };
    for (;;) {
        bool signalled = m_pool.HasFrame();
        if (!signalled) {
            // A stopped stream brings no more frames: a reader that comes
            // after the stop leaves at once, as one waiting at the stop does.
            if (!m_grabbing)
                return Code(TQ_VS_E_SDK_NODATA);
            auto woken = [&] { return m_abort || m_wakeups != wakeups || !m_grabbing || m_pool.HasFrame(); };
            ++m_waiters;
            if (timeoutMs == kWaitForever) {
                m_frameEvent.wait(lock, woken);
                signalled = true;
            } else {
                signalled = m_frameEvent.wait_until(lock, deadlineNow(), woken);
            }
            --m_waiters;
            if (!m_grabbing && !m_pool.HasFrame())
                return Code(TQ_VS_E_SDK_NODATA);
        }
        if (m_abort || !signalled)
            return Code(TQ_VS_E_SDK_NODATA);
        const int ret = m_pool.GetFrame(*result, m_devId.c_str());
        if (ret != Code(TQ_VS_E_SDK_NODATA))
            return ret;
        SDK_LOG(kLogWarning, m_devId.c_str(), "[GetFrameTimeout]WaitFrame Is Set, But Data Is Already Delete!");
        if (m_abort || !m_grabbing)
            return Code(TQ_VS_E_SDK_NODATA);
        if (timeoutMs != kWaitForever && Clock::now() >= deadlineNow())
            return Code(TQ_VS_E_SDK_NODATA);
        wakeups = m_wakeups;
    }
}

int GVMPModule::ReleaseFrame(TQ_VS_RESULT_DATA* result)
{
    if (!result)
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pool.ReleaseFrame(result->pData);
}

void GVMPModule::Teardown()
{
    if (m_server)
        m_server->Stop(); // no accept callback runs after this
    {
        std::lock_guard<std::mutex> threadLock(m_threadLock);
        EndReceiveThread();
    }
    m_server.reset();
    std::lock_guard<std::mutex> lock(m_lock);
    m_heldNode = nullptr;
    m_pool.Destroy();
}

} // namespace tqvs
