#include "NetModule/Socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tqvs {

Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_receiveTimeoutUs = std::exchange(other.m_receiveTimeoutUs, 0);
    }
    return *this;
}

Socket Socket::Udp() { return Socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)); }
Socket Socket::Tcp() { return Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP)); }

void Socket::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_receiveTimeoutUs = 0;
}

bool Socket::SetBroadcast(bool on)
{
    int value = on ? 1 : 0;
    return setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0;
}

bool Socket::SetReceiveBuffer(int bytes)
{
    return setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

bool Socket::SetReceiveTimeout(uint32_t timeoutUs)
{
    if (timeoutUs == m_receiveTimeoutUs)
        return true;
    const timeval timeout {static_cast<time_t>(timeoutUs / 1000000), static_cast<suseconds_t>(timeoutUs % 1000000)};
    if (timeoutUs == 0 || setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        return false;
    m_receiveTimeoutUs = timeoutUs;
    return true;
}

// An unconnected socket answers ENOTCONN but is shut down all the same.
void Socket::Shutdown() const { shutdown(m_fd, SHUT_RDWR); }

bool Socket::Bind(uint32_t ip, uint16_t port)
{
    sockaddr_in address = MakeAddress(ip, port);
    return bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool Socket::Connect(uint32_t ip, uint16_t port)
{
    sockaddr_in address = MakeAddress(ip, port);
    int ret;
    do {
        ret = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } while (ret != 0 && errno == EINTR);
    return ret == 0;
}

bool Socket::LocalAddress(uint32_t& ip, uint16_t& port) const
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    if (getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    ip = ntohl(address.sin_addr.s_addr);
    port = ntohs(address.sin_port);
    return true;
}

static int WaitFor(int fd, short events, uint32_t timeoutUs, int wakeFd = -1)
{
    pollfd entries[2] {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    timespec timeout {static_cast<time_t>(timeoutUs / 1000000), static_cast<long>(timeoutUs % 1000000) * 1000};
    int ret = ppoll(entries, wakeFd >= 0 ? 2 : 1, &timeout, nullptr);
    if (ret < 0)
        return errno == EINTR ? 0 : -1;
    if (wakeFd >= 0 && entries[1].revents != 0)
        return 0;
    return ret > 0 ? 1 : 0;
}

int Socket::WaitReadable(uint32_t timeoutUs, int wakeFd) const { return WaitFor(m_fd, POLLIN, timeoutUs, wakeFd); }
int WaitReadable(int fd, uint32_t timeoutUs) { return WaitFor(fd, POLLIN, timeoutUs); }
int Socket::WaitWritable(uint32_t timeoutUs) const { return WaitFor(m_fd, POLLOUT, timeoutUs); }

WakeSignal::WakeSignal() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal()
{
    if (m_fd >= 0)
        close(m_fd);
}

void WakeSignal::Raise()
{
    const uint64_t one = 1;
    if (m_fd >= 0)
        [[maybe_unused]] const ssize_t written = write(m_fd, &one, sizeof one);
}

void WakeSignal::Clear()
{
    uint64_t count = 0;
    if (m_fd >= 0)
        [[maybe_unused]] const ssize_t read = ::read(m_fd, &count, sizeof count);
}

sockaddr_in MakeAddress(uint32_t ip, uint16_t port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(ip);
    address.sin_port = htons(port);
    return address;
}

std::vector<uint32_t> HostIpv4Addresses()
{
    constexpr size_t kMaxInterfaces = 32;
    std::vector<uint32_t> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (ifaddrs* entry = list; entry && result.size() < kMaxInterfaces; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        uint32_t ip = ntohl(reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        if (std::find(result.begin(), result.end(), ip) == result.end())
            result.push_back(ip);
    }
    freeifaddrs(list);
    return result;
}

} // namespace tqvs
