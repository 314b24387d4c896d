#include "LogCxx.h"

#include <log4cxx/logger.h>

#include "LogResultCodes.h"
#include "Utf8Configuration.h"

namespace logplugin {
namespace {

log4cxx::LevelPtr Log4cxxLevel(int level)
{
    switch (level) {
    case 1: return log4cxx::Level::getTrace();
    case 2: return log4cxx::Level::getDebug();
    case 3: return log4cxx::Level::getInfo();
    case 4: return log4cxx::Level::getWarn();
    case 5: return log4cxx::Level::getError();
    case 6: return log4cxx::Level::getFatal();
    default: return nullptr;
    }
}

std::optional<std::string> OptionalText(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

LogCxx::LogCxx() = default;

LogCxx::LogCxx(LogHistory::SqliteSource sqlite) : m_history(std::move(sqlite)) {}

void LogCxx::LogFormat(int level, const char* loggerName, const char* message)
{
    const log4cxx::LevelPtr log4cxxLevel = Log4cxxLevel(level);
    if (!log4cxxLevel)
        return;
    // Name and message are UTF-8, as the library's own strings are: handed
    // over as they stand. Its std::string entries would decode them by the
    // process locale instead, and lose every non-ASCII character under C.
    const log4cxx::LoggerPtr logger = loggerName && *loggerName ? log4cxx::Logger::getLoggerLS(loggerName)
                                                                : log4cxx::Logger::getRootLogger();
    // The location is this function's for every caller: the caller's own
    // line and method are already part of the message.
    if (logger->isEnabledFor(log4cxxLevel))
        logger->forcedLogLS(log4cxxLevel, log4cxx::LogString(message ? message : ""), LOG4CXX_LOCATION);
}

int LogCxx::DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result)
{
    if (!query || !result)
        return kLogFailed;
    LogHistoryFilter filter;
    filter.begin = OptionalText(query->szBegingTime);
    filter.end = OptionalText(query->szEndTime);
    filter.module = OptionalText(query->szModule);
    filter.level = query->enLogLevel;
    LogHistoryPage page;
    const int rc = m_history.find(filter, query->nPageSize, query->nPageIndex, page);
    if (rc == kLogOk) {
        result->nCount = page.count;
        result->nTotal = page.total;
        result->pJson = page.json;
    }
    return rc;
}

int LogCxx::SetConfigureFile(const char* path)
{
    if (path)
        ConfigureUtf8Logging(log4cxx::File(std::string(path)));
    return 0;
}

} // namespace logplugin
