#pragma once
// One enumerator: its camera interface, its polling thread that runs a pass
// per request, and what it has found. Passes run on the polling thread;
// the export-facing operations run on callers' threads under the slot lock
// that the handle table holds for them.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DeviceFilter.h"
#include "DeviceStore.h"
#include "OwnedCamera.h"
#include "OxaDevicesEnum.h"
#include "PresenceStore.h"

namespace devicesenum {

class CDevicesEnum {
public:
    explicit CDevicesEnum(int slot);
    ~CDevicesEnum();
    CDevicesEnum(const CDevicesEnum&) = delete;
    CDevicesEnum& operator=(const CDevicesEnum&) = delete;

    // Creates the camera interface and starts the polling thread;
    // OXA_E_DEVENUM_RESOURCE when either fails.
    int Init(unsigned int interfaceId, unsigned int transportFlags, bool untypedAsGige);
    // Ends the polling thread after its current pass.
    void Stop();

    void RegisterEventSink(OXA_DEVICESENUM_EVENT_CB sink, void* user);
    void UpdateOnce(int flag);
    void SetSleepTime(int milliseconds) { m_sleepTime = milliseconds; }
    void SetCtiPath(const char* path);
    void SetFilter(const OXA_DEVICESENUM_FILTER& filter) { m_filter.Add(filter); }
    void SetGenTLInterfaceHandle(int interfaceId, void* handle);
    int AddRemoteDevice(OXA_STRUCT_DEVICE_INFO& record);
    int RemoveRemoteDevice(OXA_STRUCT_DEVICE_INFO& record);

private:
    void PollingLoop();
    void Report(OXA_STRUCT_NETWORK_EVENT* network, OXA_STRUCT_DEVICE_INFO* device, int code, int argument);

    // Passes (NetworkPass.cpp, DevicePass.cpp).
    void AdapterPass();
    void UsbControllerPass();
    int GenTLInterfacePass();
    int ListGenTLInterfaces(OXA_STRUCT_GENTL_INTERFACE_LIST& list);
    int DevicePass();
    int CollectDevices(std::vector<OXA_STRUCT_DEVICE_INFO>& collected);
    void ProbeRemoteDevices(const std::set<int>& before, std::set<int>& seen);
    bool IsGenTL() const { return m_transportFlags == OXA_TLAYER_GENTL; }

    std::atomic<int> m_sleepTime{30000}; // kept only: passes run on request
    std::atomic<bool> m_running{false};
    OwnedCamera m_camera;
    unsigned int m_interfaceId = 0;
    unsigned int m_transportFlags = 0;
    bool m_untypedAsGige = false;
    std::atomic<bool> m_reportFound{true};

    std::mutex m_sinkMutex; // the sink and its user pointer, read as one pair
    OXA_DEVICESENUM_EVENT_CB m_sink = nullptr;
    void* m_sinkUser = nullptr;

    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    int m_pendingPasses = 0; // guarded by m_wakeMutex
    std::thread m_thread;

    std::mutex m_configMutex; // producer path and GenTL interface handles
    std::string m_ctiPath;
    std::map<int, void*> m_genTLHandles;
    DeviceFilter m_filter;

    // Polling thread only.
    std::vector<OXA_NETWORK> m_adapters;
    std::vector<OXA_STRUCT_USB_CONTROLLER> m_usbControllers;
    int m_usbControllerCounter = 0;
    std::vector<OXA_STRUCT_GENTL_INTERFACE> m_genTLInterfaces;
    OXA_STRUCT_CAMERA_INFO_LIST m_cameraList{};

    PresenceStore<OXA_NETWORK> m_networks;
    DeviceStore m_devices;
};

} // namespace devicesenum
