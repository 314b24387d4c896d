#include "DeviceCollector.h"

#include <cstring>

#include "CameraRecordFields.h"
#include "DevicesEnumLog.h"

namespace devicesenum {

namespace {

constexpr uint32_t kNoAdapterLinkSpeed = 1000;

} // namespace

bool DeviceCollector::IsSameDevice(const OXA_STRUCT_CAMERA_INFO& a, const OXA_STRUCT_CAMERA_INFO& b)
{
    if (a.nTLayerType != b.nTLayerType || BoundedText(a.chSerialNumber) != BoundedText(b.chSerialNumber)
        || BoundedText(a.chDeviceVersion) != BoundedText(b.chDeviceVersion)
        || BoundedText(a.chModelName) != BoundedText(b.chModelName))
        return false;
    switch (a.nTLayerType) {
    case OXA_TLAYER_GIGE:
    case OXA_TLAYER_VS: {
        const NetworkAddresses x = AddressesOf(a);
        const NetworkAddresses y = AddressesOf(b);
        return x.macHigh == y.macHigh && x.macLow == y.macLow && x.netExport == y.netExport;
    }
    case OXA_TLAYER_USB: return true;
    case OXA_TLAYER_CAMERALINK:
        return SpecialText(a, OXA_CAMERALINK_POS_PORT, OXA_CAMERALINK_LEN_PORT)
               == SpecialText(b, OXA_CAMERALINK_POS_PORT, OXA_CAMERALINK_LEN_PORT);
    default: return false;
    }
}

void DeviceCollector::Add(const OXA_STRUCT_CAMERA_INFO& info)
{
    if (!m_filter.Passes(info, m_genTL))
        return;
    OXA_STRUCT_DEVICE_INFO record{};
    record.stCameraInfo = info;
    if (!m_genTL) {
        for (const OXA_STRUCT_DEVICE_INFO& kept : m_collected) {
            if (IsSameDevice(kept.stCameraInfo, info))
                return;
        }
    }
    if (!m_genTL && m_untypedAsGige && record.stCameraInfo.nTLayerType == 0) {
        record.stCameraInfo.nTLayerType = OXA_TLAYER_GIGE; // and no attachment
    } else if (m_genTL) {
        AttachGenTLInterface(record);
    } else if (info.nTLayerType == OXA_TLAYER_GIGE || info.nTLayerType == OXA_TLAYER_VS) {
        AttachNetwork(record);
    } else if (info.nTLayerType == OXA_TLAYER_USB) {
        AttachUsbController(record);
    }
    m_collected.push_back(record);
}

void DeviceCollector::AttachNetwork(OXA_STRUCT_DEVICE_INFO& record) const
{
    OXA_STRUCT_DEVICE_NETWORK& part = record.stDeviceNetwork;
    const uint32_t host = AddressesOf(record.stCameraInfo).netExport;
    if (m_attachments.adapters) {
        for (const OXA_NETWORK& adapter : *m_attachments.adapters) {
            const uint32_t count = adapter.ipNum < OXA_NETWORK_MAX_IP ? adapter.ipNum : OXA_NETWORK_MAX_IP;
            for (uint32_t i = 0; i < count; ++i) {
                if (adapter.stIp[i].nIp != host)
                    continue;
                part.bFound = 1;
                CopyText(part.chHumanReadableName, BoundedText(adapter.chHumanReadableName));
                CopyText(part.chModel, BoundedText(adapter.chModel));
                CopyText(part.chMac, BoundedText(adapter.chMac));
                part.nLinkSpeed = adapter.nLinkSpeed;
                part.nIp = adapter.stIp[i].nIp;
                part.nMask = adapter.stIp[i].nMask;
                part.nGateway = adapter.stIp[i].nGateway;
                OXA_LOG_Format(oxalog::Info, kLogModule, "<%d>\t<%s>,DeviceSerial %s Netchard %s ", __LINE__,
                               "CDevicesEnum::GetDeviceNetWorkInfo",
                               BoundedText(record.stCameraInfo.chSerialNumber).c_str(), part.chHumanReadableName);
                return;
            }
        }
    }
    part.nLinkSpeed = kNoAdapterLinkSpeed;
}

void DeviceCollector::AttachUsbController(OXA_STRUCT_DEVICE_INFO& record) const
{
    if (!m_attachments.usbControllers)
        return;
    const unsigned char* device = SpecialBytes(record.stCameraInfo) + OXA_USB_POS_PORT_SIGNATURE;
    // The controller keeps the signature with its last two bytes swapped.
    const unsigned char wanted[4] = {device[0], device[1], device[3], device[2]};
    for (const OXA_STRUCT_USB_CONTROLLER& controller : *m_attachments.usbControllers) {
        for (const auto& signature : controller.chPortSignatures) {
            if (std::memcmp(signature, wanted, sizeof wanted) == 0) {
                record.stUsbController = controller;
                return;
            }
        }
    }
}

void DeviceCollector::AttachGenTLInterface(OXA_STRUCT_DEVICE_INFO& record) const
{
    if (!m_attachments.genTLInterfaces)
        return;
    const std::string id = SpecialText(record.stCameraInfo, OXA_GENTL_POS_INTERFACE_ID, OXA_GENTL_LEN_INTERFACE_ID);
    for (const OXA_STRUCT_GENTL_INTERFACE& genTL : *m_attachments.genTLInterfaces) {
        if (BoundedText(genTL.chInterfaceId) == id) {
            record.stGenTLInterface = genTL;
            return;
        }
    }
}

} // namespace devicesenum
