#pragma once
// log4cxx appender that keeps the log history in a SQLite table, for the
// records window's queries. Configured as
//   log4j.appender.<name>=SqliteAppender
//   log4j.appender.<name>.DatabaseFile=<path of the database>
//   log4j.appender.<name>.CreateTableSql=CREATE TABLE <table> (TIME ..., LEVEL ..., MODULE ..., MSG ...)
// Each event becomes one row; the rows are written by a thread of their own.
#include <log4cxx/appenderskeleton.h>

#include <chrono>
#include <memory>
#include <string>

namespace logplugin {

class LogDatabaseWriter;
namespace helpers = log4cxx::helpers; // log4cxx's class macros name it unqualified

class SqliteAppender : public log4cxx::AppenderSkeleton {
public:
    DECLARE_LOG4CXX_OBJECT(SqliteAppender)
    BEGIN_LOG4CXX_CAST_MAP()
    LOG4CXX_CAST_ENTRY(SqliteAppender)
    LOG4CXX_CAST_ENTRY_CHAIN(AppenderSkeleton)
    END_LOG4CXX_CAST_MAP()

    SqliteAppender();
    ~SqliteAppender() override;

    void setOption(const log4cxx::LogString& option, const log4cxx::LogString& value) override;
    void activateOptions(log4cxx::helpers::Pool& pool) override;
    void close() override;
    bool requiresLayout() const override { return false; }

    const std::string& databaseFile() const { return m_databaseFile; }
    const std::string& createTableSql() const { return m_createTableSql; }

    // True once every line appended before the call is in the database.
    bool waitUntilWritten(std::chrono::milliseconds timeout);
    // The database file was moved aside: write to a fresh one at the path.
    void reopenDatabase();

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override;

private:
    std::shared_ptr<LogDatabaseWriter> writer() const;

    std::string m_databaseFile;
    std::string m_createTableSql;
    std::shared_ptr<LogDatabaseWriter> m_writer; // atomic access: see writer()
};

} // namespace logplugin
