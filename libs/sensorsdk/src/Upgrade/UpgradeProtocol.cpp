#include "Upgrade/UpgradeProtocol.h"

#include "GVCPModule/GvcpProtocol.h"

namespace tqvs::upgrade {
using gvcp::ReadU16;
using gvcp::WriteU16;

std::vector<uint8_t> EncodePacket(PacketType type, uint16_t sequence, const uint8_t* data, size_t length)
{
    std::vector<uint8_t> packet(kHeaderSize, 0);
    packet[0] = kMarker;
    WriteU16(packet.data() + 2, type);
    WriteU16(packet.data() + 4, static_cast<uint16_t>(kHeaderSize + length));
    WriteU16(packet.data() + 6, sequence);
    if (data && length)
        packet.insert(packet.end(), data, data + length);
    return packet;
}

bool DecodeReply(const uint8_t* datagram, size_t size, Reply& reply)
{
    if (!datagram || size < kHeaderSize || datagram[0] != kMarker)
        return false;
    reply.progress = datagram[1];
    reply.status = ReadU16(datagram + 2);
    reply.sequence = ReadU16(datagram + 6);
    return true;
}

bool DecodePacket(const uint8_t* datagram, size_t size, Packet& packet)
{
    if (!datagram || size < kHeaderSize || datagram[0] != kMarker)
        return false;
    packet.type = ReadU16(datagram + 2);
    packet.length = ReadU16(datagram + 4);
    packet.sequence = ReadU16(datagram + 6);
    return true;
}

std::vector<uint8_t> EncodeReply(const Reply& reply)
{
    std::vector<uint8_t> datagram(kHeaderSize, 0);
    datagram[0] = kMarker;
    datagram[1] = reply.progress;
    WriteU16(datagram.data() + 2, reply.status);
    WriteU16(datagram.data() + 6, reply.sequence);
    return datagram;
}

} // namespace tqvs::upgrade
