#pragma once
// The result stream the camera pushes to the host's TCP server: a 96-byte
// header in front of each frame, then the picture, then the chunk data (each
// chunk followed by its 8-byte trailer: chunk id, chunk length).
#include <cstdint>

#include "protocol/Bytes.h"

namespace camsim::stream {

inline constexpr size_t kHeaderSize = 96;
inline constexpr uint32_t kMagic = 0x24674D70;
inline constexpr uint8_t kFrameMarker = 1;

enum PayloadType : uint16_t {
    Image = 0x0001,
    ImageWithChunks = 0x4001,
    Jpeg = 0x0006,
    JpegWithChunks = 0x4006,
};

// Offsets inside the header.
inline constexpr size_t kOffMagic = 0;
inline constexpr size_t kOffStatus = 6;
inline constexpr size_t kOffMarker = 8;
inline constexpr size_t kOffBlockIdHigh = 12;
inline constexpr size_t kOffBlockIdLow = 16;
inline constexpr size_t kOffPayloadType = 38;
inline constexpr size_t kOffTimestampHigh = 40;
inline constexpr size_t kOffTimestampLow = 44;
inline constexpr size_t kOffPixelFormat = 48;
inline constexpr size_t kOffWidthOrPictureSize = 52;
inline constexpr size_t kOffHeight = 56;
inline constexpr size_t kOffPayloadLength = 88;

struct FrameHeader {
    uint64_t blockId = 0;
    uint64_t timestamp = 0;
    uint16_t payloadType = JpegWithChunks;
    uint32_t pixelFormat = 0;
    uint32_t widthOrPictureSize = 0; // width for images, picture bytes for JPEG
    uint32_t height = 0;
    uint32_t payloadLength = 0;
};

wire::Bytes encodeHeader(const FrameHeader& h);

// After each chunk's data: its id and its length.
inline constexpr size_t kChunkTrailerSize = 8;

// Appends one chunk and its trailer.
void appendChunk(wire::Bytes& chunks, uint32_t chunkId, const wire::Bytes& data);

} // namespace camsim::stream
