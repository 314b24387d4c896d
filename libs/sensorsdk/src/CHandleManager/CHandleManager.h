#pragma once
// The process-wide handle table: per handle an API lock (list A) and a
// stream lock (list B). Entries and their locks are never freed, only
// emptied and reused, so no thread ever waits on a lock that goes away.
// Handles are tokens that are never issued twice, so a destroyed handle
// can never be taken for a live one. A result reader finds its handle's
// stream entry once: the entry it used last is tried again first, and is
// its handle's for as long as the entry says so under the stream lock. The API lock is not recursive: no
// export calls another, and SDK threads never run callbacks under it.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "CHandleManager/CInterfaceManager.h"
#include "NetModule/StreamLock.h"

namespace tqvs {

class CHandleManager {
public:
    // A handle's object with its API lock held.
    struct ApiAccess {
        std::unique_lock<std::mutex> lock;
        CInterfaceManager* object = nullptr;
    };
    // A handle's object with its stream lock held: the handle cannot be
    // destroyed (nor its object freed) while the lock is held.
    struct StreamAccess {
        std::unique_lock<std::recursive_mutex> lock;
        CInterfaceManager* object = nullptr;
    };

    // The table, made on first use when `create` is set; null otherwise.
    static CHandleManager* Get(bool create);

    int Create(void** handle, const TQ_VS_DEVICE_INFO& info);
    int Destroy(void* handle);
    // Finds the entry, takes its API lock and confirms it still holds the handle.
    int Acquire(void* handle, ApiAccess& access);
    // Waits while a stop is pending, then takes the stream lock.
    int AcquireStream(void* handle, StreamAccess& access);
    // The object without any lock (progress polling during a transfer).
    std::shared_ptr<CInterfaceManager> Lookup(void* handle);
    // Runs `operation` under the stop protocol; the caller holds the API lock.
    template <typename Operation>
    int WithStopProtocol(void* handle, Operation&& operation);

private:
    struct ApiEntry {
        void* handle = nullptr;
        std::unique_ptr<std::mutex> lock = std::make_unique<std::mutex>();
        std::shared_ptr<CInterfaceManager> object;
    };
    // Handle and object change only under the table lock and, once the
    // handle is out, under the stream lock too: a reader holding the stream
    // lock may read them without the table lock.
    struct StreamEntry {
        std::atomic<void*> handle {nullptr};
        std::atomic<CInterfaceManager*> object {nullptr};
        std::unique_ptr<StreamLock> lock = std::make_unique<StreamLock>();
    };

    ApiEntry* FindApi(void* handle);
    StreamEntry* FindStream(void* handle);
    StreamLock* StreamLockOf(void* handle);

    std::mutex m_tableLock;
    std::deque<ApiEntry> m_api;
    std::deque<StreamEntry> m_stream;
    uintptr_t m_lastToken = 0;
};

template <typename Operation>
int CHandleManager::WithStopProtocol(void* handle, Operation&& operation)
{
    StreamLock* streamLock = StreamLockOf(handle);
    if (!streamLock)
        return static_cast<int>(TQ_VS_E_SDK_HANDLE);
    streamLock->BeginStop();
    auto held = streamLock->Lock();
    streamLock->EndStop();
    return operation();
}

} // namespace tqvs
