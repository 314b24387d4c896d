#include "benchsupport/RunConditions.h"

#include <sched.h>

namespace benchsupport {

int UsableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : -1;
}

} // namespace benchsupport
