#include "GVCPModule/GvcpProtocol.h"

#include <cstring>

namespace tqvs::gvcp {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t ReadU32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void WriteU16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

void WriteU32(uint8_t* p, uint32_t value)
{
    WriteU16(p, static_cast<uint16_t>(value >> 16));
    WriteU16(p + 2, static_cast<uint16_t>(value));
}

namespace {

Packet CommandPacket(uint8_t flags, uint16_t command, uint16_t payloadLength, uint16_t requestId)
{
    Packet packet(kHeaderSize + payloadLength, 0);
    packet[0] = kKey;
    packet[1] = flags;
    WriteU16(&packet[2], command);
    WriteU16(&packet[4], payloadLength);
    WriteU16(&packet[6], requestId);
    return packet;
}

} // namespace

Packet EncodeDiscovery(uint8_t flags, uint16_t requestId) { return CommandPacket(flags, kDiscoveryCmd, 0, requestId); }

Packet EncodeReadRegister(uint32_t address, uint16_t requestId)
{
    Packet packet = CommandPacket(kFlagAckRequired, kReadRegCmd, 4, requestId);
    WriteU32(&packet[8], address);
    return packet;
}

Packet EncodeWriteRegister(uint32_t address, uint32_t value, uint16_t requestId)
{
    Packet packet = CommandPacket(kFlagAckRequired, kWriteRegCmd, 8, requestId);
    WriteU32(&packet[8], address);
    WriteU32(&packet[12], value);
    return packet;
}

Packet EncodeReadMemory(uint32_t address, uint16_t count, uint16_t requestId)
{
    Packet packet = CommandPacket(kFlagAckRequired, kReadMemCmd, 8, requestId);
    WriteU32(&packet[8], address);
    WriteU16(&packet[14], count);
    return packet;
}

Packet EncodeWriteMemory(uint32_t address, const uint8_t* data, uint16_t count, uint16_t requestId)
{
    Packet packet = CommandPacket(kFlagAckRequired, kWriteMemCmd, static_cast<uint16_t>(count + 4), requestId);
    WriteU32(&packet[8], address);
    if (count)
        std::memcpy(&packet[12], data, count);
    return packet;
}

Packet EncodeForceIp(uint16_t macHigh, uint32_t macLow, uint32_t ip, uint32_t mask, uint32_t gateway,
                     uint16_t requestId)
{
    Packet packet = CommandPacket(kFlagAckRequired | kFlagBroadcastAck, kForceIpCmd, 56, requestId);
    uint8_t* payload = &packet[kHeaderSize];
    WriteU16(payload + 2, macHigh);
    WriteU32(payload + 4, macLow);
    WriteU32(payload + 20, ip);
    WriteU32(payload + 36, mask);
    WriteU32(payload + 52, gateway);
    return packet;
}

std::vector<uint8_t> EncodePrivilegeBlock(const char* user, const char* digest)
{
    std::vector<uint8_t> block(kPrivilegeBlockSize, 0);
    WriteU32(block.data(), 1);
    if (user)
        std::memcpy(&block[4], user, strnlen(user, kUserNameSize));
    if (digest)
        std::memcpy(&block[4 + kUserNameSize], digest, strnlen(digest, kDigestSize));
    return block;
}

void SetRequestId(Packet& packet, uint16_t requestId)
{
    if (packet.size() >= kHeaderSize)
        WriteU16(&packet[6], requestId);
}

bool DecodeAckHeader(const uint8_t* datagram, size_t size, AckHeader& header)
{
    if (!datagram || size < kHeaderSize)
        return false;
    header.status = ReadU16(datagram);
    header.command = ReadU16(datagram + 2);
    header.length = ReadU16(datagram + 4);
    header.ackId = ReadU16(datagram + 6);
    return true;
}

bool AckPayload(const uint8_t* datagram, size_t size, const uint8_t*& payload, size_t& length)
{
    AckHeader header;
    if (!DecodeAckHeader(datagram, size, header) || header.length > size - kHeaderSize)
        return false;
    payload = datagram + kHeaderSize;
    length = header.length;
    return true;
}

bool DecodeReadRegisterAck(const uint8_t* datagram, size_t size, uint32_t& value)
{
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (!AckPayload(datagram, size, payload, length) || length < 4)
        return false;
    value = ReadU32(payload);
    return true;
}

bool DecodeWriteAckIndex(const uint8_t* datagram, size_t size, uint16_t& index)
{
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (!AckPayload(datagram, size, payload, length) || length < 4)
        return false;
    index = ReadU16(payload + 2);
    return true;
}

bool DecodeReadMemoryAck(const uint8_t* datagram, size_t size, const uint8_t*& data, size_t& length)
{
    const uint8_t* payload = nullptr;
    size_t payloadLength = 0;
    if (!AckPayload(datagram, size, payload, payloadLength) || payloadLength < 4)
        return false;
    data = payload + 4;
    length = payloadLength - 4;
    return true;
}

bool DecodePendingAck(const uint8_t* datagram, size_t size, uint16_t& timeMs)
{
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (!AckPayload(datagram, size, payload, length) || length < 4)
        return false;
    timeMs = ReadU16(payload + 2);
    return true;
}

bool DecodeDiscoveryAck(const uint8_t* datagram, size_t size, DiscoveryAnswer& answer)
{
    const uint8_t* p = nullptr;
    size_t length = 0;
    if (!AckPayload(datagram, size, p, length) || length < DiscoveryAnswer::kPayloadSize)
        return false;
    answer.versionMajor = ReadU16(p);
    answer.versionMinor = ReadU16(p + 2);
    answer.deviceMode = ReadU32(p + 4);
    answer.macHigh = ReadU16(p + 10);
    answer.macLow = ReadU32(p + 12);
    answer.ipConfigOptions = ReadU32(p + 16);
    answer.ipConfigCurrent = ReadU32(p + 20);
    answer.currentIp = ReadU32(p + 36);
    answer.subnetMask = ReadU32(p + 52);
    answer.defaultGateway = ReadU32(p + 68);
    std::memcpy(answer.manufacturerName, p + 72, sizeof answer.manufacturerName);
    std::memcpy(answer.modelName, p + 104, sizeof answer.modelName);
    std::memcpy(answer.deviceVersion, p + 136, sizeof answer.deviceVersion);
    std::memcpy(answer.manufacturerInfo, p + 168, sizeof answer.manufacturerInfo);
    std::memcpy(answer.serialNumber, p + 216, sizeof answer.serialNumber);
    std::memcpy(answer.userDefinedName, p + 232, sizeof answer.userDefinedName);
    return true;
}

} // namespace tqvs::gvcp
