#pragma once
// Writes log rows into the log database on a thread of its own, so a slow or
// locked database never holds up the thread that logs. Rows wait in memory
// while the database is busy and go in, in order, once it is free again.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SqliteApi.h"

namespace logplugin {

class SqliteDatabase;

struct LogRow {
    std::string time;
    std::string level;
    std::string module;
    std::string message;
};

class LogDatabaseWriter {
public:
    using ApiSource = std::shared_ptr<const SqliteApi> (*)();

    LogDatabaseWriter(std::string path, std::string createTableSql, ApiSource api = &SqliteApi::Shared);
    // Writes what is queued (waiting at most kCloseGrace), then stops.
    ~LogDatabaseWriter();
    LogDatabaseWriter(const LogDatabaseWriter&) = delete;
    LogDatabaseWriter& operator=(const LogDatabaseWriter&) = delete;

    void enqueue(LogRow row);
    // True once every row enqueued before the call is written (or dropped
    // because SQLite is missing or the database cannot be used at all).
    bool waitUntilWritten(std::chrono::milliseconds timeout);
    // The file was moved away: the next write opens the path afresh.
    void reopen();

    const std::string& path() const { return m_path; }
    const std::string& createTableSql() const { return m_createTableSql; }

    static constexpr std::chrono::milliseconds kCloseGrace{3000};

private:
    void run();
    // Returns true when the batch is done with (written or given up on).
    bool writeBatch(const std::deque<LogRow>& batch);
    // Makes the table when the (open) database lacks it.
    bool prepareTable();
    bool insertAll(const std::deque<LogRow>& batch);
    void report(const std::string& what);

    const std::string m_path;
    const std::string m_createTableSql;
    const ApiSource m_apiSource;
    std::string m_insertSql;

    // Owned by the writer thread.
    std::unique_ptr<SqliteDatabase> m_db;
    bool m_tableReady = false;
    int m_crashCounter = 0;
    int m_failedAttempts = 0;
    bool m_reportedMissingLibrary = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::deque<LogRow> m_queue;
    uint64_t m_enqueued = 0;
    uint64_t m_done = 0;
    bool m_reopen = false;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_stopDeadline;
    std::thread m_thread;
};

} // namespace logplugin
