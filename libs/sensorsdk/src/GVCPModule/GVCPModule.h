#pragma once
// Client side of the device control channel: one request/acknowledge
// transaction at a time per channel, with retries, pending acknowledgements
// and reply timeouts that follow the heartbeat timeout.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "GVCPModule/ErrorTextTable.h"
#include "GVCPModule/GvcpProtocol.h"
#include "NetModule/NetUDP.h"
#include "os/Deadline.h"
#include "os/OsHelpers.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

// How the session reaches its device; host byte order.
struct TQ_VS_NetModuleParams {
    uint32_t deviceIp = 0;
    uint32_t macHigh = 0;
    uint32_t macLow = 0;
    uint32_t gvcpPort = gvcp::kPort;
    uint32_t hostIp = 0;
};

class GVCPModule {
public:
    using ConnectionLostCallback = void (*)(void* user);
    using HeartbeatObserver = void (*)(uint32_t timeoutMs, void* user);
    using Answer = std::array<uint8_t, gvcp::kMaxAnswerSize>;

    // `pendingBudgetMs`: what pending acknowledges may add to a transaction.
    explicit GVCPModule(std::string devId, uint32_t pendingBudgetMs = kPendingBudgetMs);
    ~GVCPModule() { StopHeartbeat(); }
    GVCPModule(const GVCPModule&) = delete;
    GVCPModule& operator=(const GVCPModule&) = delete;

    // The session owns the sockets; the module only borrows them.
    void SetNetParams(const TQ_VS_NetModuleParams& params);
    const TQ_VS_NetModuleParams& NetParams() const { return m_params; }
    void SetSocket(NetUDP* socket) { m_channels[0].socket = socket; }
    void SetSecondSocket(NetUDP* socket) { m_channels[1].socket = socket; }
    // Replacing the pair does not wait for a report in flight to the old one:
    // the caller waits on ExceptionReport() once it holds no lock the callee
    // may need.
    void SetExceptionCallback(TQ_VS_ExceptionCallBack callback, void* user);
    // The thread of the exception callback; the module's end waits for it
    // unless a caller holds it on.
    std::shared_ptr<CallbackThread> ExceptionReport() const { return m_exceptionReport; }
    void SetConnectionLostCallback(ConnectionLostCallback callback, void* user);
    void SetHeartbeatObserver(HeartbeatObserver observer, void* user);

    int ReadRegister(uint32_t address, uint32_t& value, int channel = 0);
    // As ReadRegister, but never waits for a transaction under way on the
    // channel: `busy` tells that it found one and sent nothing.
    int ReadRegisterUnqueued(uint32_t address, uint32_t& value, int channel, bool* busy);
    int WriteRegister(uint32_t address, uint32_t value);
    // Reads `length` bytes in chunks; stops quietly once the buffer is full.
    int ReadMemory(uint32_t address, uint32_t length, void* buffer, uint32_t bufferSize, uint32_t* count);
    int WriteMemory(uint32_t address, const void* data, uint32_t length, uint32_t* count);
    int ForceIp(uint32_t macHigh, uint32_t macLow, uint32_t ip, uint32_t mask, uint32_t gateway);
    int SetIpConfig(uint32_t type);
    int GetPrivilege(const char* user, const char* digest);
    int ReleasePrivilege();
    int SetMaxPacketSize(uint32_t size);
    uint32_t MaxReadMemSize() const;
    uint32_t MaxWriteMemSize() const;

    int SetErrXmlData(const char* buffer, size_t length);
    bool ErrorTableLoaded() const { return m_errorTable.Loaded(); }
    const char* GetErrDescription(uint32_t code, int language) const;
    int MapStatus(uint16_t status) const;

    // One command, one answer. `answerLength` is 0 when only stale answers came.
    // With `busy`, a channel another transaction holds is not waited for:
    // nothing is sent and *busy is set.
    int Transaction(gvcp::Packet& packet, uint16_t expectedAck, Answer& answer, size_t& answerLength, int channel,
                    bool* busy = nullptr);

    // Keeps the privilege alive from a thread of its own, polling on `channel`
    // (1 when the device offers the second channel); a lost device is reported
    // once through the connection-lost and exception callbacks.
    int StartHeartbeat(int channel);
    // Ends the heartbeat and with it every later command (closing flag).
    void StopHeartbeat();
    bool HeartbeatRunning() const { return m_heartbeatRunning; }

