#pragma once
// Whether a display slot is due: the target rate is the smaller of the
// display and source rates, at least 5 per second; a slot falls due each
// period, carrying what a late slot overran, and early when the measured
// rate lags the target: once per measurement and not before half a period,
// since the measured rate is a second old and would otherwise let every
// frame through until the next one (a 5 fps target shown at the source's
// rate). A measurement one frame short of the target does not lag: a slot
// falling just after the measuring window's edge counts in the next one,
// and taking it for a lag showed a 5 fps target about 5 % fast.
#include <cstdint>

namespace videorender {

class DisplayPacer {
public:
    // Period in ms, at least 1 (above 1000 per second the division gives 0).
    static int PeriodMs(float displayRate, float sourceRate);
    static float TargetRate(float displayRate, float sourceRate);

    // Starts a new count: `now` is the base.
    void Restart(uint64_t nowMs);
    bool Due(uint64_t nowMs, float displayRate, float sourceRate, float measuredRate);
    // A new display rate was measured over `windowMs`: one early slot may
    // follow.
    void MeasurementTaken(double windowMs);

private:
    uint64_t m_base = 0;
    uint32_t m_lastSlot = 0;
    bool m_slotTaken = false;     // m_lastSlot holds a slot of this count
    uint32_t m_carry = 0;
    bool m_earlySlotAllowed = false;
    float m_oneFrameRate = 0.0f;  // what one frame more adds to the last measurement
};

} // namespace videorender
