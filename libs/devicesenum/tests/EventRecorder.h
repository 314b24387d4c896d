#pragma once
// Collects an enumerator's events for checks: each event copied, as a sink
// must, and pass ends counted so that a test can wait for a pass.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "OxaDevicesEnum.h"

namespace devicesenum::test {

struct RecordedEvent {
    int code = -1;
    int argument = 0;
    std::optional<OXA_STRUCT_NETWORK_EVENT> network;
    std::optional<OXA_STRUCT_DEVICE_INFO> device;
};

class EventRecorder {
public:
    static void Sink(OXA_STRUCT_NETWORK_EVENT* network, OXA_STRUCT_DEVICE_INFO* device, int code, int argument,
                     void* user)
    {
        auto* self = static_cast<EventRecorder*>(user);
        RecordedEvent event;
        event.code = code;
        event.argument = argument;
        if (network)
            event.network = *network;
        if (device)
            event.device = *device;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_events.push_back(event);
        if (code == OXA_DEVICESENUM_ENUM_END)
            ++self->m_passesEnded;
        self->m_changed.notify_all();
    }

    int PassesEnded() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_passesEnded;
    }

    // Waits until `count` passes have ended in all.
    bool WaitForPasses(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_passesEnded >= count; });
    }

    // The events since the last call.
    std::vector<RecordedEvent> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<RecordedEvent> events;
        events.swap(m_events);
        return events;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<RecordedEvent> m_events;
    int m_passesEnded = 0;
};

} // namespace devicesenum::test
