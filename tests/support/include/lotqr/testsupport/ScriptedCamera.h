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
//
// What the camera control library asks of a camera is played too: grabbing
// (scripted frames of any type and size, chunk records, waits that end
// without a frame, at most as many frames out as result buffers were asked
// for), decoding, node values, the disconnect message from a
// thread of its own, and the operations it only forwards, each recorded with
// its arguments and answering the code SetAnswer gives it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

// One result frame GetResultData hands out: an image item (type 0) with
// these bytes, then a chunk item (type 1) when hasChunk is set.
struct ScriptedFrame {
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t pixelType = 0x01080001u;
    uint32_t frameNumber = 0;
    uint64_t hostTimeMs = 0;
    std::vector<uint8_t> data;
    bool hasChunk = false;
    OXA_STRUCT_CHUNK_INFO chunk{};
};

// How DecodeFrameData answers: `code`; with `firstNeed` above 0 the first
// call answers OXA_E_CAM_BUFFER_OVER with that size needed when the
// destination is shorter. On success `output` is written (cut to the
// destination) and its size reported as needed.
struct ScriptedDecode {
    int code = OXA_E_CAM_NOT_SUPPORT;
    uint32_t firstNeed = 0;
    std::vector<uint8_t> output;
};

// The interface id under which a plugin beside the scripted camera offers an
// object that is no camera interface.
constexpr int kNotACameraInterfaceId = 77;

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

    // Grabbing: frames are handed out oldest first; with none queued the
    // source (if any) is asked, else GetResultData waits for one until its
    // timeout and answers OXA_E_CAM_NODATA.
    void QueueFrame(const ScriptedFrame& frame);
    // Asked on the grabbing thread whenever the queue is empty; false: no frame now.
    void SetFrameSource(std::function<bool(ScriptedFrame&)> source);
    void SetDecode(const ScriptedDecode& decode);
    // Node values by name for the Get/Set*NodeValue operations (integer,
    // enumeration and Boolean alike); a node not set answers OXA_E_CAM_NOT_SUPPORT.
    void SetNode(const std::string& name, int64_t value);
    int64_t Node(const std::string& name) const;
    // The code an operation answers (its name as in Calls()); it wins over
    // whatever the operation would play.
    void SetAnswer(const std::string& operation, int code);
    // Sends the exception message from a thread of its own to every camera
    // interface with a registered callback; an interface being released
    // waits for a call in flight.
    void SendException(unsigned int message);

    // Operations asked, in order: "EnumDevices 64 0", "IsDeviceAccessable SN01 1",
    // "QueryDeviceFlag SN01", "SetDeviceInfo 192.168.1.20", "GetDeviceInfo 192.168.1.20",
    // "OpenDevice 7", "GetIntegerNodeValue GevSCDA", "CloseDevice", "EnumGenTLInterface <path>",
    // "EnumDevicesByGenTLEx", "ReleaseGenTLProducer <path>", and for the
    // camera control library "StartGrabbing", "GetResultData <timeout>",
    // "SetIntegerNodeValue <name> <value>", "SetUsbTransferSize <n>", ...
    // (GetResultData and ReleaseResultData are not recorded: they run in a loop).
    std::vector<std::string> Calls() const;
    // How many recorded calls begin with `prefix`.
    int CountCalls(const std::string& prefix) const;
    void ClearCalls();
    // Frames handed out by GetResultData and not yet released, now and at
    // most at once since Reset. A camera hands out at most as many as
    // SetImageNodeNum asked for (when it was asked), answering
    // OXA_E_CAM_BUFFER_OVER beyond; the first kReleasedBytes of a released
    // frame are overwritten with kReleasedByte before they are freed.
    int FramesHeld() const;
    int MostFramesHeld() const;
    static constexpr uint8_t kReleasedByte = 0xDB;
    static constexpr size_t kReleasedBytes = 64;
    // Frames that cameras released since Reset still held: a caller's leak.
    // They no longer count in FramesHeld.
    int FramesLeftHeld() const;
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

    // Grabbing and frames.
    int StartGrabbing() override;
    int StopGrabbing() override;
    int GetResultData(OXA_STRUCT_RESULT_LIST* pstResultList, unsigned int nTimeoutMs) override;
    int ReleaseResultData(OXA_STRUCT_RESULT_LIST* pstResultList) override;
    // Answers 0 for 1 to 30, as the SDK; GetResultData then hands out at most
    // that many frames at once.
    int SetImageNodeNum(unsigned int nNum) override;
    int DecodeFrameData(void* pFrame) override;
    int RegisterExceptionCallBack(OXA_CAM_EXCEPTION_CB cbException, void* pUser) override;

    // Nodes from the scripted values.
    int SetIntegerNodeValue(const char* pNodeName, int64_t nValue) override;
    int GetEnumNodeValue(const char* pNodeName, OXA_STRUCT_ENUMVALUE* pstValue, int nFlag) override;
    int SetEnumNodeValue(const char* pNodeName, unsigned int nValue) override;
    int GetBoolNodeValue(const char* pNodeName, bool* pbValue, int nFlag) override;
    int SetBoolNodeValue(const char* pNodeName, bool bValue) override;

    // Recorded and answered with the scripted code only.
    int GetNodeAccessMode(const char* pNodeName, int* pnAccessMode, int nFlag) override;
    int SetThrowAbnormalImage(unsigned int nFlag) override;
    int GetOptimalPacketSize(int* pnSize) override;
    int IsDriverWorking(bool* pbWorking) override;
    int GetMatchInfoDetect(void* pInfo) override;
    int SetResendInfo(unsigned int nEnable, unsigned int nMaxPercent, unsigned int nTimeout) override;
    int GetGenICamXml(char* pBuffer, unsigned int nBufferSize, unsigned int* pnLength) override;
    int ClearGenIcamBuffers() override;
    int GetFloatNodeValue(const char* pNodeName, OXA_STRUCT_FLOATVALUE* pstValue, int nFlag) override;
    int SetFloatNodeValue(const char* pNodeName, float fValue) override;
    int GetStringNodeValue(const char* pNodeName, char* pBuffer, unsigned int nBufferSize, int* pnMaxLength,
                           int nFlag) override;
    int SetStringNodeValue(const char* pNodeName, const char* pValue) override;
    int SetCommandNodeValue(const char* pNodeName) override;
    int SetNodeValue(const char* pNodeName, unsigned int nType, void* pValue) override;
    int GetNodeValue(const char* pNodeName, void* pValue, unsigned int nType) override;
    int GetValueFromReg(int64_t nAddress, void* pBuffer, int64_t nLength) override;
    int SetValueFromReg(int64_t nAddress, const void* pBuffer, int64_t nLength) override;
    int ForceIP(unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay) override;
    int ForceIPType(unsigned int nType) override;
    int ChangeDeviceInfo(void* pInfo) override;
    int LoadFeatures(const char* pFilePath) override;
    int SaveFeatures(const char* pFilePath) override;
    int FileAccessRead(OXA_STRUCT_FILE_ACCESS* pstFileAccess) override;
    int FileAccessWrite(OXA_STRUCT_FILE_ACCESS* pstFileAccess) override;
    int FileAccessProgress(int64_t* pnTotal, int64_t* pnCompleted) override;
    int SetTransmissionType(void* pType) override;
    int SetUsbTransferSize(unsigned int nSize) override;
    int GetUsbTransferSize(unsigned int* pnSize) override;
    int SetUsbTransferWays(unsigned int nWays) override;
    int GetUsbTransferWays(unsigned int* pnWays) override;
    int SetGigeGvcpTimeout(unsigned int nMillisec) override;
    int GetGigeGvcpTimeout(unsigned int* pnMillisec) override;
    int SetGigeRetryGvcpTimes(unsigned int nTimes) override;
    int GetGigeRetryGvcpTimes(unsigned int* pnTimes) override;
    int SetDeviceBaudrate(unsigned int nBaudrate) override;
    int GetDeviceBaudrate(unsigned int* pnBaudrate) override;
    int GetSupportBaudrate(unsigned int* pnBaudrateAbility) override;
    int SetISPEnable(unsigned int nFlag) override;

