#include "GVCPModule/GVCPModule.h"
#include "SdkResult.h"

#include <algorithm>
#include <cstring>

#include "GVCPModule/DeviceStatus.h"
#include "Log/SdkLog.h"
#include "OxaCrypto.h"
#include "os/Deadline.h"

namespace tqvs {
namespace {

constexpr int kMaxSends = 10;
constexpr int kMaxReadsPerSend = 10;
// A device that keeps answering "pending" cannot hold a transaction forever.
constexpr int kMaxPendingAcks = 10;
constexpr uint32_t kForceIpWaitUs = 8000000;
constexpr uint32_t kLeastHeartbeatTimeoutMs = 500;
constexpr uint32_t kMostHeartbeatTimeoutMs = 30000;


// Least payload of a successful answer of each kind.
size_t MinAnswerPayload(uint16_t ack)
{
    switch (ack) {
    case gvcp::kReadRegAck:
    case gvcp::kWriteRegAck:
    case gvcp::kReadMemAck:
    case gvcp::kWriteMemAck:
    case gvcp::kPendingAck:
        return 4;
    default:
        return 0;
    }
}

} // namespace

GVCPModule::GVCPModule(std::string devId, uint32_t pendingBudgetMs)
    : m_devId(std::move(devId)), m_pendingBudgetMs(pendingBudgetMs)
{
    m_channels[0].port = gvcp::kPort;
    m_channels[1].port = gvcp::kSecondChannelPort;
    SDK_LOG(kLogInfo, m_devId.c_str(), "[New GVCPModule] MaxUdpPacketSize[%d], MaxReadMemSize[%d], MaxWriteMemSize[%d]",
            static_cast<int>(m_maxUdpPayload), static_cast<int>(m_maxReadMem), static_cast<int>(m_maxWriteMem));
}

void GVCPModule::SetNetParams(const TQ_VS_NetModuleParams& params)
{
    m_params = params;
    m_channels[0].port = static_cast<uint16_t>(params.gvcpPort ? params.gvcpPort : gvcp::kPort);
}

void GVCPModule::SetExceptionCallback(TQ_VS_ExceptionCallBack callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_exceptionCallback = callback;
    m_exceptionUser = user;
}

void GVCPModule::SetConnectionLostCallback(ConnectionLostCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_connectionLost = callback;
    m_connectionLostUser = user;
}

void GVCPModule::SetHeartbeatObserver(HeartbeatObserver observer, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_heartbeatObserver = observer;
    m_heartbeatObserverUser = user;
}

uint32_t GVCPModule::UsableHeartbeatTimeout(uint32_t announcedMs)
{
    return std::clamp(announcedMs, kLeastHeartbeatTimeoutMs, kMostHeartbeatTimeoutMs);
}

uint32_t GVCPModule::ReplyTimeoutUs() const
{
    uint32_t timeoutUs = m_heartbeatTimeoutMs / 3 * 1000;
    if (timeoutUs == 0)
        return 500000;
    return std::clamp<uint32_t>(timeoutUs, 200000, 500000);
}

uint16_t GVCPModule::NextRequestId()
{
    uint32_t id = m_requestId;
    if (id >= 0x10000 || id == 0) {
        id = 1;
        m_requestId = 1;
    }
    return static_cast<uint16_t>(id);
}

bool GVCPModule::IsAnswer(const uint8_t* datagram, int size, uint16_t requestId, uint16_t expectedAck,
                          gvcp::AckHeader& header) const
{
    // Cut, short, stale, foreign or overlong datagrams are skipped, never read past their end.
    if (size <= 0 || static_cast<size_t>(size) > gvcp::kMaxAnswerSize)
        return false;
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (!gvcp::DecodeAckHeader(datagram, size, header) || !gvcp::AckPayload(datagram, size, payload, length))
        return false;
    if (header.ackId != requestId)
        return false;
    if (header.command != expectedAck && header.command != gvcp::kPendingAck)
        return false;
    return header.status != 0 || length >= MinAnswerPayload(header.command);
}

bool GVCPModule::HeardWithin(int channelIndex, uint32_t ms, bool announced) const
{
    const Channel& channel = m_channels[channelIndex];
    const double now = NowMs();
    return now - channel.heardMs.load() <= double(ms) || (announced && now < channel.announcedUntilMs.load());
}

int GVCPModule::Transaction(gvcp::Packet& packet, uint16_t expectedAck, Answer& answer, size_t& answerLength,
                            int channelIndex, bool* busy)
{
    answerLength = 0;
    if (packet.size() < gvcp::kHeaderSize || channelIndex < 0 || channelIndex > 1)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (m_closing) {
        if (m_refusals++ == 0)
            SDK_LOG(kLogError, m_devId.c_str(), "GVCP_WriteCmd fail [0x%x], because m_bExit", TQ_VS_E_NET_ERROR);
        return Code(TQ_VS_E_NET_ERROR);
    }
    Channel& channel = m_channels[channelIndex];
    if (!channel.socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::unique_lock<std::mutex> lock(channel.lock, std::defer_lock);
    if (busy == nullptr) {
        lock.lock();
    } else {
        *busy = !lock.try_lock();
        if (*busy)
            return Code(TQ_VS_E_NET_BUSY);
    }

    const uint16_t requestId = NextRequestId();
    gvcp::SetRequestId(packet, requestId);
    const uint32_t replyTimeoutUs = ReplyTimeoutUs();
    // Fixed here: resends, pending acknowledges and stale answers all spend it.
    CommandDeadline deadline(uint64_t(kMaxSends + 1) * replyTimeoutUs / 1000, m_pendingBudgetMs);
    int lastError = 0;
    int pendingAcks = 0;

    for (int sendsLeft = kMaxSends; sendsLeft > 0 && !deadline.Expired(); --sendsLeft) {
        int sent = channel.socket->Send(packet.data(), packet.size(), m_params.deviceIp, channel.port);
        if (sent <= 0 && m_closing)
            return Code(TQ_VS_E_NET_ERROR); // the closed socket sends no more
        if (sent <= 0) {
            SDK_LOG(kLogError, m_devId.c_str(), "GVCP UDP_Writen send len[%d], IP[0x%x], Port[%d], return[%d]!",
                    static_cast<int>(packet.size()), m_params.deviceIp, channel.port, sent);
            lastError = Code(TQ_VS_E_NET_ERROR);
            continue;
        }
        uint32_t waitUs = replyTimeoutUs;
        bool timedOut = false;
        for (int reads = 0; reads < kMaxReadsPerSend;) {
            const uint32_t cappedUs = deadline.Cap(waitUs);
            int received = cappedUs ? channel.socket->ReceiveBlocking(answer.data(), answer.size(), cappedUs) : 0;
            if (received <= 0 && m_closing)
                return Code(TQ_VS_E_NET_ERROR); // closed meanwhile: as a command after the close
            if (received <= 0) {
                SDK_LOG(kLogError, m_devId.c_str(), "GVCP UDP_ReadnTimeout RequestTimeOut[%d], Len[%d]!",
                        static_cast<int>(waitUs), received);
                lastError = Code(TQ_VS_E_NET_ERROR);
                timedOut = true;
                break;
            }
            ++reads;
            gvcp::AckHeader header;
            if (!IsAnswer(answer.data(), received, requestId, expectedAck, header))
                continue;
            channel.heardMs = NowMs();
            if (header.command == gvcp::kPendingAck && expectedAck != gvcp::kPendingAck) {
                uint16_t timeMs = 0;
                if (++pendingAcks > kMaxPendingAcks || !gvcp::DecodePendingAck(answer.data(), received, timeMs))
                    continue;
                channel.announcedUntilMs = NowMs() + timeMs;
                deadline.PendingAnnounced();
                // The device needs more time: wait as long as it says, with fresh
                // resends, all within the transaction's deadline.
                waitUs = uint32_t(timeMs) * 1000;
                sendsLeft = kMaxSends;
                reads = 0;
                continue;
            }
            answerLength = static_cast<size_t>(received);
            m_requestId = uint32_t(requestId) + 1;
            return 0;
        }
        if (!timedOut && lastError == 0)
            return 0; // only stale answers: the caller reports "busy"
    }
    return lastError ? lastError : Code(TQ_VS_E_NET_ERROR);
}

int GVCPModule::Exchange(gvcp::Packet& packet, uint16_t expectedAck, Answer& answer, size_t& answerLength,
                         gvcp::AckHeader& header, int channel, bool* busy)
{
    if (int ret = Transaction(packet, expectedAck, answer, answerLength, channel, busy); ret != 0)
        return ret;
    if (answerLength == 0)
        return Code(TQ_VS_E_NET_BUSY);
    gvcp::DecodeAckHeader(answer.data(), answerLength, header);
    return 0;
}

int GVCPModule::MapStatus(uint16_t status) const { return MapDeviceStatus(status, m_errorTable.Loaded()); }

int GVCPModule::ReadRegister(uint32_t address, uint32_t& value, int channel)
{
    return ReadRegisterUnqueued(address, value, channel, nullptr);
}

int GVCPModule::ReadRegisterUnqueued(uint32_t address, uint32_t& value, int channel, bool* busy)
{
    gvcp::Packet packet = gvcp::EncodeReadRegister(address, 0);
    Answer answer;
    size_t length = 0;
    gvcp::AckHeader header;
    if (int ret = Exchange(packet, gvcp::kReadRegAck, answer, length, header, channel, busy); ret != 0)
        return ret;
    if (header.status != 0)
        return MapStatus(header.status);
    gvcp::DecodeReadRegisterAck(answer.data(), length, value);
    // Only a value other than the one in use is news for the heartbeat: a
    // caller reading the register does not cost it a round of its own.
    if (address == gvcp::kRegHeartbeatTimeout && UsableHeartbeatTimeout(value) != m_heartbeatTimeoutMs) {
        m_heartbeatTimeoutChanged = true;
        WakeHeartbeat();
    }
    return 0;
}

int GVCPModule::WriteRegister(uint32_t address, uint32_t value)
{
    gvcp::Packet packet = gvcp::EncodeWriteRegister(address, value, 0);
    Answer answer;
    size_t length = 0;
    gvcp::AckHeader header;
    if (int ret = Exchange(packet, gvcp::kWriteRegAck, answer, length, header, 0); ret != 0)
        return ret;
    if (header.status != 0)
        return MapStatus(header.status);
    if (address == gvcp::kRegHeartbeatTimeout) {
        m_heartbeatTimeoutMs = UsableHeartbeatTimeout(value);
        m_heartbeatTimeoutChanged = true;
        WakeHeartbeat();
    }
    return 0;
}

uint32_t GVCPModule::MaxReadMemSize() const
{
    std::lock_guard<std::mutex> lock(m_packetSizeLock);
    return m_maxReadMem;
}

uint32_t GVCPModule::MaxWriteMemSize() const
{
    std::lock_guard<std::mutex> lock(m_packetSizeLock);
    return m_maxWriteMem;
}

int GVCPModule::ReadMemory(uint32_t address, uint32_t length, void* buffer, uint32_t bufferSize, uint32_t* count)
{
    if (!buffer || !count)
        return Code(TQ_VS_E_SDK_PARAMETER);
    *count = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t remaining = length;
    while (remaining > 0) {
        const uint32_t chunk = (std::min(MaxReadMemSize(), remaining) + 3) & ~3u;
        gvcp::Packet packet = gvcp::EncodeReadMemory(address + *count, static_cast<uint16_t>(chunk), 0);
        Answer answer;
        size_t answerLength = 0;
        gvcp::AckHeader header;
        if (int ret = Exchange(packet, gvcp::kReadMemAck, answer, answerLength, header, 0); ret != 0)
            return ret;
        if (header.status != 0) {
            SDK_LOG(kLogError, m_devId.c_str(), "[GVCP_ReadMem]ACK Status Error! status[0x%0x]", header.status);
            return MapStatus(header.status);
        }
        const uint8_t* data = nullptr;
        size_t dataLength = 0;
        gvcp::DecodeReadMemoryAck(answer.data(), answerLength, data, dataLength);
        // An answer without data would never finish the read.
        if (dataLength == 0)
            return Code(TQ_VS_E_NET_PACKET);
        const uint32_t space = bufferSize - *count;
        if (dataLength > space) {
            std::memcpy(out + *count, data, space);
            *count += space;
            return 0;
        }
        std::memcpy(out + *count, data, dataLength);
        *count += static_cast<uint32_t>(dataLength);
        remaining -= std::min<uint32_t>(remaining, static_cast<uint32_t>(dataLength));
    }
    return 0;
}

int GVCPModule::WriteMemory(uint32_t address, const void* data, uint32_t length, uint32_t* count)
{
    if (!data || !count)
        return Code(TQ_VS_E_SDK_PARAMETER);
    *count = 0;
    const auto* in = static_cast<const uint8_t*>(data);
    while (*count < length) {
        const uint32_t chunk = std::min(MaxWriteMemSize(), length - *count);
        gvcp::Packet packet = gvcp::EncodeWriteMemory(address + *count, in + *count, static_cast<uint16_t>(chunk), 0);
        Answer answer;
        size_t answerLength = 0;
        gvcp::AckHeader header;
        if (int ret = Exchange(packet, gvcp::kWriteMemAck, answer, answerLength, header, 0); ret != 0)
            return ret;
        uint16_t index = 0;
        gvcp::DecodeWriteAckIndex(answer.data(), answerLength, index);
        if (header.status != 0) {
            *count += std::min<uint32_t>(index, chunk);
            SDK_LOG(kLogError, m_devId.c_str(), "[GVCP_WriteMem]ACK Status Error! status[0x%0x]", header.status);
            return MapStatus(header.status);
        }
        if (index != chunk)
            return Code(TQ_VS_E_NET_WRITE_PROTECT);
        *count += chunk;
    }
    return 0;
}

int GVCPModule::ForceIp(uint32_t macHigh, uint32_t macLow, uint32_t ip, uint32_t mask, uint32_t gateway)
{
    if (ip == 0 || ip == 0xFFFFFFFFu)
        return Code(TQ_VS_E_SDK_PARAMETER);
    Channel& channel = m_channels[0];
    if (!channel.socket)
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::lock_guard<std::mutex> lock(channel.lock);
    const uint16_t requestId = NextRequestId();
    gvcp::Packet packet =
        gvcp::EncodeForceIp(static_cast<uint16_t>(macHigh), macLow, ip, mask, gateway, requestId);
    if (channel.socket->Send(packet.data(), packet.size(), gvcp::kBroadcastIp, gvcp::kPort) <= 0)
        return Code(TQ_VS_E_NET_ERROR);

    Answer answer;
    uint32_t senderIp = 0;
    int received = channel.socket->Receive(answer.data(), answer.size(), &senderIp, nullptr, kForceIpWaitUs);
    if (received <= 0)
        return Code(TQ_VS_E_NET_BUSY);
    m_requestId = uint32_t(requestId) + 1;
    gvcp::AckHeader header;
    if (static_cast<size_t>(received) > answer.size() || !gvcp::DecodeAckHeader(answer.data(), received, header)
        || header.command != gvcp::kForceIpAck)
        return Code(TQ_VS_E_NET_PACKET);
    if (int ret = MapStatus(header.status); ret != 0)
        return ret;
    return senderIp == ip ? 0 : Code(TQ_VS_E_SDK_PARAMETER);
}

int GVCPModule::SetIpConfig(uint32_t type)
{
    if (type != TQ_VS_IP_CFG_LLA && type != TQ_VS_IP_CFG_STATIC && type != TQ_VS_IP_CFG_DHCP)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return WriteRegister(gvcp::kRegCurrentIpConfig, __builtin_bswap32(type));
}

int GVCPModule::GetPrivilege(const char* user, const char* digest)
{
    if (!digest)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (user && strnlen(user, gvcp::kUserNameSize + 1) > gvcp::kUserNameSize) {
        SDK_LOG_HINT(kLogError, m_devId.c_str(), "Please Check User Name To Ensure That Is Correct\r\n",
                     "[GetPrivilege] Failed! UserName Too Long, UserName Must Not Bigger Than 16 Bytes");
        return Code(TQ_VS_E_SDK_PARAMETER);
    }
    if (strnlen(digest, gvcp::kDigestSize + 1) > gvcp::kDigestSize) {
        SDK_LOG_HINT(kLogError, m_devId.c_str(), "Please Check Password To Ensure That Is Correct\r\n",
                     "[GetPrivilege] Failed! Password Too Long");
        return Code(TQ_VS_E_SDK_PARAMETER);
    }
    std::vector<uint8_t> block = gvcp::EncodePrivilegeBlock(user, digest);
    uint32_t written = 0;
    int ret = WriteMemory(gvcp::kRegControlPrivilege, block.data(), static_cast<uint32_t>(block.size()), &written);
    // The block carries the password digest: it does not outlive the write.
    OXA_Crypto_Cleanse(block.data(), block.size());
    if (ret != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[GetPrivilege] Failed! WriteMem Error, nRet[0x%x]", ret);
        return ret;
    }
    m_privilegeHeld = 1;
    m_releasing = false;
    return 0;
}

int GVCPModule::ReleasePrivilege()
{
    m_releasing = true;
    int ret = WriteRegister(gvcp::kRegControlPrivilege, 0);
    if (ret == 0)
        m_privilegeHeld = 0;
    return ret;
}

int GVCPModule::SetMaxPacketSize(uint32_t size)
{
    if (size < gvcp::kMinPacketSize || size > gvcp::kMaxPacketSize)
        return Code(TQ_VS_E_SDK_PARAMETER);
    {
        std::lock_guard<std::mutex> lock(m_packetSizeLock);
        m_maxPacketSize = size;
        m_maxUdpPayload = size - gvcp::kUdpOverhead;
        m_maxReadMem = size - gvcp::kMemoryOverhead;
        m_maxWriteMem = size - gvcp::kMemoryOverhead;
    }
    SDK_LOG(kLogInfo, m_devId.c_str(), "[SetMaxPacketSize] MaxUdpPacketSize[%d], MaxReadMemSize[%d], MaxWriteMemSize[%d]",
            static_cast<int>(size - gvcp::kUdpOverhead), static_cast<int>(size - gvcp::kMemoryOverhead),
            static_cast<int>(size - gvcp::kMemoryOverhead));
    return 0;
}

int GVCPModule::SetErrXmlData(const char* buffer, size_t length) { return m_errorTable.Load(buffer, length); }

const char* GVCPModule::GetErrDescription(uint32_t code, int language) const
{
    if (const char* text = m_errorTable.Description(code, language))
        return text;
    // The device's file lists bare statuses; the SDK hands them out as device codes.
    if (code > TQ_VS_E_DEVICE_BASE && code <= TQ_VS_E_DEVICE_BASE + 0xFFFFu)
        return m_errorTable.Description(code - TQ_VS_E_DEVICE_BASE, language);
    return nullptr;
}

} // namespace tqvs
