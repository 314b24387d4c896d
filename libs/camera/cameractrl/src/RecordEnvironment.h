#pragma once
// What the recorder asks of the machine: a millisecond tick for timed
// saving, the wall clock for stamped names, and the free space of a folder.
// Tests give their own.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace cameractrl {

struct RecordEnvironment {
    std::function<uint64_t()> tickMs;                                  // monotonic
    std::function<std::time_t()> wallSeconds;                          // for local-time stamps
    std::function<bool(const std::string& folder, uint64_t* bytes)> freeBytes;  // false: unknown

    // steady_clock, time() and statvfs (the bytes an unprivileged caller may use).
    static RecordEnvironment System();
};

} // namespace cameractrl
