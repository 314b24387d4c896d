// Stopping against a reader that waits for results: the stop aborts the
// wait first, so it never queues behind a reader that waits without end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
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

// A reader that comes while a stop is pending waits on the stop's end and
// enters as soon as it ends or the lock is reset, without polling.
TEST(StreamLock, AReaderArrivingDuringAStopEntersWhenTheStopEnds)
{
    const std::function<void(StreamLock&)> enders[] = {
        [](StreamLock& l) { l.EndStop(); },
        [](StreamLock& l) { l.Reset(); },
    };
    for (const auto& end : enders) {
        StreamLock streamLock;
        streamLock.BeginStop();
        auto reader = std::async(std::launch::async, [&] {
            auto held = streamLock.WaitNotPending();
            return held.owns_lock();
        });
        EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
            << "no reader gets in while a stop is pending";
        end(streamLock);
        const bool entered = reader.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!entered)
            streamLock.Reset(); // lets the reader go, so the test ends
        ASSERT_TRUE(entered) << "the reader was not woken by the stop's end";
        EXPECT_TRUE(reader.get());
    }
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
