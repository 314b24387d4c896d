#pragma once
// The camera pixel types (GenICam pixel format numbers) this library knows.
#include <cstdint>

namespace oxadataprocess {

namespace pixel {
inline constexpr uint32_t kMono8 = 0x01080001u;
inline constexpr uint32_t kMono10 = 0x01100003u;
inline constexpr uint32_t kMono12 = 0x01100005u;
inline constexpr uint32_t kMono10Packed = 0x010C0004u;
inline constexpr uint32_t kMono12Packed = 0x010C0006u;
inline constexpr uint32_t kBayerGR8 = 0x01080008u;     // .. BG8 0x0108000B
inline constexpr uint32_t kBayerGR10 = 0x0110000Cu;    // GR RG GB BG 10, then 12: .. 0x01100013
inline constexpr uint32_t kBayerGR10Packed = 0x010C0026u;  // .. 12-bit packed BG 0x010C002D
inline constexpr uint32_t kBayerGR16 = 0x0110002Eu;    // .. BG16 0x01100031
inline constexpr uint32_t kYuv422Uyvy = 0x0210001Fu;   // YUV422Packed
inline constexpr uint32_t kYuv422Yuyv = 0x02100032u;
inline constexpr uint32_t kRgb8 = 0x02180014u;
inline constexpr uint32_t kBgr8 = 0x02180015u;
} // namespace pixel

// Colour of the top-left pixel of each 2x2 cell, then the rest of the row.
enum class BayerPattern { GR, RG, GB, BG };

// How a source type is laid out.
enum class Storage { Bytes, Words, Packed12in3 };

struct SourceFormat {
    bool bayer = false;
    BayerPattern pattern = BayerPattern::GR;
    Storage storage = Storage::Bytes;
    int shift = 0;  // right shift from a word to 8 bits
};

// False for a type this library does not convert.
bool DescribeMonoOrBayer(uint32_t type, SourceFormat* format);

} // namespace oxadataprocess
