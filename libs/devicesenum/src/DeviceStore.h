#pragma once
// The device side of an enumerator's stores, with the devices added by
// address: the polling thread and the remote exports share that list, so it
// lives under the store's lock.
#include <vector>

#include "OxaDeviceInfo.h"
#include "PresenceStore.h"

namespace devicesenum {

class DeviceStore : public PresenceStore<OXA_STRUCT_DEVICE_INFO> {
public:
    // Lowest id of a present GigE or vision-sensor record with that current
    // IP; 0 when none.
    int FindPresentByAddress(uint32_t address) const;

    std::vector<OXA_STRUCT_DEVICE_INFO> Remotes() const;
    void AppendRemote(const OXA_STRUCT_DEVICE_INFO& record);
    // The first remote record of the record's id takes its place.
    void ReplaceRemote(const OXA_STRUCT_DEVICE_INFO& record);
    void EraseRemote(int id);

private:
    std::vector<OXA_STRUCT_DEVICE_INFO> m_remotes;
};

} // namespace devicesenum
