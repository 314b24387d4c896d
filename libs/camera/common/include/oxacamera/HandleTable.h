#pragma once
// A flat library's table of live objects. A handle is an object's address;
// the table turns it back into a slot under the table lock, and every call
// on the object runs under that slot's lock, so a handle destroyed meanwhile
// is answered with the handle code, never used.
//
// Destroy marks the slot dying under its lock (a call already running there
// ends first), then stops the object without the lock: a thread of the
// object that calls the library on its own handle meanwhile (a display
// callback) is answered with the handle code at once instead of waiting for
// a lock held by the join that waits for it. The slot is freed for a new
// object once the old one is gone.
//
// Object needs a constructor taking its slot index and a Destroy() that
// stops whatever it runs; the constructor runs under the table lock.
#include <memory>
#include <mutex>
#include <new>

namespace oxacamera {

// Tests replace it to act between a handle's lookup and its slot lock.
struct NoTableHooks {
    static void Resolved(int /*slot*/) {}
};

template <class Object, int Slots = 50, class Hooks = NoTableHooks>
class HandleTable {
public:
    enum SlotState : unsigned char { kNeverUsed = 1, kCreated = 2, kDestroyed = 4, kDying = 8 };

    // handleCode: unknown handle; resourceCode: no free slot.
    HandleTable(int handleCode, int resourceCode) : m_handleCode(handleCode), m_resourceCode(resourceCode)
    {
        for (auto& state : m_states)
            state = kNeverUsed;
    }
    // The library unloads: whatever its users left is stopped and freed.
    ~HandleTable()
    {
        for (int slot = 0; slot < Slots; ++slot) {
            std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
            if (std::unique_ptr<Object> object = TakeOut(slot, kNeverUsed))
                object->Destroy();
        }
    }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Makes an object in the first free slot and runs init(object) under its
    // lock; a failed init frees the slot again and its code is returned.
    template <class Init>
    int Create(void** handle, Init&& init)
    {
        if (handle == nullptr)
            return m_handleCode;
        *handle = nullptr;
        int slot = -1;
        Object* object = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(m_tableLock);
            for (int i = 0; i < Slots && slot < 0; ++i) {
                if (m_slots[i])
                    continue;
                m_slots[i].reset(new (std::nothrow) Object(i));
                if (m_slots[i]) {
                    slot = i;
                    object = m_slots[i].get();
                    m_states[i] = kCreated;
                }
            }
        }
        if (slot < 0)
            return m_resourceCode;
        std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
        // A stale handle equal to the new address may have destroyed it already.
        if (Holder(slot, object) == nullptr)
            return m_resourceCode;
        const int code = init(*object);
        if (code != 0) {
            if (std::unique_ptr<Object> failed = TakeOut(slot, kDestroyed))
                failed->Destroy();
            return code;
        }
        *handle = object;
        return 0;
    }

    // Runs call(object) under the handle's slot lock.
    template <class Call>
    int With(void* handle, Call&& call)
    {
        const int slot = Resolve(handle);
        if (slot < 0)
            return m_handleCode;
        Hooks::Resolved(slot);
        std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
        Object* object = Holder(slot, handle);
        if (object == nullptr)
            return m_handleCode;
        return call(*object);
    }

    int Destroy(void* handle)
    {
        const int slot = Resolve(handle);
        if (slot < 0)
            return m_handleCode;
        Object* object = nullptr;
        {
            std::lock_guard<std::recursive_mutex> slotLock(m_slotLocks[slot]);
            // Dying before the lock goes: no later call, and no second
            // Destroy, finds it; the slot stays taken until it is freed.
            object = MarkDying(slot, handle);
            if (object == nullptr)
                return m_handleCode;
        }
        object->Destroy();
        TakeOut(slot, kDestroyed, object);
        return 0;
    }

    SlotState State(int slot)
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableLock);
        return m_states[slot];
    }

private:
    int Resolve(void* handle)
    {
        if (handle == nullptr)
            return -1;
        std::lock_guard<std::recursive_mutex> lock(m_tableLock);
        for (int slot = 0; slot < Slots; ++slot) {
            if (m_slots[slot].get() == handle)
                return slot;
        }
        return -1;
    }
    Object* Holder(int slot, void* handle)
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableLock);
        Object* object = m_slots[slot].get();
        return object != nullptr && object == handle && m_states[slot] == kCreated ? object : nullptr;
    }
    // The slot's object, now dying, when it holds `handle` alive.
    Object* MarkDying(int slot, void* handle)
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableLock);
        Object* object = m_slots[slot].get();
        if (object == nullptr || object != handle || m_states[slot] != kCreated)
            return nullptr;
        m_states[slot] = kDying;
        return object;
    }
    // Empties the slot and hands its object over; with `handle`, only when
    // the slot still holds that object.
    std::unique_ptr<Object> TakeOut(int slot, SlotState state, void* handle = nullptr)
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableLock);
        if (handle != nullptr && m_slots[slot].get() != handle)
            return nullptr;
        if (m_slots[slot])
            m_states[slot] = state;
        return std::move(m_slots[slot]);
    }

    const int m_handleCode;
    const int m_resourceCode;
    std::recursive_mutex m_tableLock;
    std::recursive_mutex m_slotLocks[Slots];
    std::unique_ptr<Object> m_slots[Slots];
    SlotState m_states[Slots];
};

} // namespace oxacamera
