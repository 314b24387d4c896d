#include "IdTables.h"

#include "CameraRecordFields.h"
#include "OxaDevicesEnum.h"

namespace devicesenum {

namespace {

int Lookup(std::map<std::string, int>& table, const std::string& key, int base)
{
    const auto found = table.find(key);
    if (found != table.end())
        return found->second;
    const int id = base + 1 + static_cast<int>(table.size());
    table.emplace(key, id);
    return id;
}

// "groups" of the GigE and vision-sensor keys: D(high), D(high)D(low),
// D(high)D(low)D(host IP), each the unsigned decimal text.
std::string GrowingGroups(const NetworkAddresses& a)
{
    const std::string high = std::to_string(a.macHigh);
    const std::string low = std::to_string(a.macLow);
    const std::string host = std::to_string(a.netExport);
    return high + high + low + high + low + host;
}

} // namespace

int DeviceIdBase(uint32_t transportType)
{
    switch (transportType) {
    case OXA_TLAYER_GIGE: return 0;
    case 2: return 20000;
    case OXA_TLAYER_USB: return 30000;
    case OXA_TLAYER_CAMERALINK: return 40000;
    case OXA_TLAYER_GENTL: return 50000;
    case 32: return 60000;
    case OXA_TLAYER_VS: return 10000;
    default: return 0;
    }
}

std::string DeviceKey(const OXA_STRUCT_CAMERA_INFO& info)
{
    const std::string serial = BoundedText(info.chSerialNumber);
    switch (info.nTLayerType) {
    case OXA_TLAYER_GIGE: return "GIGE:" + serial + GrowingGroups(AddressesOf(info));
    case OXA_TLAYER_VS: return "VS:" + serial + GrowingGroups(AddressesOf(info));
    case OXA_TLAYER_USB: return "USB:" + serial;
    case OXA_TLAYER_CAMERALINK:
        return "CAMERALINK:" + serial + SpecialText(info, OXA_CAMERALINK_POS_PORT, OXA_CAMERALINK_LEN_PORT);
    case OXA_TLAYER_GENTL: return "GenTL:" + serial + SpecialText(info, OXA_GENTL_POS_KEY, OXA_GENTL_LEN_KEY);
    default: return std::string();
    }
}

std::string GenTLInterfaceKey(const OXA_STRUCT_GENTL_INTERFACE& info)
{
    return BoundedText(info.chInterfaceId) + BoundedText(info.chInterfaceKey);
}

IdTables& IdTables::Instance()
{
    static IdTables* const instance = new IdTables();
    return *instance;
}

int IdTables::DeviceId(const OXA_STRUCT_CAMERA_INFO& info)
{
    const std::string key = DeviceKey(info);
    std::lock_guard<std::mutex> lock(m_mutex);
    return Lookup(m_devices, key, DeviceIdBase(info.nTLayerType));
}

int IdTables::GenTLInterfaceId(const OXA_STRUCT_GENTL_INTERFACE& info)
{
    const std::string key = GenTLInterfaceKey(info);
    std::lock_guard<std::mutex> lock(m_mutex);
    return Lookup(m_interfaces, key, OXA_DEVICESENUM_GENTL_INTERFACE_ID_BASE);
}

int IdTables::AdapterId(const std::string& macText)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Lookup(m_adapters, macText, OXA_DEVICESENUM_NETWORK_ID_BASE);
}

void IdTables::ClearAdapterIds()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_adapters.clear();
}

} // namespace devicesenum
