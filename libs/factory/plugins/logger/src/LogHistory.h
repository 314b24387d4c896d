#pragma once
// Answers history queries from the database of the log4cxx appender named
// "SQLITEAppender": counts the matching rows, fetches one page, newest
// first, and hands it out as JSON.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "DatabaseFile.h"
#include "LogHistoryStatements.h"
#include "SqliteApi.h"

namespace logplugin {

class SqliteAppender;
class SqliteDatabase;

// The appender name the configuration gives the history appender.
inline constexpr const char* kHistoryAppenderName = "SQLITEAppender";

struct LogHistoryPage {
    int count = 0;
    int total = 0;
    // Valid until this thread's next find on the same object, or the object's end.
    const char* json = nullptr;
};

class LogHistory {
public:
    using SqliteSource = std::function<std::shared_ptr<const SqliteApi>()>;

    explicit LogHistory(SqliteSource sqlite = &SqliteApi::Shared);
    ~LogHistory();
    LogHistory(const LogHistory&) = delete;
    LogHistory& operator=(const LogHistory&) = delete;

    // The module filter also names the logger whose appender is searched
    // (the root logger when it is absent or empty). Returns a LogResultCode.
    // Queries from several threads run one after another.
    int find(const LogHistoryFilter& filter, int pageSize, int pageIndex, LogHistoryPage& page);

private:
    struct DatabaseEntry {
        std::unique_ptr<SqliteDatabase> db;
        std::string table;
        std::optional<FileIdentity> identity;
        int crashCounter = 0;
    };
    // The count is run again only when these change (null texts as empty),
    // or when lines were written since (the connection's data version).
    struct FilterKey {
        std::string begin, end, module;
        int level = 0;
        const SqliteDatabase* db = nullptr;
        int64_t dataVersion = 0;
        bool operator==(const FilterKey& o) const
        {
            return begin == o.begin && end == o.end && module == o.module && level == o.level && db == o.db
                && dataVersion == o.dataVersion;
        }
    };

    int openDatabase(DatabaseEntry& entry, const SqliteAppender& appender);
    void moveDamaged(DatabaseEntry& entry, SqliteAppender& appender);

    const SqliteSource m_sqlite;
    std::mutex m_mutex;
    std::map<std::string, DatabaseEntry> m_entries; // by logger name
    std::optional<FilterKey> m_counted;
    int64_t m_total = 0;
};

} // namespace logplugin
