#pragma once
// The largest frame a camera library takes from its owner or a camera; a
// larger one is skipped with nothing allocated. The pixel limit is the one
// camera pictures have everywhere in the client.
#include <cstdint>

namespace oxacamera {

inline constexpr uint64_t kMaxFramePixels = 64ull * 1024 * 1024;
inline constexpr uint64_t kMaxFrameBytes = 256ull * 1024 * 1024;

inline bool FrameWithinLimits(uint64_t width, uint64_t height, uint64_t bytes)
{
    return width * height <= kMaxFramePixels && bytes <= kMaxFrameBytes;
}

} // namespace oxacamera
