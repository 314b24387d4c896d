// The operation thread against the scripted fake camera, with the waits
// shortened and the stall clock driven by the test; every case runs in a
// process of its own (fresh registry).
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "AsyncOperateType.h"
#include "SchemeFakeFixture.h"
#include "TqLoAsyncOperateThread.h"
#include "lotqr/testsupport/EndsWithin.h"
#include "lotqr/testsupport/QueuedSignalCount.h"

namespace {

using lotqr::test::FakeControl;
using lotqr::test::QueuedSignalCount;
using lotqr::test::SchemeFakeTest;

class AsyncOperateTest : public SchemeFakeTest {
protected:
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

// One poll of a scripted camera: the clock when it is read, and the progress.
struct Poll {
    int second;
    int progress;
};

// The camera's progress and the stall clock, poll by poll; the clock is set
// as the camera answers, so each poll sees its own time.
class StallClockTest : public AsyncOperateTest {
protected:
    struct Outcome {
        QList<QList<QVariant>> ends;
        QList<qlonglong> progress;
    };

    Outcome RunPolls(const QVector<Poll>& polls)
    {
        camera->SetIntNode("LoProjErrorCode", 0);
        camera->SetIntNode("LoPushRate", polls.value(0).progress);
        std::atomic<int> next{0};
        camera->SetCallHook("GetPushInfo", [&] {
            const Poll poll = polls.value(std::min<int>(next++, polls.size() - 1));
            seconds = poll.second;
            camera->SetIntNode("LoPushRate", poll.progress);
        });
        TqLoAsyncOperateThread::Timing timing = Fast();
        timing.pollIntervalMs = 0;
        timing.stallLimitSec = 120;
        timing.now = [this] { return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds.load())); };
        TqLoAsyncOperateThread clocked(-1, timing);
        clocked.SetOperateType(ASYNC_OP_SAVE_LOHEME);
        QSignalSpy ends(&clocked, &TqLoAsyncOperateThread::SigEndAsyncOperate);
        QSignalSpy progress(&clocked, &TqLoAsyncOperateThread::SigAsyncProgress);
        clocked.start();
        EXPECT_TRUE(clocked.wait(10000));
        camera->SetCallHook("GetPushInfo", nullptr);
        Outcome out;
        for (const auto& end : ends)
            out.ends << end;
        for (const auto& p : progress)
            out.progress << p[0].toLongLong();
        return out;
    }

    std::atomic<int> seconds{0};
};

TEST_F(StallClockTest, AProgressUnchangedFor120SecondsGoesOn)
{
    const Outcome out = RunPolls({{0, 40}, {60, 40}, {120, 40}, {120, 100}});
    ASSERT_EQ(out.ends.size(), 1);
    EXPECT_TRUE(out.ends[0][2].toBool());
}

TEST_F(StallClockTest, AProgressUnchangedFor121SecondsFails)
{
    const Outcome out = RunPolls({{0, 40}, {60, 40}, {121, 40}, {121, 100}});
    ASSERT_EQ(out.ends.size(), 1);
    EXPECT_EQ(out.ends[0][1].toString(), "Getting progress failed.");
    EXPECT_FALSE(out.ends[0][2].toBool());
}

TEST_F(StallClockTest, ASlowlyRisingProgressNeverFails)
{
    QVector<Poll> polls;
    for (int p = 1; p <= 100; ++p)
        polls << Poll{p * 119, p};
    const Outcome out = RunPolls(polls);
    ASSERT_EQ(out.ends.size(), 1);
    EXPECT_TRUE(out.ends[0][2].toBool()) << out.ends[0][1].toString().toStdString();
}

TEST_F(StallClockTest, AFallingProgressIsPassedOnWithoutRestartingTheStallTime)
{
    const Outcome out = RunPolls({{0, 50}, {100, 30}, {121, 30}, {121, 100}});
    EXPECT_EQ(out.progress, (QList<qlonglong>{50, 30, 30}));
    ASSERT_EQ(out.ends.size(), 1);
    EXPECT_EQ(out.ends[0][1].toString(), "Getting progress failed.");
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
        FailureCase{"UndescribedCode", 1, 0xA0000005, "", "Unknown Error"},
        FailureCase{"SwitchAndBackFailedWhileRunning", 0, 0xA000A00F, "Back failed", "Back failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncOperateTest, ASwitchFailingBetweenTheStateAndTheCodeReadIsTheFailureItIs)
{
    camera->SetIntNode("LoPushRate", 30);
    camera->SetIntNode("LoPushState", 0);
    camera->SetIntNode("LoProjErrorCode", 0);
    camera->SetResult("GetErrorDescription", QString("Back failed"));
    // The camera fails, state and code at once, after the state was read.
    camera->SetCallHook("GetIntegerNodeValue", [&] {
        camera->SetIntNode("LoPushState", 1);
        camera->SetIntNode("LoProjErrorCode", 0xA000A00F);
    });
    const auto ends = Run(ASYNC_OP_SWITCH_LOHEME);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0][1].toString(), "Switch Project Failed And Back Failed");
    EXPECT_FALSE(ends[0][2].toBool());
}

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
    // Counted here: the thread goes on polling while the test waits.
    QueuedSignalCount progress(owned.get(), &TqLoAsyncOperateThread::SigAsyncProgress);
    owned->SetOperateType(ASYNC_OP_SAVE_LOHEME);
    owned->start();
    ASSERT_TRUE(progress.wait(5000));
    owned.reset();
    EXPECT_EQ(ends.size(), 0);
}

// The pause after completion is the camera's, but a destruction ends it at
// once: the owner does not sit out the rest of it.
TEST_F(AsyncOperateTest, DestroyingTheOwnerEndsAPauseAtOnce)
{
    camera->SetIntNode("LoPushRate", 100);
    camera->SetIntNode("LoProjErrorCode", 0);
    std::mutex mutex;
    std::condition_variable paused;
    QList<int> pauses;
    TqLoAsyncOperateThread::Timing timing = Fast();
    timing.pollIntervalMs = 0;
    timing.completionWaitMs = 60000;
    timing.pausing = [&](int ms) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            pauses << ms;
        }
        paused.notify_all();
    };
    auto owned = std::make_unique<TqLoAsyncOperateThread>(-1, timing);
    QSignalSpy ends(owned.get(), &TqLoAsyncOperateThread::SigEndAsyncOperate);
    owned->SetOperateType(ASYNC_OP_SAVE_LOHEME);
    owned->start();
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(paused.wait_for(lock, std::chrono::seconds(10), [&] { return pauses.contains(60000); }));
    }
    EXPECT_TRUE(lotqr::test::EndsWithin(std::chrono::seconds(10), [&] { owned.reset(); }))
        << "the destruction waited for the pause to run out";
    EXPECT_EQ(pauses, (QList<int>{0, 60000}));
    EXPECT_EQ(ends.size(), 0);
}

} // namespace
