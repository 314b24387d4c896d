#include "DisplayPacer.h"

#include <algorithm>

namespace videorender {

float DisplayPacer::TargetRate(float displayRate, float sourceRate)
{
    float target = displayRate < sourceRate ? displayRate : sourceRate;
    if (!(target > 5.0f))  // also a rate that is not a number
        target = 5.0f;
    return target;
}

int DisplayPacer::PeriodMs(float displayRate, float sourceRate)
{
    const double period = 1000.0 / TargetRate(displayRate, sourceRate);
    return std::max(1, int(std::min(period, 200.0)));
}

void DisplayPacer::MeasurementTaken(double windowMs)
{
    m_earlySlotAllowed = true;
    m_oneFrameRate = windowMs > 0 ? float(std::min(1000.0 / windowMs, 1e6)) : 0.0f;
}

void DisplayPacer::Restart(uint64_t nowMs)
{
    m_base = nowMs;
    m_lastSlot = 0;
    m_slotTaken = false;
    m_carry = 0;
}

bool DisplayPacer::Due(uint64_t nowMs, float displayRate, float sourceRate, float measuredRate)
{
    const float target = TargetRate(displayRate, sourceRate);
    const uint32_t period = uint32_t(PeriodMs(displayRate, sourceRate));
    const uint32_t t = uint32_t(nowMs - m_base);
    const uint32_t gap = m_carry + t - m_lastSlot;
    // The first slot may fall in the base's millisecond itself: a slot at 0
    // is a slot, or every pass of that millisecond would be due.
    if (gap <= period && m_slotTaken && m_lastSlot <= t) {
        // The measured rate is the thread's own count over time: finite.
        if (int(std::min(double(measuredRate) + m_oneFrameRate + 0.5, 1e9)) >= int(target))
            return false;
        if (!m_earlySlotAllowed || 2 * gap < period)
            return false;
        m_earlySlotAllowed = false;
        m_lastSlot = t;
        m_carry = 0;
        return true;
    }
    m_lastSlot = t;
    m_slotTaken = true;
    m_carry = gap > period ? (gap - period) % period : 0;
    return true;
}

} // namespace videorender
