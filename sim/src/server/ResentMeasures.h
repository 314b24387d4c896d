#pragma once
// The measured values of a frame the stream sends again and again: each
// float value of its result text changes in its last digit on every resend,
// as an inspection's measures do from part to part, while the frame keeps its
// sizes and the rest of its result.
#include <cstddef>
#include <vector>

#include "protocol/Bytes.h"

namespace camsim {

class ResentMeasures {
public:
    // Finds the float values in `frame`'s result chunk (its last chunk); a
    // frame without one has none.
    explicit ResentMeasures(const wire::Bytes& frame);

    // Gives every value the next last digit (9 wraps to 0).
    void vary(wire::Bytes& frame) const;
    size_t count() const { return m_lastDigits.size(); }

private:
    std::vector<size_t> m_lastDigits; // frame offsets of each value's last digit
};

} // namespace camsim
