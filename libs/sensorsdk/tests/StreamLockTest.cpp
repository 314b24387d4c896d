// Stopping against a reader that waits for results: the stop aborts the
// wait first, so it never queues behind a reader that waits without end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "NetModule/StreamLock.h"
#include "os/OsHelpers.h"

using namespace tqvs;

namespace {

struct Waiter {
    SdkEvent frame {true, false};
    std::atomic<bool> aborted {false};
};

void OnAbort(int flag, void* user)
{
    auto* waiter = static_cast<Waiter*>(user);
    waiter->aborted = flag == 1;
    if (flag == 1)
        waiter->frame.Set();
    else
        waiter->frame.Reset();
}

} // namespace

TEST(StreamLock, StopAbortsAWaitingReaderAndThenHoldsTheLock)
{
    StreamLock streamLock;
    Waiter waiter;
    streamLock.SetCallback(&OnAbort, &waiter);

    std::atomic<bool> readerInside {false};
    std::atomic<bool> readerSawAbort {false};
    std::thread reader([&] {
        auto held = streamLock.WaitNotPending();
        readerInside = true;
        waiter.frame.Wait(kWaitForever); // a frame wait without a time limit
        readerSawAbort = waiter.aborted.load();
    });
    while (!readerInside)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto start = std::chrono::steady_clock::now();
    streamLock.BeginStop();
    {
        auto held = streamLock.Lock();
        streamLock.EndStop();
        EXPECT_FALSE(waiter.aborted);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    reader.join();
    EXPECT_TRUE(readerSawAbort);
}

TEST(StopGuard, ConnectionLossHandlerStandsAsideDuringAStop)
{
    StopGuard guard;
    ASSERT_TRUE(guard.TryTake());
    guard.ReleaseToken();
    guard.SetStopping();
    EXPECT_FALSE(guard.TryTake());
    guard.ClearStopping();
    EXPECT_TRUE(guard.TryTake());
    guard.ReleaseToken();
}
