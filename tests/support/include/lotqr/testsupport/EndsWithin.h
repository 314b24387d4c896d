#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lotqr::test {

// Runs `end` (a stop, a close, a destruction) on the calling thread while a
// watch counts `bound` down: false when `end` was still running at the bound.
// For pauses that a stop must cut short: the test makes the pause far longer
// than the bound, so only a stop that wakes the pause passes, and a stop that
// does not still ends the test once the pause has run out.
inline bool EndsWithin(std::chrono::milliseconds bound, const std::function<void()>& end)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool late = false;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(mutex);
        late = !ended.wait_for(lock, bound, [&] { return done; });
    });
    end();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_all();
    watch.join();
    return !late;
}

} // namespace lotqr::test
