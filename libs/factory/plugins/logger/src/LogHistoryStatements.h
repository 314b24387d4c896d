#pragma once
// The two statements of a history query, count and page, on one log table.
// Every filter value is a bound parameter: no date, module or level text can
// change the SQL.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace logplugin {

class SqliteDatabase;

struct LogHistoryFilter {
    std::optional<std::string> begin;  // DATETIME(TIME) >= DATETIME(begin)
    std::optional<std::string> end;    // DATETIME(TIME) <= DATETIME(end)
    std::optional<std::string> module; // MODULE starts with it (LIKE's case rules)
    int level = 0;                     // 1..7 TRACE..OFF; anything else: every level
};

// Level name of 1..7, empty for any other value.
std::string LevelFilterName(int level);

using LogHistoryRow = std::map<std::string, std::string>; // column name -> text

class LogHistoryStatements {
public:
    // table must be a plain identifier (TableNameOf).
    LogHistoryStatements(SqliteDatabase& db, std::string table);

    // Rows matching the filter; empty when the statement fails (the
    // database's last error tells why).
    std::optional<int64_t> count(const LogHistoryFilter& filter);
    // The matching rows, newest first, limit rows from offset.
    std::optional<std::vector<LogHistoryRow>> page(const LogHistoryFilter& filter, int64_t limit,
                                                   int64_t offset);

private:
    std::string whereClause(const LogHistoryFilter& filter) const;
    bool bindFilter(class SqliteStatement& statement, const LogHistoryFilter& filter) const;

    SqliteDatabase& m_db;
    std::string m_table;
};

// Page size above 0 pages by it; otherwise one page holds every row. A page
// index past the end gives the last full page.
struct PageBounds {
    int64_t limit;
    int64_t offset;
};
PageBounds BoundsOf(int64_t total, int pageSize, int pageIndex);

// {"Results":[row,...]} compact with members in byte order and a newline;
// "null" and a newline for no rows.
std::string PageJson(const std::vector<LogHistoryRow>& rows);

} // namespace logplugin
