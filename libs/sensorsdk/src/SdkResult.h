#pragma once
// The exports return int; the codes are defined as unsigned in the public header.
#include <cstdint>

namespace tqvs {
constexpr int Code(uint32_t code) { return static_cast<int>(code); }
} // namespace tqvs
