#include "benchsupport/FileChannelPattern.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "benchsupport/LoopbackSockets.h"

namespace benchsupport {

namespace {

// Sizes on the wire: a GVCP register command and its acknowledge, a
// file-channel header, its address field and a READMEM command.
constexpr size_t kRegisterCommand = 20;
constexpr size_t kRegisterAck = 12;
constexpr size_t kHeader = 12;
constexpr size_t kAddress = 4;
constexpr size_t kReadCommand = kHeader + 8;
constexpr uint8_t kReadMem = 0x84;
constexpr uint8_t kReadMemAck = 0x85;
constexpr uint8_t kWriteMem = 0x86;
constexpr uint8_t kWriteMemAck = 0x87;

void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

} // namespace

FileChannelPattern::FileChannelPattern(uint32_t peerIp, size_t fileSize, PeerStorage storage)
    : m_peerIp(peerIp), m_image(fileSize), m_incoming(storage == PeerStorage::KeepsPrevious ? fileSize : 0)
{
}

bool FileChannelPattern::Start()
{
    sockaddr_in udpAddress {}, tcpAddress {};
    m_udp = BoundSocket(SOCK_DGRAM, m_peerIp, udpAddress);
    m_listener = BoundSocket(SOCK_STREAM, m_peerIp, tcpAddress);
    if (m_udp < 0 || m_listener < 0 || listen(m_listener, 1) != 0)
        return false;
    m_udpThread = std::thread([this] { AnswerRegisters(); });
    m_tcpThread = std::thread([this] { ServeFile(); });
    m_control = socket(AF_INET, SOCK_DGRAM, 0);
    m_channel = socket(AF_INET, SOCK_STREAM, 0);
    SetOption(m_channel, IPPROTO_TCP, TCP_NODELAY, 1);
    SetOption(m_channel, SOL_SOCKET, SO_SNDBUF, kFileChannelSocketBuffer);
    SetOption(m_channel, SOL_SOCKET, SO_RCVBUF, kFileChannelSocketBuffer);
    return connect(m_control, reinterpret_cast<sockaddr*>(&udpAddress), sizeof udpAddress) == 0
        && connect(m_channel, reinterpret_cast<sockaddr*>(&tcpAddress), sizeof tcpAddress) == 0;
}

Timed FileChannelPattern::Write(const std::vector<uint8_t>& data)
{
    const Span span;
    bool ok = RegisterRoundTrip();
    for (size_t done = 0; ok && done < data.size(); done += kFileChannelPiece) {
        const uint32_t piece = uint32_t(std::min<size_t>(kFileChannelPiece, data.size() - done));
        uint8_t header[kHeader] = {0x42, 0x01, 0x00, kWriteMem};
        PutU32(header + 4, uint32_t(kAddress + piece));
        uint8_t address[kAddress];
        PutU32(address, uint32_t(done));
        uint8_t ack[kHeader + 4];
        ok = RegisterRoundTrip() && SendAll(m_channel, header, sizeof header)
            && SendAll(m_channel, address, sizeof address) && SendAll(m_channel, data.data() + done, piece)
            && ReceiveAll(m_channel, ack, kHeader) && ReceiveAll(m_channel, ack + kHeader, 4);
    }
    return span.Stop(ok);
}

Timed FileChannelPattern::Read(std::vector<uint8_t>& data)
{
    const Span span;
    bool ok = RegisterRoundTrip() && RegisterRoundTrip();
    for (size_t done = 0; ok && done < data.size(); done += kFileChannelPiece) {
        const uint32_t piece = uint32_t(std::min<size_t>(kFileChannelPiece, data.size() - done));
        uint8_t command[kReadCommand] = {0x42, 0x01, 0x00, kReadMem, 0, 0, 0, 8};
        PutU32(command + kHeader, uint32_t(done));
        PutU32(command + kHeader + 4, piece);
        uint8_t answer[kHeader + kAddress];
        ok = RegisterRoundTrip() && SendAll(m_channel, command, sizeof command)
            && ReceiveAll(m_channel, answer, kHeader) && ReceiveAll(m_channel, answer + kHeader, kAddress)
            && ReceiveAll(m_channel, data.data() + done, piece);
    }
    return span.Stop(ok);
}

void FileChannelPattern::Stop()
{
    m_stop = true;
    for (int* fd : {&m_control, &m_channel})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    if (m_udpThread.joinable())
        m_udpThread.join();
    if (m_tcpThread.joinable())
        m_tcpThread.join();
    for (int* fd : {&m_udp, &m_listener})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}

bool FileChannelPattern::RegisterRoundTrip()
{
    uint8_t command[kRegisterCommand] = {0x42, 0x01}, ack[kRegisterAck];
    return send(m_control, command, sizeof command, 0) == ssize_t(sizeof command)
        && recv(m_control, ack, sizeof ack, 0) == ssize_t(sizeof ack);
}

void FileChannelPattern::AnswerRegisters()
{
    uint8_t command[64], ack[kRegisterAck] = {};
    while (!m_stop) {
        pollfd p {m_udp, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        sockaddr_in from {};
        socklen_t length = sizeof from;
        if (recvfrom(m_udp, command, sizeof command, 0, reinterpret_cast<sockaddr*>(&from), &length) > 0)
            sendto(m_udp, ack, sizeof ack, 0, reinterpret_cast<sockaddr*>(&from), length);
    }
}

void FileChannelPattern::ServeFile()
{
    int peer = accept(m_listener, nullptr, nullptr);
    SetOption(peer, IPPROTO_TCP, TCP_NODELAY, 1);
    uint8_t header[kHeader + 8];
    while (!m_stop && ReceiveAll(peer, header, kHeader)) {
        const uint32_t length = GetU32(header + 4);
        if (header[3] == kWriteMem) {
            uint8_t address[kAddress];
            const uint32_t piece = length - uint32_t(kAddress);
            std::vector<uint8_t>& target = m_incoming.empty() ? m_image : m_incoming;
            if (!ReceiveAll(peer, address, sizeof address) || GetU32(address) + size_t(piece) > target.size()
                || !ReceiveAll(peer, target.data() + GetU32(address), piece))
                break;
            // The last piece completes the file written beside the held one.
            if (&target == &m_incoming && GetU32(address) + size_t(piece) == target.size())
                m_image.swap(m_incoming);
            uint8_t ack[kHeader + 4] = {0, 0, 0, kWriteMemAck, 0, 0, 0, 4};
            PutU32(ack + kHeader, piece);
            if (!SendAll(peer, ack, sizeof ack))
                break;
            continue;
        }
        if (!ReceiveAll(peer, header + kHeader, 8))
            break;
        const uint32_t address = GetU32(header + kHeader), count = GetU32(header + kHeader + 4);
        if (address + size_t(count) > m_image.size())
            break;
        uint8_t answer[kHeader + kAddress] = {0, 0, 0, kReadMemAck};
        PutU32(answer + 4, uint32_t(kAddress + count));
        PutU32(answer + kHeader, address);
        iovec parts[2] = {{answer, sizeof answer}, {m_image.data() + address, count}};
        msghdr message {};
        message.msg_iov = parts;
        message.msg_iovlen = 2;
        size_t left = sizeof answer + count;
        while (left) {
            ssize_t n = sendmsg(peer, &message, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            left -= size_t(n);
            for (size_t skip = size_t(n); skip;) {
                const size_t step = std::min(skip, message.msg_iov->iov_len);
                message.msg_iov->iov_base = static_cast<uint8_t*>(message.msg_iov->iov_base) + step;
                message.msg_iov->iov_len -= step;
                skip -= step;
                if (!message.msg_iov->iov_len) {
                    ++message.msg_iov;
                    --message.msg_iovlen;
                }
            }
        }
        if (left)
            break;
    }
    close(peer);
}

} // namespace benchsupport
