#include "DeviceInfoConversion.h"

#include <cstring>

namespace smartcam {
namespace {

// Into the SDK record: the first characters that fit; a full field keeps no
// terminator, as the SDK's own records do.
template <size_t To, size_t From>
void ToSdkText(char (&to)[To], const char (&from)[From])
{
    const size_t length = strnlen(from, From);
    std::memcpy(to, from, length < To ? length : To);
}

// Into the camera record: read within the SDK field, always terminated.
template <size_t To, size_t From>
void ToCameraText(char (&to)[To], const char (&from)[From])
{
    const size_t length = strnlen(from, From);
    const size_t copied = length < To - 1 ? length : To - 1;
    std::memcpy(to, from, copied);
    to[copied] = '\0';
}

// The one correspondence between the two records, walked in either
// direction: number(camera field, SDK field), text(camera field, SDK field).
template <class Camera, class Sdk, class Number, class Text>
void Correspond(Camera& camera, Sdk& sdk, Number number, Text text)
{
    auto& vs = camera.SpecialInfo.stVsInfo;
    text(camera.chModelName, sdk.chModelName);
    text(camera.chDeviceVersion, sdk.chDeviceVersion);
    text(camera.chSerialNumber, sdk.chSerialNumber);
    number(vs.nSpecVersionMajor, sdk.nMajorVer);
    number(vs.nSpecVersionMinor, sdk.nMinorVer);
    number(vs.nMacAddrHigh, sdk.nMacAddrHigh);
    number(vs.nMacAddrLow, sdk.nMacAddrLow);
    number(vs.nIpCfgOption, sdk.nIpCfgOption);
    number(vs.nIpCfgCurrent, sdk.nIpCfgCurrent);
    number(vs.nCurrentIp, sdk.nCurrentIp);
    number(vs.nCurrentSubNetMask, sdk.nCurrentSubNetMask);
    number(vs.nDefaultGateWay, sdk.nDefultGateWay);
    text(vs.chManufacturerName, sdk.chManufacturerName);
    text(vs.chManufacturerSpecificInfo, sdk.chManufacturerSpecificInfo);
    text(vs.chUserDefinedName, sdk.chUserDefinedName);
    number(vs.nNetExport, sdk.nNetExport);
}

} // namespace

TQ_VS_DEVICE_INFO ToSdkDeviceInfo(const OXA_STRUCT_CAMERA_INFO& camera)
{
    TQ_VS_DEVICE_INFO sdk;
    std::memset(&sdk, 0, sizeof(sdk));
    if (camera.nTLayerType != OXA_TLAYER_VS)
        return sdk;
    Correspond(
        camera, sdk, [](const auto& from, auto& to) { to = from; },
        [](const auto& from, auto& to) { ToSdkText(to, from); });
    return sdk;
}

void ToCameraInfo(const TQ_VS_DEVICE_INFO& sdk, OXA_STRUCT_CAMERA_INFO* camera)
{
    std::memset(camera, 0, sizeof(*camera));
    camera->nTLayerType = OXA_TLAYER_VS;
    Correspond(
        *camera, sdk, [](auto& to, const auto& from) { to = from; },
        [](auto& to, const auto& from) { ToCameraText(to, from); });
}

} // namespace smartcam
