#pragma once
// GVCP event messages (camera -> host on the message channel): EVENT and
// EVENTDATA with their standard and extended items, and the acknowledge.
// The shared key, byte order helpers and registers are in GvcpProtocol.h.
#include <cstddef>
#include <cstdint>

#include "GVCPModule/GvcpProtocol.h"

namespace tqvs::gvcp {

enum EventCommand : uint16_t {
    kEventCmd = 0x00C0,
    kEventAck = 0x00C1,
    kEventDataCmd = 0x00C2,
    kEventDataAck = 0x00C3,
};

inline constexpr uint8_t kFlagExtendedEvent = 0x08;
inline constexpr size_t kStandardEventItemSize = 16;
inline constexpr size_t kExtendedEventItemSize = 24;
inline constexpr size_t kEventAckSize = 8;

// Capability bits that announce the message channel.
inline constexpr uint32_t kCapEvent = 0x08;
inline constexpr uint32_t kCapEventData = 0x10;
inline bool EventsSupported(uint32_t capability) { return (capability & (kCapEvent | kCapEventData)) != 0; }

struct EventMessage {
    uint8_t flags = 0;
    uint16_t command = 0;
    uint16_t requestId = 0;
    const uint8_t* payload = nullptr;
    size_t payloadLength = 0; // as announced, checked against the datagram
    bool Extended() const { return (flags & kFlagExtendedEvent) != 0; }
};

// One event item; blockIdHigh is carried by extended items only.
struct EventItem {
    uint16_t eventId = 0;
    uint16_t streamChannel = 0;
    uint32_t blockIdHigh = 0;
    uint32_t blockIdLow = 0;
    uint32_t timestampHigh = 0;
    uint32_t timestampLow = 0;
};

// False for a datagram that is not a GVCP command (short, wrong key) or
// whose announced payload runs past its end.
bool DecodeEventMessage(const uint8_t* datagram, size_t size, EventMessage& message);
// `item` points at kStandardEventItemSize or kExtendedEventItemSize bytes.
EventItem DecodeEventItem(const uint8_t* item, bool extended);
// The acknowledge of an EVENT or EVENTDATA command.
Packet EncodeEventAck(uint16_t command, uint16_t ackId);

// Builds event messages (cameras in tests speak through this).
Packet EncodeEventMessage(uint16_t command, uint8_t flags, uint16_t requestId, const Packet& payload);
Packet EncodeEventItem(const EventItem& item, bool extended);

} // namespace tqvs::gvcp
