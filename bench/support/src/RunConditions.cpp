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

std::string UsableCoreList()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::string();
    std::string list;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (!CPU_ISSET(core, &allowed))
            continue;
        int last = core;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &allowed))
            ++last;
        list += (list.empty() ? "" : ",") + std::to_string(core) + (last > core ? "-" + std::to_string(last) : "");
        core = last;
    }
    return list;
}

void PrintLoadAverage(const char* when)
{
    double load[3]{};
    getloadavg(load, 3);
    std::printf("  load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

} // namespace benchsupport
