#include "net/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace camsim::net {

sockaddr_in socketAddress(uint32_t ip, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

namespace {

void setError(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
}
} // namespace

std::optional<uint32_t> parseIpv4(const std::string& text)
{
    in_addr a{};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1)
        return std::nullopt;
    return ntohl(a.s_addr);
}

std::string ipText(uint32_t ip)
{
    in_addr a{};
    a.s_addr = htonl(ip);
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, buf, sizeof buf);
    return buf;
}

void Fd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

bool UdpSocket::bind(uint32_t ip, uint16_t port, bool shared, std::string* error)
{
    Fd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        setError(error, "udp socket");
        return false;
    }
    int one = 1;
    if (shared)
        ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (m_reportsDestination && ::setsockopt(fd.get(), IPPROTO_IP, IP_PKTINFO, &one, sizeof one) != 0) {
        setError(error, "udp destination address");
        return false;
    }
    sockaddr_in a = socketAddress(ip, port);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        setError(error, "bind " + ipText(ip) + ":" + std::to_string(port));
        return false;
    }
    m_fd = std::move(fd);
    return true;
}

void UdpSocket::enableBroadcast()
{
    int one = 1;
    ::setsockopt(m_fd.get(), SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
}

long UdpSocket::receive(uint8_t* buf, size_t size, Endpoint* from, uint32_t* destination, int timeoutMs)
{
    if (!m_fd.valid() || !waitReadable(m_fd.get(), timeoutMs))
        return -1;
    sockaddr_in src{};
    iovec iov{buf, size};
    alignas(cmsghdr) char control[128];
    msghdr msg{};
    msg.msg_name = &src;
    msg.msg_namelen = sizeof src;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    if (m_reportsDestination) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
    }
    ssize_t n = ::recvmsg(m_fd.get(), &msg, MSG_DONTWAIT);
    if (n < 0)
        return -1;
    if (from) {
        from->ip = ntohl(src.sin_addr.s_addr);
        from->port = ntohs(src.sin_port);
    }
    if (destination) {
        *destination = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                *destination = ntohl(info.ipi_addr.s_addr);
            }
    }
    return long(n);
}

bool UdpSocket::sendTo(const Endpoint& to, const void* data, size_t size)
{
    sockaddr_in a = socketAddress(to.ip, to.port);
    return ::sendto(m_fd.get(), data, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a)
        == ssize_t(size);
}

Endpoint UdpSocket::local() const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(m_fd.get(), reinterpret_cast<sockaddr*>(&a), &len);
    return {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

bool TcpStream::connect(uint32_t localIp, const Endpoint& to, int timeoutMs)
{
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        return false;
    sockaddr_in local = socketAddress(localIp, 0);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        return false;
    int flags = ::fcntl(fd.get(), F_GETFL);
    ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK);
    sockaddr_in a = socketAddress(to.ip, to.port);
    int r = ::connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (r != 0 && errno != EINPROGRESS)
        return false;
    if (r != 0) {
        pollfd p{fd.get(), POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0)
            return false;
    }
    ::fcntl(fd.get(), F_SETFL, flags);
    int one = 1;
    ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_fd = std::move(fd);
    return true;
}

bool TcpStream::readAll(uint8_t* buf, size_t size, const std::atomic<bool>* stop)
{
    size_t got = 0;
    while (got < size) {
        if (stop && *stop)
            return false;
        // Waits only when nothing has arrived: a large piece comes in many reads.
        ssize_t n = ::recv(m_fd.get(), buf + got, size - got, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitReadable(m_fd.get(), 50);
            continue;
        }
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        got += size_t(n);
    }
    return true;
}

bool TcpStream::receiveAll(uint8_t* buf, size_t size)
{
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::recv(m_fd.get(), buf + got, size - got, 0);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        got += size_t(n);
    }
    return true;
}

bool TcpStream::writeAll(const void* data, size_t size)
{
    auto p = static_cast<const uint8_t*>(data);
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(m_fd.get(), p + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        sent += size_t(n);
    }
    return true;
}

bool TcpStream::writeAll(const void* head, size_t headSize, const void* body, size_t bodySize)
{
    iovec parts[2] = {{const_cast<void*>(head), headSize}, {const_cast<void*>(body), bodySize}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    for (size_t sent = 0;;) {
        // Skips what went out, part by part.
        while (message.msg_iovlen && sent >= message.msg_iov->iov_len) {
            sent -= message.msg_iov->iov_len;
            ++message.msg_iov;
            --message.msg_iovlen;
        }
        if (!message.msg_iovlen)
            return true;
        message.msg_iov->iov_base = static_cast<uint8_t*>(message.msg_iov->iov_base) + sent;
        message.msg_iov->iov_len -= sent;
        ssize_t n = ::sendmsg(m_fd.get(), &message, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                sent = 0;
                continue;
            }
            return false;
        }
        sent = size_t(n);
    }
}

void TcpStream::shutdown()
{
    if (m_fd.valid())
        ::shutdown(m_fd.get(), SHUT_RDWR);
}

Endpoint TcpStream::peer() const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getpeername(m_fd.get(), reinterpret_cast<sockaddr*>(&a), &len);
    return {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

bool TcpListener::listen(uint32_t ip, uint16_t port, std::string* error)
{
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        setError(error, "tcp socket");
        return false;
    }
    int one = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = socketAddress(ip, port);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd.get(), 4) != 0) {
        setError(error, "listen " + ipText(ip) + ":" + std::to_string(port));
        return false;
    }
    m_fd = std::move(fd);
    return true;
}

std::optional<TcpStream> TcpListener::accept(int timeoutMs)
{
    if (!m_fd.valid() || !waitReadable(m_fd.get(), timeoutMs))
        return std::nullopt;
    int c = ::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0)
        return std::nullopt;
    int one = 1;
    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return TcpStream(Fd(c));
}

uint16_t TcpListener::port() const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(m_fd.get(), reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

} // namespace camsim::net
