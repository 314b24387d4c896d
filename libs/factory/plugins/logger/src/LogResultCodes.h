#pragma once
// Result codes of the logger's history queries.
#include "OxaLogger.h"

namespace logplugin {

enum LogResultCode : int {
    kLogOk = 0,
    kLogFailed = static_cast<int>(0x90005000u),     // bad arguments, no history appender, bad table, cannot open, page failed
    kLogNoEntry = static_cast<int>(0x90005001u),    // the database entry cannot be made
    kLogNoSqlite = static_cast<int>(0x90005003u),   // the SQLite library or an entry point is missing
    kLogNoData = OXA_LOG_E_NO_DATA,                 // no row matches
    kLogDamaged = static_cast<int>(0x9000500Au),    // the database was damaged and has been moved aside
};

} // namespace logplugin
