#include "SqliteAppender.h"

#include <log4cxx/helpers/loglog.h>
#include <log4cxx/helpers/stringhelper.h>
#include <log4cxx/spi/loggingevent.h>

#include "LogDatabaseWriter.h"
#include "LogTableSchema.h"

using log4cxx::LogString;
using log4cxx::helpers::StringHelper;

namespace logplugin {

SqliteAppender::SqliteAppender() = default;

SqliteAppender::~SqliteAppender()
{
    close();
}

void SqliteAppender::setOption(const LogString& option, const LogString& value)
{
    if (StringHelper::equalsIgnoreCase(option, LOG4CXX_STR("DATABASEFILE"), LOG4CXX_STR("databasefile")))
        m_databaseFile = value;
    else if (StringHelper::equalsIgnoreCase(option, LOG4CXX_STR("CREATETABLESQL"), LOG4CXX_STR("createtablesql")))
        m_createTableSql = value;
    else
        AppenderSkeleton::setOption(option, value);
}

void SqliteAppender::activateOptions(log4cxx::helpers::Pool&)
{
    if (m_databaseFile.empty()) {
        log4cxx::helpers::LogLog::error("SqliteAppender " + getName() + ": no DatabaseFile set");
        return;
    }
    std::atomic_store(&m_writer, std::make_shared<LogDatabaseWriter>(m_databaseFile, m_createTableSql));
}

void SqliteAppender::close()
{
    // The writer's destructor writes what is queued before it stops.
    std::atomic_store(&m_writer, std::shared_ptr<LogDatabaseWriter>());
}

std::shared_ptr<LogDatabaseWriter> SqliteAppender::writer() const
{
    return std::atomic_load(&m_writer);
}

void SqliteAppender::append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&)
{
    if (auto w = writer()) {
        w->enqueue({TimeText(event->getTimeStamp()), event->getLevel()->toString(),
                    event->getLoggerName(), event->getRenderedMessage()});
    }
}

bool SqliteAppender::waitUntilWritten(std::chrono::milliseconds timeout)
{
    auto w = writer();
    return !w || w->waitUntilWritten(timeout);
}

void SqliteAppender::reopenDatabase()
{
    if (auto w = writer())
        w->reopen();
}

// Registers the class by name for the property configurator. Last in the
// file: it opens a nested namespace log4cxx that would hide ::log4cxx.
IMPLEMENT_LOG4CXX_OBJECT(SqliteAppender)

} // namespace logplugin
