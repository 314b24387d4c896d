// The front end wired to the log plugin through the factory, in a program of
// its own whose folder holds the plugin folder, configured from the shipped
// template as the client's start-up does.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "LogTestDatabase.h"

namespace {

constexpr int kExitLines = 3000;

QString LevelName(int level)
{
    static const char* const names[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
    return names[level - 1];
}

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!logtest::ShellAvailable())
            GTEST_SKIP() << "sqlite3 program not installed";
        QFile backup(QStringLiteral(LOG_TEMPLATE));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(backup.readAll());
        text.replace("$CurrentUserDataPath", dir.path());
        properties = dir.write("log4cxx.properties", text.toUtf8());
    }

    lotqr::test::TempDir dir;
    QString properties;
};

TEST_F(FrontEndTest, LinesAtEachLevelReachRollingFileAndHistory)
{
    QProcess probe;
    probe.start(QStringLiteral(FRONT_END_PROBE), {properties, QString::number(kExitLines)});
    ASSERT_TRUE(probe.waitForFinished(60000));
    ASSERT_EQ(probe.exitCode(), 0);
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    const QString err = QString::fromUtf8(probe.readAllStandardError());

    // Before the configuration the lines go to stderr.
    EXPECT_TRUE(err.contains("before configuration")) << err.toStdString();
    EXPECT_TRUE(out.startsWith("configure 0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("query 0x00000000 total 6 count 6\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("null query 0x90005000")) << out.toStdString();

    const QString json = out.section('\n', 2, 2);
    const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).object().value("Results").toArray();
    ASSERT_EQ(rows.size(), 6) << json.toStdString();
    for (int i = 0; i < 6; ++i) {
        const QJsonObject row = rows[i].toObject();
        const int level = 6 - i; // newest first
        EXPECT_EQ(row.value("LEVEL").toString(), LevelName(level));
        EXPECT_EQ(row.value("MODULE").toString(), "LOTQR");
        EXPECT_TRUE(row.value("MSG").toString().endsWith(QString("\t<Probe::LogEachLevel>,level %1 line").arg(level)))
            << row.value("MSG").toString().toStdString();
    }

    // Every line written just before the exit is in the database and the file.
    const QString db = dir.filePath("LOTQRLog.db");
    EXPECT_EQ(logtest::ShellCount(db, "1"), 6 + kExitLines);
    EXPECT_EQ(logtest::ShellCount(db, "MSG LIKE 'exit line %'"), kExitLines);
    QFile file(dir.filePath("LOTQR.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.contains("TRACE LOTQR - <")) << log.left(500).toStdString();
    EXPECT_TRUE(log.contains("FATAL LOTQR - <"));
    EXPECT_TRUE(log.contains(QString("exit line %1").arg(kExitLines - 1).toUtf8()));
    EXPECT_FALSE(log.contains("before configuration"));
}

} // namespace
