#include "NetModule/NetTCP.h"

#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>

#include "os/Deadline.h"

namespace tqvs {
namespace {

constexpr int kSocketBuffer = 0xA00000;
constexpr int kListenBacklog = 128;
constexpr uint32_t kWriteWaitUs = 1000000;

bool SetOptions(const Socket& socket)
{
    const int on = 1;
    const linger lingerOption {1, 1};
    const timeval sendTimeout {1, 0};
    const int fd = socket.fd();
    return setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && setsockopt(fd, SOL_SOCKET, SO_LINGER, &lingerOption, sizeof lingerOption) == 0
        && setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof kSocketBuffer) == 0
        && setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer) == 0
        && setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) == 0
        && setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0
        && setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

} // namespace

int NetTCP::Create(bool listen, uint16_t port)
{
    Close();
    m_main = Socket::Tcp();
    if (!m_main.Valid() || !SetOptions(m_main) || !m_main.Bind(INADDR_ANY, port))
        return -1;
    if (listen && ::listen(m_main.fd(), kListenBacklog) != 0)
        return -1;
    m_listening = listen;
    return 0;
}

int NetTCP::Connect(uint32_t ip, uint16_t port) { return m_main.Connect(ip, port) ? 0 : -1; }

int NetTCP::Accept(uint32_t timeoutUs)
{
    if (!m_listening || m_accepted.size() >= kMaxAccepted || m_main.WaitReadable(timeoutUs) <= 0)
        return -1;
    Socket accepted(accept4(m_main.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!accepted.Valid())
        return -1;
    m_accepted.push_back(std::move(accepted));
    return static_cast<int>(m_accepted.size() - 1);
}

Socket* NetTCP::At(int index)
{
    if (index < 0)
        return m_main.Valid() ? &m_main : nullptr;
    if (static_cast<size_t>(index) >= m_accepted.size() || !m_accepted[index].Valid())
        return nullptr;
    return &m_accepted[index];
}

int NetTCP::Send(const void* data, size_t length, int index, uint32_t limitUs)
{
    Socket* socket = At(index);
    if (!socket || (!data && length))
        return -1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const Deadline deadline = Deadline::InUs(limitUs);
    size_t sent = 0;
    while (sent < length && !deadline.Expired()) {
        // Waits only while the socket is full: a large piece goes out in few calls.
        ssize_t n = send(socket->fd(), bytes + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return -1;
            int ready = socket->WaitWritable(deadline.Cap(kWriteWaitUs));
            if (ready < 0)
                return -1;
            if (ready == 0)
                break;
            continue;
        }
        sent += static_cast<size_t>(n);
    }
    return static_cast<int>(sent);
}

int NetTCP::Receive(void* buffer, size_t length, uint32_t timeoutUs, int index)
{
    Socket* socket = At(index);
    if (!socket || (!buffer && length))
        return -1;
    auto* bytes = static_cast<uint8_t*>(buffer);
    const Deadline deadline = Deadline::InUs(timeoutUs);
    size_t received = 0;
    while (received < length) {
        // Waits only when nothing has arrived: a large piece comes in many reads.
        ssize_t n = recv(socket->fd(), bytes + received, length - received, MSG_DONTWAIT);
        if (n == 0)
            return -2;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return -1;
            int ready = socket->WaitReadable(deadline.RemainingUs());
            if (ready < 0)
                return -1;
            if (ready == 0)
                break;
            continue;
        }
        received += static_cast<size_t>(n);
    }
    return static_cast<int>(received);
}

void NetTCP::Close(int index)
{
    if (index >= 0) {
        if (static_cast<size_t>(index) < m_accepted.size())
            m_accepted[index].Close();
        return;
    }
    m_accepted.clear();
    m_main.Close();
    m_listening = false;
}

uint16_t NetTCP::LocalPort() const
{
    uint32_t ip = 0;
    uint16_t port = 0;
    return m_main.LocalAddress(ip, port) ? port : 0;
}

} // namespace tqvs