private:
    friend class ScriptedCameraNetwork;
    static ScriptedCameraNetwork::State& Shared();
    // Records `call` and answers its scripted code, else `fallback`.
    int Played(const std::string& call, int fallback = OXA_E_CAM_NOT_SUPPORT);
    // The scripted code of the operation named first in `call`, if any.
    bool Scripted(const std::string& call, int* code);
    void StartExceptionCall(unsigned int message);

    // The frame handed out and not yet released.
    struct HeldFrame {
        std::vector<uint8_t> data;
        OXA_STRUCT_IMAGE_INFO image{};
        OXA_STRUCT_CHUNK_INFO chunk{};
        std::vector<OXA_STRUCT_RESULT_ITEM> items;
    };
    // Under the shared lock.
    std::vector<std::unique_ptr<HeldFrame>> m_held;
    unsigned int m_resultBuffers = 0;  // 0: not asked, no bound
    uint32_t m_nextFrameNumber = 1;
    bool m_decodeAskedForRoom = false;
    OXA_CAM_EXCEPTION_CB m_exceptionCallback = nullptr;
    void* m_exceptionUser = nullptr;
    std::vector<std::thread> m_exceptionCalls;

    OXA_STRUCT_CAMERA_INFO m_kept{};
    bool m_open = false;
    // Records handed out, valid until the next listing of the same kind.
    std::vector<OXA_STRUCT_CAMERA_INFO> m_listed;
    std::vector<OXA_STRUCT_CAMERA_INFO> m_genTLListed;
    std::vector<OXA_STRUCT_GENTL_INTERFACE> m_interfaces;
};

} // namespace lotqr::test
