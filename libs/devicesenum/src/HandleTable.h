#pragma once
// The process's 50 enumerator slots. A handle is the enumerator's address;
// the table turns it back into a slot under the table lock, and every call
// on a slot's enumerator runs under that slot's lock, destruction included.
#include <memory>
#include <mutex>

#include "CDevicesEnum.h"
#include "OxaDevicesEnum.h"

namespace devicesenum {

class HandleTable {
public:
    enum SlotState { kNeverUsed = 1, kInUse = 2, kDestroyed = 4 };

    // Never destroyed: polling threads of enumerators nobody destroyed may
    // still run while the process exits.
    static HandleTable& Instance();

    int Create(void** handle, unsigned int interfaceId, unsigned int transportFlags, bool untypedAsGige);
    int Destroy(void* handle);

    // Runs call(enumerator) under the handle's slot lock; OXA_E_DEVENUM_HANDLE
    // for an unknown handle, or one destroyed before the lock was had.
    template <class Call>
    int WithEnumerator(void* handle, Call&& call)
    {
        const int slot = Resolve(handle);
        if (slot < 0)
            return OXA_E_DEVENUM_HANDLE;
        std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
        CDevicesEnum* enumerator = Holder(slot, handle);
        if (enumerator == nullptr)
            return OXA_E_DEVENUM_HANDLE;
        return call(*enumerator);
    }

private:
    HandleTable() = default;
    // The slot holding the handle, or -1.
    int Resolve(void* handle);
    // The slot's enumerator when it is still the handle's, else null.
    CDevicesEnum* Holder(int slot, void* handle);
    // Empties the slot (state destroyed) and hands its enumerator over.
    std::unique_ptr<CDevicesEnum> TakeOut(int slot);

    std::recursive_mutex m_tableLock;
    std::recursive_mutex m_slotLocks[OXA_DEVICESENUM_MAX_ENUMERATORS];
    std::unique_ptr<CDevicesEnum> m_slots[OXA_DEVICESENUM_MAX_ENUMERATORS];
    SlotState m_states[OXA_DEVICESENUM_MAX_ENUMERATORS] = {};
};

} // namespace devicesenum
