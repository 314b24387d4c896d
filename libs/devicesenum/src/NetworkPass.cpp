// The passes over what the PC offers: network adapters, USB host
// controllers and the interfaces of a GenTL producer.
#include <algorithm>
#include <cstring>

#include "CDevicesEnum.h"
#include "CameraRecordFields.h"
#include "DevicesEnumLog.h"
#include "IdTables.h"
#include "hostscan/HostScanner.h"

namespace devicesenum {

namespace {

constexpr size_t kProducerPathSize = 260;
constexpr const char* kProducerExtension = ".cti";

OXA_STRUCT_NETWORK_EVENT AdapterEvent(unsigned int kind, const OXA_NETWORK& adapter)
{
    OXA_STRUCT_NETWORK_EVENT event{};
    event.nKind = kind;
    event.Record.stNetwork = adapter;
    return event;
}

OXA_STRUCT_NETWORK_EVENT ControllerEvent(const OXA_STRUCT_USB_CONTROLLER& controller)
{
    OXA_STRUCT_NETWORK_EVENT event{};
    event.nKind = OXA_TLAYER_USB;
    event.Record.stUsbController = controller;
    return event;
}

OXA_STRUCT_NETWORK_EVENT InterfaceEvent(const OXA_STRUCT_GENTL_INTERFACE& genTL)
{
    OXA_STRUCT_NETWORK_EVENT event{};
    event.nKind = OXA_TLAYER_GENTL;
    event.Record.stGenTLInterface = genTL;
    return event;
}

bool IsProducerPath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return !path.empty() && dot != std::string::npos && path.compare(dot, std::string::npos, kProducerExtension) == 0;
}

} // namespace

void CDevicesEnum::AdapterPass()
{
    m_adapters = hostscan::CurrentHostScanner()->Adapters();
    const std::set<int> before = m_networks.Snapshot();
    std::set<int> listed;
    for (OXA_NETWORK& adapter : m_adapters) {
        adapter.NetId = IdTables::Instance().AdapterId(BoundedText(adapter.chMac));
        m_networks.Store(adapter.NetId, adapter);
        listed.insert(adapter.NetId);
        OXA_STRUCT_NETWORK_EVENT event = AdapterEvent(m_transportFlags, adapter);
        if (before.count(adapter.NetId) == 0) {
            Report(&event, nullptr, OXA_DEVICESENUM_NEW_NETWORK, 0);
            m_networks.Insert(adapter.NetId);
        } else {
            Report(&event, nullptr, OXA_DEVICESENUM_UPDATE_NETWORK, 0);
        }
    }
    for (const int id : before) {
        if (listed.count(id) != 0)
            continue;
        OXA_STRUCT_NETWORK_EVENT event = AdapterEvent(m_transportFlags, m_networks.Read(id).value_or(OXA_NETWORK{}));
        Report(&event, nullptr, OXA_DEVICESENUM_DELETE_NETWORK, 0);
        m_networks.Erase(id);
    }
}

void CDevicesEnum::UsbControllerPass()
{
    std::vector<OXA_STRUCT_USB_CONTROLLER> found = hostscan::CurrentHostScanner()->UsbControllers();
    const auto sameDevice = [](const OXA_STRUCT_USB_CONTROLLER& a, const OXA_STRUCT_USB_CONTROLLER& b) {
        return BoundedText(a.chDeviceId) == BoundedText(b.chDeviceId);
    };
    for (OXA_STRUCT_USB_CONTROLLER& controller : found) {
        const auto previous = std::find_if(m_usbControllers.begin(), m_usbControllers.end(),
                                           [&](const auto& p) { return sameDevice(p, controller); });
        int code = OXA_DEVICESENUM_UPDATE_NETWORK;
        if (previous != m_usbControllers.end()) {
            controller = *previous;
        } else {
            controller.nControllerIndex = ++m_usbControllerCounter;
            code = OXA_DEVICESENUM_NEW_NETWORK;
        }
        OXA_STRUCT_NETWORK_EVENT event = ControllerEvent(controller);
        Report(&event, nullptr, code, 0);
    }
    for (const OXA_STRUCT_USB_CONTROLLER& previous : m_usbControllers) {
        if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return sameDevice(f, previous); })) {
            OXA_STRUCT_NETWORK_EVENT event = ControllerEvent(previous);
            Report(&event, nullptr, OXA_DEVICESENUM_DELETE_NETWORK, 0);
        }
    }
    m_usbControllers = std::move(found);
}

int CDevicesEnum::ListGenTLInterfaces(OXA_STRUCT_GENTL_INTERFACE_LIST& list)
{
    std::memset(&list, 0, sizeof list);
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        path = m_ctiPath;
    }
    if (IsProducerPath(path)) {
        char buffer[kProducerPathSize] = {};
        std::memcpy(buffer, path.data(), std::min(path.size(), kProducerPathSize - 1));
        if (!m_camera)
            return OXA_E_DEVENUM_NOT_CONNECTED;
        const int code = m_camera->EnumGenTLInterface(&list, buffer);
        if (code != 0)
            return code;
    }
    DEVENUM_LOG(oxalog::Trace, "EnumGenTLInterface count : %u", list.nInterfaceNum);
    return 0;
}

int CDevicesEnum::GenTLInterfacePass()
{
    OXA_STRUCT_GENTL_INTERFACE_LIST list;
    const int code = ListGenTLInterfaces(list);
    if (code != 0)
        return code;
    std::vector<OXA_STRUCT_GENTL_INTERFACE> now;
    const auto hasId = [](const std::vector<OXA_STRUCT_GENTL_INTERFACE>& in, int id) {
        return std::any_of(in.begin(), in.end(), [id](const auto& i) { return i.nInterfaceIndex == id; });
    };
    const uint32_t count = std::min<uint32_t>(list.nInterfaceNum, OXA_MAX_DEVICE_NUM);
    for (uint32_t i = 0; i < count; ++i) {
        if (list.pInterfaceInfo[i] == nullptr)
            continue;
        OXA_STRUCT_GENTL_INTERFACE genTL = *list.pInterfaceInfo[i];
        genTL.nInterfaceIndex = IdTables::Instance().GenTLInterfaceId(genTL);
        now.push_back(genTL);
        OXA_STRUCT_NETWORK_EVENT event = InterfaceEvent(genTL);
        Report(&event, nullptr,
               hasId(m_genTLInterfaces, genTL.nInterfaceIndex) ? OXA_DEVICESENUM_UPDATE_NETWORK
                                                                : OXA_DEVICESENUM_NEW_NETWORK,
               0);
    }
    for (const OXA_STRUCT_GENTL_INTERFACE& previous : m_genTLInterfaces) {
        if (!hasId(now, previous.nInterfaceIndex)) {
            OXA_STRUCT_NETWORK_EVENT event = InterfaceEvent(previous);
            Report(&event, nullptr, OXA_DEVICESENUM_DELETE_NETWORK, 0);
        }
    }
    m_genTLInterfaces = std::move(now);
    return 0;
}

} // namespace devicesenum
