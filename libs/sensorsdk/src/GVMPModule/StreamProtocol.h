#pragma once
// The result stream (camera -> host over TCP): the 96-byte big-endian header
// in front of every frame, what the host keeps of it, and how a kept frame is
// described to the caller. Every constant of the stream lives here.
#include <cstddef>
#include <cstdint>

#include "TqVisionSensorControl.h"

namespace tqvs::stream {

inline constexpr size_t kHeaderSize = 96;
inline constexpr uint32_t kMagic = 0x24674D70;
inline constexpr uint8_t kFrameMarker = 1;

// Field offsets inside the header.
enum HeaderOffset : size_t {
    kOffMagic = 0,
    kOffStatus = 6,
    kOffMarker = 8,
    kOffBlockIdHigh = 12,
    kOffBlockIdLow = 16,
    kOffPayloadType = 38,
    kOffTimestampHigh = 40,
    kOffTimestampLow = 44,
    kOffPixelFormat = 48,
    kOffWidth = 52, // byte size of the picture for compressed payloads
    kOffHeight = 56,
    kOffPayloadLength = 88,
};

enum PayloadType : uint16_t {
    kImage = 0x0001,
    kImageExtended = 0x4001,
    kJpeg = 0x0006,
    kJpeg2000 = 0x0007,
    kJpegExtended = 0x4006,
    kJpeg2000Extended = 0x4007,
};

// Pixel type reported for every compressed picture.
inline constexpr uint32_t kCompressedPixelType = 0x80180001;
// Size of the per-node area that holds a FrameInfo.
inline constexpr size_t kInfoAreaSize = 208;

// What the host keeps of one frame's header.
struct FrameInfo {
    uint32_t dataOffset = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelType = 0;
    uint64_t blockId = 0;
    uint32_t timestampHigh = 0;
    uint32_t timestampLow = 0;
    uint64_t hostTime = 0;
    uint32_t imageLength = 0;
    uint32_t imageEnd = 0;
    uint32_t chunkLength = 0;
};
static_assert(sizeof(FrameInfo) <= kInfoAreaSize, "a frame description must fit its info area");

// 0, or TQ_VS_E_NET_PACKET for a short header, a wrong magic or a nonzero
// status. Logs the first two, as the stream log expects.
int CheckHeader(const uint8_t* header, size_t length, const char* devId);
uint32_t PayloadLength(const uint8_t* header);
// Fills `info` from an accepted header. False when the header describes a
// picture longer than its payload: such a frame cannot be handed out.
bool DescribeFrame(const uint8_t* header, uint64_t hostTime, FrameInfo& info);
// Bits per pixel of a GenICam pixel format (bits 16 to 23).
inline uint32_t PixelBits(uint32_t pixelFormat) { return (pixelFormat >> 16) & 0xFF; }
// The caller's record for a frame at `data`; fields the stream does not
// describe are left as they are.
void FillResult(const FrameInfo& info, uint8_t* data, TQ_VS_RESULT_DATA& result);

// Builds a header (cameras in tests and benchmarks speak through this).
struct HeaderFields {
    uint16_t status = 0;
    uint8_t marker = kFrameMarker;
    uint64_t blockId = 0;
    uint16_t payloadType = kImage;
    uint64_t timestamp = 0;
    uint32_t pixelFormat = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t payloadLength = 0;
    uint32_t magic = kMagic;
};
void EncodeHeader(const HeaderFields& fields, uint8_t* header);

} // namespace tqvs::stream
