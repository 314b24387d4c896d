#include "LogTestDatabase.h"

#include <log4cxx/logmanager.h>
#include <log4cxx/logger.h>

#include <QProcess>
#include <QStandardPaths>

#include "SqliteAppender.h"
#include "Utf8Configuration.h"

namespace logtest {

bool ShellAvailable()
{
    return !QStandardPaths::findExecutable("sqlite3").isEmpty();
}

QString Shell(const QString& dbPath, const QString& sql)
{
    QProcess shell;
    shell.start("sqlite3", {"-batch", "-bail", dbPath});
    if (!shell.waitForStarted())
        return {};
    shell.write(sql.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return {};
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

long ShellCount(const QString& dbPath, const QString& where)
{
    bool ok = false;
    const long n = Shell(dbPath, "SELECT COUNT(*) FROM LOG WHERE " + where + ";").toLong(&ok);
    return ok ? n : -1;
}

ConfiguredLogging::ConfiguredLogging(const QString& extra)
{
    const QString text = QString(R"(log4j.rootLogger=TRACE, FILE, SQLITEAppender
log4j.appender.FILE=org.apache.log4j.RollingFileAppender
log4j.appender.FILE.File=%1
log4j.appender.FILE.MaxFileSize=1MB
log4j.appender.FILE.MaxBackupIndex=2
log4j.appender.FILE.layout=org.apache.log4j.PatternLayout
log4j.appender.FILE.layout.ConversionPattern=%-5p %c - %m%n
log4j.appender.SQLITEAppender=SqliteAppender
log4j.appender.SQLITEAppender.DatabaseFile=%2
log4j.appender.SQLITEAppender.CreateTableSql=%3
)")
                             .arg(logPath(), dbPath(), kCreateTable)
        + extra + "\n";
    dir.write("log4cxx.properties", text.toUtf8());
    log4cxx::LogManager::resetConfiguration();
    logplugin::ConfigureUtf8Logging(log4cxx::File(propertiesPath().toStdString()));
}

ConfiguredLogging::~ConfiguredLogging()
{
    log4cxx::LogManager::resetConfiguration();
}

std::shared_ptr<logplugin::SqliteAppender> ConfiguredLogging::appender() const
{
    return log4cxx::cast<logplugin::SqliteAppender>(log4cxx::Logger::getRootLogger()->getAppender("SQLITEAppender"));
}

bool ConfiguredLogging::flush(std::chrono::milliseconds timeout) const
{
    auto a = appender();
    return a && a->waitUntilWritten(timeout);
}

} // namespace logtest
