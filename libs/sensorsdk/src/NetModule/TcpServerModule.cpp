#include "NetModule/TcpServerModule.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <thread>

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
    m_listenFd = -1;
    m_listener.Close();
    m_port = 0;
    Socket listener = Socket::Tcp();
    if (!listener.Valid() || !listener.SetReceiveBuffer(kReceiveBuffer) || !listener.Bind(hostIp, m_requestedPort)
        || ::listen(listener.fd(), kServerBacklog) != 0 || !listener.LocalAddress(m_ip, m_port))
        return -1;
    m_listener = std::move(listener);
    m_listenFd = m_listener.fd();
    m_running = true;
    if (!m_acceptThread.Running() && !m_acceptThread.Start([this] { AcceptLoop(); })) {
        m_running = false;
        return -1;
    }
    return 0;
}

void CTqTcpServerModule::AcceptLoop()
{
    while (m_running) {
        const int fd = m_listenFd;
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (WaitReadable(fd, kAcceptWaitUs) <= 0)
            continue;
        sockaddr_in peer {};
        socklen_t length = sizeof peer;
        int accepted = accept4(fd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            break;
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
    m_running = false;
    if (m_listener.Valid())
        shutdown(m_listener.fd(), SHUT_RDWR); // wakes the accept thread at once
    m_acceptThread.Join();
    m_listenFd = -1;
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
