#pragma once
// Pixel types the camera control object decodes and recognises.
#include <cstdint>

namespace cameractrl {

inline constexpr uint32_t kMono8 = 0x01080001u;
inline constexpr uint32_t kJpeg = 0x80180001u;
inline constexpr uint32_t kCompressedBit = 0x80000000u;

// Bytes per pixel of a frame decoded to `baseType`; 0 for a type the camera
// does not send compressed (the JPEG type among them).
uint32_t DecodeFactor(uint32_t baseType);
// A compressed frame (bit 31) whose base type decodes.
bool Decodable(uint32_t pixelType);
bool IsBayerType(uint32_t pixelType);

} // namespace cameractrl
