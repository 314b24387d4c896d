#include "lotqr/testsupport/ProcessFootprint.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace lotqr::test {
namespace {

int CountEntries(const char* folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder)) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

} // namespace

ProcessFootprint ProcessFootprint::Now()
{
    ProcessFootprint f;
    f.descriptors = CountEntries("/proc/self/fd") - 1; // less the one that reads the folder
    f.threads = CountEntries("/proc/self/task");
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            f.residentKiB = std::atol(line.c_str() + 6);
        else if (line.rfind("VmHWM:", 0) == 0)
            f.peakResidentKiB = std::atol(line.c_str() + 6);
    return f;
}

ProcessFootprint ProcessFootprint::SettledTo(const ProcessFootprint& before, std::chrono::milliseconds most)
{
    const auto end = std::chrono::steady_clock::now() + most;
    ProcessFootprint now = Now();
    while (!now.NoMoreThan(before) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = Now();
    }
    return now;
}

} // namespace lotqr::test
