#include "GVCPModule/MsgChannelModule.h"

#include <unistd.h>

#include <cstring>

#include "GVCPModule/GvcpEvent.h"
#include "Log/SdkLog.h"
#include "SdkResult.h"
#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {
constexpr uint32_t kReceiveTimeoutUs = 100000;
} // namespace

int MsgChannelModule::Start()
{
    if (m_running)
        return 0;
    m_running = true;
    if (!m_thread.Running() && !m_thread.Start([this] { EventThread(); }, ThreadPriority::Highest)) {
        m_running = false;
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

void MsgChannelModule::Stop()
{
    m_running = false;
    m_wake.Raise();
    m_thread.Join();
    m_wake.Clear();
    m_socket = nullptr;
    std::lock_guard<std::mutex> lock(m_tableLock);
    for (Entry& entry : m_table)
        entry = Entry {};
    m_haveLastRequest = false;
}

void MsgChannelModule::SetEntry(size_t index, const EventSelectorEntry& source, TQ_VS_EventCallBack callback,
                                void* user)
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    Entry& entry = m_table[index];
    std::memset(entry.record.chEventName, 0, sizeof entry.record.chEventName);
    std::strncpy(entry.record.chEventName, source.name.c_str(), sizeof entry.record.chEventName - 1);
    entry.record.nEventID = source.eventId;
    entry.callback = callback;
    entry.user = user;
}

int MsgChannelModule::RegisterAll(TQ_VS_EventCallBack callback, void* user,
                                  const std::vector<EventSelectorEntry>* list)
{
    if (!m_running)
        return Code(TQ_VS_E_SDK_NOT_SUPPORT);
    if (!list)
        return Code(TQ_VS_E_SDK_PARAMETER);
    for (size_t i = 0; i < list->size() && i < kTableSize; ++i)
        SetEntry(i, (*list)[i], callback, user);
    return 0;
}

int MsgChannelModule::RegisterOne(const char* name, TQ_VS_EventCallBack callback, void* user,
                                  const std::vector<EventSelectorEntry>* list)
{
    if (!m_running)
        return Code(TQ_VS_E_SDK_NOT_SUPPORT);
    if (!name || !list)
        return Code(TQ_VS_E_SDK_PARAMETER);
    for (size_t i = 0; i < list->size() && i < kTableSize; ++i) {
        if ((*list)[i].name == name) {
            SetEntry(i, (*list)[i], callback, user);
            return 0;
        }
    }
    return Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

void MsgChannelModule::EventThread()
{
    SDK_LOG(kLogInfo, m_devId.c_str(), "EventThread Start, ThreadId[%d]", static_cast<int>(gettid()));
    NetUDP* socket = m_socket;
    if (!socket) {
        SDK_LOG(kLogError, m_devId.c_str(), "Gvsp Module is NULL.");
        m_running = false;
        return;
    }
    uint8_t datagram[gvcp::kMaxAnswerSize];
    while (m_running) {
        uint32_t senderIp = 0;
        uint16_t senderPort = 0;
        const int n = socket->Receive(datagram, sizeof datagram, &senderIp, &senderPort, kReceiveTimeoutUs, &m_wake);
        // A datagram longer than the buffer was cut: it is malformed.
        if (n <= 0 || static_cast<size_t>(n) > sizeof datagram)
            continue;
        if (senderIp != m_deviceIp)
            continue; // only the camera speaks on this channel
        Handle(datagram, static_cast<size_t>(n), senderIp, senderPort);
    }
    SDK_LOG(kLogInfo, m_devId.c_str(), "EventThread End, ThreadId[%d]", static_cast<int>(gettid()));
}

void MsgChannelModule::Handle(const uint8_t* datagram, size_t size, uint32_t senderIp, uint16_t senderPort)
{
    gvcp::EventMessage message;
    if (!gvcp::DecodeEventMessage(datagram, size, message))
        return;
    if (message.command != gvcp::kEventCmd && message.command != gvcp::kEventDataCmd)
        return;
    if (message.flags & gvcp::kFlagAckRequired) {
        const gvcp::Packet ack = gvcp::EncodeEventAck(message.command, message.requestId);
        const int sent = m_socket->Send(ack.data(), ack.size(), senderIp, senderPort);
        if (sent <= 0)
            SDK_LOG(kLogWarning, m_devId.c_str(),
                    "Send Event ACK Failed! DeviceIP[%d.%d.%d.%d], EventPort[%d], Ret[%d]", senderIp >> 24,
                    (senderIp >> 16) & 0xFF, (senderIp >> 8) & 0xFF, senderIp & 0xFF, senderPort, sent);
    }
    // A camera repeats a message whose acknowledge it missed.
    if (m_haveLastRequest && message.requestId == m_lastRequestId)
        return;
    m_haveLastRequest = true;
    m_lastRequestId = message.requestId;
    if (message.command == gvcp::kEventCmd)
        HandleEvent(message.payload, message.payloadLength, message.Extended());
    else
        HandleEventData(message.payload, message.payloadLength, message.flags);
}

void MsgChannelModule::HandleEvent(const uint8_t* payload, size_t length, bool extended)
{
    const size_t itemSize = extended ? gvcp::kExtendedEventItemSize : gvcp::kStandardEventItemSize;
    const size_t count = length / itemSize;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* item = payload + i * itemSize;
        const uint16_t eventId = gvcp::ReadU16(item + 2);
        if (extended)
            SDK_LOG(kLogInfo, m_devId.c_str(), "zev:nEventCount = %d,event_identifier = 0x%x", static_cast<int>(count),
                    eventId);
        else
            SDK_LOG(kLogInfo, m_devId.c_str(), "zev: EX nEventCount = %d,event_identifier = 0x%x",
                    static_cast<int>(count), eventId);
        Dispatch(eventId, item, extended, nullptr, 0);
    }
}

void MsgChannelModule::HandleEventData(const uint8_t* payload, size_t length, uint8_t flags)
{
    const bool extended = (flags & gvcp::kFlagExtendedEvent) != 0;
    const size_t itemSize = extended ? gvcp::kExtendedEventItemSize : gvcp::kStandardEventItemSize;
    if (length < itemSize)
        return;
    const uint16_t eventId = gvcp::ReadU16(payload + 2);
    if (extended)
        SDK_LOG(kLogInfo, m_devId.c_str(), "zev\xEF\xBC\x9A" "event_identifier = 0x%x", eventId);
    else
        SDK_LOG(kLogInfo, m_devId.c_str(), "zev: EX event_identifier = 0x%x,cKeyValue = 0x%x,cFlg = 0x%x", eventId,
                gvcp::kKey, flags);
    Dispatch(eventId, payload, extended, payload + itemSize, length - itemSize);
}

void MsgChannelModule::Dispatch(uint16_t eventId, const uint8_t* itemBytes, bool extended, const uint8_t* data,
                                size_t dataLength)
{
    const gvcp::EventItem item = gvcp::DecodeEventItem(itemBytes, extended);
    TQ_VS_EVENT_INFO record;
    TQ_VS_EventCallBack callback = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        Entry* match = nullptr;
        for (Entry& entry : m_table) {
            if (entry.record.nEventID == eventId) {
                match = &entry;
                break;
            }
        }
        if (!match || !match->callback)
            return;
        TQ_VS_EVENT_INFO& r = match->record;
        r.nStreamChannel = item.streamChannel;
        if (extended)
            r.nBlockIdHigh = item.blockIdHigh;
        r.nBlockIdLow = item.blockIdLow;
        r.nTimestampHigh = item.timestampHigh;
        r.nTimestampLow = item.timestampLow;
        if (dataLength > 0) {
            r.pEventData = const_cast<uint8_t*>(data);
            r.nEventDataSize = static_cast<uint32_t>(dataLength);
        }
        record = r;
        callback = match->callback;
        user = match->user;
        // The data lives in the receive buffer: the table must not keep it.
        r.pEventData = nullptr;
        r.nEventDataSize = 0;
    }
    callback(&record, user);
}

} // namespace tqvs
