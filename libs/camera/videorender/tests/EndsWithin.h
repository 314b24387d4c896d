#pragma once
// For the thread programs: a step that should end, and whose deadlock no
// assertion could report, since the test would wait with it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace lotqr::test {

// Runs `step`; one still running after `most` ends the program with a message.
inline void EndsWithin(std::chrono::seconds most, const char* what, const std::function<void()>& step)
{
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> guard(lock);
        if (!done.wait_for(guard, most, [&] { return finished; })) {
            std::fprintf(stderr, "%s did not end within %lld s: a deadlock\n", what, (long long)most.count());
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    step();
    {
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
}

} // namespace lotqr::test
