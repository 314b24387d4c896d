#include "LogDatabaseWriter.h"

#include <log4cxx/helpers/loglog.h>

#include <iterator>

#include "DatabaseFile.h"
#include "LogTableSchema.h"
#include "SqliteDatabase.h"

namespace logplugin {
namespace {
constexpr size_t kBatchMax = 2000;
constexpr int kBusyTimeoutMs = 100;
constexpr auto kRetryDelay = std::chrono::milliseconds(50);
// Failures other than a busy or damaged database after which a batch is
// given up, so that a database that cannot be written never grows memory.
constexpr int kMaxAttempts = 20;
} // namespace

LogDatabaseWriter::LogDatabaseWriter(std::string path, std::string createTableSql, ApiSource api)
    : m_path(std::move(path)), m_createTableSql(std::move(createTableSql)), m_apiSource(api)
{
    if (const auto table = TableNameOf(m_createTableSql)) {
        m_insertSql = "INSERT INTO " + *table + " (" + kColumnTime + ", " + kColumnLevel + ", "
            + kColumnModule + ", " + kColumnMessage + ") VALUES (?1, ?2, ?3, ?4)";
    } else {
        report("no usable CREATE TABLE statement; nothing goes to " + m_path);
    }
    m_thread = std::thread(&LogDatabaseWriter::run, this);
}

LogDatabaseWriter::~LogDatabaseWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_stopDeadline = std::chrono::steady_clock::now() + kCloseGrace;
    }
    m_wake.notify_all();
    m_thread.join();
}

void LogDatabaseWriter::enqueue(LogRow row)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(row));
        ++m_enqueued;
    }
    m_wake.notify_one();
}

bool LogDatabaseWriter::waitUntilWritten(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t target = m_enqueued;
    return m_written.wait_for(lock, timeout, [&] { return m_done >= target; });
}

void LogDatabaseWriter::reopen()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reopen = true;
    }
    m_wake.notify_one();
}

void LogDatabaseWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_reopen || !m_queue.empty(); });
        if (m_reopen) {
            m_reopen = false;
            lock.unlock();
            m_db.reset();
            m_tableReady = false;
            lock.lock();
        }
        if (m_queue.empty()) {
            if (m_stopping)
                return;
            continue;
        }

        std::deque<LogRow> batch;
        while (!m_queue.empty() && batch.size() < kBatchMax) {
            batch.push_back(std::move(m_queue.front()));
            m_queue.pop_front();
        }
        lock.unlock();
        const bool finished = writeBatch(batch);
        lock.lock();

        if (finished) {
            m_done += batch.size();
            m_written.notify_all();
            continue;
        }
        m_queue.insert(m_queue.begin(), std::make_move_iterator(batch.begin()),
                       std::make_move_iterator(batch.end()));
        if (m_stopping && std::chrono::steady_clock::now() >= m_stopDeadline) {
            report("closing with the database unavailable: " + std::to_string(m_queue.size())
                   + " lines not written to " + m_path);
            m_done = m_enqueued;
            m_queue.clear();
            m_written.notify_all();
            return;
        }
        m_wake.wait_for(lock, kRetryDelay, [&] { return m_reopen; });
    }
}

bool LogDatabaseWriter::writeBatch(const std::deque<LogRow>& batch)
{
    if (m_insertSql.empty())
        return true;
    if (!m_db || !m_db->isOpen()) {
        auto api = m_apiSource();
        if (!api) {
            if (!m_reportedMissingLibrary)
                report(std::string("SQLite library ") + SqliteApi::kLibraryName
                       + " not found; log lines are not written to " + m_path);
            m_reportedMissingLibrary = true;
            return true;
        }
        m_db = std::make_unique<SqliteDatabase>(std::move(api), m_path, kBusyTimeoutMs);
    }
    if (prepareTable() && insertAll(batch)) {
        m_failedAttempts = 0;
        return true;
    }

    const int code = m_db ? m_db->lastCode() : SQLITE_CANTOPEN;
    const std::string why = m_db ? m_db->lastError() : "cannot open";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return false;
    const bool damaged = m_db && m_db->lastWasDamage();
    m_db.reset();
    m_tableReady = false;
    if (damaged) {
        const std::string moved = MoveDamagedDatabase(m_path, m_crashCounter);
        report(m_path + " is damaged (" + why + "); "
               + (moved.empty() ? "it cannot be moved aside" : "moved to " + moved));
    }
    if (++m_failedAttempts < kMaxAttempts)
        return false;
    m_failedAttempts = 0;
    report("cannot write to " + m_path + " (" + why + "); " + std::to_string(batch.size())
           + " lines dropped");
    return true;
}

bool LogDatabaseWriter::prepareTable()
{
    if (!m_db->isOpen())
        return false;
    if (m_tableReady)
        return true;

    SqliteStatement exists = m_db->prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (!exists.isValid() || !exists.bind(1, *TableNameOf(m_createTableSql)))
        return false;
    const int rc = exists.step();
    m_tableReady = rc == SQLITE_ROW || (rc == SQLITE_DONE && m_db->execute(m_createTableSql.c_str()));
    return m_tableReady;
}

bool LogDatabaseWriter::insertAll(const std::deque<LogRow>& batch)
{
    if (!m_db->execute("BEGIN IMMEDIATE"))
        return false;
    SqliteStatement insert = m_db->prepare(m_insertSql);
    bool ok = insert.isValid();
    for (auto row = batch.begin(); ok && row != batch.end(); ++row) {
        ok = insert.bind(1, row->time) && insert.bind(2, row->level) && insert.bind(3, row->module)
            && insert.bind(4, row->message) && insert.step() == SQLITE_DONE;
        insert.reset();
    }
    if (ok && m_db->execute("COMMIT"))
        return true;
    m_db->rollback();
    return false;
}

void LogDatabaseWriter::report(const std::string& what)
{
    log4cxx::helpers::LogLog::error("SqliteAppender: " + what);
}

} // namespace logplugin
