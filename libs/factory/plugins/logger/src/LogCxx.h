#pragma once
// The logger the factory hands out for interface id 5: writes through
// log4cxx, loads log4cxx property files and answers history queries.
#include "LogHistory.h"
#include "OxaLogger.h"

namespace logplugin {

class LogCxx final : public OxaLogger {
public:
    LogCxx();
    explicit LogCxx(LogHistory::SqliteSource sqlite);

    const char* GetInterfaceName() override { return "OxaLogger"; }
    void LogFormat(int level, const char* loggerName, const char* message) override;
    int DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result) override;
    // Always 0; log4cxx reports a bad file on its own channel.
    int SetConfigureFile(const char* path) override;

private:
    LogHistory m_history;
};

} // namespace logplugin
