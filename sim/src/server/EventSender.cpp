#include "server/EventSender.h"

#include <OxaLog.h>

namespace camsim {

bool EventSender::send(uint32_t localIp, const net::Endpoint& host, const gvcp::event::Item& item, bool extended,
                       const wire::Bytes& data, uint32_t timeoutMs, uint32_t retries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    net::UdpSocket socket;
    if (!socket.bind(localIp, 0, false, nullptr))
        return false;
    uint16_t id = m_nextId;
    m_nextId = m_nextId == 0xFFFF ? 1 : uint16_t(m_nextId + 1);
    bool withData = !data.empty();
    wire::Bytes packet = withData ? gvcp::event::eventDataMessage(extended, id, item, data)
                                  : gvcp::event::eventMessage(extended, id, item);
    uint16_t expected = withData ? gvcp::EventDataAck : gvcp::EventAck;
    for (uint32_t attempt = 0; attempt <= retries; ++attempt) {
        if (!socket.sendTo(host, packet.data(), packet.size()))
            return false;
        ++m_sent;
        uint8_t buf[gvcp::kMaxDatagram];
        net::Endpoint from;
        long n;
        while ((n = socket.receive(buf, sizeof buf, &from, nullptr, int(timeoutMs))) >= 0) {
            if (n >= 8 && wire::getU16(buf + 2) == expected && wire::getU16(buf + 6) == id)
                return true;
        }
    }
    OXA_LOG_Format(oxalog::Warn, "camsim", "event 0x%x not acknowledged by %s:%u", unsigned(item.eventId),
                   net::ipText(host.ip).c_str(), unsigned(host.port));
    return false;
}

} // namespace camsim