    // Set by the heartbeat stop and by a lost connection: every later command
    // is refused, and one waiting for its answer ends at once: the channels'
    // sockets are shut down (a module closes once; its sockets go with it).
    void SetClosing();
    bool Closing() const { return m_closing; }
    uint32_t HeartbeatTimeoutMs() const { return m_heartbeatTimeoutMs; }
    bool TakeHeartbeatTimeoutChanged() { return m_heartbeatTimeoutChanged.exchange(false); }
    // The heartbeat timeout the client works with for one the device
    // announces: at least 500 ms, and at most 30 s, so that a device that
    // announces a huge one and falls silent is still found lost.
    static uint32_t UsableHeartbeatTimeout(uint32_t announcedMs);
    bool PrivilegeHeld() const { return m_privilegeHeld; }
    bool Releasing() const { return m_releasing; }
    const std::string& DevId() const { return m_devId; }

private:
    struct Channel {
        NetUDP* socket = nullptr;
        std::mutex lock;
        uint16_t port = 0;
        // When the device last answered a command here (a pending
        // acknowledge too), and until when it announced it would need.
        std::atomic<double> heardMs{0.0};
        std::atomic<double> announcedUntilMs{0.0};
    };
    // Transaction plus its header; "busy" when only stale answers came.
    int Exchange(gvcp::Packet& packet, uint16_t expectedAck, Answer& answer, size_t& answerLength,
                 gvcp::AckHeader& header, int channel, bool* busy = nullptr);
    // Whether the device answered on the channel within the last `ms`; with
    // `announced`, also while a wait it announced there runs.
    bool HeardWithin(int channel, uint32_t ms, bool announced) const;
    uint32_t ReplyTimeoutUs() const;
    void HeartbeatLoop();
    // The heartbeat gave the device up: closing as SetClosing, reported afterwards.
    void DeclareDeviceLost();
    // Wakes a heartbeat pause at once (closing, or a new heartbeat timeout).
    void WakeHeartbeat();
    // Sleeps until the pause ends or the heartbeat is woken.
    void HeartbeatPause(uint32_t ms);
    void ReportConnectionLost(uint32_t timeoutMs, uint32_t privilege, double elapsedMs, double startMs,
                              uint32_t polls);
    uint16_t NextRequestId();
    bool IsAnswer(const uint8_t* datagram, int size, uint16_t requestId, uint16_t expectedAck,
                  gvcp::AckHeader& header) const;

    const std::string m_devId;
    const uint32_t m_pendingBudgetMs;
    TQ_VS_NetModuleParams m_params;
    Channel m_channels[2];
    std::atomic<uint32_t> m_requestId{1};
    std::atomic<bool> m_closing{false};
    std::atomic<uint32_t> m_refusals{0};
    std::atomic<uint32_t> m_heartbeatTimeoutMs{0};
    std::atomic<bool> m_heartbeatTimeoutChanged{false};
    std::atomic<uint32_t> m_privilegeHeld{0};
    std::atomic<bool> m_releasing{false};

    mutable std::mutex m_packetSizeLock;
    uint32_t m_maxPacketSize = gvcp::kInitialPacketSize;
    uint32_t m_maxUdpPayload = gvcp::kInitialPacketSize - gvcp::kUdpOverhead;
    uint32_t m_maxReadMem = gvcp::kInitialPacketSize - gvcp::kMemoryOverhead;
    uint32_t m_maxWriteMem = gvcp::kInitialPacketSize - gvcp::kMemoryOverhead;

    ErrorTextTable m_errorTable;

    std::mutex m_heartbeatWakeLock;
    std::condition_variable m_heartbeatWake;
    SdkThread m_heartbeat;
    std::atomic<int> m_heartbeatChannel{0};
    std::atomic<bool> m_heartbeatRunning{false};
    std::atomic<bool> m_deviceLost{false};

    std::mutex m_callbackLock;
    const std::shared_ptr<CallbackThread> m_exceptionReport = std::make_shared<CallbackThread>();
    TQ_VS_ExceptionCallBack m_exceptionCallback = nullptr;
    void* m_exceptionUser = nullptr;
    ConnectionLostCallback m_connectionLost = nullptr;
    void* m_connectionLostUser = nullptr;
    HeartbeatObserver m_heartbeatObserver = nullptr;
    void* m_heartbeatObserverUser = nullptr;
};

} // namespace tqvs
