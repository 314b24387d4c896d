#pragma once
// What the log database's table must hold, shared by the appender that
// writes it and the history queries that read it.
#include <cstdint>
#include <optional>
#include <string>

namespace logplugin {

// Columns the appender fills; the configured table may have more.
inline constexpr const char* kColumnTime = "TIME";     // "yyyy-MM-dd HH:mm:ss.zzz", local time
inline constexpr const char* kColumnLevel = "LEVEL";   // log4cxx level name
inline constexpr const char* kColumnModule = "MODULE"; // logger name
inline constexpr const char* kColumnMessage = "MSG";

// The table a "CREATE TABLE name (...)" statement makes: the text between
// the first "TABLE" and the first "(", trimmed. Empty when the statement
// lacks either, or the name is not a plain identifier (it is spliced into
// SQL, so nothing else may pass).
std::optional<std::string> TableNameOf(const std::string& createTableSql);

// Local time of a log4cxx time stamp (microseconds since the epoch) in the
// TIME column's form.
std::string TimeText(int64_t microsSinceEpoch);

} // namespace logplugin
