#include "GVCPModule/GvcpEvent.h"

namespace tqvs::gvcp {

bool DecodeEventMessage(const uint8_t* datagram, size_t size, EventMessage& message)
{
    if (!datagram || size < kHeaderSize || datagram[0] != kKey)
        return false;
    message.flags = datagram[1];
    message.command = ReadU16(datagram + 2);
    message.payloadLength = ReadU16(datagram + 4);
    message.requestId = ReadU16(datagram + 6);
    message.payload = datagram + kHeaderSize;
    return message.payloadLength <= size - kHeaderSize;
}

EventItem DecodeEventItem(const uint8_t* p, bool extended)
{
    EventItem item;
    item.eventId = ReadU16(p + 2);
    item.streamChannel = ReadU16(p + 4);
    if (extended) {
        item.blockIdHigh = ReadU32(p + 8);
        item.blockIdLow = ReadU32(p + 12);
        item.timestampHigh = ReadU32(p + 16);
        item.timestampLow = ReadU32(p + 20);
    } else {
        item.blockIdLow = ReadU16(p + 6);
        item.timestampHigh = ReadU32(p + 8);
        item.timestampLow = ReadU32(p + 12);
    }
    return item;
}

Packet EncodeEventAck(uint16_t command, uint16_t ackId)
{
    Packet ack(kEventAckSize, 0);
    WriteU16(ack.data() + 2, command == kEventDataCmd ? kEventDataAck : kEventAck);
    WriteU16(ack.data() + 6, ackId);
    return ack;
}

Packet EncodeEventMessage(uint16_t command, uint8_t flags, uint16_t requestId, const Packet& payload)
{
    Packet message(kHeaderSize, 0);
    message[0] = kKey;
    message[1] = flags;
    WriteU16(message.data() + 2, command);
    WriteU16(message.data() + 4, static_cast<uint16_t>(payload.size()));
    WriteU16(message.data() + 6, requestId);
    message.insert(message.end(), payload.begin(), payload.end());
    return message;
}

Packet EncodeEventItem(const EventItem& item, bool extended)
{
    Packet p(extended ? kExtendedEventItemSize : kStandardEventItemSize, 0);
    WriteU16(p.data() + 2, item.eventId);
    WriteU16(p.data() + 4, item.streamChannel);
    if (extended) {
        WriteU32(p.data() + 8, item.blockIdHigh);
        WriteU32(p.data() + 12, item.blockIdLow);
        WriteU32(p.data() + 16, item.timestampHigh);
        WriteU32(p.data() + 20, item.timestampLow);
    } else {
        WriteU16(p.data() + 6, static_cast<uint16_t>(item.blockIdLow));
        WriteU32(p.data() + 8, item.timestampHigh);
        WriteU32(p.data() + 12, item.timestampLow);
    }
    return p;
}

} // namespace tqvs::gvcp
