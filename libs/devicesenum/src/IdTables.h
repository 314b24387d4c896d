#pragma once
// Process-wide tables that turn key texts into stable ids: devices (by the
// key of their camera record), GenTL interfaces and network adapters (by
// MAC text). Every enumerator's thread and every export use them, so one
// lock guards all three, held for a single lookup only.
#include <map>
#include <mutex>
#include <string>

#include "OxaCamDefine.h"

namespace devicesenum {

// Id base of a transport type; 0 for types without one.
int DeviceIdBase(uint32_t transportType);
// The device key of a camera record ("VS:" serial, MAC and host IP groups, ...).
std::string DeviceKey(const OXA_STRUCT_CAMERA_INFO& info);
std::string GenTLInterfaceKey(const OXA_STRUCT_GENTL_INTERFACE& info);

class IdTables {
public:
    // The process's tables; never destroyed, as polling threads may still
    // run while the process exits.
    static IdTables& Instance();
    // A table set of its own (tests).
    IdTables() = default;

    // Each gives a known key its id, a new key base + 1 + the table's size.
    int DeviceId(const OXA_STRUCT_CAMERA_INFO& info);
    int GenTLInterfaceId(const OXA_STRUCT_GENTL_INTERFACE& info);
    int AdapterId(const std::string& macText);
    // Adapter ids are given afresh whenever an enumerator comes or goes.
    void ClearAdapterIds();

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_devices;
    std::map<std::string, int> m_interfaces;
    std::map<std::string, int> m_adapters;
};

} // namespace devicesenum
