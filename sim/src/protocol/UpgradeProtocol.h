#pragma once
// Firmware upgrade on UDP: numbered start, data and end packets, progress
// queries, and the camera's replies, all behind one 8-byte header.
#include <cstdint>

#include "protocol/Bytes.h"

namespace camsim::upgrade {

inline constexpr uint16_t kPort = 8000;
inline constexpr size_t kHeaderSize = 8;
inline constexpr uint8_t kMarker = 0x40;

enum PacketType : uint16_t { Data = 1, Start = 2, End = 3, ProgressQuery = 4 };

enum ReplyStatus : uint16_t {
    Accepted = 0,
    ProgressReported = 1, // replies to a query: byte 1 holds the percent
    PacketError = 2,
    NotReady = 3,
    CheckError = 4,
};

// Progress values with a meaning of their own.
inline constexpr uint8_t kProgressDone = 100;
inline constexpr uint8_t kProgressInstallFailed = 111;
inline constexpr uint8_t kProgressBusy = 254;
inline constexpr uint8_t kProgressMismatch = 255;

struct Packet {
    uint16_t type = 0;
    uint16_t length = 0; // header plus data
    uint16_t sequence = 0;
};

inline bool parsePacket(const uint8_t* p, size_t size, Packet* out)
{
    if (size < kHeaderSize || p[0] != kMarker)
        return false;
    out->type = wire::getU16(p + 2);
    out->length = wire::getU16(p + 4);
    out->sequence = wire::getU16(p + 6);
    return true;
}

inline wire::Bytes reply(uint16_t status, uint16_t sequence, uint8_t progress = 0)
{
    wire::Bytes out(kHeaderSize, 0);
    out[0] = kMarker;
    out[1] = progress;
    wire::putU16(out.data() + 2, status);
    wire::putU16(out.data() + 4, uint16_t(kHeaderSize));
    wire::putU16(out.data() + 6, sequence);
    return out;
}

} // namespace camsim::upgrade
