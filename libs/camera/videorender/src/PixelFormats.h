#pragma once
// The camera pixel types the video render library knows (GenICam pixel
// format numbers, and the system's own JPEG frame type).
#include <cstdint>

namespace videorender::pixel {

inline constexpr uint32_t kMono8 = 0x01080001u;
inline constexpr uint32_t kMono10 = 0x01100003u;
inline constexpr uint32_t kMono12 = 0x01100005u;
inline constexpr uint32_t kMono10Packed = 0x010C0004u;
inline constexpr uint32_t kMono12Packed = 0x010C0006u;
inline constexpr uint32_t kYuv422Packed = 0x0210001Fu;
inline constexpr uint32_t kYuv422YuyvPacked = 0x02100032u;
inline constexpr uint32_t kRgb8Packed = 0x02180014u;
inline constexpr uint32_t kBgr8Packed = 0x02180015u;
inline constexpr uint32_t kRgba8Packed = 0x02200016u;
inline constexpr uint32_t kJpeg = 0x80180001u;

inline bool IsBayer8(uint32_t t) { return t >= 0x01080008u && t <= 0x0108000Bu; }
inline bool IsBayer10or12(uint32_t t) { return t >= 0x0110000Cu && t <= 0x01100013u; }
inline bool IsBayerPacked(uint32_t t) { return t >= 0x010C0026u && t <= 0x010C002Du; }
inline bool IsBayer16(uint32_t t) { return t >= 0x0110002Eu && t <= 0x01100031u; }
// The Bayer types the engines' tables list (16-bit ones only convert).
inline bool IsTableBayer(uint32_t t) { return IsBayer8(t) || IsBayer10or12(t) || IsBayerPacked(t); }
inline bool IsBayer(uint32_t t) { return IsTableBayer(t) || IsBayer16(t); }
inline bool IsMono(uint32_t t)
{
    return t == kMono8 || t == kMono10 || t == kMono12 || t == kMono10Packed || t == kMono12Packed;
}

} // namespace videorender::pixel
