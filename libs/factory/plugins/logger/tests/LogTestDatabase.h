#pragma once
// Test helpers: the sqlite3 command-line shell as an independent reader and
// writer of the log database, and a log4cxx configuration in a temp folder.
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <string>

#include "lotqr/testsupport/TempDir.h"

namespace logplugin {
class SqliteAppender;
}

namespace logtest {

inline constexpr const char* kCreateTable =
    "CREATE TABLE LOG (TIME TEXT NOT NULL, LEVEL TEXT NOT NULL, MODULE TEXT NOT NULL, MSG TEXT)";

// Runs SQL through the sqlite3 program; the trimmed output, or a null
// string when the program is missing or fails.
QString Shell(const QString& dbPath, const QString& sql);
bool ShellAvailable();
long ShellCount(const QString& dbPath, const QString& where);

// Configures log4cxx: root at TRACE with a rolling file and the
// "SQLITEAppender" history appender, both in a fresh temp folder. The
// configuration is reset when the object goes.
class ConfiguredLogging {
public:
    // extra: more property lines appended to the configuration.
    explicit ConfiguredLogging(const QString& extra = {});
    ~ConfiguredLogging();

    QString dbPath() const { return dir.filePath("history.db"); }
    QString logPath() const { return dir.filePath("client.log"); }
    QString propertiesPath() const { return dir.filePath("log4cxx.properties"); }
    // The root logger's history appender.
    std::shared_ptr<logplugin::SqliteAppender> appender() const;
    bool flush(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    lotqr::test::TempDir dir;
};

} // namespace logtest
