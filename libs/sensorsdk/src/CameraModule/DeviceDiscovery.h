#pragma once
// Finding cameras without a login: broadcast and unicast discovery and the
// accessibility probe of the control privilege register.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GVCPModule/GvcpProtocol.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

class NetUDP;

// One discovery answer with where it came from; host byte order.
struct GVCPDeviceRecord {
    uint32_t senderIp = 0;
    uint32_t senderPort = 0;
    uint32_t interfaceIp = 0; // local address of the socket the answer arrived on
    gvcp::DiscoveryAnswer answer;
};

void ToPublicRecord(const GVCPDeviceRecord& record, TQ_VS_DEVICE_INFO& info);

// Enumeration and accessibility tests run one at a time in the process.
std::mutex& EnumerationLock();

class DeviceEnumerator {
public:
    static constexpr size_t kMaxDevices = TQ_VS_MAX_DEVICE_NUM;

    // Broadcasts on every interface and fills the list, sorted by serial.
    // The records stay valid until the next call.
    int Enumerate(TQ_VS_DEVICE_INFO_LIST& list);

private:
    int Discover(NetUDP& socket);

    std::vector<GVCPDeviceRecord> m_records;
    std::vector<std::unique_ptr<TQ_VS_DEVICE_INFO>> m_public;
};

// The process's enumerator, made on first use and kept.
DeviceEnumerator& Enumerator();

// Asks one device again by unicast; 0x80030206 when it stays silent.
int QueryDeviceInfo(uint32_t deviceIp, TQ_VS_DEVICE_INFO& info);

// True when the device can be opened in `mode` (exclusive 1 or monitor 7).
bool IsDeviceAccessible(const TQ_VS_DEVICE_INFO& info, unsigned mode);

} // namespace tqvs
