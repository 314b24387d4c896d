#include "DeviceState.h"

#include "CameraRecordFields.h"
#include "OwnedCamera.h"

namespace devicesenum {

namespace {

constexpr unsigned int kAccessQueryMode = 3;   // GigE and USB
constexpr unsigned int kUsb3Version = 0x300;
constexpr uint32_t kMulticastFirst = 224;
constexpr uint32_t kMulticastLast = 239;

} // namespace

bool IsLocallyReachable(const OXA_STRUCT_DEVICE_INFO& record)
{
    const NetworkAddresses device = AddressesOf(record.stCameraInfo);
    const OXA_STRUCT_DEVICE_NETWORK& adapter = record.stDeviceNetwork;
    const bool found = adapter.bFound == 1;
    const uint32_t host = found ? adapter.nIp : device.netExport;
    const bool inDeviceSubnet = (device.currentIp & device.subnetMask) == (host & device.subnetMask);
    if (!found)
        return inDeviceSubnet;
    return inDeviceSubnet && (device.currentIp & adapter.nMask) == (host & adapter.nMask);
}

int DeviceStateRules::StateOf(OXA_STRUCT_DEVICE_INFO& record) const
{
    OXA_STRUCT_CAMERA_INFO& info = record.stCameraInfo;
    const bool remote = record.bRemote != 0;
    switch (info.nTLayerType) {
    case OXA_TLAYER_GIGE:
        if (SpecialU32(info, OXA_GIGE_POS_REACH_EXEMPT) == 0 && !IsLocallyReachable(record) && !remote)
            return OXA_DEV_STATE_GIGE_NOREACHABLE;
        if (!m_camera)
            return OXA_DEV_STATE_UNKNOWN;
        if (IsAccessible(info, kAccessQueryMode))
            return OXA_DEV_STATE_GIGE_FREE;
        return StreamsToMulticast(info) ? OXA_DEV_STATE_GIGE_MULTICAST : OXA_DEV_STATE_GIGE_INUSE;
    case OXA_TLAYER_USB: {
        const bool usb3 = SpecialU32(info, OXA_USB_POS_USB_VERSION) >= kUsb3Version;
        if (SpecialU32(info, OXA_USB_POS_READY) == 0)
            return usb3 ? OXA_DEV_STATE_USB3_NOT_READY : OXA_DEV_STATE_USB2_NOT_READY;
        if (!m_camera)
            return OXA_DEV_STATE_UNKNOWN;
        if (IsAccessible(info, kAccessQueryMode))
            return usb3 ? OXA_DEV_STATE_USB3_FREE : OXA_DEV_STATE_USB2_FREE;
        return usb3 ? OXA_DEV_STATE_USB3_INUSE : OXA_DEV_STATE_USB2_INUSE;
    }
    case OXA_TLAYER_CAMERALINK: return OXA_DEV_STATE_CAMERALINK;
    case OXA_TLAYER_GENTL: return OXA_DEV_STATE_GENTL;
    case OXA_TLAYER_VS:
        if (!IsLocallyReachable(record) && !remote)
            return OXA_DEV_STATE_VS_NOREACHABLE;
        if (!m_camera)
            return OXA_DEV_STATE_UNKNOWN;
        return IsAccessible(info, OXA_ACCESS_EXCLUSIVE) ? OXA_DEV_STATE_VS_FREE : OXA_DEV_STATE_VS_INUSE;
    default: return OXA_DEV_STATE_UNKNOWN;
    }
}

bool DeviceStateRules::IsAccessible(const OXA_STRUCT_CAMERA_INFO& info, unsigned int mode) const
{
    bool accessible = false;
    // A failing query counts as not accessible, whatever its code.
    if (m_camera->IsDeviceAccessable(&info, mode, &accessible) != 0)
        return false;
    return accessible;
}

bool DeviceStateRules::StreamsToMulticast(OXA_STRUCT_CAMERA_INFO& info) const
{
    bool monitorable = false;
    if (!m_camera || m_camera->QueryDeviceFlag(&info, &monitorable) != 0 || !monitorable)
        return false;
    OwnedCamera fresh = CreateCamera(m_interfaceId);
    if (!fresh)
        return false;
    bool read = fresh->SetDeviceInfo(&info, 0) == 0 && fresh->OpenDevice(OXA_ACCESS_MONITOR) == 0;
    const struct {
        const char* node;
        size_t position;
    } fields[] = {{"GevSCDA", OXA_GIGE_POS_STREAM_DEST}, {"GevSCPHostPort", OXA_GIGE_POS_STREAM_PORT}};
    for (const auto& field : fields) {
        OXA_STRUCT_INTVALUE value{};
        read = read && fresh->GetIntegerNodeValue(field.node, &value, 1) == 0;
        if (read)
            SetSpecialU32(info, field.position, static_cast<uint32_t>(value.nCurValue));
    }
    const uint32_t firstOctet = SpecialU32(info, OXA_GIGE_POS_STREAM_DEST) >> 24;
    fresh->CloseDevice(0);
    return read && firstOctet >= kMulticastFirst && firstOctet <= kMulticastLast;
}

bool DeviceStateRules::Probe(OXA_STRUCT_CAMERA_INFO& info) const
{
    OwnedCamera fresh = CreateCamera(m_interfaceId);
    return fresh && fresh->SetDeviceInfo(&info, 0) == 0 && fresh->GetDeviceInfo(&info) == 0;
}

} // namespace devicesenum
