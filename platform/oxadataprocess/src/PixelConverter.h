#pragma once
// Camera pixel types to Mono8 or RGB8, one frame at a time. Sizes were
// checked by the caller: the source holds SourceBytes(), the destination
// DestinationBytes().
#include <cstdint>
#include <vector>

namespace oxadataprocess {

// Bytes of a frame of `pixels` pixels in `type`, or 0 for an unknown type.
uint64_t SourceBytes(uint32_t type, uint64_t pixels);
// Render type a source type converts to (Mono8 or RGB8), or 0.
uint32_t ConvertedType(uint32_t type);
uint64_t ConvertedBytes(uint32_t type, uint64_t pixels);

class PixelConverter {
public:
    // False for an unknown type or a Bayer frame narrower or lower than one cell.
    bool Convert(uint32_t type, const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

private:
    std::vector<uint8_t> m_grey;  // 8-bit Bayer samples, kept between frames
};

} // namespace oxadataprocess
