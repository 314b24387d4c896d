#include "LogHistory.h"

#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

#include <climits>
#include <new>
#include <unordered_map>
#include <utility>

#include "LogResultCodes.h"
#include "LogTableSchema.h"
#include "SqliteAppender.h"
#include "SqliteDatabase.h"

namespace logplugin {
namespace {

constexpr int kQueryBusyTimeoutMs = 2000;

// The page text handed out lives per thread, so that two threads querying
// the same logger never free each other's reply.
thread_local std::unordered_map<const LogHistory*, std::string> t_pageJson;

std::shared_ptr<SqliteAppender> HistoryAppenderOf(const log4cxx::LoggerPtr& logger)
{
    return logger ? log4cxx::cast<SqliteAppender>(logger->getAppender(kHistoryAppenderName)) : nullptr;
}

// The history appender of the named logger or else of the root logger, and
// the name of the logger it was found on.
std::pair<std::shared_ptr<SqliteAppender>, std::string> FindHistoryAppender(const std::string& loggerName)
{
    const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    if (!loggerName.empty()) {
        // Only an existing logger can carry an appender; asking for it by
        // name would create one for every module text a query brings.
        const log4cxx::LoggerPtr logger = log4cxx::LogManager::exists(loggerName);
        if (auto appender = HistoryAppenderOf(logger))
            return {appender, logger->getName()};
    }
    return {HistoryAppenderOf(root), root->getName()};
}

int ClampToInt(int64_t value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

LogHistory::LogHistory(SqliteSource sqlite) : m_sqlite(std::move(sqlite)) {}

LogHistory::~LogHistory()
{
    t_pageJson.erase(this);
}

int LogHistory::openDatabase(DatabaseEntry& entry, const SqliteAppender& appender)
{
    const auto table = TableNameOf(appender.createTableSql());
    if (!table)
        return kLogFailed;
    auto sqlite = m_sqlite();
    if (!sqlite)
        return kLogNoSqlite;
    auto db = std::make_unique<SqliteDatabase>(std::move(sqlite), appender.databaseFile(), kQueryBusyTimeoutMs);
    if (!db->isOpen())
        return kLogFailed;
    entry.db = std::move(db);
    // A new connection's data version says nothing of the old one's.
    m_counted.reset();
    entry.table = *table;
    entry.identity = IdentityOf(appender.databaseFile());
    return kLogOk;
}

void LogHistory::moveDamaged(DatabaseEntry& entry, SqliteAppender& appender)
{
    const std::string path = entry.db->path();
    entry.db.reset();
    MoveDamagedDatabase(path, entry.crashCounter);
    appender.reopenDatabase();
    m_counted.reset();
}

int LogHistory::find(const LogHistoryFilter& filter, int pageSize, int pageIndex, LogHistoryPage& page)
{
    std::lock_guard<std::mutex> lock(m_mutex);

    const auto [appender, loggerName] = FindHistoryAppender(filter.module.value_or(""));
    if (!appender)
        return kLogFailed;

    DatabaseEntry* entry = nullptr;
    try {
        entry = &m_entries[loggerName];
    } catch (const std::bad_alloc&) {
        return kLogNoEntry;
    }
    // A file moved aside (by the appender after damage, or by hand) is
    // replaced by the one now at the path.
    if (entry->db && IdentityOf(appender->databaseFile()) != entry->identity)
        entry->db.reset();
    if (!entry->db) {
        if (const int rc = openDatabase(*entry, *appender); rc != kLogOk)
            return rc;
    }

    LogHistoryStatements statements(*entry->db, entry->table);
    const auto version = entry->db->dataVersion();
    const FilterKey key{filter.begin.value_or(""), filter.end.value_or(""), filter.module.value_or(""),
                        filter.level, entry->db.get(), version.value_or(0)};
    if (!version || !m_counted || !(*m_counted == key)) {
        m_total = 0;
        m_counted.reset();
        const auto total = statements.count(filter);
        if (!total && entry->db->lastWasDamage()) {
            moveDamaged(*entry, *appender);
            return kLogDamaged;
        }
        // A count that failed for another reason (busy, no table yet) is not
        // remembered, so the next query counts again.
        if (total) {
            m_total = *total;
            m_counted = key;
        }
    }
    if (m_total == 0)
        return kLogNoData;

    const PageBounds bounds = BoundsOf(m_total, pageSize, pageIndex);
    const auto rows = statements.page(filter, bounds.limit, bounds.offset);
    if (!rows)
        return kLogFailed;

    std::string& json = t_pageJson[this];
    json = PageJson(*rows);
    page.count = ClampToInt(static_cast<int64_t>(rows->size()));
    page.total = ClampToInt(m_total);
    page.json = json.c_str();
    return kLogOk;
}

} // namespace logplugin
