#pragma once
// Logger interface (interface id OXA_INTERFACE_LOGGER) and its log-history
// query records.
#include "CInterface.h"

#include <cstdint>

typedef struct OXA_LOG_QUERY {
    const char* szBegingTime; // null: no lower time bound
    const char* szEndTime;    // null: no upper bound
    const char* szModule;     // logger searched and MODULE prefix; null or empty: root logger
    int32_t enLogLevel;       // 1 TRACE .. 7 OFF; any other value matches every level
    int32_t nPageSize;        // 0 or less: all matching rows
    int32_t nPageIndex;       // from 0
} OXA_LOG_QUERY;

typedef struct OXA_LOG_RESULT {
    int32_t nCount;    // rows in the returned page
    int32_t nTotal;    // rows matching the query
    const char* pJson; // owned by the logger; valid until its next DataBaseFind
} OXA_LOG_RESULT;

// DataBaseFind's answer when no row matches the query: a query that worked.
inline constexpr int OXA_LOG_E_NO_DATA = static_cast<int>(0x90005009u);

class OxaLogger : public CInterface {
public:
    // level 1 trace .. 6 fatal; logger name null or empty: the root logger.
    virtual void LogFormat(int nLevel, const char* pLoggerName, const char* pMessage) = 0;
    virtual int DataBaseFind(const OXA_LOG_QUERY* pQuery, OXA_LOG_RESULT* pResult) = 0;
    virtual int SetConfigureFile(const char* pPath) = 0;
};
