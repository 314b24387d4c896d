#include "CameraModule/DeviceDiscovery.h"
#include "SdkResult.h"

#include <algorithm>
#include <cstring>

#include "Log/SdkLog.h"
#include "NetModule/NetUDP.h"
#include "os/Deadline.h"

namespace tqvs {
namespace {

constexpr uint32_t kBroadcastWaitUs = 100000;
constexpr uint32_t kUnicastWaitUs = 500000;
constexpr uint32_t kAccessProbeWaitUs = 500000;
constexpr uint16_t kDiscoveryRequestId = 1;
// Datagrams read per discovery: a chattering peer cannot keep it going forever.
constexpr int kMaxDatagrams = 4096;
// A discovery waits its silence per interface plus this for the answers;
// chatter that keeps an interface from falling silent spends it.
constexpr uint32_t kAnswerBudgetMs = 2000;
constexpr uint32_t kPrivilegeFree = 0;
constexpr uint32_t kPrivilegeHeldElsewhere = 2;


Deadline DiscoveryDeadline(const NetUDP& socket, uint32_t silenceUs)
{
    const uint64_t interfaces = std::max<size_t>(socket.Interfaces().size(), 1);
    return Deadline::InMs(interfaces * silenceUs / 1000 + kAnswerBudgetMs);
}

bool SameDevice(const GVCPDeviceRecord& a, const GVCPDeviceRecord& b)
{
    return a.answer.currentIp == b.answer.currentIp && a.interfaceIp == b.interfaceIp
        && std::memcmp(a.answer.serialNumber, b.answer.serialNumber, sizeof a.answer.serialNumber) == 0;
}

bool SameSource(const GVCPDeviceRecord& a, const GVCPDeviceRecord& b)
{
    return a.senderIp == b.senderIp && a.interfaceIp == b.interfaceIp;
}

// The answers of one discovery in two ranks: a device answers from its own
// address, once per interface it is reached through; an answer claiming
// another address, or a further one from the same source, could be anyone's
// and never takes the place of the first kind. Each rank holds at most a
// list's worth, so a flood costs no more memory than a full list.
class DiscoveryAnswers {
public:
    explicit DiscoveryAnswers(size_t limit) : m_limit(limit) {}

    void Add(const GVCPDeviceRecord& record)
    {
        const auto same = [&](const GVCPDeviceRecord& earlier) { return SameDevice(earlier, record); };
        if (std::any_of(m_ownAddress.begin(), m_ownAddress.end(), same) ||
            std::any_of(m_doubtful.begin(), m_doubtful.end(), same))
            return;
        const bool ownAddress = record.answer.currentIp == record.senderIp &&
                                std::none_of(m_ownAddress.begin(), m_ownAddress.end(),
                                             [&](const GVCPDeviceRecord& earlier) { return SameSource(earlier, record); });
        std::vector<GVCPDeviceRecord>& rank = ownAddress ? m_ownAddress : m_doubtful;
        if (rank.size() < m_limit)
            rank.push_back(record);
        else
            ++m_dropped;
    }

