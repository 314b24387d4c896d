#pragma once
// Field access on camera records by transport type. Texts from a camera may
// fill their arrays without a NUL, so every text is read bounded.
#include <cstring>
#include <string>

#include "OxaCamDefine.h"

namespace devicesenum {

// The text of a fixed array, up to its first NUL or its end.
template <size_t N>
std::string BoundedText(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// Copies text into a fixed array, cut so that the terminating NUL fits; the
// rest of the array is zeroed.
template <size_t N>
void CopyText(char (&target)[N], const std::string& text)
{
    const size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memset(target, 0, N);
    std::memcpy(target, text.data(), length);
}

inline const unsigned char* SpecialBytes(const OXA_STRUCT_CAMERA_INFO& info)
{
    return info.SpecialInfo.chReserved;
}

inline uint32_t SpecialU32(const OXA_STRUCT_CAMERA_INFO& info, size_t position)
{
    uint32_t value = 0;
    std::memcpy(&value, SpecialBytes(info) + position, sizeof value);
    return value;
}

inline void SetSpecialU32(OXA_STRUCT_CAMERA_INFO& info, size_t position, uint32_t value)
{
    std::memcpy(info.SpecialInfo.chReserved + position, &value, sizeof value);
}

inline std::string SpecialText(const OXA_STRUCT_CAMERA_INFO& info, size_t position, size_t length)
{
    const char* text = reinterpret_cast<const char*>(SpecialBytes(info) + position);
    return std::string(text, strnlen(text, length));
}

// The device's own address and mask, and the host interface IP it answered
// through, for the transports that have them (GigE and vision sensor); 0 else.
struct NetworkAddresses {
    uint32_t currentIp = 0;
    uint32_t subnetMask = 0;
    uint32_t netExport = 0;
    uint32_t macHigh = 0;
    uint32_t macLow = 0;
};

inline NetworkAddresses AddressesOf(const OXA_STRUCT_CAMERA_INFO& info)
{
    NetworkAddresses a;
    if (info.nTLayerType == OXA_TLAYER_VS) {
        const OXA_STRUCT_VS_INFO& vs = info.SpecialInfo.stVsInfo;
        a = {vs.nCurrentIp, vs.nCurrentSubNetMask, vs.nNetExport, vs.nMacAddrHigh, vs.nMacAddrLow};
    } else if (info.nTLayerType == OXA_TLAYER_GIGE) {
        a = {SpecialU32(info, OXA_GIGE_POS_CURRENT_IP), SpecialU32(info, OXA_GIGE_POS_SUBNET_MASK),
             SpecialU32(info, OXA_GIGE_POS_NET_EXPORT), SpecialU32(info, OXA_GIGE_POS_MAC_HIGH),
             SpecialU32(info, OXA_GIGE_POS_MAC_LOW)};
    }
    return a;
}

} // namespace devicesenum
