// The SDK's own log file: line layout, folder choice and rotation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "Log/SdkLog.h"
#include "TqVisionSensorControl.h"
#include "lotqr/testsupport/TempDir.h"

using namespace tqvs;

namespace {

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The writer drains its queue when the last user stops it.
void Flush()
{
    StopSdkLog();
}

} // namespace

TEST(SdkLog, LineCarriesLevelTimeDeviceSourceProcessAndSolution)
{
    lotqr::test::TempDir dir;
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    ASSERT_EQ(StartSdkLog(), 0);
    SetSdkLogLevel(4);
#line 39
    WriteSdkLog(kLogInfo, "/some/folder/Source.cpp", __LINE__, "Model(SN1)", "\r\n", "value[%d]", 42);
    WriteSdkLog(kLogError, "x.cpp", 7, "dev", "Please Check The Key File\r\n", "bad");
    WriteSdkLog(kLogInfo, nullptr, 1, "dev", "\r\n", "never written");
    Flush();

    const QString text = ReadAll(dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log"));
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    const QRegularExpression info(
        R"(^Info    \d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{4}  DevID:Model\(SN1\)  )"
        R"(Source-Line:libTqVisionSensorControl\.so\(Source\.cpp-L0039\)  ProcessName:[^(]+\(\d+\)  )"
        R"(Description:value\[42\]     Solution:$)");
    EXPECT_TRUE(info.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Error   ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("Description:bad     Solution:Please Check The Key File"));
}

TEST(SdkLog, OverlongMessageIsCutButKeepsItsSolution)
{
    lotqr::test::TempDir dir;
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    ASSERT_EQ(StartSdkLog(), 0);
    SetSdkLogLevel(4);
    const std::string huge(5000, 'x');
    WriteSdkLog(kLogWarning, "a.cpp", 1, "dev", "\r\n", "%s", huge.c_str());
    Flush();
    const QString text = ReadAll(dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log"));
    EXPECT_EQ(text.size(), 1023);
    EXPECT_TRUE(text.endsWith("x     Solution:\r\n"));
}

// The cases share one process when the program runs outside ctest, and an
// earlier one may have set a parent: the default is asked for by itself and
// this case sets the parent it writes to.
TEST(SdkLog, FolderIsPerUserUnlessSetAndRefusedOnceRunning)
{
    const QString byDefault = QString::fromStdString(SdkLogDefaultFolder());
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_TRUE(byDefault.startsWith(QDir::homePath() + "/") || (!dataHome.isEmpty() && byDefault.startsWith(dataHome)))
        << SdkLogDefaultFolder();
    EXPECT_FALSE(byDefault.startsWith("/tmp/TQVSCtrlLog"));

    lotqr::test::TempDir dir;
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    EXPECT_EQ(static_cast<uint32_t>(SetSdkLogPath(nullptr)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(SetSdkLogPath("")), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(SetSdkLogPath("/no/such/folder")), TQ_VS_E_SDK_PARAMETER);
    const QString deep = dir.path() + "/" + QString(260, 'd').left(250);
    ASSERT_TRUE(QDir().mkpath(deep));
    EXPECT_EQ(static_cast<uint32_t>(SetSdkLogPath(deep.toUtf8().constData())), TQ_VS_E_SDK_BUFFER_FULL);
    EXPECT_EQ(QString::fromStdString(SdkLogFolder()), dir.filePath("TQVSCtrlLog")) << "a refused folder changes nothing";

    ASSERT_EQ(StartSdkLog(), 0);
    lotqr::test::TempDir other;
    EXPECT_EQ(static_cast<uint32_t>(SetSdkLogPath(other.path().toUtf8().constData())), TQ_VS_E_SDK_CALLORDER);
    SetSdkLogLevel(4);
    WriteSdkLog(kLogInfo, "a.cpp", 1, "dev", "\r\n", "hello");
    Flush();
    EXPECT_TRUE(ReadAll(dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log")).contains("hello"));
    EXPECT_FALSE(QFileInfo::exists(other.filePath("TQVSCtrlLog")));
}

TEST(SdkLog, RotatesOncePastFiveMebibytes)
{
    lotqr::test::TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TQVSCtrlLog")));
    const QByteArray old(kSdkLogRotateAfter - 10, 'o');
    dir.write("TQVSCtrlLog/TQVSCtrl_00.log", old);
    dir.write("TQVSCtrlLog/TQVSCtrl_01.log", "older");
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    ASSERT_EQ(StartSdkLog(), 0);
    SetSdkLogLevel(4);
    WriteSdkLog(kLogInfo, "a.cpp", 1, "dev", "\r\n", "first");
    // Lines queued together may all be written before the writer rotates;
    // wait until the first one has gone out.
    for (int i = 0; i < 200 && QFileInfo(dir.filePath("TQVSCtrlLog/TQVSCtrl_01.log")).size() <= 5; ++i)
        QThread::msleep(5);
    WriteSdkLog(kLogInfo, "a.cpp", 2, "dev", "\r\n", "second");
    Flush();

    const QString rotated = ReadAll(dir.filePath("TQVSCtrlLog/TQVSCtrl_01.log"));
    EXPECT_TRUE(rotated.startsWith(QString(old)));
    EXPECT_TRUE(rotated.endsWith("first     Solution:\r\n"));
    const QString fresh = ReadAll(dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log"));
    EXPECT_TRUE(fresh.startsWith("Info")) << fresh.left(80).toStdString();
    EXPECT_TRUE(fresh.contains("second"));
    EXPECT_FALSE(fresh.contains("first"));
}

TEST(SdkLog, WriterOutlivesAllButItsLastUser)
{
    lotqr::test::TempDir dir;
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    ASSERT_EQ(StartSdkLog(), 0);
    ASSERT_EQ(StartSdkLog(), 0);
    SetSdkLogLevel(4);
    StopSdkLog();
    WriteSdkLog(kLogInfo, "a.cpp", 1, "dev", "\r\n", "still logging");
    StopSdkLog();
    WriteSdkLog(kLogInfo, "a.cpp", 1, "dev", "\r\n", "after the end");
    const QString text = ReadAll(dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log"));
    EXPECT_TRUE(text.contains("still logging"));
    EXPECT_FALSE(text.contains("after the end"));
}

// The writer sleeps until a line comes, and each line reaches the file while
// the log runs, not only when it stops.
TEST(SdkLog, EachLineIsWrittenWhileTheLogRuns)
{
    lotqr::test::TempDir dir;
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    ASSERT_EQ(StartSdkLog(), 0);
    SetSdkLogLevel(4);
    const QString path = dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log");
    for (const char* text : {"first line", "second line"}) {
        WriteSdkLog(kLogInfo, "a.cpp", 1, "dev", "\r\n", "%s", text);
        QString content;
        for (int i = 0; i < 500 && !content.contains(text); ++i) {
            QThread::msleep(10);
            content = ReadAll(path);
        }
        EXPECT_TRUE(content.contains(text)) << text;
    }
    Flush();
}

TEST(SdkLog, PlantedLinkIsNotFollowed)
{
    lotqr::test::TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TQVSCtrlLog")));
    const QString target = dir.filePath("elsewhere.txt");
    dir.write("elsewhere.txt", "keep");
    ASSERT_TRUE(QFile::link(target, dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log")));
    ASSERT_EQ(SetSdkLogPath(dir.path().toUtf8().constData()), 0);
    EXPECT_NE(StartSdkLog(), 0);
    StopSdkLog();
    EXPECT_EQ(ReadAll(target), "keep");
}