    // Devices answering from their own address first, then the others, up to the limit.
    std::vector<GVCPDeviceRecord> Listed()
    {
        std::vector<GVCPDeviceRecord> listed = std::move(m_ownAddress);
        for (GVCPDeviceRecord& record : m_doubtful) {
            if (listed.size() < m_limit)
                listed.push_back(record);
            else
                ++m_dropped;
        }
        return listed;
    }
    size_t Dropped() const { return m_dropped; }

private:
    const size_t m_limit;
    std::vector<GVCPDeviceRecord> m_ownAddress;
    std::vector<GVCPDeviceRecord> m_doubtful;
    size_t m_dropped = 0;
};

} // namespace

void ToPublicRecord(const GVCPDeviceRecord& record, TQ_VS_DEVICE_INFO& info)
{
    const gvcp::DiscoveryAnswer& a = record.answer;
    info = TQ_VS_DEVICE_INFO {};
    info.nMajorVer = a.versionMajor;
    info.nMinorVer = a.versionMinor;
    info.nMacAddrHigh = a.macHigh;
    info.nMacAddrLow = a.macLow;
    info.nIpCfgOption = a.ipConfigOptions;
    info.nIpCfgCurrent = a.ipConfigCurrent;
    info.nCurrentIp = a.currentIp;
    info.nCurrentSubNetMask = a.subnetMask;
    info.nDefultGateWay = a.defaultGateway;
    std::memcpy(info.chManufacturerName, a.manufacturerName, sizeof info.chManufacturerName);
    std::memcpy(info.chModelName, a.modelName, sizeof info.chModelName);
    std::memcpy(info.chDeviceVersion, a.deviceVersion, sizeof info.chDeviceVersion);
    std::memcpy(info.chManufacturerSpecificInfo, a.manufacturerInfo, sizeof info.chManufacturerSpecificInfo);
    std::memcpy(info.chSerialNumber, a.serialNumber, sizeof info.chSerialNumber);
    std::memcpy(info.chUserDefinedName, a.userDefinedName, sizeof info.chUserDefinedName);
    info.nNetExport = record.interfaceIp;
}

std::mutex& EnumerationLock()
{
    static std::mutex lock;
    return lock;
}

DeviceEnumerator& Enumerator()
{
    static DeviceEnumerator enumerator;
    return enumerator;
}

int DeviceEnumerator::Discover(NetUDP& socket)
{
    const gvcp::Packet packet = gvcp::EncodeDiscovery(gvcp::kFlagAckRequired | gvcp::kFlagBroadcastAck,
                                                      kDiscoveryRequestId);
    if (socket.SendAll(packet.data(), packet.size(), gvcp::kBroadcastIp, gvcp::kPort, 0) < 0)
        return Code(TQ_VS_E_NET_ERROR);

    const Deadline deadline = DiscoveryDeadline(socket, kBroadcastWaitUs);
    DiscoveryAnswers answers(kMaxDevices);
    uint8_t datagram[gvcp::kMaxAnswerSize];
    for (int reads = 0; reads < kMaxDatagrams && !deadline.Expired(); ++reads) {
        GVCPDeviceRecord record;
        uint16_t senderPort = 0;
        int received = socket.ReceiveAny(datagram, sizeof datagram, &record.senderIp, &senderPort,
                                         &record.interfaceIp, deadline.Cap(kBroadcastWaitUs));
        if (received <= 0)
            break;
        gvcp::AckHeader header;
        if (static_cast<size_t>(received) > sizeof datagram || !gvcp::DecodeAckHeader(datagram, received, header)
            || header.command != gvcp::kDiscoveryAck || header.status != 0
            || !gvcp::DecodeDiscoveryAck(datagram, received, record.answer))
            continue;
        record.senderPort = senderPort;
        answers.Add(record);
    }
    m_records = answers.Listed();
    if (answers.Dropped() > 0)
        SDK_LOG(kLogWarning, "", "[Discovery] %zu answers dropped beyond the list's %zu devices", answers.Dropped(),
                kMaxDevices);
    return 0;
}

int DeviceEnumerator::Enumerate(TQ_VS_DEVICE_INFO_LIST& list)
{
    NetUDP socket;
    if (socket.Init(true, 0) != 0)
        return Code(TQ_VS_E_SDK_RESOURCE);
    m_public.clear();
    m_records.clear();
    if (int ret = Discover(socket); ret != 0)
        return ret;

    std::vector<std::unique_ptr<TQ_VS_DEVICE_INFO>> found;
    for (const GVCPDeviceRecord& record : m_records) {
        auto info = std::make_unique<TQ_VS_DEVICE_INFO>();
        ToPublicRecord(record, *info);
        found.push_back(std::move(info));
    }
    socket.Close();
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return strncmp(a->chSerialNumber, b->chSerialNumber, sizeof a->chSerialNumber) < 0;
    });
    m_public = std::move(found);
    list = TQ_VS_DEVICE_INFO_LIST {};
    list.nDeviceNum = static_cast<uint32_t>(m_public.size());
    for (size_t i = 0; i < m_public.size(); ++i)
        list.pDeviceInfo[i] = m_public[i].get();
    return 0;
}

int QueryDeviceInfo(uint32_t deviceIp, TQ_VS_DEVICE_INFO& info)
{
    NetUDP socket;
    if (socket.Init(true, 0) != 0)
        return Code(TQ_VS_E_SDK_RESOURCE);
    const gvcp::Packet packet = gvcp::EncodeDiscovery(gvcp::kFlagAckRequired, kDiscoveryRequestId);
    socket.SendAll(packet.data(), packet.size(), deviceIp, gvcp::kPort, 0);

    const Deadline deadline = DiscoveryDeadline(socket, kUnicastWaitUs);
    uint8_t datagram[gvcp::kMaxAnswerSize];
    for (int reads = 0; reads < kMaxDatagrams && !deadline.Expired(); ++reads) {
        GVCPDeviceRecord record;
        uint16_t senderPort = 0;
        int received = socket.ReceiveAny(datagram, sizeof datagram, &record.senderIp, &senderPort,
                                         &record.interfaceIp, deadline.Cap(kUnicastWaitUs));
        if (received <= 0)
            break;
        if (record.senderIp != deviceIp || static_cast<size_t>(received) > sizeof datagram
            || !gvcp::DecodeDiscoveryAck(datagram, received, record.answer))
            continue;
        record.senderPort = senderPort;
        ToPublicRecord(record, info);
        return 0;
    }
    return Code(TQ_VS_E_NET_ERROR);
}

bool IsDeviceAccessible(const TQ_VS_DEVICE_INFO& info, unsigned mode)
{
    if (mode != TQ_VS_ACCESS_EXCLUSIVE && mode != TQ_VS_ACCESS_MONITOR)
        return false;
    NetUDP socket;
    if (socket.Init(false, 0) != 0 || socket.Connect(info.nNetExport, 0, info.nCurrentIp, gvcp::kPort) != 0)
        return false;
    const gvcp::Packet packet = gvcp::EncodeReadRegister(gvcp::kRegControlPrivilege, gvcp::kAccessProbeRequestId);
    if (socket.Send(packet.data(), packet.size(), info.nCurrentIp, gvcp::kPort) <= 0)
        return false;
    uint8_t datagram[gvcp::kMaxAnswerSize];
    int received = socket.Receive(datagram, sizeof datagram, nullptr, nullptr, kAccessProbeWaitUs);
    gvcp::AckHeader header;
    uint32_t value = 0;
    if (received <= 0 || static_cast<size_t>(received) > sizeof datagram
        || !gvcp::DecodeAckHeader(datagram, received, header) || header.ackId != gvcp::kAccessProbeRequestId
        || header.status != 0 || !gvcp::DecodeReadRegisterAck(datagram, received, value))
        return false;
    return value == kPrivilegeFree || (value == kPrivilegeHeldElsewhere && mode == TQ_VS_ACCESS_MONITOR);
}

} // namespace tqvs
