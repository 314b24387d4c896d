#include "StderrSink.h"

#include <cstdio>
#include <cstdlib>

namespace oxalog {
namespace {
const char* LevelName(int level)
{
    static const char* const names[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
    return names[level - 1];
}
} // namespace

StderrSink::StderrSink() : m_threshold(Info)
{
    if (const char* env = std::getenv("LOTQR_LOG_LEVEL")) {
        const int value = std::atoi(env);
        if (value >= Trace && value <= Fatal + 1)
            m_threshold = value;
    }
}

void StderrSink::Write(int level, const char* module, const char* message)
{
    if (!Wants(level))
        return;
    std::fprintf(stderr, "%-5s %s %s\n", LevelName(level), module ? module : "", message);
}

int StderrSink::SetConfigureFile(const char*) { return 0; }

int StderrSink::DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) { return kNotSupported; }

} // namespace oxalog
