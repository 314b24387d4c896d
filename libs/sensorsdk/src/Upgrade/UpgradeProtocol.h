#pragma once
// The firmware upgrade channel (host <-> camera on UDP 8000): the 8-byte
// big-endian header in front of every packet and reply, packet types, reply
// statuses and the progress values with a meaning of their own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tqvs::upgrade {

inline constexpr uint16_t kPort = 8000;
inline constexpr uint8_t kMarker = 0x40;
inline constexpr size_t kHeaderSize = 8;
inline constexpr size_t kReplyBufferSize = 1472;
// IP, UDP and upgrade headers around the file data of one packet.
inline constexpr uint32_t kPacketOverhead = 20 + 8 + kHeaderSize;
inline constexpr uint32_t kMinPacketSize = 64;
inline constexpr uint32_t kMaxPacketSize = 1500;
inline constexpr uint32_t kDefaultPayloadSize = 540;

enum PacketType : uint16_t { kData = 1, kStart = 2, kEnd = 3, kProgressQuery = 4 };

// Replies to start, data and end packets.
enum ReplyStatus : uint16_t { kAccepted = 0, kPacketError = 2, kNotReady = 3, kCheckError = 4 };
// Replies to a progress query.
enum QueryStatus : uint16_t { kQuerySeen = 0, kQueryProgress = 1 };

enum DeviceProgress : uint8_t { kDone = 100, kInstallFailed = 111, kBusy = 254, kMismatch = 255 };

struct Reply {
    uint8_t progress = 0;
    uint16_t status = 0;
    uint16_t sequence = 0;
};

std::vector<uint8_t> EncodePacket(PacketType type, uint16_t sequence, const uint8_t* data = nullptr,
                                  size_t length = 0);
// False below 8 bytes or without the marker.
bool DecodeReply(const uint8_t* datagram, size_t size, Reply& reply);

// The camera's side, for tests: a packet's header fields and a reply.
struct Packet {
    uint16_t type = 0;
    uint16_t length = 0;
    uint16_t sequence = 0;
};
bool DecodePacket(const uint8_t* datagram, size_t size, Packet& packet);
std::vector<uint8_t> EncodeReply(const Reply& reply);

} // namespace tqvs::upgrade
