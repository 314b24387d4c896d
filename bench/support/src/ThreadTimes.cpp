#include "benchsupport/ThreadTimes.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace benchsupport {
namespace {

// The whole of a small /proc file, or empty.
std::string ReadSmallFile(const std::string& path)
{
    std::string text;
    if (FILE* file = fopen(path.c_str(), "r")) {
        char buffer[2048];
        const size_t length = fread(buffer, 1, sizeof buffer - 1, file);
        fclose(file);
        text.assign(buffer, length);
    }
    return text;
}

bool ReadThread(pid_t tid, ThreadTimes* times)
{
    const std::string folder = "/proc/self/task/" + std::to_string(tid);
    const std::string stat = ReadSmallFile(folder + "/stat");
    // After the command name (which may hold spaces and brackets): state is
    // field 3, minflt 10, utime 14 and stime 15.
    const size_t close = stat.rfind(')');
    unsigned long long minflt = 0, utime = 0, stime = 0;
    if (close == std::string::npos ||
        sscanf(stat.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %llu %*u %*u %*u %llu %llu", &minflt, &utime,
               &stime) != 3)
        return false;
    unsigned long long run = 0;
    if (sscanf(ReadSmallFile(folder + "/schedstat").c_str(), "%llu", &run) != 1)
        return false;
    times->tid = tid;
    times->runNs = run;
    times->userTicks = utime;
    times->systemTicks = stime;
    times->minorFaults = minflt;
    const std::string status = ReadSmallFile(folder + "/status");
    for (const char* at = status.c_str(); at && *at; at = std::strchr(at, '\n') ? std::strchr(at, '\n') + 1 : nullptr) {
        unsigned long long count = 0;
        if (sscanf(at, "voluntary_ctxt_switches: %llu", &count) == 1)
            times->voluntarySwitches = count;
        else if (sscanf(at, "nonvoluntary_ctxt_switches: %llu", &count) == 1)
            times->forcedSwitches = count;
    }
    return true;
}

} // namespace

std::vector<ThreadTimes> ThreadTimesNow()
{
    std::vector<ThreadTimes> threads;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir)) {
            ThreadTimes times;
            if (entry->d_name[0] != '.' && ReadThread(pid_t(atoi(entry->d_name)), &times))
                threads.push_back(times);
        }
        closedir(dir);
    }
    return threads;
}

std::vector<ThreadTimes> ThreadTimesBetween(const std::vector<ThreadTimes>& before,
                                            const std::vector<ThreadTimes>& after)
{
    std::vector<ThreadTimes> used;
    for (const ThreadTimes& end : after) {
        const auto start = std::find_if(before.begin(), before.end(),
                                        [&end](const ThreadTimes& t) { return t.tid == end.tid; });
        if (start == before.end())
            continue;
        ThreadTimes d;
        d.tid = end.tid;
        d.runNs = end.runNs - start->runNs;
        d.userTicks = end.userTicks - start->userTicks;
        d.systemTicks = end.systemTicks - start->systemTicks;
        d.minorFaults = end.minorFaults - start->minorFaults;
        d.voluntarySwitches = end.voluntarySwitches - start->voluntarySwitches;
        d.forcedSwitches = end.forcedSwitches - start->forcedSwitches;
        used.push_back(d);
    }
    std::sort(used.begin(), used.end(), [](const ThreadTimes& a, const ThreadTimes& b) { return a.runNs > b.runNs; });
    return used;
}

double TicksPerSecond()
{
    return double(sysconf(_SC_CLK_TCK));
}

} // namespace benchsupport
