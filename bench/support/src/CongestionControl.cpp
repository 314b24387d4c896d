#include "benchsupport/CongestionControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchsupport {

namespace {

constexpr const char* kSetting = "/proc/sys/net/ipv4/tcp_congestion_control";

std::string ReadText(const char* path)
{
    std::string text;
    if (FILE* file = fopen(path, "r")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
            text.append(chunk, n);
        fclose(file);
    }
    return text;
}

std::string FirstLine(const char* path)
{
    std::string line = ReadText(path);
    line.erase(std::min(line.size(), line.find('\n')));
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace

bool OnlyLoopbackListed(const std::string& listing)
{
    int interfaces = 0;
    bool onlyLoopback = true;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(start, end - start);
        start = end + 1;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue; // the two heading lines
        const size_t name = line.find_first_not_of(' ');
        ++interfaces;
        onlyLoopback = onlyLoopback && line.substr(name, colon - name) == "lo";
    }
    return interfaces > 0 && onlyLoopback;
}

bool LoopbackOnlyNamespace() { return OnlyLoopbackListed(ReadText("/proc/net/dev")); }

std::string UseCongestionControl(const std::vector<std::string>& wanted)
{
    const bool ours = LoopbackOnlyNamespace();
    for (const std::string& name : wanted) {
        if (!ours || FirstLine(kSetting) == name)
            break;
        if (FILE* file = fopen(kSetting, "w")) {
            const bool written = fputs(name.c_str(), file) >= 0;
            // The kernel refuses a name it does not know when the write is flushed.
            if (fclose(file) == 0 && written)
                break;
        }
    }
    return FirstLine(kSetting);
}

std::string UseRunCongestionControl()
{
    const char* named = getenv("LOTQR_BENCH_CONGESTION");
    return named && *named ? UseCongestionControl({named}) : UseCongestionControl({"cubic", "reno"});
}

} // namespace benchsupport
