#pragma once
// The MD5 digest (RFC 1321) of a text as 32 lower-case hexadecimal characters,
// the form the device expects for passwords and encrypted string features.
#include <cstddef>

namespace tqvs {

inline constexpr size_t kMd5TextSize = 33; // 32 characters and the terminator

// False when the digest cannot be had; `out` is then empty. Callers cleanse
// `out` once the digest has been sent.
bool Md5Text(const void* data, size_t length, char (&out)[kMd5TextSize]);

} // namespace tqvs
