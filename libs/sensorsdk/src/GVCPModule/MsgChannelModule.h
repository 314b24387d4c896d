#pragma once
// The message channel: a thread that acknowledges the camera's EVENT and
// EVENTDATA messages, drops repeats, and calls the callback the application
// registered for each event. Callbacks run on that thread, one at a time,
// without the table lock held.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "NetModule/NetUDP.h"
#include "TqVisionSensorControl.h"
#include "os/OsHelpers.h"

namespace tqvs {

// One entry of the camera's "EventSelector" feature.
struct EventSelectorEntry {
    std::string name;
    uint16_t eventId = 0;
};

class MsgChannelModule {
public:
    static constexpr size_t kTableSize = 64;

    explicit MsgChannelModule(std::string devId) : m_devId(std::move(devId)) {}
    ~MsgChannelModule() { Stop(); }
    MsgChannelModule(const MsgChannelModule&) = delete;
    MsgChannelModule& operator=(const MsgChannelModule&) = delete;

    // The socket the session bound for events (not owned), and the only
    // address whose messages count.
    void SetSocket(NetUDP* socket) { m_socket = socket; }
    void SetDeviceIp(uint32_t ip) { m_deviceIp = ip; }
    int Start();
    void Stop();
    bool Running() const { return m_running; }

    int RegisterAll(TQ_VS_EventCallBack callback, void* user, const std::vector<EventSelectorEntry>* list);
    int RegisterOne(const char* name, TQ_VS_EventCallBack callback, void* user,
                    const std::vector<EventSelectorEntry>* list);

private:
    struct Entry {
        TQ_VS_EVENT_INFO record {};
        TQ_VS_EventCallBack callback = nullptr;
        void* user = nullptr;
    };

    void EventThread();
    void Handle(const uint8_t* datagram, size_t size, uint32_t senderIp, uint16_t senderPort);
    void HandleEvent(const uint8_t* payload, size_t length, bool extended);
    void HandleEventData(const uint8_t* payload, size_t length, uint8_t flags);
    // Updates the matching entry's record under the lock, then calls its
    // callback outside it with a copy.
    void Dispatch(uint16_t eventId, const uint8_t* item, bool extended, const uint8_t* data, size_t dataLength);
    void SetEntry(size_t index, const EventSelectorEntry& source, TQ_VS_EventCallBack callback, void* user);

    const std::string m_devId;
    NetUDP* m_socket = nullptr;
    std::atomic<uint32_t> m_deviceIp{0};
    std::atomic<bool> m_running{false};
    WakeSignal m_wake; // raised by Stop, so the thread leaves its receive at once
    SdkThread m_thread;
    std::mutex m_tableLock;
    Entry m_table[kTableSize];
    bool m_haveLastRequest = false;
    uint16_t m_lastRequestId = 0;
};

} // namespace tqvs
