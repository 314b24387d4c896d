#pragma once
// A scripted camera interface (factory id 2) for tests of whatever finds
// cameras through the interface factory: the device enumeration library,
// the device tree and the login window. The plugin ScriptedCamPlugin.so in
// build/tests/scriptedcam/Plugins registers it; test executables declared
// with lotqr_scripted_camera_test(name SOURCES ... [LIBS ...] [GUI]) live in
// that folder, so the real factory loads it as it would the smart camera.
//
// The test scripts one process-wide "network" and every camera interface
// the factory makes answers from it:
//
//   auto& net = lotqr::test::ScriptedCameraNetwork::Instance();
//   net.Reset();
//   lotqr::test::ScriptedDevice cam;
//   cam.info = lotqr::test::VisionSensorInfo("SN01", "192.168.1.20", "192.168.1.5");
//   cam.accessible = false;                  // IsDeviceAccessable: in use
//   net.AddDevice(cam);                      // EnumDevices lists it
//   net.SetEnumResult(0x90006100);           // ... or fails
//   net.Calls();                             // what was asked, in order
//
// Only the operations below are played; every other one answers
// OXA_E_CAM_NOT_SUPPORT, as the smart camera does for what it lacks.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OxaCamDefine.h"
#include "lotqr/testsupport/UnsupportedCamInterface.h"

namespace lotqr::test {

struct ScriptedDevice {
    OXA_STRUCT_CAMERA_INFO info{}; // what discovery and the unicast probe report
    bool listed = true;            // EnumDevices lists it (answers broadcasts)
    bool answersUnicast = true;    // GetDeviceInfo after SetDeviceInfo with its current IP
    bool accessible = true;        // IsDeviceAccessable's answer
    int64_t streamDestination = 0; // "GevSCDA", read after OpenDevice
    int64_t streamHostPort = 0;    // "GevSCPHostPort"
};

// 192.168.1.5 -> 0xC0A80105.
uint32_t Ipv4(const char* dotted);
// A vision sensor (type 64) at `ip` that answered through the host address
// `hostIp`, mask 255.255.255.0, manufacturer "LOTQR", MAC 00-11-22-33-44-<last octet of ip>.
OXA_STRUCT_CAMERA_INFO VisionSensorInfo(const char* serial, const char* ip, const char* hostIp,
                                        const char* model = "VK210", const char* userName = "");

class ScriptedCameraNetwork {
public:
    // The code GetDeviceInfo answers when no device answers the address.
    static constexpr int kNoAnswer = OXA_E_SDK_UNKNOWN;

    static ScriptedCameraNetwork& Instance();

    // No devices, every played operation succeeding, no calls recorded.
    void Reset();

    void AddDevice(const ScriptedDevice& device);
    // Changes every device with that serial; false when there is none.
    bool ChangeDevice(const std::string& serial, const std::function<void(ScriptedDevice&)>& change);
    void RemoveDevice(const std::string& serial);

    void SetEnumResult(int code);
    // EnumDevices waits this long before answering (races with other calls).
    void SetEnumDelay(std::chrono::milliseconds delay);
    // QueryDeviceFlag; by default OXA_E_CAM_NOT_SUPPORT, as the smart camera.
    void SetQueryDeviceFlag(int code, bool flag);
    void SetOpenResult(int code);

    // GenTL: the producer's interfaces and, per opaque interface handle, its devices.
    void SetGenTLInterfaces(int code, const std::vector<OXA_STRUCT_GENTL_INTERFACE>& interfaces);
    void SetGenTLDevices(void* interfaceHandle, int code, const std::vector<OXA_STRUCT_CAMERA_INFO>& devices);

    // Operations asked, in order: "EnumDevices 64 0", "IsDeviceAccessable SN01 1",
    // "QueryDeviceFlag SN01", "SetDeviceInfo 192.168.1.20", "GetDeviceInfo 192.168.1.20",
    // "OpenDevice 7", "GetIntegerNodeValue GevSCDA", "CloseDevice", "EnumGenTLInterface <path>",
    // "EnumDevicesByGenTLEx", "ReleaseGenTLProducer <path>".
    std::vector<std::string> Calls() const;
    // How many recorded calls begin with `prefix`.
    int CountCalls(const std::string& prefix) const;
    void ClearCalls();
    // Camera interfaces made by the factory and not yet released.
    int LiveInterfaces() const;

private:
    ScriptedCameraNetwork() = default;
    friend class ScriptedCamera;
    struct State;
    State& state() const;
};

// The camera interface the plugin registers.
class ScriptedCamera : public UnsupportedCamInterface {
public:
    ScriptedCamera();
    ~ScriptedCamera() override;

    const char* GetSDKVersion() override { return "0.0.0.0"; }
    int EnumDevices(unsigned int nTLayerType, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList, int nReserved) override;
    int IsDeviceAccessable(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, unsigned int nAccessMode,
                           bool* pbAccessable) override;
    int QueryDeviceFlag(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, bool* pbFlag) override;
    int GetDeviceInfo(OXA_STRUCT_CAMERA_INFO* pstDevInfo) override;
    int SetDeviceInfo(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, int nReserved) override;
    int OpenDevice(unsigned int nAccessMode) override;
    int CloseDevice(int nReserved) override;
    int GetIntegerNodeValue(const char* pNodeName, OXA_STRUCT_INTVALUE* pstValue, int nFlag) override;
    int EnumGenTLInterface(OXA_STRUCT_GENTL_INTERFACE_LIST* pstInterfaceList, const char* pCtiPath) override;
    int EnumDevicesByGenTLEx(void* pInterface, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList) override;
    int ReleaseGenTLProducer(const char* pCtiPath) override;

private:
    static ScriptedCameraNetwork::State& Shared();

    OXA_STRUCT_CAMERA_INFO m_kept{};
    bool m_open = false;
    // Records handed out, valid until the next listing of the same kind.
    std::vector<OXA_STRUCT_CAMERA_INFO> m_listed;
    std::vector<OXA_STRUCT_CAMERA_INFO> m_genTLListed;
    std::vector<OXA_STRUCT_GENTL_INTERFACE> m_interfaces;
};

} // namespace lotqr::test
