#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "benchsupport/ThreadTimes.h"

namespace {

// A thread that does what it is told between the readings, then waits to be
// let go, so that it is alive at both.
class Worker {
public:
    template <typename Work>
    explicit Worker(Work work)
        : m_thread([this, work] {
              Wait(1);
              m_tid = pid_t(syscall(SYS_gettid));
              work();
              Step(2);
              Wait(3);
          })
    {
    }
    ~Worker()
    {
        Step(3);
        m_thread.join();
    }
    void Run()
    {
        Step(1);
        Wait(2);
    }
    pid_t Tid() const { return m_tid; }

private:
    void Step(int step)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step;
        m_changed.notify_all();
    }
    void Wait(int step)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_step >= step; });
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_step = 0;
    pid_t m_tid = 0;
    std::thread m_thread;
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

const benchsupport::ThreadTimes* Find(const std::vector<benchsupport::ThreadTimes>& threads, pid_t tid)
{
    const auto at = std::find_if(threads.begin(), threads.end(), [tid](const auto& t) { return t.tid == tid; });
    return at == threads.end() ? nullptr : &*at;
}

TEST(ThreadTimes, EachThreadsCpuFaultsAndSwitchesBetweenTwoReadingsBusiestFirst)
{
    constexpr double kSpinSeconds = 0.1;
    constexpr size_t kPages = 64;
    double spun = 0;
    Worker busy([&] {
        const double start = ThreadCpuSeconds();
        volatile uint64_t sum = 0;
        while (ThreadCpuSeconds() - start < kSpinSeconds)
            sum = sum + 1;
        spun = ThreadCpuSeconds() - start;
    });
    Worker faulting([] {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        void* fresh = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(fresh, MAP_FAILED);
        for (size_t i = 0; i < kPages; ++i)
            static_cast<volatile char*>(fresh)[i * page] = 1;
        munmap(fresh, kPages * page);
    });
    const auto before = benchsupport::ThreadTimesNow();
    busy.Run();
    faulting.Run();
    const auto after = benchsupport::ThreadTimesNow();
    Worker late([] {}); // started after the first reading: no difference for it
    late.Run();

    const auto used = benchsupport::ThreadTimesBetween(before, benchsupport::ThreadTimesNow());
    ASSERT_FALSE(used.empty());
    EXPECT_EQ(used.front().tid, busy.Tid());
    EXPECT_TRUE(std::is_sorted(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.runNs > b.runNs; }));
    EXPECT_EQ(Find(used, late.Tid()), nullptr);
    ASSERT_NE(Find(before, getpid()), nullptr); // the main thread is listed too

    const auto between = benchsupport::ThreadTimesBetween(before, after);
    const auto* spinner = Find(between, busy.Tid());
    ASSERT_NE(spinner, nullptr);
    EXPECT_GE(double(spinner->runNs) / 1e9, spun * 0.99);
    EXPECT_GT(spinner->userTicks + spinner->systemTicks, 0u);
    // It gave up its core when it went back to waiting to be let go. On a
    // busy machine it may get there only after the second reading: later
    // readings are taken until one shows that wait.
    const auto waited = [&] {
        const auto since = benchsupport::ThreadTimesBetween(before, benchsupport::ThreadTimesNow());
        const auto* now = Find(since, busy.Tid());
        return now && now->voluntarySwitches >= 1;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!waited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(waited()) << "no voluntary switch of a thread that waited";
    const auto* faulter = Find(between, faulting.Tid());
    ASSERT_NE(faulter, nullptr);
    EXPECT_GE(faulter->minorFaults, kPages);
    EXPECT_LT(spinner->minorFaults, kPages);
}

} // namespace
