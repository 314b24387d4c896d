#include "benchsupport/RunConditions.h"

#include <sched.h>
#include <stdlib.h>

#include <cstdio>

namespace benchsupport {

int UsableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : -1;
}

void PrintLoadAverage(const char* when)
{
    double load[3]{};
    getloadavg(load, 3);
    std::printf("  load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

} // namespace benchsupport
