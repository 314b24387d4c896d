#include "GVCPModule/DeviceStatus.h"

#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {

struct StatusRange {
    uint16_t first;
    uint16_t last;
    uint32_t code; // code of `first`; later statuses count up from it
};

constexpr StatusRange kStatusRanges[] = {
    {0x8001, 0x8001, TQ_VS_E_NET_NOT_IMPLEMENTED},
    {0x8003, 0x8003, TQ_VS_E_NET_INVALID_ADDRESS},
    {0x8004, 0x8004, TQ_VS_E_NET_WRITE_PROTECT},
    {0x8006, 0x8006, TQ_VS_E_NET_ACCESS_DENIED},
    {0x8007, 0x8007, TQ_VS_E_NET_BUSY},
    {0x9000, 0x900E, 0x80030500u},
    {0xA000, 0xA010, 0x80030600u},
    {0xB000, 0xB009, 0x80030700u},
    {0xB00A, 0xB00C, 0x8003070Bu},
    {0xB010, 0xB010, 0x8003070Au},
    {0xB011, 0xB019, 0x80030800u},
    {0xB020, 0xB02B, 0x80030809u},
};

} // namespace

int MapDeviceStatus(uint16_t status, bool errorTableLoaded)
{
    if (status == 0)
        return 0;
    if (errorTableLoaded)
        return static_cast<int>(TQ_VS_E_DEVICE_BASE + status);
    for (const StatusRange& range : kStatusRanges)
        if (status >= range.first && status <= range.last)
            return static_cast<int>(range.code + (status - range.first));
    return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
}

} // namespace tqvs
