// The operation thread against the scripted fake camera, with the waits
// shortened; every case runs in a process of its own (fresh registry).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstring>

#include "AppGlobals.h"
#include "AsyncOperateType.h"
#include "PluginLoader.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlManager.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace {

using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;

constexpr int kCameraId = 7;

class AsyncOperateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = kCameraId;
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&info), nullptr);
        camera = FakeControlFactory::Instance().Live().value(0);
        ASSERT_NE(camera, nullptr);
        SetCurrentCameraId(kCameraId);
    }

    static TqLoAsyncOperateThread::Timing Fast()
    {
        TqLoAsyncOperateThread::Timing timing;
        timing.pollIntervalMs = 10;
        timing.completionWaitMs = 20;
        timing.stallLimitSec = 1;
        return timing;
    }

    // Runs one operation to its end signal; the end signals seen.
    QList<QList<QVariant>> Run(int type)
    {
        thread.SetOperateType(type);
        QSignalSpy ends(&thread, &TqLoAsyncOperateThread::SigEndAsyncOperate);
        thread.start();
        EXPECT_TRUE(thread.wait(10000));
        QList<QList<QVariant>> seen;
        for (const auto& end : ends)
            seen << end;
        return seen;
    }

    FakeControl* camera = nullptr;
    TqLoAsyncOperateThread thread{-1, Fast()};
};

TEST_F(AsyncOperateTest, CompletesOnceWithExecuted)
{
    camera->SetIntNode("LoPushRate", 100);
    camera->SetIntNode("LoProjErrorCode", 0);
    QSignalSpy progress(&thread, &TqLoAsyncOperateThread::SigAsyncProgress);
    const auto ends = Run(ASYNC_OP_SAVE_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][0].toInt(), ASYNC_OP_SAVE_LOHEME);
    EXPECT_EQ(ends[0][1].toString(), "Executed.");
    EXPECT_TRUE(ends[0][2].toBool());
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0][0].toLongLong(), 100);
    EXPECT_TRUE(thread.IsExecuted());
    EXPECT_EQ(camera->CallCount("UpdateModuleList"), 0);
}

TEST_F(AsyncOperateTest, StalledCameraFailsWithGettingProgressFailed)
{
    camera->SetIntNode("LoPushRate", 40);
    camera->SetIntNode("LoProjErrorCode", 0);
    const auto ends = Run(ASYNC_OP_RENAME_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][1].toString(), "Getting progress failed.");
    EXPECT_FALSE(ends[0][2].toBool());
    EXPECT_FALSE(thread.IsExecuted());
}

struct FailureCase {
    const char* name;
    int pushState;
    qint64 code;
    const char* description; // the camera's text for the code
    const char* expected;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AsyncOperateFailure : public AsyncOperateTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AsyncOperateFailure, EndsOnceWithTheText)
{
    const FailureCase& c = GetParam();
    camera->SetIntNode("LoPushRate", 30);
    camera->SetIntNode("LoPushState", c.pushState);
    camera->SetIntNode("LoProjErrorCode", c.code);
    camera->SetResult("GetErrorDescription", QString::fromUtf8(c.description));
    const auto ends = Run(ASYNC_OP_SAVE_AS_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][1].toString(), QString::fromUtf8(c.expected));
    EXPECT_FALSE(ends[0][2].toBool());
    EXPECT_FALSE(thread.IsExecuted());
}

