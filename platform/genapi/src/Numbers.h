#pragma once
// Conversions of doubles to int64 that never overflow.
#include <cmath>
#include <cstdint>
#include <limits>

namespace lotqr::genapi {

// Toward zero, NaN as 0, beyond the range clamped to its ends.
inline int64_t SaturatingInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

inline int64_t RoundToInteger(double value)
{
    return SaturatingInteger(std::round(value));
}

} // namespace lotqr::genapi
