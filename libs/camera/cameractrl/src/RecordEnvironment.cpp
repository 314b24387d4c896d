#include "RecordEnvironment.h"

#include <sys/statvfs.h>

#include <chrono>

namespace cameractrl {

RecordEnvironment RecordEnvironment::System()
{
    RecordEnvironment env;
    env.tickMs = [] {
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
    };
    env.wallSeconds = [] { return std::time(nullptr); };
    env.freeBytes = [](const std::string& folder, uint64_t* bytes) {
        struct statvfs fs {};
        if (statvfs(folder.c_str(), &fs) != 0)
            return false;
        *bytes = uint64_t(fs.f_bavail) * uint64_t(fs.f_frsize);
        return true;
    };
    return env;
}

} // namespace cameractrl
