#include "HandleTable.h"

#include <new>

namespace devicesenum {

HandleTable& HandleTable::Instance()
{
    static HandleTable* const table = new HandleTable();
    return *table;
}

int HandleTable::Resolve(void* handle)
{
    if (handle == nullptr)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_tableLock);
    for (int slot = 0; slot < OXA_DEVICESENUM_MAX_ENUMERATORS; ++slot) {
        if (m_slots[slot].get() == handle)
            return slot;
    }
    return -1;
}

CDevicesEnum* HandleTable::Holder(int slot, void* handle)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableLock);
    CDevicesEnum* enumerator = m_slots[slot].get();
    return enumerator != nullptr && enumerator == handle ? enumerator : nullptr;
}

std::unique_ptr<CDevicesEnum> HandleTable::TakeOut(int slot)
{
    std::lock_guard<std::recursive_mutex> lock(m_tableLock);
    m_states[slot] = kDestroyed;
    return std::move(m_slots[slot]);
}

int HandleTable::Create(void** handle, unsigned int interfaceId, unsigned int transportFlags, bool untypedAsGige)
{
    if (handle == nullptr)
        return OXA_E_DEVENUM_HANDLE;
    *handle = nullptr;
    int slot = -1;
    CDevicesEnum* enumerator = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableLock);
        for (int i = 0; i < OXA_DEVICESENUM_MAX_ENUMERATORS && slot < 0; ++i) {
            if (m_slots[i])
                continue;
            m_slots[i].reset(new (std::nothrow) CDevicesEnum(i));
            if (m_slots[i]) {
                slot = i;
                enumerator = m_slots[i].get();
                m_states[i] = kInUse;
            }
        }
    }
    if (slot < 0)
        return OXA_E_DEVENUM_RESOURCE;

    std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
    // A stale handle equal to the new address may have destroyed it already.
    if (Holder(slot, enumerator) == nullptr)
        return OXA_E_DEVENUM_RESOURCE;
    const int code = enumerator->Init(interfaceId, transportFlags, untypedAsGige);
    if (code != 0) {
        TakeOut(slot).reset();
        return code;
    }
    *handle = enumerator;
    return 0;
}

int HandleTable::Destroy(void* handle)
{
    const int slot = Resolve(handle);
    if (slot < 0)
        return OXA_E_DEVENUM_HANDLE;
    std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
    if (Holder(slot, handle) == nullptr)
        return OXA_E_DEVENUM_HANDLE;
    // Out of the table first, so that no later call finds it; then stopped
    // and freed, still under the slot lock.
    std::unique_ptr<CDevicesEnum> enumerator = TakeOut(slot);
    enumerator->Stop();
    enumerator.reset();
    return 0;
}

} // namespace devicesenum
