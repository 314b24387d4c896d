// File-transfer jobs against the scripted fake control object, reached the
// way the windows reach it: through the registry, by camera id. Each case
// runs in a process of its own (the registry lives for the whole process).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstring>

#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqLoFileAccessThread.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/RegistryCase.h"

namespace {

using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;

constexpr int kCameraId = 20001;

struct Outcome {
    int type = -1;
    bool result = false;
    QString error;
    int signalCount = 0;
};

class FileAccessThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!lotqr::test::FirstRegistryCaseInProcess())
            GTEST_SKIP() << lotqr::test::kRegistryCaseSkipped;
        FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = kCameraId;
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&info), nullptr);
        ASSERT_EQ(FakeControlFactory::Instance().Live().size(), 1);
        fake = FakeControlFactory::Instance().Live().first();
        fake->ClearCallLog();
    }

    // Runs one job to its end and collects what the signal reported.
    static Outcome RunJob(TqLoFileAccessThread& thread)
    {
        QSignalSpy ended(&thread, &TqLoFileAccessThread::SigFileAccessThreadEnd);
        thread.start();
        EXPECT_TRUE(thread.wait(10000));
        Outcome outcome;
        outcome.signalCount = ended.count();
        if (!ended.isEmpty()) {
            outcome.type = ended.first().at(0).toInt();
            outcome.result = ended.first().at(1).toBool();
            outcome.error = ended.first().at(2).toString();
        }
        return outcome;
    }

    FakeControl* fake = nullptr;
    lotqr::test::TempDir dir;
};

struct JobCase {
    const char* name;
    int type;
    const char* operation;
    const char* expectedCall;
};

class FileAccessJobTest : public FileAccessThreadTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(FileAccessJobTest, JobCallsTheCameraAndReportsSuccess)
{
    const QString local = dir.write(QStringLiteral("local.bin"), "12345");
    TqLoFileAccessThread thread(kCameraId);
    thread.SetParam(GetParam().type, local, QStringLiteral("Line_A"));

    const Outcome outcome = RunJob(thread);

    EXPECT_EQ(outcome.signalCount, 1);
    EXPECT_EQ(outcome.type, GetParam().type);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.error.isEmpty());
    ASSERT_EQ(fake->CallCount(QString::fromLatin1(GetParam().operation)), 1) << fake->CallLog().join(' ').toStdString();
    const QString expected = QString::fromLatin1(GetParam().expectedCall).replace(QStringLiteral("@"), local);
    EXPECT_TRUE(fake->CallLog().contains(expected)) << fake->CallLog().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(FileAccessJobTest, RefusalReportsTheCamerasErrorText)
{
    const QString local = dir.write(QStringLiteral("local.bin"), "12345");
    fake->FailCall(QString::fromLatin1(GetParam().operation), 0x90006105u);
    TqLoFileAccessThread thread(kCameraId);
    thread.SetParam(GetParam().type, local, QStringLiteral("Line_A"));

    const Outcome outcome = RunJob(thread);

    EXPECT_EQ(outcome.signalCount, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(outcome.error, fake->GetLastErrorString());
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, FileAccessJobTest,
    ::testing::Values(
        JobCase{"ImportScheme", FILE_ACCESS_IMPORT_LOHEME, "ImportSolution", "ImportSolution(@)"},
        JobCase{"ExportScheme", FILE_ACCESS_EXPORT_LOHEME, "ExportSolution", "ExportSolution(Line_A, @, 0)"},
        JobCase{"BaseImage", FILE_ACCESS_IMPORT_BASE_IMAGE, "WriteBaseImage", "WriteBaseImage(Line_A, ptr, 5)"},
        JobCase{"ImportConfig", FILE_ACCESS_IMPORT_DEVICE_CONFIG, "ImportDevGlobalConfig", "ImportDevGlobalConfig(@)"},
        JobCase{"ExportConfig", FILE_ACCESS_EXPORT_DEVICE_CONFIG, "ExportDevGlobalConfig",
                "ExportDevGlobalConfig(Line_A, @)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileAccessThreadTest, ExportSendsTheSizeAskedBefore)
{
    fake->SetResult(QStringLiteral("GetSolutionFileSize"), 4096);
    TqLoFileAccessThread thread(kCameraId);
    thread.SetParam(FILE_ACCESS_EXPORT_LOHEME, dir.filePath(QStringLiteral("out.losln")), QStringLiteral("Line_A"));
    thread.GetExportSchemeSize();
    EXPECT_TRUE(RunJob(thread).result);
    EXPECT_EQ(fake->CallCount(QStringLiteral("GetSolutionFileSize")), 1);
    EXPECT_TRUE(fake->CallLog().filter(QStringLiteral("ExportSolution(")).join(QString()).endsWith(QStringLiteral(", 4096)")))
        << fake->CallLog().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(FileAccessThreadTest, CameraWithoutControlObjectFailsWithoutText)
{
    TqLoFileAccessThread thread(kCameraId + 1);
    thread.SetParam(FILE_ACCESS_IMPORT_LOHEME, dir.filePath(QStringLiteral("a.losln")), QString());
    const Outcome outcome = RunJob(thread);
    EXPECT_EQ(outcome.signalCount, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_TRUE(fake->CallLog().isEmpty());
}

TEST_F(FileAccessThreadTest, MissingBaseImageFileFailsWithoutCallingTheCamera)
{
    TqLoFileAccessThread thread(kCameraId);
    thread.SetParam(FILE_ACCESS_IMPORT_BASE_IMAGE, dir.filePath(QStringLiteral("absent.bmp")), QStringLiteral("base"));
    const Outcome outcome = RunJob(thread);
    EXPECT_EQ(outcome.signalCount, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(fake->CallCount(QStringLiteral("WriteBaseImage")), 0);
}

TEST_F(FileAccessThreadTest, UnusedJobTypesEndWithoutSignal)
{
    for (int type : {0, 3, 4, 8}) {
        TqLoFileAccessThread thread(kCameraId);
        thread.SetParam(type, dir.filePath(QStringLiteral("x")), QStringLiteral("x"));
        EXPECT_EQ(RunJob(thread).signalCount, 0) << type;
    }
    EXPECT_TRUE(fake->CallLog().isEmpty());
}

TEST_F(FileAccessThreadTest, ParametersAreFixedWhileAJobRuns)
{
    std::atomic<bool> release{false};
    fake->SetCallHook(QStringLiteral("ImportSolution"), [&release] {
        while (!release.load())
            QThread::msleep(1);
    });
    TqLoFileAccessThread thread(kCameraId);
    const QString first = dir.filePath(QStringLiteral("first.losln"));
    thread.SetParam(FILE_ACCESS_IMPORT_LOHEME, first, QString());
    QSignalSpy ended(&thread, &TqLoFileAccessThread::SigFileAccessThreadEnd);
    thread.start();
    while (fake->CallCount(QStringLiteral("ImportSolution")) == 0)
        QThread::msleep(1);
    thread.SetParam(FILE_ACCESS_EXPORT_DEVICE_CONFIG, dir.filePath(QStringLiteral("second")), QStringLiteral("y"));
    release = true;
    ASSERT_TRUE(thread.wait(10000));
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.first().at(0).toInt(), FILE_ACCESS_IMPORT_LOHEME);
    // Still the first job's parameters for the next start.
    fake->ClearCallLog();
    thread.start();
    ASSERT_TRUE(thread.wait(10000));
    EXPECT_EQ(fake->CallLog(), QStringList({QStringLiteral("ImportSolution(%1)").arg(first)}));
}

} // namespace
