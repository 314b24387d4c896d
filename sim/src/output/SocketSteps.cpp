#include "output/SocketSteps.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace camsim {

namespace {
// Connections the kernel completes before the endpoint accepts them: as many
// as it allows, so that a burst of clients (beyond the ones it keeps, which
// it closes at once) is never left to retry its SYN a second later.
constexpr int kListenBacklog = SOMAXCONN;
} // namespace

std::string endpointText(const sockaddr_in& address)
{
    return net::ipText(ntohl(address.sin_addr.s_addr)) + ":" + std::to_string(ntohs(address.sin_port));
}

net::Fd boundSocket(int type, uint32_t ip, LinkReason* reason)
{
    net::Fd fd(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in local = net::socketAddress(ip, 0);
    if (!fd.valid() || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        const std::string error = std::strerror(errno);
        *reason = {"cannot bind " + net::ipText(ip) + ": " + error, "无法绑定 " + net::ipText(ip) + "：" + error};
        return net::Fd();
    }
    return fd;
}

net::Fd listeningSocket(uint32_t ip, uint16_t port, LinkReason* reason)
{
    net::Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        const std::string error = std::strerror(errno);
        *reason = {"no socket: " + error, "无法创建套接字：" + error};
        return net::Fd();
    }
    // A port left in TIME_WAIT by the last run is free; one a listener holds is not.
    const int one = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in local = net::socketAddress(ip, port);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 || ::listen(fd.get(), kListenBacklog) != 0) {
        const int error = errno;
        const std::string number = std::to_string(port), address = net::ipText(ip);
        if (error == EADDRINUSE)
            *reason = {"port " + number + " on " + address + " is in use by another module or program",
                       address + " 上的端口 " + number + " 已被其他模块或程序占用"};
        else
            *reason = {"port " + number + " on " + address + ": " + std::strerror(error),
                       address + " 上的端口 " + number + "：" + std::strerror(error)};
        return net::Fd();
    }
    return fd;
}

void tuneStream(int fd)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kPeerSendBuffer, sizeof kPeerSendBuffer);
}

std::optional<uint32_t> targetAddress(const std::string& text)
{
    const auto ip = net::parseIpv4(text);
    if (!ip || *ip == 0)
        return std::nullopt;
    return ip;
}

} // namespace camsim
