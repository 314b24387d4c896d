#include "PassScenario.h"

#include <cstdio>
#include <cstring>

#include "CameraRecordFields.h"

namespace devicesenum::test {

using lotqr::test::Ipv4;

OXA_NETWORK Adapter(const char* name, const char* ip, const char* mask, const char* mac, const char* gateway)
{
    OXA_NETWORK adapter{};
    CopyText(adapter.chHumanReadableName, std::string(name) + "[" + ip + "]");
    CopyText(adapter.chModel, "Scripted adapter");
    CopyText(adapter.chMac, mac);
    adapter.nLinkSpeed = 1000;
    adapter.ipNum = 1;
    adapter.stIp[0] = {Ipv4(ip), Ipv4(mask), Ipv4(gateway)};
    return adapter;
}

OXA_STRUCT_USB_CONTROLLER UsbController(const char* description, const char* deviceId)
{
    OXA_STRUCT_USB_CONTROLLER controller{};
    CopyText(controller.chDescription, description);
    CopyText(controller.chVendorId, "0x8086");
    CopyText(controller.chDeviceId, deviceId);
    return controller;
}

void ScriptedHostScanner::Set(std::vector<OXA_NETWORK> adapters, std::vector<OXA_STRUCT_USB_CONTROLLER> controllers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_adapters = std::move(adapters);
    m_controllers = std::move(controllers);
}

std::vector<OXA_NETWORK> ScriptedHostScanner::Adapters()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_adapters;
}

std::vector<OXA_STRUCT_USB_CONTROLLER> ScriptedHostScanner::UsbControllers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_controllers;
}

PassScenario::PassScenario(unsigned int flags, bool untypedAsGige) : m_host(std::make_shared<ScriptedHostScanner>())
{
    hostscan::SetHostScanner(m_host);
    if (OXA_DEVICESENUM_Create(&m_handle, OXA_INTERFACE_CAMERA, flags, untypedAsGige) == 0)
        OXA_DEVICESENUM_RegisterEventSink(m_handle, &EventRecorder::Sink, &m_recorder);
}

PassScenario::~PassScenario()
{
    if (m_handle)
        OXA_DEVICESENUM_Destroy(m_handle);
    hostscan::SetHostScanner(nullptr);
}

std::string PassScenario::Pass(int flag)
{
    OXA_DEVICESENUM_UpdateOnce(m_handle, flag);
    if (!m_recorder.WaitForPasses(++m_passes))
        return std::string();
    return Trace();
}

std::string PassScenario::AddRemote(const char* ip)
{
    OXA_STRUCT_DEVICE_INFO record{};
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    record.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = Ipv4(ip);
    const int id = OXA_DEVICESENUM_AddRemoteDevice(m_handle, &record);
    std::string trace = Trace();
    return trace + (trace.empty() ? "" : " ") + "=" + (id > 0 ? Alias('d', id) : std::to_string(id));
}

std::string PassScenario::RemoveRemote(const OXA_STRUCT_DEVICE_INFO& record)
{
    OXA_STRUCT_DEVICE_INFO copy = record;
    OXA_DEVICESENUM_RemoveRemoteDevice(m_handle, &copy);
    return Trace();
}

std::string PassScenario::Trace()
{
    std::string trace;
    for (const RecordedEvent& event : m_recorder.Take())
        trace += (trace.empty() ? "" : " ") + Render(event);
    return trace;
}

const OXA_STRUCT_DEVICE_INFO* PassScenario::LastDevice(const std::string& serial) const
{
    const auto found = m_lastDevices.find(serial);
    return found == m_lastDevices.end() ? nullptr : &found->second;
}

int PassScenario::InterfaceId(const std::string& identifier) const
{
    const auto found = m_interfaceIds.find(identifier);
    return found == m_interfaceIds.end() ? 0 : found->second;
}

std::string PassScenario::Alias(char kind, int id)
{
    auto& alias = m_aliases[{kind, id}];
    if (alias.empty())
        alias = std::string("#") + kind + std::to_string(++m_aliasCount[kind]);
    return alias;
}

std::string PassScenario::Render(const RecordedEvent& event)
{
    static const char* const kNetworkWords[] = {"new-net:", "net:", "gone-net:"};
    static const char* const kDeviceWords[] = {"new:", "seen:", "gone:"};
    switch (event.code) {
    case OXA_DEVICESENUM_ENUM_START: return "start";
    case OXA_DEVICESENUM_ENUM_END: {
        char code[16];
        std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(event.argument));
        return std::string("end:") + code;
    }
    case OXA_DEVICESENUM_NEW_NETWORK:
    case OXA_DEVICESENUM_UPDATE_NETWORK:
    case OXA_DEVICESENUM_DELETE_NETWORK: {
        const OXA_STRUCT_NETWORK_EVENT& n = *event.network;
        std::string text = kNetworkWords[event.code];
        if (n.nKind == OXA_TLAYER_USB)
            return text + BoundedText(n.Record.stUsbController.chDescription) + "/"
                   + std::to_string(n.Record.stUsbController.nControllerIndex);
        if (n.nKind == OXA_TLAYER_GENTL) {
            m_interfaceIds[BoundedText(n.Record.stGenTLInterface.chInterfaceId)] =
                n.Record.stGenTLInterface.nInterfaceIndex;
            return text + BoundedText(n.Record.stGenTLInterface.chInterfaceId)
                   + Alias('g', n.Record.stGenTLInterface.nInterfaceIndex);
        }
        return text + BoundedText(n.Record.stNetwork.chHumanReadableName) + Alias('n', n.Record.stNetwork.NetId);
    }
    case OXA_DEVICESENUM_NEW_DEVICE:
    case OXA_DEVICESENUM_UPDATE_DEVICE:
    case OXA_DEVICESENUM_DELETE_DEVICE: {
        const OXA_STRUCT_DEVICE_INFO& d = *event.device;
        const std::string serial = BoundedText(d.stCameraInfo.chSerialNumber);
        m_lastDevices[serial] = d;
        return kDeviceWords[event.code - OXA_DEVICESENUM_NEW_DEVICE] + serial + "@"
               + std::to_string(d.nDeviceState) + Alias('d', d.nDeviceID);
    }
    default: return "?" + std::to_string(event.code);
    }
}

} // namespace devicesenum::test
