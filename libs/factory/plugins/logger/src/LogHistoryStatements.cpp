#include "LogHistoryStatements.h"

#include <json/json.h>

#include "LogTableSchema.h"
#include "SqliteDatabase.h"

namespace logplugin {
namespace {

// Parameter numbers of the filter values in the WHERE clause.
enum FilterParam { kLevelParam = 1, kBeginParam, kEndParam, kModuleParam, kLimitParam, kOffsetParam };

// A LIKE pattern that matches texts starting with prefix literally.
std::string PrefixPattern(const std::string& prefix)
{
    std::string pattern;
    pattern.reserve(prefix.size() + 1);
    for (char c : prefix) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

} // namespace

std::string LevelFilterName(int level)
{
    static const char* const names[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL", "OFF"};
    return level >= 1 && level <= 7 ? names[level - 1] : "";
}

LogHistoryStatements::LogHistoryStatements(SqliteDatabase& db, std::string table)
    : m_db(db), m_table(std::move(table))
{
}

std::string LogHistoryStatements::whereClause(const LogHistoryFilter& f) const
{
    const std::string time = std::string("DATETIME(") + kColumnTime + ")";
    std::string where = std::string(" ") + kColumnLevel + " LIKE ?" + std::to_string(kLevelParam);
    if (f.begin)
        where += " AND " + time + " >= DATETIME(?" + std::to_string(kBeginParam) + ")";
    if (f.end)
        where += " AND " + time + " <= DATETIME(?" + std::to_string(kEndParam) + ")";
    if (f.module)
        where += std::string(" AND ") + kColumnModule + " LIKE ?" + std::to_string(kModuleParam) + " ESCAPE '\\'";
    return where;
}

bool LogHistoryStatements::bindFilter(SqliteStatement& s, const LogHistoryFilter& f) const
{
    bool ok = s.bind(kLevelParam, LevelFilterName(f.level) + "%");
    if (f.begin)
        ok = ok && s.bind(kBeginParam, *f.begin);
    if (f.end)
        ok = ok && s.bind(kEndParam, *f.end);
    if (f.module)
        ok = ok && s.bind(kModuleParam, PrefixPattern(*f.module));
    return ok;
}

std::optional<int64_t> LogHistoryStatements::count(const LogHistoryFilter& filter)
{
    SqliteStatement s = m_db.prepare("SELECT COUNT(*) FROM " + m_table + " WHERE" + whereClause(filter) + ";");
    if (!s.isValid() || !bindFilter(s, filter) || s.step() != SQLITE_ROW)
        return std::nullopt;
    return s.columnInt64(0);
}

// Lines of the same millisecond keep their written order (newest first), so
// that pages never overlap or skip rows.
std::optional<std::vector<LogHistoryRow>> LogHistoryStatements::page(const LogHistoryFilter& filter,
                                                                     int64_t limit, int64_t offset)
{
    SqliteStatement s = m_db.prepare("SELECT * FROM " + m_table + " WHERE" + whereClause(filter)
                                     + " ORDER BY " + kColumnTime + " DESC, rowid DESC LIMIT ?"
                                     + std::to_string(kLimitParam) + " OFFSET ?" + std::to_string(kOffsetParam));
    if (!s.isValid() || !bindFilter(s, filter) || !s.bind(kLimitParam, limit) || !s.bind(kOffsetParam, offset))
        return std::nullopt;
    std::vector<LogHistoryRow> rows;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        LogHistoryRow row;
        for (int c = 0; c < s.columnCount(); ++c)
            row[s.columnName(c)] = s.columnText(c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

PageBounds BoundsOf(int64_t total, int pageSize, int pageIndex)
{
    PageBounds b{total, 0};
    if (pageSize > 0) {
        b.limit = pageSize;
        b.offset = pageIndex > 0 ? int64_t{pageSize} * pageIndex : 0;
    }
    if (b.offset >= total)
        b.offset = b.limit < total ? total - b.limit : 0;
    return b;
}

std::string PageJson(const std::vector<LogHistoryRow>& rows)
{
    Json::Value root; // null
    if (!rows.empty()) {
        Json::Value results(Json::arrayValue);
        for (const LogHistoryRow& row : rows) {
            Json::Value object(Json::objectValue);
            for (const auto& [name, value] : row)
                object[name] = value;
            results.append(std::move(object));
        }
        root["Results"] = std::move(results);
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, root) + "\n";
}

} // namespace logplugin
