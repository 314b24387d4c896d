#pragma once
// The lens: "FocusTargetPosition" (0-1000, steps of 10) and the focus
// commands "FocusAuto" and "FocusFine" start a motion in which
// "FocusPosition" moves toward its goal at a fixed speed while
// "FocusStatus" reads 1, then 0. "FocusStep" is the step of the client's
// step buttons; "FocusAreaSize" (64-512) and "FocusAreaRoi" (left, top,
// width, height as fractions of the image) choose where the automatic
// focus looks. The motion is computed from the clock when read.
#include <chrono>
#include <mutex>
#include <string>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class FocusFunction : public DeviceFunction {
public:
    explicit FocusFunction(DeviceServices& services);

    std::string category() const override { return "FocusControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }

private:
    using Clock = std::chrono::steady_clock;
    // Where the lens is now; the caller holds the lock.
    int64_t positionLocked() const;
    void moveTo(int64_t goal);

    FeatureTable m_table;
    mutable std::mutex m_mutex;
    int64_t m_from = 500;
    int64_t m_goal = 500;
    int64_t m_target = 500;
    int64_t m_step = 50;
    int64_t m_areaSize = 128;
    std::string m_area = "0.400000,0.400000,0.200000,0.200000";
    Clock::time_point m_started = Clock::now();
};

} // namespace camsim
