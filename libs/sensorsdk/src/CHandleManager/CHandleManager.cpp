#include "CHandleManager/CHandleManager.h"
#include "SdkResult.h"

#include <algorithm>
#include <new>

#include "Log/SdkLog.h"

namespace tqvs {
namespace {
// Handle tokens step by this, so they look like (but are not) object addresses.
constexpr uintptr_t kTokenStep = 0x10;
} // namespace

CHandleManager* CHandleManager::Get(bool create)
{
    // The log's state must outlive the table: handles still open at exit log
    // their teardown while the statics go, in reverse order of construction.
    static const bool logStateFirst = (SdkLogFolder(), true);
    (void)logStateFirst;
    // Every export asks for the table: once made, it is read without a lock.
    struct Holder {
        std::mutex lock;
        std::unique_ptr<CHandleManager> table;
        std::atomic<CHandleManager*> published {nullptr};
        ~Holder() { published.store(nullptr, std::memory_order_release); }
    };
    static Holder holder;
    if (CHandleManager* table = holder.published.load(std::memory_order_acquire))
        return table;
    if (!create)
        return nullptr;
    std::lock_guard<std::mutex> lock(holder.lock);
    if (!holder.table) {
        holder.table = std::make_unique<CHandleManager>();
        holder.published.store(holder.table.get(), std::memory_order_release);
    }
    return holder.table.get();
}

CHandleManager::ApiEntry* CHandleManager::FindApi(void* handle)
{
    if (!handle)
        return nullptr;
    for (ApiEntry& entry : m_api)
        if (entry.handle == handle)
            return &entry;
    return nullptr;
}

CHandleManager::StreamEntry* CHandleManager::FindStream(void* handle)
{
    if (!handle)
        return nullptr;
    for (StreamEntry& entry : m_stream)
        if (entry.handle == handle)
            return &entry;
    return nullptr;
}

StreamLock* CHandleManager::StreamLockOf(void* handle)
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    StreamEntry* entry = FindStream(handle);
    return entry ? entry->lock.get() : nullptr;
}

int CHandleManager::Create(void** handle, const TQ_VS_DEVICE_INFO& info)
{
    void* token = nullptr;
    std::mutex* apiLock = nullptr;
    std::shared_ptr<CInterfaceManager> object;
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        object = std::make_shared<CInterfaceManager>();
        m_lastToken += kTokenStep;
        token = reinterpret_cast<void*>(m_lastToken);

        auto freeApi = std::find_if(m_api.begin(), m_api.end(), [](const ApiEntry& e) { return !e.handle && e.lock; });
        ApiEntry& api = freeApi != m_api.end() ? *freeApi : m_api.emplace_back();
        api.handle = token;
        api.object = object;
        apiLock = api.lock.get();

        auto freeStream =
            std::find_if(m_stream.begin(), m_stream.end(), [](const StreamEntry& e) { return !e.handle && e.lock; });
        StreamEntry& stream = freeStream != m_stream.end() ? *freeStream : m_stream.emplace_back();
        stream.object = object.get();
        stream.handle = token;
        stream.lock->Reset();
        stream.lock->SetCallback(&CInterfaceManager::OnAbortWaits, object.get());
    }
    std::unique_lock<std::mutex> apiHeld(*apiLock);
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (!FindApi(token))
            return Code(TQ_VS_E_SDK_HANDLE);
    }
    int ret = Code(TQ_VS_E_SDK_RESOURCE);
    try {
        ret = object->Init(info);
    } catch (const std::bad_alloc&) {
    }
    if (ret != 0) {
        // No handle goes out: free the two entries again, the stream entry
        // under its stream lock like any other handle's.
        StreamLock* streamLock = StreamLockOf(token);
        std::unique_lock<std::recursive_mutex> streamHeld;
        if (streamLock)
            streamHeld = streamLock->Lock();
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (ApiEntry* api = FindApi(token)) {
            api->object.reset();
            api->handle = nullptr;
        }
        if (StreamEntry* stream = FindStream(token)) {
            stream->lock->Reset();
            stream->handle = nullptr;
            stream->object = nullptr;
        }
        return ret;
    }
    *handle = token;
    return 0;
}

int CHandleManager::Acquire(void* handle, ApiAccess& access)
{
    std::mutex* apiLock = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        ApiEntry* entry = FindApi(handle);
        if (!entry)
            return Code(TQ_VS_E_SDK_HANDLE);
        apiLock = entry->lock.get();
    }
    std::unique_lock<std::mutex> held(*apiLock);
    std::lock_guard<std::mutex> lock(m_tableLock);
    ApiEntry* entry = FindApi(handle);
    if (!entry || entry->lock.get() != apiLock || !entry->object)
        return Code(TQ_VS_E_SDK_HANDLE);
    access.object = entry->object.get();
    access.lock = std::move(held);
    return 0;
}

int CHandleManager::AcquireStream(void* handle, StreamAccess& access)
{
    if (!handle)
        return Code(TQ_VS_E_SDK_HANDLE);
    // Entries are never freed, so the one this thread used last can be looked
    // at without the table lock; it counts only once its stream lock confirms it.
    thread_local StreamEntry* lastUsedByThread = nullptr;
    StreamEntry*& lastUsed = lastUsedByThread;
    StreamEntry* entry = lastUsed;
    if (!entry || entry->handle.load(std::memory_order_relaxed) != handle) {
        std::lock_guard<std::mutex> lock(m_tableLock);
        entry = FindStream(handle);
        if (!entry)
            return Code(TQ_VS_E_SDK_HANDLE);
    }
    auto held = entry->lock->WaitNotPending();
    // Destroy clears the entry under this lock: a match now holds until it is left.
    if (entry->handle.load(std::memory_order_acquire) != handle)
        return Code(TQ_VS_E_SDK_HANDLE);
    CInterfaceManager* object = entry->object.load(std::memory_order_acquire);
    if (!object)
        return Code(TQ_VS_E_SDK_HANDLE);
    lastUsed = entry;
    access.object = object;
    access.lock = std::move(held);
    return 0;
}

std::shared_ptr<CInterfaceManager> CHandleManager::Lookup(void* handle)
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    ApiEntry* entry = FindApi(handle);
    return entry ? entry->object : nullptr;
}

int CHandleManager::Destroy(void* handle)
{
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (!FindApi(handle) || !FindStream(handle))
            return Code(TQ_VS_E_SDK_HANDLE);
    }
    std::shared_ptr<CallbackThread> report;
    {
        ApiAccess access;
        if (int ret = Acquire(handle, access); ret != 0)
            return ret;
        StreamLock* streamLock = StreamLockOf(handle);
        if (!streamLock)
            return Code(TQ_VS_E_SDK_HANDLE);
        report = access.object->ExceptionReport();
        std::shared_ptr<CInterfaceManager> ending;
        streamLock->BeginStop();
        auto streamHeld = streamLock->Lock();
        streamLock->EndStop();
        access.object->Teardown();
        // Cleared before the stream lock is left, so no reader finds the handle again.
        std::lock_guard<std::mutex> lock(m_tableLock);
        ApiEntry* api = FindApi(handle);
        StreamEntry* stream = FindStream(handle);
        if (stream) {
            stream->lock->Reset();
            stream->handle = nullptr;
            stream->object = nullptr;
        }
        if (api) {
            ending = std::move(api->object);
            api->handle = nullptr;
        }
    }
    // Outside the API lock: a report in flight may still call into the handle
    // (which now refuses it) before its callee lets go of the receiver.
    if (report)
        report->Wait();
    return 0;
}

} // namespace tqvs
