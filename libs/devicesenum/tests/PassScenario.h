#pragma once
// One enumerator over the scripted camera interface, with the PC's adapters
// and USB controllers scripted too, and its events as a readable trace:
//
//   "start new-net:eth0[192.168.1.5]#n1 new:SN01@25#d1 end:0"
//
// Adapters show their name, USB controllers their description and index,
// GenTL interfaces their identifier, devices their serial and state. Ids
// show as aliases (#d1, #n1, #g1 in order of first appearance in the
// scenario), so traces do not depend on what the process keyed before.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "OxaDevicesEnum.h"
#include "OxaInterface.h"
#include "hostscan/HostScanner.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace devicesenum::test {

OXA_NETWORK Adapter(const char* name, const char* ip, const char* mask, const char* mac, const char* gateway = "0.0.0.0");
OXA_STRUCT_USB_CONTROLLER UsbController(const char* description, const char* deviceId);

// Adapters and controllers that a test sets, served to every pass.
class ScriptedHostScanner : public hostscan::HostScanner {
public:
    void Set(std::vector<OXA_NETWORK> adapters, std::vector<OXA_STRUCT_USB_CONTROLLER> controllers = {});
    std::vector<OXA_NETWORK> Adapters() override;
    std::vector<OXA_STRUCT_USB_CONTROLLER> UsbControllers() override;

private:
    std::mutex m_mutex;
    std::vector<OXA_NETWORK> m_adapters;
    std::vector<OXA_STRUCT_USB_CONTROLLER> m_controllers;
};

class PassScenario {
public:
    explicit PassScenario(unsigned int flags = OXA_TLAYER_VS, bool untypedAsGige = false);
    ~PassScenario();
    PassScenario(const PassScenario&) = delete;
    PassScenario& operator=(const PassScenario&) = delete;

    bool Ready() const { return m_handle != nullptr; }
    void* Handle() const { return m_handle; }
    lotqr::test::ScriptedCameraNetwork& Network() const { return lotqr::test::ScriptedCameraNetwork::Instance(); }
    ScriptedHostScanner& Host() const { return *m_host; }

    // Runs one pass and returns its trace (empty when it did not end in time).
    std::string Pass(int flag = 1);
    // Adds by address; the trace of what it reported, then "=<id alias>" or "=-1".
    std::string AddRemote(const char* ip);
    std::string RemoveRemote(const OXA_STRUCT_DEVICE_INFO& record);
    // Events reported since the last trace.
    std::string Trace();
    // The device records of the last trace's events, by serial.
    const OXA_STRUCT_DEVICE_INFO* LastDevice(const std::string& serial) const;
    std::string Alias(char kind, int id);
    // The id the last trace gave the GenTL interface with that identifier.
    int InterfaceId(const std::string& identifier) const;

private:
    std::string Render(const RecordedEvent& event);

    std::shared_ptr<ScriptedHostScanner> m_host;
    EventRecorder m_recorder;
    void* m_handle = nullptr;
    int m_passes = 0;
    std::map<std::pair<char, int>, std::string> m_aliases;
    std::map<char, int> m_aliasCount;
    std::map<std::string, OXA_STRUCT_DEVICE_INFO> m_lastDevices;
    std::map<std::string, int> m_interfaceIds;
};

} // namespace devicesenum::test
