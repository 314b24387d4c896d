#pragma once
// Thin OS layer of the SDK: aligned memory, clocks, threads and events.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tqvs {

// Alignment must be a power of two (else null); below 4 it becomes 4.
// The block's own address sits in the word before the returned pointer.
void* AlignedAlloc(size_t size, size_t alignment);
void AlignedFree(void* p);

struct AlignedDeleter {
    void operator()(uint8_t* p) const { AlignedFree(p); }
};
using AlignedBuffer = std::unique_ptr<uint8_t, AlignedDeleter>;

// Milliseconds of a monotonic clock, for elapsed times.
double NowMs();
// Local wall-clock time in milliseconds since 1970.
int64_t LocalTimeMs();
// errno of the last failed system call on this thread.
int LastSystemError();
// Debug traces of the original go nowhere; kept so call sites read alike.
inline void DebugTrace(const char*) {}

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

// One worker thread, joined at the latest by the destructor.
// The priority class is advisory: unprivileged Linux processes cannot raise it.
class SdkThread {
public:
    SdkThread() = default;
    ~SdkThread() { Join(); }
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    bool Start(std::function<void()> body, ThreadPriority priority = ThreadPriority::Highest);
    void Join();
    bool Running() const { return m_thread.joinable(); }

private:
    std::thread m_thread;
};

// A callback run on a thread of its own, which those who end the use of its
// receiver wait for. Shared, so that a waiter may hold it past its starter.
class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Waits for an earlier call first; false when no thread could be made.
    bool Start(std::function<void()> call);
    // Returns once the call in flight has returned; at once on the call's own
    // thread, which cannot wait for itself.
    void Wait();

private:
    std::mutex m_lock;
    std::condition_variable m_joined;
    std::thread m_thread;
    std::thread::id m_caller; // the call's thread until it is joined
    bool m_joining = false;
};

// Win32-style event: manual or automatic reset.
class SdkEvent {
public:
    explicit SdkEvent(bool manualReset = false, bool signalled = false)
        : m_manualReset(manualReset), m_signalled(signalled) {}
    void Set();
    void Reset();
    // True when signalled within timeoutMs (0xFFFFFFFF waits without end).
    bool Wait(uint32_t timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    const bool m_manualReset;
    bool m_signalled;
};

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

} // namespace tqvs
