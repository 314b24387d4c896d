#include "benchsupport/CameraFilePattern.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "benchsupport/FileChannelPattern.h"
#include "benchsupport/LoopbackSockets.h"
#include "device/DeviceFileCatalogue.h"
#include "device/Privilege.h"
#include "protocol/Bootstrap.h"
#include "protocol/Bytes.h"
#include "protocol/GvcpProtocol.h"

namespace benchsupport {
namespace {

namespace reg = camsim::reg;
namespace gvcp = camsim::gvcp;
namespace wire = camsim::wire;

constexpr uint32_t kOperationRead = 0;
constexpr uint32_t kOperationWrite = 1;
constexpr size_t kFileHeader = gvcp::file::kHeaderSize;
// A camera that stops answering fails the round instead of hanging the run.
constexpr timeval kAnswerTimeout {2, 0};

int ConnectedSocket(int type, uint32_t ip, uint16_t port)
{
    const int fd = socket(AF_INET, type, 0);
    if (fd < 0)
        return -1;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kAnswerTimeout, sizeof kAnswerTimeout);
    if (type == SOCK_STREAM) {
        SetOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
        SetOption(fd, SOL_SOCKET, SO_SNDBUF, kFileChannelSocketBuffer);
        SetOption(fd, SOL_SOCKET, SO_RCVBUF, kFileChannelSocketBuffer);
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(ip);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void PutFileHeader(uint8_t* out, uint16_t command, uint32_t length, uint16_t requestId)
{
    out[0] = gvcp::kKey;
    out[1] = gvcp::kFlagAckRequired;
    wire::putU16(out + 2, command);
    wire::putU32(out + 4, length);
    wire::putU16(out + 8, 0);
    wire::putU16(out + 10, requestId);
}

} // namespace

CameraFilePattern::CameraFilePattern(CameraEndpoint camera, std::string fileName)
    : m_camera(std::move(camera)), m_fileName(std::move(fileName))
{
}

bool CameraFilePattern::Login(std::string* error)
{
    const auto fail = [&](const char* why) {
        if (error)
            *error = why;
        Logout();
        return false;
    };
    Logout();
    m_control = ConnectedSocket(SOCK_DGRAM, m_camera.ip, m_camera.controlPort);
    if (m_control < 0)
        return fail("no control socket");
    uint8_t block[reg::PrivilegeBlockSize] = {};
    wire::putU32(block, reg::PrivilegeExclusive);
    std::copy_n(m_camera.user.begin(), std::min<size_t>(m_camera.user.size(), reg::PrivilegeUserSize), block + 4);
    const std::string digest = camsim::md5Hex(m_camera.password);
    std::copy_n(digest.begin(), std::min<size_t>(digest.size(), reg::PrivilegeDigestSize),
                block + 4 + reg::PrivilegeUserSize);
    if (!WriteMemory(reg::ControlChannelPrivilege, block, sizeof block))
        return fail("the camera refused the privilege");
    // The camera ties a file connection to the privilege it finds at its first command.
    m_channel = ConnectedSocket(SOCK_STREAM, m_camera.ip, m_camera.filePort);
    if (m_channel < 0)
        return fail("no file connection");
    return true;
}

void CameraFilePattern::Logout()
{
    if (m_channel >= 0) {
        close(m_channel);
        m_channel = -1;
    }
    if (m_control >= 0) {
        uint8_t free[4];
        wire::putU32(free, reg::PrivilegeFree);
        WriteMemory(reg::ControlChannelPrivilege, free, sizeof free);
        close(m_control);
        m_control = -1;
    }
}

Timed CameraFilePattern::Write(const std::vector<uint8_t>& data)
{
    const Span span;
    bool ok = m_channel >= 0 && Open(kOperationWrite, uint32_t(data.size()));
    for (size_t done = 0; ok && done < data.size(); done += kFileChannelPiece) {
        const uint32_t piece = uint32_t(std::min<size_t>(kFileChannelPiece, data.size() - done));
        if (!Seek(uint32_t(done), piece)) {
            ok = false;
            break;
        }
        uint8_t header[kFileHeader], address[4], written[4];
        PutFileHeader(header, gvcp::WriteMemCmd, 4 + piece, NextRequestId());
        wire::putU32(address, reg::FileAccessBuffer);
        ok = SendAll(m_channel, header, sizeof header) && SendAll(m_channel, address, sizeof address)
            && SendAll(m_channel, data.data() + done, piece) && FileAcknowledged(gvcp::WriteMemAck, 4)
            && ReceiveAll(m_channel, written, sizeof written) && wire::getU32(written) == piece;
    }
    return span.Stop(ok);
}

Timed CameraFilePattern::Read(std::vector<uint8_t>& data)
{
    const Span span;
    uint8_t size[4];
    bool ok = m_channel >= 0 && Open(kOperationRead, 0) && ReadMemory(reg::FileOperationBlock + 8, size, 4)
        && wire::getU32(size) == data.size();
    for (size_t done = 0; ok && done < data.size(); done += kFileChannelPiece) {
        const uint32_t piece = uint32_t(std::min<size_t>(kFileChannelPiece, data.size() - done));
        if (!Seek(uint32_t(done), piece)) {
            ok = false;
            break;
        }
        uint8_t command[kFileHeader + 8], address[4];
        PutFileHeader(command, gvcp::ReadMemCmd, 8, NextRequestId());
        wire::putU32(command + kFileHeader, reg::FileAccessBuffer);
        wire::putU32(command + kFileHeader + 4, piece);
        ok = SendAll(m_channel, command, sizeof command) && FileAcknowledged(gvcp::ReadMemAck, 4 + piece)
            && ReceiveAll(m_channel, address, sizeof address) && wire::getU32(address) == reg::FileAccessBuffer
            && ReceiveAll(m_channel, data.data() + done, piece);
    }
    return span.Stop(ok);
}

uint16_t CameraFilePattern::NextRequestId()
{
    // 0 is no command's id.
    if (++m_requestId == 0)
        ++m_requestId;
    return m_requestId;
}

bool CameraFilePattern::Open(uint32_t operation, uint32_t size)
{
    const int32_t selector = camsim::fileSelectorIndex(m_fileName);
    if (selector < 0)
        return false;
    uint8_t block[reg::FileOperationBlockSize];
    wire::putU32(block, uint32_t(selector));
    wire::putU32(block + 4, operation);
    wire::putU32(block + 8, size);
    return WriteMemory(reg::FileOperationBlock, block, sizeof block);
}

bool CameraFilePattern::Seek(uint32_t offset, uint32_t length)
{
    uint8_t block[reg::FileSeekBlockSize];
    wire::putU32(block, offset);
    wire::putU32(block + 4, length);
    return WriteMemory(reg::FileSeekBlock, block, sizeof block);
}

bool CameraFilePattern::WriteMemory(uint32_t address, const uint8_t* data, size_t size)
{
    uint8_t command[gvcp::kMaxDatagram];
    if (size > gvcp::kMaxMemoryPayload)
        return false;
    command[0] = gvcp::kKey;
    command[1] = gvcp::kFlagAckRequired;
    wire::putU16(command + 2, gvcp::WriteMemCmd);
    wire::putU16(command + 4, uint16_t(4 + size));
    wire::putU16(command + 6, NextRequestId());
    wire::putU32(command + gvcp::kHeaderSize, address);
    std::copy_n(data, size, command + gvcp::kHeaderSize + 4);
    const size_t length = gvcp::kHeaderSize + 4 + size;
    uint8_t index[4];
    return send(m_control, command, length, 0) == ssize_t(length)
        && Acknowledged(gvcp::WriteMemAck, index, sizeof index);
}

bool CameraFilePattern::ReadMemory(uint32_t address, uint8_t* out, uint16_t count)
{
    uint8_t command[gvcp::kHeaderSize + 8];
    command[0] = gvcp::kKey;
    command[1] = gvcp::kFlagAckRequired;
    wire::putU16(command + 2, gvcp::ReadMemCmd);
    wire::putU16(command + 4, 8);
    wire::putU16(command + 6, NextRequestId());
    wire::putU32(command + gvcp::kHeaderSize, address);
    wire::putU16(command + gvcp::kHeaderSize + 4, 0);
    wire::putU16(command + gvcp::kHeaderSize + 6, count);
    std::vector<uint8_t> answer(4 + size_t(count));
    if (send(m_control, command, sizeof command, 0) != ssize_t(sizeof command)
        || !Acknowledged(gvcp::ReadMemAck, answer.data(), answer.size()) || wire::getU32(answer.data()) != address)
        return false;
    std::copy(answer.begin() + 4, answer.end(), out);
    return true;
}

bool CameraFilePattern::Acknowledged(uint16_t command, uint8_t* payload, size_t size)
{
    uint8_t ack[gvcp::kMaxDatagram];
    for (;;) {
        const ssize_t n = recv(m_control, ack, sizeof ack, 0);
        if (n < ssize_t(gvcp::kHeaderSize))
            return false;
        if (wire::getU16(ack + 6) != m_requestId)
            continue; // an answer to an earlier command
        const uint16_t status = wire::getU16(ack), answered = wire::getU16(ack + 2);
        if (answered == gvcp::PendingAck)
            continue;
        if (status != gvcp::Success || answered != command || wire::getU16(ack + 4) != size
            || size_t(n) != gvcp::kHeaderSize + size)
            return false;
        std::copy_n(ack + gvcp::kHeaderSize, size, payload);
        return true;
    }
}

bool CameraFilePattern::FileAcknowledged(uint16_t command, uint32_t length)
{
    for (;;) {
        uint8_t header[kFileHeader];
        if (!ReceiveAll(m_channel, header, sizeof header))
            return false;
        const gvcp::file::Header h = gvcp::file::parseHeader(header);
        // An acknowledge carries its status where a command has its key and flags.
        const uint16_t status = wire::getU16(header);
        if (h.command == gvcp::PendingAck && h.requestId == m_requestId) {
            uint8_t pending[4];
            if (!ReceiveAll(m_channel, pending, sizeof pending))
                return false;
            continue;
        }
        return status == gvcp::Success && h.command == command && h.length == length && h.requestId == m_requestId;
    }
}

} // namespace benchsupport