INSTANTIATE_TEST_SUITE_P(Texts, AsyncOperateFailure,
    ::testing::Values(
        FailureCase{"FailedWithoutCode", 1, 0, "", "Unknown error."},
        FailureCase{"SwitchAndBackFailed", 1, 0xA000A00F, "camera text", "Switch Project Failed And Back Failed"},
        FailureCase{"DescribedCode", 1, 0xA0000005, "Storage full", "Storage full"},
        FailureCase{"UndescribedCode", 1, 0xA0000005, "", "Unknow Error"},
        FailureCase{"SwitchAndBackFailedWhileRunning", 0, 0xA000A00F, "Back failed", "Back failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncOperateTest, ErrorCodeAtCompletionIsOneFailureWithoutExecuted)
{
    camera->SetIntNode("LoPushRate", 100);
    int reads = 0;
    // Clean while running, a code once complete.
    camera->SetCallHook("GetIntegerNodeValue", [&] {
        if (++reads == 2)
            camera->SetIntNode("LoProjErrorCode", 0xA0000007);
    });
    camera->SetIntNode("LoProjErrorCode", 0);
    camera->SetResult("GetErrorDescription", QString("Write failed"));
    const auto ends = Run(ASYNC_OP_SAVE_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][1].toString(), "Write failed");
    EXPECT_FALSE(ends[0][2].toBool());
    EXPECT_FALSE(thread.IsExecuted());
}

TEST_F(AsyncOperateTest, UnreadablePushInfoEndsWithTheLastErrorText)
{
    camera->FailCall("GetPushInfo", 0x80030001u);
    const auto ends = Run(ASYNC_OP_SAVE_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][1].toString(), camera->GetLastErrorString());
    EXPECT_FALSE(ends[0][2].toBool());
}

TEST_F(AsyncOperateTest, UnreadableErrorCodeEndsWithSendingFailed)
{
    camera->SetIntNode("LoPushRate", 10);
    const auto ends = Run(ASYNC_OP_SAVE_LOHEME); // "LoProjErrorCode" unknown
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][1].toString(), "Sending information to camera failed.");
}

TEST_F(AsyncOperateTest, CreateAndSwitchReloadTheModuleList)
{
    camera->SetIntNode("LoPushRate", 100);
    camera->SetIntNode("LoProjErrorCode", 0);
    for (int type : {ASYNC_OP_CREATE_LOHEME, ASYNC_OP_SWITCH_LOHEME}) {
        camera->ClearCallLog();
        const auto ends = Run(type);
        ASSERT_EQ(ends.size(), 1);
        EXPECT_TRUE(ends[0][2].toBool());
        EXPECT_EQ(camera->CallCount("UpdateModuleList"), 1) << type;
    }
}

TEST_F(AsyncOperateTest, WithoutACameraEndsOnceWithFailure)
{
    SetCurrentCameraId(-1);
    TqLoControlManager::Instance()->ReleaseControlByID(kCameraId);
    const auto ends = Run(ASYNC_OP_SAVE_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_FALSE(ends[0][2].toBool());
}

TEST_F(AsyncOperateTest, TypeChangeWhileRunningIsRefused)
{
    camera->SetIntNode("LoPushRate", 50);
    camera->SetIntNode("LoProjErrorCode", 0);
    EXPECT_FALSE(thread.SetOperateType(ASYNC_OP_SAVE_LOHEME));
    thread.start();
    EXPECT_TRUE(thread.SetOperateType(ASYNC_OP_RENAME_LOHEME));
    EXPECT_EQ(thread.OperateType(), ASYNC_OP_SAVE_LOHEME);
}

TEST_F(AsyncOperateTest, DestroyingTheOwnerEndsWithoutSignal)
{
    camera->SetIntNode("LoPushRate", 50);
    camera->SetIntNode("LoProjErrorCode", 0);
    auto owned = std::make_unique<TqLoAsyncOperateThread>(-1, Fast());
    QSignalSpy ends(owned.get(), &TqLoAsyncOperateThread::SigEndAsyncOperate);
    QSignalSpy progress(owned.get(), &TqLoAsyncOperateThread::SigAsyncProgress);
    owned->SetOperateType(ASYNC_OP_SAVE_LOHEME);
    owned->start();
    ASSERT_TRUE(progress.wait(5000));
    owned.reset();
    EXPECT_EQ(ends.size(), 0);
}

} // namespace
