#pragma once
// A listening TCP server with an accept thread that hands every new
// connection to a callback (the result stream server's front door).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "NetModule/Socket.h"
#include "os/OsHelpers.h"

namespace tqvs {

class CTqTcpServerModule {
public:
    // The callback owns the accepted socket from then on.
    using AcceptCallback = void (*)(int socket, uint32_t peerIp, uint16_t peerPort, void* user);

    CTqTcpServerModule() = default;
    ~CTqTcpServerModule() { Stop(); }
    CTqTcpServerModule(const CTqTcpServerModule&) = delete;
    CTqTcpServerModule& operator=(const CTqTcpServerModule&) = delete;

    void SetAcceptCallback(AcceptCallback callback, void* user);
    // Listens on (hostIp, port) (port 0: system chosen) and reads back where.
    int Create(uint32_t hostIp, uint16_t port);
    int Listen(uint32_t hostIp);
    void Stop();
    uint32_t GetIp() const { return m_ip; }
    // -3 while no port is bound.
    int GetPort() const { return m_port ? m_port : -3; }
    const std::vector<uint32_t>& HostAddresses() const { return m_hostAddresses; }

    // Reads until `length` bytes arrived or the wait passed: the count, 0 when
    // the peer closed, -1 on an error.
    static int ReadExactly(int socket, void* buffer, size_t length, uint32_t seconds, uint32_t microseconds);

private:
    void AcceptLoop();
    // The listener to wait on with its generation, or -1 once stopped; while
    // there is none (between listens, after a failed one) this blocks.
    int NextListener(uint64_t* generation);
    // A new listener (or none, -1) for the accept thread, woken at once.
    void PublishListener(int fd, bool running);

    std::mutex m_lock;
    Socket m_listener;
    std::mutex m_stateLock; // guards what the accept thread waits for
    std::condition_variable m_stateChanged;
    int m_listenFd = -1;       // what the accept thread waits on
    uint64_t m_generation = 0; // counts listeners, so a replaced one's errors end nothing
    uint32_t m_ip = 0;
    uint16_t m_port = 0;
    uint16_t m_requestedPort = 0;
    std::vector<uint32_t> m_hostAddresses;
    bool m_running = false;
    SdkThread m_acceptThread;
    std::mutex m_callbackLock;
    AcceptCallback m_callback = nullptr;
    void* m_user = nullptr;
};

} // namespace tqvs
