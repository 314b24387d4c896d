#pragma once
// Event messages to the host's message channel: EVENT, or EVENTDATA when the
// event carries data, in the standard or extended form; each one is sent
// again until the host acknowledges it or the retries are used up.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "net/Socket.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

class EventSender {
public:
    // True when the host acknowledged the event.
    bool send(uint32_t localIp, const net::Endpoint& host, const gvcp::event::Item& item, bool extended,
              const wire::Bytes& data, uint32_t timeoutMs, uint32_t retries);
    uint64_t sent() const { return m_sent; }

private:
    std::mutex m_mutex; // one event at a time, in order
    uint16_t m_nextId = 1;
    std::atomic<uint64_t> m_sent{0};
};

} // namespace camsim
