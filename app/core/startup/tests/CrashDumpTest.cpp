#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "ZevTools.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

struct CrashCase {
    const char* how;
    const char* signalName;
};

class CrashDumpTest : public ::testing::TestWithParam<CrashCase> {};

QString ProbePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/lotqr_crash_probe"); }

TEST_P(CrashDumpTest, ACrashLeavesABacktraceFileInTheDumpFolder)
{
    lotqr::test::XdgRedirect home; // the child inherits the fresh folders
    QProcess probe;
    probe.start(ProbePath(), {QString::fromLatin1(GetParam().how)});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);

    const QDir dumps(TQRInterface::userDataPath() + QStringLiteral("/Dump"));
    const QStringList files = dumps.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString();
    const QRegularExpression name(QStringLiteral("^%1_%2_\\d{14}\\.DMP$")
                                      .arg(QRegularExpression::escape(TQRInterface::appName()),
                                           QRegularExpression::escape(TQRInterface::softwareVersion())));
    EXPECT_TRUE(name.match(files.first()).hasMatch()) << files.first().toStdString();

    QFile dump(dumps.filePath(files.first()));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    EXPECT_TRUE(text.contains(GetParam().signalName)) << text.constData();
    EXPECT_TRUE(text.contains("backtrace:\n"));
    EXPECT_TRUE(text.contains("lotqr_crash_probe")) << "frames name the program";
    // A backtrace, never an image of the process memory.
    EXPECT_LT(text.size(), 64 * 1024);
    EXPECT_EQ(dump.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashDumpTest,
                         ::testing::Values(CrashCase{"segv", "SIGSEGV"}, CrashCase{"throw", "SIGABRT"},
                                           CrashCase{"abort", "SIGABRT"}),
                         [](const auto& info) { return std::string(info.param.how); });

TEST(CrashDumpFilter, ANormalExitLeavesNoDump)
{
    lotqr::test::XdgRedirect home;
    QProcess probe;
    probe.start(ProbePath(), QStringList());
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QDir(TQRInterface::userDataPath() + QStringLiteral("/Dump")).entryList(QDir::Files).isEmpty());
}

} // namespace
