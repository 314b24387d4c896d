#pragma once
// Orders a stop (logout, run stop, handle destruction) against a reader that
// waits for result frames: the stopper first aborts the wait, then takes the
// lock the reader holds, so it never waits behind a blocked reader.
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tqvs {

using AbortCallback = void (*)(int flag, void* user);

class StreamLock {
public:
    // Sets stop-pending and tells the waiter to give up (callback with 1).
    void BeginStop();
    // Clears stop-pending and re-arms the waiter (callback with 0).
    void EndStop();
    // Readers: wait until no stop is pending, then take the lock.
    std::unique_lock<std::recursive_mutex> WaitNotPending();
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(m_section); }
    void Reset();
    void SetCallback(AbortCallback callback, void* user);

private:
    std::recursive_mutex m_section;
    std::mutex m_flagLock;
    std::condition_variable m_stopEnded; // readers wait on it while a stop is pending
    // Changed under m_flagLock; a reader looks at it without the lock first,
    // since nearly every call finds no stop pending.
    std::atomic<bool> m_stopPending {false};
    AbortCallback m_callback = nullptr;
    void* m_user = nullptr;
};

// Orders run stop and pause against the connection-lost handler of a session.
class StopGuard {
public:
    void SetStopping();
    void ClearStopping();
    // Connection-lost handler: holds the flag lock as a token while it works,
    // so that a stop waits for it; fails when a stop is already under way.
    bool TryTake();
    void ReleaseToken();
    void Reset();
    std::unique_lock<std::recursive_mutex> LockStream() { return std::unique_lock<std::recursive_mutex>(m_streamLock); }

private:
    std::recursive_mutex m_streamLock;
    std::mutex m_flagLock;
    std::mutex m_tokenLock;
    bool m_stopping = false;
    bool m_tokenHeld = false;
};

} // namespace tqvs
