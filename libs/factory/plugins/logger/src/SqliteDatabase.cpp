#include "SqliteDatabase.h"

#include <utility>

namespace logplugin {

SqliteDatabase::SqliteDatabase(std::shared_ptr<const SqliteApi> api, const std::string& path,
                               int busyTimeoutMs)
    : m_api(std::move(api)), m_path(path)
{
    sqlite3* db = nullptr;
    const int rc = m_api->open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        m_lastCode = rc;
        m_lastError = db ? m_api->errmsg(db) : "cannot open database";
        if (db)
            m_api->close_v2(db);
        return;
    }
    m_db = db;
    m_api->busy_timeout(m_db, busyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase()
{
    if (m_db)
        m_api->close_v2(m_db);
}

bool SqliteDatabase::lastWasDamage() const
{
    return m_lastCode == SQLITE_CORRUPT || m_lastCode == SQLITE_NOTADB;
}

void SqliteDatabase::noteFailure(int code)
{
    m_lastCode = code & 0xff;
    m_lastError = m_db ? m_api->errmsg(m_db) : "database not open";
}

bool SqliteDatabase::execute(const char* sql)
{
    if (!m_db)
        return false;
    const int rc = m_api->exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        noteFailure(rc);
        return false;
    }
    return true;
}

void SqliteDatabase::rollback()
{
    if (m_db)
        m_api->exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<int64_t> SqliteDatabase::dataVersion()
{
    SqliteStatement s = prepare("PRAGMA data_version;");
    if (!s.isValid() || s.step() != SQLITE_ROW)
        return std::nullopt;
    return s.columnInt64(0);
}

SqliteStatement SqliteDatabase::prepare(const std::string& sql)
{
    if (!m_db)
        return {};
    sqlite3_stmt* stmt = nullptr;
    const int rc = m_api->prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        noteFailure(rc);
        m_api->finalize(stmt);
        return {};
    }
    return SqliteStatement(*this, stmt);
}

SqliteStatement::~SqliteStatement()
{
    if (m_stmt)
        m_db->api().finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        if (m_stmt)
            m_db->api().finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

bool SqliteStatement::bind(int index, const std::string& text)
{
    return m_stmt
        && m_db->api().bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT)
        == SQLITE_OK;
}

bool SqliteStatement::bind(int index, int64_t value)
{
    return m_stmt && m_db->api().bind_int64(m_stmt, index, value) == SQLITE_OK;
}

int SqliteStatement::step()
{
    if (!m_stmt)
        return SQLITE_MISUSE;
    const int rc = m_db->api().step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_db->noteFailure(rc);
    return rc;
}

void SqliteStatement::reset()
{
    if (m_stmt)
        m_db->api().reset(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return m_stmt ? m_db->api().column_count(m_stmt) : 0;
}

std::string SqliteStatement::columnName(int column) const
{
    const char* name = m_stmt ? m_db->api().column_name(m_stmt, column) : nullptr;
    return name ? name : "";
}

std::string SqliteStatement::columnText(int column) const
{
    const unsigned char* text = m_stmt ? m_db->api().column_text(m_stmt, column) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

int64_t SqliteStatement::columnInt64(int column) const
{
    return m_stmt ? m_db->api().column_int64(m_stmt, column) : 0;
}

} // namespace logplugin
