#pragma once
// RAII over one SQLite connection and its prepared statements, through the
// run-time loaded entry points.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "SqliteApi.h"

namespace logplugin {

class SqliteStatement;

class SqliteDatabase {
public:
    // Opens (creating when missing) the file; check isOpen().
    SqliteDatabase(std::shared_ptr<const SqliteApi> api, const std::string& path, int busyTimeoutMs);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    const std::string& path() const { return m_path; }
    // SQLite's primary result code and message of the last failed call.
    int lastCode() const { return m_lastCode; }
    const std::string& lastError() const { return m_lastError; }
    // The file is damaged or no database at all.
    bool lastWasDamage() const;

    // Runs SQL without outside values (transaction control, fixed DDL).
    bool execute(const char* sql);
    // Ends an open transaction, keeping the failure that caused it as the
    // last error.
    void rollback();
    // Prepares a statement; an invalid one on failure (see lastError()).
    SqliteStatement prepare(const std::string& sql);
    // Changes whenever another connection commits to the file; empty when it
    // cannot be read.
    std::optional<int64_t> dataVersion();

    const SqliteApi& api() const { return *m_api; }

private:
    friend class SqliteStatement;
    void noteFailure(int code);

    std::shared_ptr<const SqliteApi> m_api;
    std::string m_path;
    sqlite3* m_db = nullptr;
    int m_lastCode = SQLITE_OK;
    std::string m_lastError;
};

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* stmt) : m_db(&db), m_stmt(stmt) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // Parameters count from 1; text is copied by SQLite.
    bool bind(int index, const std::string& text);
    bool bind(int index, int64_t value);
    // SQLITE_ROW, SQLITE_DONE, or the error code (also noted on the database).
    int step();
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    // A SQL NULL reads as an empty text.
    std::string columnText(int column) const;
    int64_t columnInt64(int column) const;

private:
    SqliteDatabase* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace logplugin
