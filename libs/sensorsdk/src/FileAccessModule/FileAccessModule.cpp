#include "FileAccessModule/FileAccessModule.h"
#include "SdkResult.h"

#include <algorithm>
#include <new>
#include <vector>

#include "GVCPModule/DeviceStatus.h"
#include "Log/SdkLog.h"
#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {

constexpr int kMaxCalls = 8;
constexpr int kMaxAckAttempts = 8;
constexpr size_t kScratchSize = 0x10000;
// A command's deadline: its acknowledge attempts at the reply timeout and its
// bytes at no less than 1 MiB/s, then what pending acknowledges may add.
constexpr uint32_t kLeastBytesPerMs = 1024;

} // namespace

FileAccessModule::FileAccessModule(std::string devTag, uint32_t pendingBudgetMs)
    : m_devTag(std::move(devTag)), m_pendingBudgetMs(pendingBudgetMs)
{
}

uint32_t FileAccessModule::ReplyTimeoutUs(uint32_t timeoutMs)
{
    const uint32_t x = timeoutMs / 3 * 1000;
    if (x == 0)
        return 500000;
    return std::clamp<uint32_t>(x, 200000, 500000);
}

int FileAccessModule::Connect(uint32_t deviceIp, uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_connected = false;
    m_socket.reset();
    m_socket.reset(new (std::nothrow) NetTCP);
    if (!m_socket)
        return Code(TQ_VS_E_SDK_RESOURCE);
    if (m_socket->Create(false, 0) != 0 || m_socket->Connect(deviceIp, port) != 0) {
        m_socket.reset();
        return Code(TQ_VS_E_NET_ERROR);
    }
    m_deviceIp = deviceIp;
    m_devicePort = port;
    m_connected = true;
    return 0;
}

void FileAccessModule::Close()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_connected = false;
    m_socket.reset();
}

uint16_t FileAccessModule::NextRequestId()
{
    m_requestId = (m_requestId == filechannel::kRequestIdWrap) ? 1 : m_requestId + 1;
    m_currentId = static_cast<uint16_t>(m_requestId);
    return m_currentId;
}

int FileAccessModule::MapStatus(uint16_t status) const { return MapDeviceStatus(status, m_deviceCodes); }

void FileAccessModule::StartCommand(uint32_t bytes)
{
    m_deadline = CommandDeadline(uint64_t(kMaxAckAttempts + 1) * ReplyTimeoutUs(m_timeoutBaseMs) / 1000
                                     + bytes / kLeastBytesPerMs,
                                 m_pendingBudgetMs);
}

