#pragma once
#include <condition_variable>
#include <mutex>

namespace lotqr::test {

// A one-way gate: a worker waits at it until the test opens it, and the test
// may wait until the worker has reached it. Once open, Wait returns at once.
class Gate {
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_reached = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_open; });
    }
    void WaitUntilReached()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_reached; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_reached = false;
    bool m_open = false;
};

} // namespace lotqr::test
