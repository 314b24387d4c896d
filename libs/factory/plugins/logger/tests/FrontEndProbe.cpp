// A small program that logs through the front end the way the client does:
// lines before the configuration, the configuration, a line at each level,
// a history query, and lines written just before it exits.
// Usage: probe <properties file> <lines at exit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "OxaLog.h"
#include "OxaLogger.h"

namespace {

struct Probe {
    void LogEachLevel()
    {
        for (int level = oxalog::Trace; level <= oxalog::Fatal; ++level)
            LOTQR_LOG(level, "level %d line", level);
    }
};

// Waits for the six lines; the level alternates between two values that
// match every level, so each try counts afresh.
int QueryUntilSix(OXA_LOG_RESULT& result)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int rc = 0;
    for (int attempt = 0; std::chrono::steady_clock::now() < deadline; ++attempt) {
        OXA_LOG_QUERY query{nullptr, nullptr, "LOTQR", attempt % 2 ? 0 : 99, 0, 0};
        result = {};
        rc = OXA_LOG_DataBaseFind(&query, &result);
        if (rc == 0 && result.nTotal >= 6)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    OXA_LOG_Format(oxalog::Info, oxalog::kModule, "before configuration");
    std::printf("configure %d\n", OXA_LOG_SetConfigureFile(argv[1]));
    Probe().LogEachLevel();

    OXA_LOG_RESULT result{};
    const int rc = QueryUntilSix(result);
    std::printf("query 0x%08X total %d count %d\n%s", static_cast<unsigned>(rc), result.nTotal, result.nCount,
                result.pJson ? result.pJson : "(none)\n");
    std::printf("null query 0x%08X\n", static_cast<unsigned>(OXA_LOG_DataBaseFind(nullptr, &result)));

    for (int i = 0, n = std::atoi(argv[2]); i < n; ++i)
        OXA_LOG_Format(oxalog::Info, oxalog::kModule, "exit line %d", i);
    std::fflush(stdout);
    return 0;
}
