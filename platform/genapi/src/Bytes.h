#pragma once
// Register contents as numbers: byte order, sign and bit fields.
#include <cstdint>

namespace lotqr::genapi::bytes {

enum class Endianess { Little, Big };

inline uint64_t Decode(const uint8_t* data, int length, Endianess order)
{
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) {
        const int shift = order == Endianess::Little ? 8 * i : 8 * (length - 1 - i);
        value |= static_cast<uint64_t>(data[i]) << shift;
    }
    return value;
}

inline void Encode(uint64_t value, uint8_t* data, int length, Endianess order)
{
    for (int i = 0; i < length; ++i) {
        const int shift = order == Endianess::Little ? 8 * i : 8 * (length - 1 - i);
        data[i] = static_cast<uint8_t>(value >> shift);
    }
}

inline uint64_t Mask(int bits)
{
    return bits >= 64 ? ~uint64_t{0} : ((uint64_t{1} << bits) - 1);
}

inline int64_t SignExtend(uint64_t value, int bits)
{
    if (bits >= 64)
        return static_cast<int64_t>(value);
    const uint64_t sign = uint64_t{1} << (bits - 1);
    return static_cast<int64_t>((value ^ sign) - sign);
}

// The range of a field of the given width.
inline int64_t MinOf(int bits, bool isSigned)
{
    return isSigned ? -static_cast<int64_t>(Mask(bits - 1)) - 1 : 0;
}

inline int64_t MaxOf(int bits, bool isSigned)
{
    if (isSigned)
        return static_cast<int64_t>(Mask(bits - 1));
    return bits >= 63 ? INT64_MAX : static_cast<int64_t>(Mask(bits));
}

} // namespace lotqr::genapi::bytes
