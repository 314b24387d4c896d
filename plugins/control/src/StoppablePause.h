#pragma once
// A pause between retries that ends as soon as its task is told to stop,
// rather than a sleep that the stop has to wait out.
#include <chrono>
#include <condition_variable>
#include <mutex>

class StoppablePause {
public:
    // Before the task starts: pauses last their length again.
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = false;
    }
    // Ends every pause in progress; later ones return at once until Reset.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
    }
    // Waits for the length or the stop; false once stopped.
    bool Pause(std::chrono::milliseconds length)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return !m_wake.wait_for(lock, length, [this] { return m_stopped; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
};
