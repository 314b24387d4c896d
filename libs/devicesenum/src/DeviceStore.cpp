#include "DeviceStore.h"

#include <algorithm>

#include "CameraRecordFields.h"

namespace devicesenum {

int DeviceStore::FindPresentByAddress(uint32_t address) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (const auto& [id, record] : m_last) {
        const uint32_t type = record.stCameraInfo.nTLayerType;
        if ((type == OXA_TLAYER_GIGE || type == OXA_TLAYER_VS) && AddressesOf(record.stCameraInfo).currentIp == address
            && m_present.count(id) != 0)
            return id;
    }
    return 0;
}

std::vector<OXA_STRUCT_DEVICE_INFO> DeviceStore::Remotes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_remotes;
}

void DeviceStore::AppendRemote(const OXA_STRUCT_DEVICE_INFO& record)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_remotes.push_back(record);
}

void DeviceStore::ReplaceRemote(const OXA_STRUCT_DEVICE_INFO& record)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto found = std::find_if(m_remotes.begin(), m_remotes.end(),
                                    [&](const OXA_STRUCT_DEVICE_INFO& r) { return r.nDeviceID == record.nDeviceID; });
    if (found != m_remotes.end())
        *found = record;
}

void DeviceStore::EraseRemote(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto found = std::find_if(m_remotes.begin(), m_remotes.end(),
                                    [&](const OXA_STRUCT_DEVICE_INFO& r) { return r.nDeviceID == id; });
    if (found != m_remotes.end())
        m_remotes.erase(found);
}

} // namespace devicesenum
