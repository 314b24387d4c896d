#include "GvcpTestClient.h"

#include <QCryptographicHash>

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace camsim::test {

uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void append16(Bytes& b, uint16_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void append32(Bytes& b, uint32_t v)
{
    append16(b, uint16_t(v >> 16));
    append16(b, uint16_t(v));
}
uint32_t ipv4(const char* text)
{
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return ntohl(a.s_addr);
}

Bytes commandPacket(uint8_t flags, uint16_t command, uint16_t requestId, const Bytes& payload)
{
    Bytes b{0x42, flags};
    append16(b, command);
    append16(b, uint16_t(payload.size()));
    append16(b, requestId);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes readRegPacket(uint16_t id, uint32_t address)
{
    Bytes p;
    append32(p, address);
    return commandPacket(0x01, 0x0080, id, p);
}

Bytes writeRegPacket(uint16_t id, uint32_t address, uint32_t value)
{
    Bytes p;
    append32(p, address);
    append32(p, value);
    return commandPacket(0x01, 0x0082, id, p);
}

Bytes readMemPacket(uint16_t id, uint32_t address, uint16_t count)
{
    Bytes p;
    append32(p, address);
    append16(p, 0);
    append16(p, count);
    return commandPacket(0x01, 0x0084, id, p);
}

Bytes writeMemPacket(uint16_t id, uint32_t address, const Bytes& data)
{
    Bytes p;
    append32(p, address);
    p.insert(p.end(), data.begin(), data.end());
    return commandPacket(0x01, 0x0086, id, p);
}

Bytes privilegeBlock(const std::string& user, const std::string& digest)
{
    Bytes b;
    append32(b, 1);
    Bytes u(16, 0), d(32, 0);
    std::copy_n(user.begin(), std::min<size_t>(user.size(), 16), u.begin());
    std::copy_n(digest.begin(), std::min<size_t>(digest.size(), 32), d.begin());
    b.insert(b.end(), u.begin(), u.end());
    b.insert(b.end(), d.begin(), d.end());
    return b;
}

std::string md5Hex(const std::string& text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

GvcpTestClient::GvcpTestClient(const char* localIp, uint16_t localPort)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int one = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ipv4(localIp));
    a.sin_port = htons(localPort);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

GvcpTestClient::~GvcpTestClient() { ::close(m_fd); }

uint16_t GvcpTestClient::localPort() const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

bool GvcpTestClient::send(uint32_t ip, uint16_t port, const Bytes& packet)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return ::sendto(m_fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a)
        == ssize_t(packet.size());
}

std::optional<Datagram> GvcpTestClient::receive(int timeoutMs)
{
    // A datagram too short for a header is no answer and is passed over, and
    // a signal (a fuzzer's timer) only interrupts the wait: the answer may
    // still come within the time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<long long>(left, 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        Datagram d;
        d.bytes.resize(2048);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(m_fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 8)
            continue;
        d.bytes.resize(size_t(n));
        d.fromIp = ntohl(from.sin_addr.s_addr);
        d.fromPort = ntohs(from.sin_port);
        return d;
    }
}

std::optional<Datagram> GvcpTestClient::transact(uint32_t ip, uint16_t port, const Bytes& packet, int timeoutMs,
                                                 bool skipPending)
{
    if (!send(ip, port, packet))
        return std::nullopt;
    uint16_t id = be16(packet.data() + 6);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        auto d = receive(int(left.count()));
        if (!d)
            return std::nullopt;
        if (d->ackId() != id)
            continue;
        if (skipPending && d->command() == 0x0089) {
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(be16(d->payload() + 2) + 500);
            continue;
        }
        return d;
    }
}

std::optional<Datagram> GvcpTestClient::request(const Bytes& packet)
{
    for (int attempt = 0; attempt < 3; ++attempt)
        if (auto d = transact(m_ip, m_port, packet, 700))
            return d;
    return std::nullopt;
}

std::optional<uint32_t> GvcpTestClient::readReg(uint32_t address, uint16_t* status)
{
    auto d = request(readRegPacket(nextId(), address));
    if (!d)
        return std::nullopt;
    if (status)
        *status = d->status();
    if (d->status() != 0 || d->length() < 4)
        return std::nullopt;
    return be32(d->payload());
}

uint16_t GvcpTestClient::writeReg(uint32_t address, uint32_t value)
{
    auto d = request(writeRegPacket(nextId(), address, value));
    return d ? d->status() : 0xFFFF;
}

std::optional<Bytes> GvcpTestClient::readMem(uint32_t address, uint32_t count, uint16_t* status)
{
    Bytes out;
    while (out.size() < count) {
        uint32_t piece = std::min<uint32_t>(count - uint32_t(out.size()), 536);
        piece = (piece + 3) & ~3u;
        auto d = request(readMemPacket(nextId(), address + uint32_t(out.size()), uint16_t(piece)));
        if (!d)
            return std::nullopt;
        if (status)
            *status = d->status();
        if (d->status() != 0)
            return std::nullopt;
        out.insert(out.end(), d->payload() + 4, d->payload() + d->length());
    }
    out.resize(count);
    return out;
}

uint16_t GvcpTestClient::writeMem(uint32_t address, const Bytes& data)
{
    auto d = request(writeMemPacket(nextId(), address, data));
    return d ? d->status() : 0xFFFF;
}

uint16_t GvcpTestClient::login(const std::string& user, const std::string& password)
{
    return writeMem(0x0A00, privilegeBlock(user, md5Hex(password)));
}

} // namespace camsim::test
