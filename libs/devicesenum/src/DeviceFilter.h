#pragma once
// The filter of an enumerator: two groups, each off, an include list or an
// exclude list, over the texts a camera record offers by transport type.
#include <mutex>
#include <string>
#include <vector>

#include "OxaCamDefine.h"
#include "OxaDevicesEnum.h"

namespace devicesenum {

class DeviceFilter {
public:
    // Sets both modes and appends the four texts (empty ones too).
    void Add(const OXA_DEVICESENUM_FILTER& filter);
    // True when both groups pass the record's texts; a GenTL enumerator
    // reads them from other fields.
    bool Passes(const OXA_STRUCT_CAMERA_INFO& info, bool genTLEnumerator) const;

private:
    struct Group {
        int32_t mode = OXA_DEVICESENUM_FILTER_OFF;
        std::vector<std::string> include;
        std::vector<std::string> exclude;
        bool Passes(const std::string& text) const;
    };

    mutable std::mutex m_mutex; // set by an export, read by the polling thread
    Group m_first;
    Group m_second;
};

} // namespace devicesenum
