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
    static std::mutex globalLock;
    static std::unique_ptr<CHandleManager> table;
    std::lock_guard<std::mutex> lock(globalLock);
    if (!table && create)
        table = std::make_unique<CHandleManager>();
    return table.get();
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
        // No handle goes out: free the two entries again.
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (ApiEntry* api = FindApi(token)) {
            api->object.reset();
            api->handle = nullptr;
        }
        if (StreamEntry* stream = FindStream(token)) {
            stream->lock->Reset();
            stream->handle = nullptr;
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
    StreamLock* streamLock = StreamLockOf(handle);
    if (!streamLock)
        return Code(TQ_VS_E_SDK_HANDLE);
    auto held = streamLock->WaitNotPending();
    std::lock_guard<std::mutex> lock(m_tableLock);
    StreamEntry* entry = FindStream(handle);
    ApiEntry* api = FindApi(handle);
    if (!entry || entry->lock.get() != streamLock || !api || !api->object)
        return Code(TQ_VS_E_SDK_HANDLE);
    access.object = api->object;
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
