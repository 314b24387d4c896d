#pragma once
// Turns the camera descriptions of one pass into device records: filtered,
// duplicates dropped, each attached to the adapter, USB host controller or
// GenTL interface it was found on.
#include <vector>

#include "DeviceFilter.h"
#include "OxaDeviceInfo.h"

namespace devicesenum {

// What the current pass knows of the PC.
struct PassAttachments {
    const std::vector<OXA_NETWORK>* adapters = nullptr;
    const std::vector<OXA_STRUCT_USB_CONTROLLER>* usbControllers = nullptr;
    const std::vector<OXA_STRUCT_GENTL_INTERFACE>* genTLInterfaces = nullptr;
};

class DeviceCollector {
public:
    DeviceCollector(const DeviceFilter& filter, const PassAttachments& attachments, bool genTLEnumerator,
                    bool untypedAsGige)
        : m_filter(filter), m_attachments(attachments), m_genTL(genTLEnumerator), m_untypedAsGige(untypedAsGige)
    {
    }

    // Adds one description reported by the camera interface, in order.
    void Add(const OXA_STRUCT_CAMERA_INFO& info);
    std::vector<OXA_STRUCT_DEVICE_INFO>& Collected() { return m_collected; }

    // Same transport, texts and, by type, addresses or port.
    static bool IsSameDevice(const OXA_STRUCT_CAMERA_INFO& a, const OXA_STRUCT_CAMERA_INFO& b);

private:
    void AttachNetwork(OXA_STRUCT_DEVICE_INFO& record) const;
    void AttachUsbController(OXA_STRUCT_DEVICE_INFO& record) const;
    void AttachGenTLInterface(OXA_STRUCT_DEVICE_INFO& record) const;

    const DeviceFilter& m_filter;
    PassAttachments m_attachments;
    bool m_genTL;
    bool m_untypedAsGige;
    std::vector<OXA_STRUCT_DEVICE_INFO> m_collected;
};

} // namespace devicesenum
