#pragma once
// What each thread of this process has used, as the kernel counts it: for
// benches that compare two ways of doing the same work thread by thread.

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace benchsupport {

struct ThreadTimes {
    pid_t tid = 0;
    uint64_t runNs = 0;       // time on a core, to the nanosecond (schedstat)
    uint64_t userTicks = 0;   // the same time split as sampled at each tick (stat)
    uint64_t systemTicks = 0;
    uint64_t minorFaults = 0;
    uint64_t voluntarySwitches = 0; // gave up its core (waits, sleeps)
    uint64_t forcedSwitches = 0;    // lost its core to another task
};

// Every thread of this process now.
std::vector<ThreadTimes> ThreadTimesNow();

// What each thread alive at both readings used in between, busiest first.
std::vector<ThreadTimes> ThreadTimesBetween(const std::vector<ThreadTimes>& before,
                                            const std::vector<ThreadTimes>& after);

// Clock ticks a second of userTicks and systemTicks.
double TicksPerSecond();

} // namespace benchsupport
