#include "os/OsHelpers.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tqvs {

void* AlignedAlloc(size_t size, size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (alignment < 4)
        alignment = 4;
    const size_t header = sizeof(void*);
    auto* block = static_cast<uint8_t*>(std::malloc(size + alignment + header));
    if (!block)
        return nullptr;
    std::memset(block, 0, alignment + header);
    uintptr_t first = reinterpret_cast<uintptr_t>(block) + header;
    uintptr_t aligned = (first + alignment - 1) & ~(uintptr_t(alignment) - 1);
    reinterpret_cast<void**>(aligned)[-1] = block;
    return reinterpret_cast<void*>(aligned);
}

void AlignedFree(void* p)
{
    if (p)
        std::free(static_cast<void**>(p)[-1]);
}

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int64_t LocalTimeMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int LastSystemError() { return errno; }

bool SdkThread::Start(std::function<void()> body, ThreadPriority)
{
    if (m_thread.joinable())
        return false;
    try {
        m_thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void SdkThread::Join()
{
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // a thread that ends its own owner cannot wait for itself
    else
        m_thread.join();
}

CallbackThread::~CallbackThread()
{
    Wait();
    // Left only when the call itself let go of the last owner: it ends on its own.
    if (m_thread.joinable())
        m_thread.detach();
}

bool CallbackThread::Start(std::function<void()> call)
{
    Wait();
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_thread.joinable() || m_joining)
        return false;
    try {
        m_thread = std::thread(std::move(call));
    } catch (const std::system_error&) {
        return false;
    }
    m_caller = m_thread.get_id();
    return true;
}

void CallbackThread::Wait()
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_caller == std::this_thread::get_id())
        return;
    if (m_joining) {
        m_joined.wait(lock, [this] { return !m_joining; });
        return;
    }
    if (!m_thread.joinable())
        return;
    // Joined without the lock, so that the call may still ask Wait about itself.
    std::thread running = std::move(m_thread);
    m_joining = true;
    lock.unlock();
    running.join();
    lock.lock();
    m_joining = false;
    m_caller = std::thread::id();
    m_joined.notify_all();
}

void SdkEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_signalled = true;
    }
    if (m_manualReset)
        m_cond.notify_all();
    else
        m_cond.notify_one();
}

void SdkEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = false;
}

bool SdkEvent::Wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto ready = [this] { return m_signalled; };
    if (timeoutMs == kWaitForever)
        m_cond.wait(lock, ready);
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    if (!m_manualReset)
        m_signalled = false;
    return true;
}

} // namespace tqvs
