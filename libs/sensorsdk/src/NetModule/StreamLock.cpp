#include "NetModule/StreamLock.h"

namespace tqvs {

void StreamLock::BeginStop()
{
    std::lock_guard<std::mutex> lock(m_flagLock);
    m_stopPending = true;
    if (m_callback)
        m_callback(1, m_user);
}

void StreamLock::EndStop()
{
    {
        std::lock_guard<std::mutex> lock(m_flagLock);
        m_stopPending = false;
        if (m_callback)
            m_callback(0, m_user);
    }
    m_stopEnded.notify_all();
}

std::unique_lock<std::recursive_mutex> StreamLock::WaitNotPending()
{
    if (m_stopPending.load(std::memory_order_acquire)) {
        std::unique_lock<std::mutex> lock(m_flagLock);
        m_stopEnded.wait(lock, [this] { return !m_stopPending; });
    }
    return std::unique_lock<std::recursive_mutex>(m_section);
}

void StreamLock::Reset()
{
    {
        std::lock_guard<std::mutex> lock(m_flagLock);
        m_stopPending = false;
        m_callback = nullptr;
        m_user = nullptr;
    }
    m_stopEnded.notify_all();
}

void StreamLock::SetCallback(AbortCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_flagLock);
    m_callback = callback;
    m_user = user;
}

void StopGuard::SetStopping()
{
    std::lock_guard<std::mutex> lock(m_flagLock);
    m_stopping = true;
}

void StopGuard::ClearStopping()
{
    std::lock_guard<std::mutex> lock(m_flagLock);
    m_stopping = false;
}

bool StopGuard::TryTake()
{
    m_flagLock.lock();
    if (!m_stopping) {
        std::lock_guard<std::mutex> token(m_tokenLock);
        m_tokenHeld = true;
        return true;
    }
    m_flagLock.unlock();
    return false;
}

void StopGuard::ReleaseToken()
{
    std::lock_guard<std::mutex> token(m_tokenLock);
    if (m_tokenHeld) {
        m_tokenHeld = false;
        m_flagLock.unlock();
    }
}

void StopGuard::Reset()
{
    ReleaseToken();
    ClearStopping();
}

} // namespace tqvs
