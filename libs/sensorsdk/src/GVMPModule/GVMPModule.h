#pragma once
// The host side of the result stream: a TCP server the camera connects to,
// one receive thread that cuts the byte stream into frames at 96-byte
// headers, and the frame pool the exports take frames from and give back.
#include <sys/uio.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "GVMPModule/FramePool.h"
#include "NetModule/Socket.h"
#include "NetModule/TcpServerModule.h"
#include "TqVisionSensorControl.h"
#include "os/OsHelpers.h"

namespace tqvs {

class GVMPModule {
public:
    static constexpr size_t kDefaultBufferSize = 0x100000;

    explicit GVMPModule(std::string devId);
    ~GVMPModule() { Teardown(); }
    GVMPModule(const GVMPModule&) = delete;
    GVMPModule& operator=(const GVMPModule&) = delete;

    // Listens on the host adapter that faces the camera (port chosen by the
    // system): 0 or TQ_VS_E_SDK_RESOURCE.
    int SetupServer(uint32_t hostIp);
    uint32_t ServerIp() const;
    uint16_t ServerPort() const; // 0 while none is bound
    // The only address whose connections are taken; 0 refuses everyone.
    void SetCameraIp(uint32_t ip) { m_cameraIp = ip; }

    // A connection from the server: replaces the current one when it comes
    // from the camera, is closed untouched otherwise. Owns `socket`.
    int OnAccept(int socket, uint32_t peerIp, uint16_t peerPort);

    // At every run start: N frames of the run's payload size.
    int CreateBuffers(uint32_t frames, size_t payloadSize);
    int StartGrabbing();
    int Stop();
    void Pause(bool pause);
    void Abort(bool abort);
    bool Grabbing() const { return m_grabbing; }

    int GetFrame(TQ_VS_RESULT_DATA* result);
    // Waits up to `timeoutMs` (kWaitForever: no limit) for a frame; a stop,
    // an abort or a stream not grabbing ends the wait at once.
    int GetFrameTimeout(TQ_VS_RESULT_DATA* result, uint32_t timeoutMs);
    int ReleaseFrame(TQ_VS_RESULT_DATA* result);

    void Teardown();

private:
    // One frame on its way in.
    struct Receipt {
        uint8_t* buffer = nullptr;
        size_t capacity = 0;
        uint32_t total = 0;
        uint32_t received = 0;
        uint32_t stored = 0;
        bool tooSmall = false;
        bool overflowed = false;
        bool discard = false; // no node, or a header that cannot be handed out
    };

    static void AcceptThunk(int socket, uint32_t peerIp, uint16_t peerPort, void* user);
    void ReceiveLoop();
    bool ShouldEnd() const;
    // False when the header starts no frame (logged).
    bool BeginFrame(const uint8_t* header, Receipt& receipt);
    void CompleteFrame(Receipt& receipt);
    // Reads into `parts` what the connection holds, waiting when it holds
    // nothing: the count, 0 when the wait ended without bytes (woken, or the
    // drain after a stop ran out), negative when the connection is gone.
    int ReadSome(iovec* parts, int count);
    // Waits for the connection to be readable (or, with `forBytes` false, only
    // for a wake-up): 1 readable, 0 woken or out of time, -1 failure.
    int WaitForStream(bool forBytes);
    // Milliseconds the receive thread may still wait: -1 while running, what
    // is left of the drain after a stop.
    int WaitLimitMs() const;
    void EndReceiveThread();
    void ResetLists();

    const std::string m_devId;
    std::unique_ptr<CTqTcpServerModule> m_server;
    std::atomic<uint32_t> m_cameraIp{0};

    std::mutex m_threadLock; // start and end of the receive thread
    SdkThread m_receiveThread;
    Socket m_connection;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_quit{false};
    std::atomic<int64_t> m_stopTime{0};
    std::atomic<bool> m_paused{false};
    // Raised when the receive thread must look at its state again (quit,
    // stop, pause, resume): it waits on this beside the connection.
    WakeSignal m_wake;
    AlignedBuffer m_defaultBuffer;

    // The module lock: the pool, the node being filled and the wake-ups.
    std::mutex m_lock;
    std::condition_variable m_frameEvent;
    FramePool m_pool;
    BufferNode* m_heldNode = nullptr;
    uint64_t m_wakeups = 0; // stop and abort wake every waiter
    uint32_t m_waiters = 0; // readers waiting on m_frameEvent: a frame wakes only these
    std::atomic<bool> m_grabbing{false};
    std::atomic<bool> m_abort{false};
};

} // namespace tqvs
