#include "NetModule/NetUDP.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>

#include "Log/SdkLog.h"
#include "os/Deadline.h"

namespace tqvs {
namespace {
constexpr int kInterfaceReceiveBuffer = 0x100000;
constexpr int kConnectedReceiveBuffer = 0xA00000;

// What one receive gave: a datagram of `length` bytes (its real length, so
// a cut one shows), or what came instead.
struct Received {
    enum Kind { Datagram, Empty, ShutDown, TimedOut, Interrupted, Failed } kind;
    int length = 0;
};

Received ReceiveOnce(const Socket& socket, void* buffer, size_t size, int flags, uint32_t* senderIp,
                     uint16_t* senderPort)
{
    sockaddr_in from {};
    socklen_t fromLength = sizeof from;
    const ssize_t ret =
        recvfrom(socket.fd(), buffer, size, MSG_TRUNC | flags, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (ret < 0) {
        if (errno == EINTR)
            return {Received::Interrupted};
        return {errno == EAGAIN || errno == EWOULDBLOCK ? Received::TimedOut : Received::Failed};
    }
    // Both give 0 bytes; only an empty datagram has a sender.
    if (ret == 0)
        return {fromLength == 0 ? Received::ShutDown : Received::Empty};
    if (senderIp)
        *senderIp = ntohl(from.sin_addr.s_addr);
    if (senderPort)
        *senderPort = ntohs(from.sin_port);
    return {Received::Datagram, static_cast<int>(ret)};
}
} // namespace

int NetUDP::Init(bool broadcast, uint16_t port)
{
    Close();
    m_main = Socket::Udp();
    if (!m_main.Valid())
        return -1;
    for (uint32_t ip : HostIpv4Addresses()) {
        Interface entry;
        entry.ip = ip;
        if (broadcast) {
            entry.socket = Socket::Udp();
            if (!entry.socket.Valid())
                return -1;
        }
        m_interfaces.push_back(std::move(entry));
    }
    if (broadcast) {
        m_main.SetBroadcast(true);
        // The first interface that cannot be set up ends the list quietly.
        for (size_t i = 0; i < m_interfaces.size(); ++i) {
            Socket& socket = m_interfaces[i].socket;
            if (!socket.SetReceiveBuffer(kInterfaceReceiveBuffer) || !socket.SetBroadcast(true)
                || !socket.Bind(m_interfaces[i].ip, port)) {
                for (size_t j = i; j < m_interfaces.size(); ++j)
                    m_interfaces[j].socket.Close();
                break;
            }
        }
    }
    if (!m_main.Bind(INADDR_ANY, port) || !m_main.LocalAddress(m_localIp, m_localPort))
        return -1;
    return 0;
}

int NetUDP::Connect(uint32_t hostIp, uint16_t hostPort, uint32_t deviceIp, uint16_t devicePort)
{
    m_peerIp = 0;
    m_peerPort = 0;
    if (m_main.Valid() && m_localIp == hostIp && hostIp != INADDR_ANY) {
        if (!m_main.Connect(deviceIp, devicePort))
            return -1;
        m_peerIp = deviceIp;
        m_peerPort = devicePort;
        return 0;
    }
    Socket fresh = Socket::Udp();
    if (!fresh.Valid() || !fresh.SetReceiveBuffer(kConnectedReceiveBuffer) || !fresh.Bind(hostIp, hostPort)
        || !fresh.Connect(deviceIp, devicePort))
        return -1;
    uint32_t ip = 0;
    uint16_t port = 0;
    if (!fresh.LocalAddress(ip, port))
        return -1;
    m_main = std::move(fresh);
    m_localIp = ip;
    m_localPort = port;
    m_peerIp = deviceIp;
    m_peerPort = devicePort;
    return 0;
}

const Socket* NetUDP::SendSocket() const
{
    if (m_selectedIp == 0)
        return &m_main;
    for (const Interface& entry : m_interfaces)
        if (entry.ip == m_selectedIp && entry.socket.Valid())
            return &entry.socket;
    return nullptr;
}

int NetUDP::Send(const void* data, size_t length, uint32_t ip, uint16_t port)
{
    const Socket* socket = SendSocket();
    if (!socket)
        return 0;
    if (!socket->Valid()) {
        SDK_LOG(kLogError, m_devId.c_str(), "Socket error, Socket[%d]", socket->fd());
        return -1;
    }
    ssize_t ret;
    if (socket == &m_main && m_peerPort != 0 && ip == m_peerIp && port == m_peerPort) {
        // To the connected peer without an address: the kernel keeps the
        // socket's route, where an address looks the route up every time.
        ret = send(socket->fd(), data, length, 0);
    } else {
        sockaddr_in address = MakeAddress(ip, port);
        ret = sendto(socket->fd(), data, length, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (ret < 0)
        SDK_LOG(kLogError, m_devId.c_str(), "Socket sendto failed! LastError[%d], SendLen[%d], Ret[%d]", errno,
                static_cast<int>(length), static_cast<int>(ret));
    return static_cast<int>(ret);
}

std::vector<std::pair<const Socket*, uint32_t>> NetUDP::Endpoints() const
{
    std::vector<std::pair<const Socket*, uint32_t>> endpoints;
    for (const Interface& entry : m_interfaces) {
        if (!entry.socket.Valid())
            break;
        endpoints.emplace_back(&entry.socket, entry.ip);
    }
    // A host without interface sockets still talks through its main socket.
    if (endpoints.empty() && m_main.Valid())
        endpoints.emplace_back(&m_main, m_localIp);
    return endpoints;
}

int NetUDP::SendAll(const void* data, size_t length, uint32_t ip, uint16_t port, uint32_t interfaceFilter)
{
    m_cursor = 0;
    int result = -1;
    const auto endpoints = Endpoints();
    for (size_t i = 0; i < endpoints.size(); ++i) {
        if (interfaceFilter != 0 && endpoints[i].second != interfaceFilter)
            continue;
        sockaddr_in address = MakeAddress(ip, port);
        ssize_t ret = sendto(endpoints[i].first->fd(), data, length, 0, reinterpret_cast<sockaddr*>(&address),
                             sizeof address);
        if (ret < 0)
            SDK_LOG(kLogError, m_devId.c_str(),
                    "Multi socket sendto failed! Index[%d], LastError[%d], SendLen[%d], Ret[%d]",
                    static_cast<int>(i), errno, static_cast<int>(length), static_cast<int>(ret));
        result = static_cast<int>(ret);
    }
    return result;
}

int NetUDP::ReceiveOn(const Socket& socket, void* buffer, size_t size, uint32_t* senderIp, uint16_t* senderPort,
                      uint32_t timeoutUs, int wakeFd)
{
    // An empty datagram is nobody's answer and no timeout either: it is
    // skipped and the wait goes on for what is left of it.
    const Deadline deadline = Deadline::InUs(timeoutUs);
    for (;;) {
        int ready = socket.WaitReadable(deadline.RemainingUs(), wakeFd);
        if (ready == 0)
            return 0;
        if (ready < 0)
            return -2;
        const Received got = ReceiveOnce(socket, buffer, size, MSG_DONTWAIT, senderIp, senderPort);
        switch (got.kind) {
        case Received::Datagram:
            return got.length;
        case Received::Failed:
            return -3;
        case Received::Empty:
            if (deadline.Expired())
                return 0;
            continue;
        case Received::ShutDown:
        case Received::TimedOut:
        case Received::Interrupted:
            return 0;
        }
    }
}

int NetUDP::ReceiveBlocking(void* buffer, size_t size, uint32_t timeoutUs)
{
    Socket* socket = SendSocket();
    if (!socket)
        return -1;
    if (!socket->Valid())
        return -2;
    // One deadline for the whole wait: empty datagrams and signals spend it.
    // The first wait is the whole timeout, so that commands that wait alike
    // leave the socket's timeout as it is.
    const Deadline deadline = Deadline::InUs(timeoutUs);
    uint32_t waitUs = timeoutUs;
    for (;;) {
        // Nothing left to wait: only a datagram already queued counts.
        const int flags = waitUs == 0 ? MSG_DONTWAIT : 0;
        if (waitUs != 0 && !socket->SetReceiveTimeout(waitUs))
            return -2;
        const Received got = ReceiveOnce(*socket, buffer, size, flags, nullptr, nullptr);
        switch (got.kind) {
        case Received::Datagram:
            return got.length;
        case Received::Failed:
            return -3;
        case Received::TimedOut:
        case Received::ShutDown:
            return 0;
        case Received::Empty:
        case Received::Interrupted:
            break;
        }
        if (waitUs == 0)
            return 0;
        waitUs = deadline.RemainingUs();
    }
}

void NetUDP::Shutdown()
{
    m_main.Shutdown();
    for (const Interface& entry : m_interfaces)
        if (entry.socket.Valid())
            entry.socket.Shutdown();
}

int NetUDP::Receive(void* buffer, size_t size, uint32_t* senderIp, uint16_t* senderPort, uint32_t timeoutUs,
                    const WakeSignal* wake)
{
    const Socket* socket = SendSocket();
    if (!socket)
        return -1;
    if (!socket->Valid())
        return -2;
    return ReceiveOn(*socket, buffer, size, senderIp, senderPort, timeoutUs, wake ? wake->fd() : -1);
}

int NetUDP::ReceiveAny(void* buffer, size_t size, uint32_t* senderIp, uint16_t* senderPort, uint32_t* interfaceIp,
                       uint32_t timeoutUs)
{
    const uint32_t filter = interfaceIp ? *interfaceIp : 0;
    const auto endpoints = Endpoints();
    while (m_cursor < endpoints.size()) {
        const auto& [socket, ip] = endpoints[m_cursor];
        if (filter == 0 || ip == filter) {
            int ret = ReceiveOn(*socket, buffer, size, senderIp, senderPort, timeoutUs);
            if (ret != 0) {
                if (ret > 0 && interfaceIp)
                    *interfaceIp = ip;
                return ret;
            }
        }
        ++m_cursor;
    }
    m_cursor = kMaxInterfaces;
    return 0;
}

std::vector<uint32_t> NetUDP::Interfaces() const
{
    std::vector<uint32_t> ips;
    for (const Interface& entry : m_interfaces)
        ips.push_back(entry.ip);
    return ips;
}

void NetUDP::Close()
{
    m_main.Close();
    m_interfaces.clear();
    m_localIp = 0;
    m_localPort = 0;
    m_peerIp = 0;
    m_peerPort = 0;
    m_cursor = 0;
}

} // namespace tqvs
