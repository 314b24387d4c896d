#include "protocol/GvcpProtocol.h"

#include <cstring>

namespace camsim::gvcp {

using wire::Bytes;
using wire::Writer;

std::optional<CommandHeader> parseCommand(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize || data[0] != kKey)
        return std::nullopt;
    CommandHeader h;
    h.flags = data[1];
    h.command = wire::getU16(data + 2);
    h.length = wire::getU16(data + 4);
    h.requestId = wire::getU16(data + 6);
    if (size_t(h.length) > size - kHeaderSize)
        return std::nullopt;
    return h;
}

Bytes ack(uint16_t status, uint16_t command, uint16_t requestId, const Bytes& payload)
{
    return ack(status, command, requestId, payload.data(), payload.size());
}

Bytes ack(uint16_t status, uint16_t command, uint16_t requestId, const uint8_t* payload, size_t size)
{
    Bytes out(kHeaderSize + size);
    if (size)
        std::memcpy(out.data() + kHeaderSize, payload, size);
    putAckHeader(out, status, command, requestId);
    return out;
}

void putAckHeader(Bytes& out, uint16_t status, uint16_t command, uint16_t requestId)
{
    wire::putU16(out.data(), status);
    wire::putU16(out.data() + 2, command);
    wire::putU16(out.data() + 4, uint16_t(out.size() - kHeaderSize));
    wire::putU16(out.data() + 6, requestId);
}

void putWriteAck(Bytes& out, uint16_t status, uint16_t command, uint16_t requestId, uint16_t index)
{
    // u16 reserved, u16 index.
    out.resize(kHeaderSize + 4);
    wire::putU32(out.data() + kHeaderSize, index);
    putAckHeader(out, status, command, requestId);
}

Bytes pendingAck(uint16_t requestId, uint16_t milliseconds)
{
    const uint8_t payload[4] = {0, 0, uint8_t(milliseconds >> 8), uint8_t(milliseconds)};
    return ack(Success, PendingAck, requestId, payload, sizeof payload);
}

Bytes discoveryPayload(const DeviceIdentity& id)
{
    Bytes out;
    Writer w(out);
    w.u16(id.versionMajor);
    w.u16(id.versionMinor);
    w.u32(id.deviceMode);
    w.u16(0);
    w.u16(id.macHigh);
    w.u32(id.macLow);
    w.u32(id.ipConfigOptions);
    w.u32(id.ipConfigCurrent);
    w.zeros(12);
    w.u32(id.ip);
    w.zeros(12);
    w.u32(id.subnetMask);
    w.zeros(12);
    w.u32(id.gateway);
    w.text(id.manufacturer, 32);
    w.text(id.model, 32);
    w.text(id.deviceVersion, 32);
    w.text(id.manufacturerInfo, 48);
    w.text(id.serial, 16);
    w.text(id.userName, 16);
    return out;
}

std::optional<DeviceIdentity> parseDiscoveryPayload(const uint8_t* p, size_t size)
{
    if (size < kDiscoveryPayloadSize)
        return std::nullopt;
    DeviceIdentity id;
    id.versionMajor = wire::getU16(p);
    id.versionMinor = wire::getU16(p + 2);
    id.deviceMode = wire::getU32(p + 4);
    id.macHigh = wire::getU16(p + 10);
    id.macLow = wire::getU32(p + 12);
    id.ipConfigOptions = wire::getU32(p + 16);
    id.ipConfigCurrent = wire::getU32(p + 20);
    id.ip = wire::getU32(p + 36);
    id.subnetMask = wire::getU32(p + 52);
    id.gateway = wire::getU32(p + 68);
    id.manufacturer = wire::fixedText(p + 72, 32);
    id.model = wire::fixedText(p + 104, 32);
    id.deviceVersion = wire::fixedText(p + 136, 32);
    id.manufacturerInfo = wire::fixedText(p + 168, 48);
    id.serial = wire::fixedText(p + 216, 16);
    id.userName = wire::fixedText(p + 232, 16);
    return id;
}

std::optional<ForceIpRequest> parseForceIp(const uint8_t* p, size_t size)
{
    if (size < kForceIpPayloadSize)
        return std::nullopt;
    ForceIpRequest r;
    r.macHigh = wire::getU16(p + 2);
    r.macLow = wire::getU32(p + 4);
    r.ip = wire::getU32(p + 20);
    r.subnetMask = wire::getU32(p + 36);
    r.gateway = wire::getU32(p + 52);
    return r;
}

namespace file {
Header parseHeader(const uint8_t* p)
{
    Header h;
    h.key = p[0];
    h.flags = p[1];
    h.command = wire::getU16(p + 2);
    h.length = wire::getU32(p + 4);
    h.requestId = wire::getU16(p + 10);
    return h;
}

std::array<uint8_t, kHeaderSize> ackHeaderBytes(uint16_t status, uint16_t command, uint32_t length,
                                                uint16_t requestId)
{
    std::array<uint8_t, kHeaderSize> out{};
    wire::putU16(out.data(), status);
    wire::putU16(out.data() + 2, command);
    wire::putU32(out.data() + 4, length);
    wire::putU16(out.data() + 10, requestId);
    return out;
}

Bytes ackHeader(uint16_t status, uint16_t command, uint32_t length, uint16_t requestId)
{
    const auto header = ackHeaderBytes(status, command, length, requestId);
    return Bytes(header.begin(), header.end());
}
} // namespace file

namespace event {
namespace {
void writeItem(Writer& w, bool extended, const Item& item)
{
    w.u16(0);
    w.u16(item.eventId);
    w.u16(item.streamChannel);
    if (extended) {
        w.u16(0);
        w.u32(uint32_t(item.blockId >> 32));
        w.u32(uint32_t(item.blockId));
    } else {
        w.u16(uint16_t(item.blockId));
    }
    w.u32(uint32_t(item.timestamp >> 32));
    w.u32(uint32_t(item.timestamp));
}

Bytes message(uint16_t command, bool extended, uint16_t requestId, const Item& item, const Bytes& data)
{
    Bytes out;
    Writer w(out);
    size_t itemSize = extended ? kExtendedItemSize : kStandardItemSize;
    w.u8(kKey);
    w.u8(uint8_t(kFlagAckRequired | (extended ? kFlagExtendedEvent : 0)));
    w.u16(command);
    w.u16(uint16_t(itemSize + data.size()));
    w.u16(requestId);
    writeItem(w, extended, item);
    w.bytes(data.data(), data.size());
    return out;
}
} // namespace

Bytes eventMessage(bool extended, uint16_t requestId, const Item& item)
{
    return message(EventCmd, extended, requestId, item, {});
}

Bytes eventDataMessage(bool extended, uint16_t requestId, const Item& item, const Bytes& data)
{
    return message(EventDataCmd, extended, requestId, item, data);
}
} // namespace event

} // namespace camsim::gvcp
