#include <gtest/gtest.h>

#include <QFutureInterface>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "EventLoopWait.h"

namespace {

// Work that only the event loop can end: the wait must keep it turning.
TEST(WaitWithEvents, RunsTheEventLoopUntilTheWorkEnds)
{
    QFutureInterface<void> work;
    work.reportStarted();
    bool endedByTheLoop = false;
    QTimer::singleShot(0, [&] {
        endedByTheLoop = true;
        work.reportFinished();
    });
    lotqr::WaitWithEvents(work.future());
    EXPECT_TRUE(endedByTheLoop);
    EXPECT_FALSE(work.future().isRunning());
}

// Work ended by another thread: the wait lasts until that end, no less.
TEST(WaitWithEvents, LastsUntilAnotherThreadEndsTheWork)
{
    QFutureInterface<void> work;
    work.reportStarted();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
        work.reportFinished();
    });
    lotqr::WaitWithEvents(work.future());
    EXPECT_TRUE(done) << "the wait returned while the work still ran";
    worker.join();
}

TEST(WaitWithEvents, WorkThatDoesNotRunReturnsAtOnce)
{
    QFutureInterface<void> work;
    work.reportStarted();
    work.reportFinished();
    lotqr::WaitWithEvents(work.future());
    lotqr::WaitWithEvents(QFuture<void>());
    SUCCEED();
}

} // namespace
