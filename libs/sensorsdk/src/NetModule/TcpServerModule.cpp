#include "NetModule/TcpServerModule.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>

namespace tqvs {
namespace {
constexpr int kReceiveBuffer = 0xA00000;
constexpr int kServerBacklog = 5;
constexpr uint32_t kAcceptWaitUs = 1000000;
} // namespace

void CTqTcpServerModule::SetAcceptCallback(AcceptCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_callback = callback;
    m_user = user;
}

int CTqTcpServerModule::Create(uint32_t hostIp, uint16_t port)
{
    m_hostAddresses = HostIpv4Addresses();
    m_requestedPort = port;
    return Listen(hostIp);
}

int CTqTcpServerModule::Listen(uint32_t hostIp)
{
    std::lock_guard<std::mutex> lock(m_lock);
    PublishListener(-1, true);
    if (m_listener.Valid())
        shutdown(m_listener.fd(), SHUT_RDWR); // the accept thread leaves the old listener at once
    m_listener.Close();
    m_port = 0;
    Socket listener = Socket::Tcp();
    if (!listener.Valid() || !listener.SetReceiveBuffer(kReceiveBuffer) || !listener.Bind(hostIp, m_requestedPort)
        || ::listen(listener.fd(), kServerBacklog) != 0 || !listener.LocalAddress(m_ip, m_port))
        return -1;
    m_listener = std::move(listener);
    PublishListener(m_listener.fd(), true);
    if (!m_acceptThread.Running() && !m_acceptThread.Start([this] { AcceptLoop(); })) {
        PublishListener(-1, false);
        return -1;
    }
    return 0;
}

void CTqTcpServerModule::PublishListener(int fd, bool running)
{
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_listenFd = fd;
        m_running = running;
        ++m_generation;
    }
    m_stateChanged.notify_all();
}

int CTqTcpServerModule::NextListener(uint64_t* generation)
{
    std::unique_lock<std::mutex> lock(m_stateLock);
    m_stateChanged.wait(lock, [this] { return !m_running || m_listenFd >= 0; });
    *generation = m_generation;
    return m_running ? m_listenFd : -1;
}

void CTqTcpServerModule::AcceptLoop()
{
    for (;;) {
        uint64_t generation = 0;
        const int fd = NextListener(&generation);
        if (fd < 0)
            return;
        if (WaitReadable(fd, kAcceptWaitUs) <= 0)
            continue;
        sockaddr_in peer {};
        socklen_t length = sizeof peer;
        int accepted = accept4(fd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            std::lock_guard<std::mutex> lock(m_stateLock);
            if (m_generation != generation)
                continue; // the listener was replaced or stopped under the wait
            return;
        }
        std::lock_guard<std::mutex> lock(m_callbackLock);
        if (m_callback)
            m_callback(accepted, ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port), m_user);
        else
            Socket discard(accepted);
    }
}

void CTqTcpServerModule::Stop()
{
    std::lock_guard<std::mutex> lock(m_lock);
    PublishListener(-1, false);
    if (m_listener.Valid())
        shutdown(m_listener.fd(), SHUT_RDWR); // wakes the accept thread at once
    m_acceptThread.Join();
    m_listener.Close();
    m_port = 0;
}

int CTqTcpServerModule::ReadExactly(int socket, void* buffer, size_t length, uint32_t seconds, uint32_t microseconds)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t received = 0;
    int result = 0;
    while (received < length) {
        int ready = WaitReadable(socket, seconds * 1000000 + microseconds);
        if (ready < 0) {
            result = -1;
            break;
        }
        if (ready == 0)
            break;
        ssize_t n = recv(socket, bytes + received, length - received, 0);
        if (n == 0) {
            received = 0;
            break;
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            result = -1;
            break;
        }
        received += static_cast<size_t>(n);
    }
    return result < 0 ? result : static_cast<int>(received);
}

} // namespace tqvs