int FileAccessModule::TCP_Writen(const void* data, size_t length)
{
    if (!data || !m_socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t sent = 0;
    int result = 0;
    for (int call = 0; call < kMaxCalls && sent < length && !m_deadline.Expired(); ++call) {
        int n = m_socket->Send(bytes + sent, length - sent, -1, m_deadline.RemainingUs());
        if (n <= 0) {
            SDK_LOG(kLogError, m_devTag.c_str(), "TCP_Writen send len[%d], IP[0x%x], Port[%d], return[%d]!",
                    static_cast<int>(length - sent), m_deviceIp, m_devicePort, n);
            result = Code(TQ_VS_E_NET_ERROR);
            continue;
        }
        sent += static_cast<size_t>(n);
    }
    if (sent == length)
        return 0;
    return result ? result : Code(TQ_VS_E_NET_TIMEOUT);
}

int FileAccessModule::TCP_ReadnTimeout(void* buffer, size_t length, uint32_t timeoutUs, size_t& received)
{
    received = 0;
    if (!buffer || !m_socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    auto* bytes = static_cast<uint8_t*>(buffer);
    int result = 0;
    for (int call = 0; call < kMaxCalls && received < length && !m_deadline.Expired(); ++call) {
        int n = m_socket->Receive(bytes + received, length - received, m_deadline.Cap(timeoutUs));
        if (n < 0) {
            SDK_LOG(kLogError, m_devTag.c_str(), "TCP_ReadnTimeout len[%d], IP[0x%x], Port[%d], return[%d]!",
                    static_cast<int>(length - received), m_deviceIp, m_devicePort, n);
            result = Code(TQ_VS_E_NET_ERROR);
            if (n == -2)
                break; // the peer closed: nothing more will come
            continue;
        }
        received += static_cast<size_t>(n);
    }
    if (received == length)
        return 0;
    return result ? result : Code(TQ_VS_E_NET_TIMEOUT);
}

int FileAccessModule::Drain(uint64_t length, uint32_t timeoutUs)
{
    if (!m_socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::vector<uint8_t> scratch(static_cast<size_t>(std::min<uint64_t>(length, kScratchSize)));
    int idleCalls = 0;
    while (length > 0) {
        if (m_deadline.Expired())
            return Code(TQ_VS_E_NET_TIMEOUT);
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(length, scratch.size()));
        int n = m_socket->Receive(scratch.data(), piece, m_deadline.Cap(timeoutUs));
        if (n < 0)
            return Code(TQ_VS_E_NET_ERROR);
        if (n == 0) {
            if (++idleCalls >= kMaxCalls)
                return Code(TQ_VS_E_NET_TIMEOUT);
            continue;
        }
        idleCalls = 0;
        length -= static_cast<uint64_t>(n);
    }
    return 0;
}

int FileAccessModule::AwaitAnswer(uint16_t requestId, uint32_t& timeoutUs, Answer& answer)
{
    answer.found = false;
    bool pendingSeen = false;
    for (int attempts = kMaxAckAttempts; attempts > 0; --attempts) {
        uint8_t raw[filechannel::kHeaderSize];
        size_t got = 0;
        if (int ret = TCP_ReadnTimeout(raw, sizeof raw, timeoutUs, got); ret != 0)
            return ret;
        const filechannel::AckHeader header = filechannel::DecodeAckHeader(raw);
        // Nothing the device may send is this long: the stream is out of
        // step, and draining it would only read what the peer makes up.
        if (header.length > filechannel::kMaxAckLength) {
            SDK_LOG(kLogError, m_devTag.c_str(), "Acknowledge Length[%u] Too Large, Id[%u]", header.length,
                    static_cast<unsigned>(header.ackId));
            return Code(TQ_VS_E_NET_PACKET);
        }
        const bool pending = header.command == gvcp::kPendingAck;
        if (pending && header.length == filechannel::kPendingAckLength && header.ackId == requestId) {
            uint8_t payload[filechannel::kPendingAckLength];
            if (int ret = TCP_ReadnTimeout(payload, sizeof payload, timeoutUs, got); ret != 0)
                return ret;
            timeoutUs = uint32_t(filechannel::DecodePendingTime(payload)) * 1000;
            m_deadline.PendingAnnounced();
            // The first one renews the budget; a pending acknowledge is never the answer.
            if (!pendingSeen)
                attempts = kMaxAckAttempts;
            pendingSeen = true;
            continue;
        }
        if (pending || header.ackId != requestId) {
            if (int ret = Drain(header.length, timeoutUs); ret != 0)
                return ret;
            continue;
        }
        answer.header = header;
        answer.found = true;
        return 0;
    }
    return 0;
}

int FileAccessModule::ReadMemTransaction(uint32_t address, uint32_t count, uint8_t* buffer, uint32_t& received,
                                         uint16_t& status)
{
    received = 0;
    status = 0;
    if (!m_socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    StartCommand(count);
    uint8_t packet[filechannel::kReadMemPacketSize];
    filechannel::EncodeReadMem(address, count, NextRequestId(), packet);
    if (int ret = TCP_Writen(packet, sizeof packet); ret != 0)
        return ret;
    uint32_t timeoutUs = ReplyTimeoutUs(m_timeoutBaseMs);
    Answer answer;
    if (int ret = AwaitAnswer(m_currentId, timeoutUs, answer); ret != 0 || !answer.found)
        return ret;
    status = answer.header.status;
    const uint32_t length = answer.header.length;
    if (status != 0 || length < filechannel::kAddressSize)
        return Drain(length, timeoutUs);
    uint8_t echoedAddress[filechannel::kAddressSize];
    size_t got = 0;
    if (int ret = TCP_ReadnTimeout(echoedAddress, sizeof echoedAddress, timeoutUs, got); ret != 0)
        return ret;
    const uint32_t dataLength = length - filechannel::kAddressSize;
    const uint32_t take = std::min(dataLength, count);
    int ret = TCP_ReadnTimeout(buffer, take, timeoutUs, got);
    received = static_cast<uint32_t>(got);
    if (ret != 0)
        return ret;
    // More than was asked for: consume it so the next answer starts clean.
    return dataLength > take ? Drain(dataLength - take, timeoutUs) : 0;
}

int FileAccessModule::GVCP_ReadMem(uint32_t address, uint32_t count, void* buffer, uint32_t bufferSize,
                                   uint32_t* bytesRead)
{
    if (bufferSize < count)
        return Code(TQ_VS_E_SDK_INPUT_BUFFER);
    if (!buffer || !bytesRead)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (count == 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        const uint32_t piece = std::min(count - done, filechannel::kMaxBlock);
        uint32_t received = 0;
        uint16_t status = 0;
        if (int ret = ReadMemTransaction(address + done, piece, out + done, received, status); ret != 0)
            return ret;
        if (status != 0) {
            SDK_LOG(kLogError, m_devTag.c_str(), "[GVCP_ReadMem]ACK Status Error! status[0x%0x]", status);
            return MapStatus(status);
        }
        if (received == 0)
            return Code(TQ_VS_E_NET_BUSY);
        *bytesRead += received;
        done += received;
    }
    return 0;
}

int FileAccessModule::GVCP_Write(const uint8_t* part, size_t length, bool isHeader, bool waitAck,
                                 uint32_t* written, uint16_t* status)
{
    if (!part || !m_socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    uint8_t header[filechannel::kHeaderSize];
    if (isHeader) {
        if (length != filechannel::kHeaderSize)
            return Code(TQ_VS_E_SDK_PARAMETER);
        std::copy(part, part + length, header);
        filechannel::SetRequestId(header, NextRequestId());
        part = header;
    }
    if (int ret = TCP_Writen(part, length); ret != 0 || !waitAck)
        return ret;
    uint32_t timeoutUs = ReplyTimeoutUs(m_timeoutBaseMs);
    Answer answer;
    if (int ret = AwaitAnswer(m_currentId, timeoutUs, answer); ret != 0) {
        SDK_LOG(kLogError, m_devTag.c_str(), "[GVCP_Write] Err[%x] \r\n", ret);
        return ret;
    }
    if (!answer.found)
        return Code(TQ_VS_E_NET_BUSY);
    if (status)
        *status = answer.header.status;
    if (answer.header.status == 0 && answer.header.length == filechannel::kWriteAckLength) {
        uint8_t count[filechannel::kWriteAckLength];
        size_t got = 0;
        if (int ret = TCP_ReadnTimeout(count, sizeof count, timeoutUs, got); ret != 0)
            return ret;
        if (written)
            *written = gvcp::ReadU32(count);
        return 0;
    }
    return Drain(answer.header.length, timeoutUs);
}

int FileAccessModule::GVCP_WriteMem(uint32_t address, const void* data, uint32_t length, uint32_t* bytesWritten)
{
    if (!data || !bytesWritten)
        return Code(TQ_VS_E_SDK_PARAMETER);
    *bytesWritten = 0;
    if (length == 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    const auto* in = static_cast<const uint8_t*>(data);
    uint32_t done = 0;
    while (done < length) {
        const uint32_t piece = std::min(length - done, filechannel::kMaxBlock);
        uint8_t header[filechannel::kHeaderSize];
        filechannel::EncodeCommandHeader({gvcp::kWriteMemCmd, piece + uint32_t(filechannel::kAddressSize), 0}, header);
        uint8_t addressField[filechannel::kAddressSize];
        gvcp::WriteU32(addressField, address + done);
        uint32_t acked = 0;
        uint16_t status = 0;
        StartCommand(piece);
        int ret = GVCP_Write(header, sizeof header, true, false, nullptr, nullptr);
        if (ret == 0)
            ret = GVCP_Write(addressField, sizeof addressField, false, false, nullptr, nullptr);
        if (ret == 0)
            ret = GVCP_Write(in + done, piece, false, true, &acked, &status);
        if (ret != 0) {
            SDK_LOG(kLogError, m_devTag.c_str(), "[GVCP_WriteMem] Err[%x] \r\n", ret);
            return ret;
        }
        if (status != 0) {
            *bytesWritten += std::min(acked, piece);
            SDK_LOG(kLogError, m_devTag.c_str(), "[GVCP_WriteMem]ACK Status Error! status[0x%0x]", status);
            return MapStatus(status);
        }
        if (acked != piece) {
            SDK_LOG(kLogError, m_devTag.c_str(), "[GVCP_WriteMem] Err[%x] \r\n", TQ_VS_E_NET_WRITE_PROTECT);
            return Code(TQ_VS_E_NET_WRITE_PROTECT);
        }
        *bytesWritten += piece;
        done += piece;
    }
    return 0;
}

} // namespace tqvs
