#pragma once
// The device session behind one handle: it owns every socket and module
// that talks to one camera. Logged in means: the control privilege is held,
// the node map is loaded, the device-file channel is open and a heartbeat
// keeps the privilege alive.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CameraModule/DeviceDescription.h"
#include "FileAccessModule/FileAccessModule.h"
#include "GVCPModule/GVCPModule.h"
#include "GVCPModule/MsgChannelModule.h"
#include "GVMPModule/GVMPModule.h"
#include "Upgrade/UpgradeProc.h"
#include "NetModule/NetUDP.h"
#include "NetModule/StreamLock.h"
#include "XmlParser/TransportLayer.h"
#include "XmlParser/XmlParse.h"
#include "os/OsHelpers.h"

namespace tqvs {

class DeviceManager {
public:
    static constexpr uint32_t kMaxImageNodes = 30;
    static constexpr uint32_t kLoginPacketSize = 1500;

    DeviceManager() = default;
    ~DeviceManager() { Destroy(); }
    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    // Session start: sockets and modules, nothing sent yet.
    int Init(const std::string& devId);
    // Binds the control socket to the host interface and connects it to the device.
    int SetNetModule(const TQ_VS_NetModuleParams& params);
    // Full teardown; the object stays usable for the next Init.
    void Destroy();

    bool Started() const { return m_gvcp != nullptr; }
    bool IsLogin() const { return m_loggedIn; }
    bool IsRunning() const { return m_running; }
    GVCPModule* Gvcp() { return m_gvcp.get(); }
    // The node map of a logged-in session, else null.
    XmlParse* Nodes() { return m_loggedIn ? m_xml.get() : nullptr; }
    // The session's control socket, through which IP forcing picks its interface.
    NetUDP* GvcpSocket() { return m_gvcpSocket.get(); }

    int Login(const TQ_VS_NetModuleParams& params, const char* user, const char* password);
    int Logout();
    // The device description for a caller (unzipped when the device zips it).
    int GetDescription(char* buffer, uint32_t size, uint32_t* length);

    // Run control and session operations (DeviceRunControl.cpp).
    int StartRun();
    int StopRun();
    int Pause(bool pause);
    int SetImageNodeNum(uint32_t count);
    uint32_t ImageNodeNum() const { return m_imageNodeNum; }
    // Abort (1) or re-arm (0) a waiting result reader.
    void AbortWaits(int flag);
    GVMPModule* Stream() { return m_stream.get(); }
    // Event registration against a fresh "EventSelector" list.
    int RegisterAllEvents(TQ_VS_EventCallBack callback, void* user);
    int RegisterEvent(const char* name, TQ_VS_EventCallBack callback, void* user);
    int GetResultFormat(const char* name, void* buffer, uint32_t size, uint32_t* length);
    int GetModuleList(TQ_VS_ModuleList* list);
    // The key file written unchanged to the device; needs a connected session.
    int ResetPassword(const char* keyFilePath);
    int LocalUpgrade(const char* firmwarePath);
    int GetUpgradeProgress(uint32_t* percent);

private:
    static constexpr const char* kFileSelectorNode = "FileSelector";
    int ReadFirstUrl();
    int GetGenICamXml();
    int LoadNodeMap();
    int OpenSecondChannel();
    void ReadErrorTextFile();
    void UndoLogin();
    void UnloadNodeMap();
    static void OnConnectionLost(void* user);
    static void OnHeartbeatTimeout(uint32_t timeoutMs, void* user);
    // Asks the device for a file's size: the input-buffer code with `size` set.
    int QueryFileSize(const char* fileName, uint32_t& size);
    int ReadDeviceFile(const char* fileName, uint8_t* buffer, uint32_t size, uint32_t& read);
    void WriteFirmware();
    // Stops the stream receiver with the connection-lost handler kept out.
    void StopStreamGuarded();

    // The result stream, event and upgrade channels (DeviceStreamHooks.cpp).
    int StartStreamServer(uint32_t hostIp);
    void StopStreamServer();
    int PrepareStream(uint32_t bufferCount, uint32_t payloadSize);
    int StartStreamReceive();
    void StopStreamReceive();
    void PauseStream(bool pause);
    int StartEventChannel();
    int StartUpgradeMonitor();
    int StartUpgradeChannel(const char* firmwarePath);
    int UpgradeChannelProgress(uint32_t& percent);

    std::string m_devId;
    std::unique_ptr<NetUDP> m_gvcpSocket;
    std::unique_ptr<NetUDP> m_secondSocket;
    std::unique_ptr<NetUDP> m_eventSocket;
    std::unique_ptr<GVCPModule> m_gvcp;
    std::unique_ptr<FileAccessModule> m_fileChannel;
    std::unique_ptr<CTransportLayer> m_gvcpPort;
    std::unique_ptr<CTransportLayer_Tcp> m_filePort;
    std::unique_ptr<XmlParse> m_xml;
    TQ_VS_NetModuleParams m_params;
    uint32_t m_hostIp = 0;
    uint32_t m_deviceIp = 0;
    uint32_t m_capability = 0;
    uint16_t m_fileTcpPort = 0;
    TQ_VS_GenICamXmlInfo m_xmlInfo;
    std::vector<uint8_t> m_description;

    std::atomic<bool> m_loggedIn{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    bool m_fileUpgrade = false;
    std::atomic<uint32_t> m_imageNodeNum{1};
    uint32_t m_payloadSize = 0;
    uint32_t m_streamIp = 0;
    uint16_t m_streamPort = 0;
    std::unique_ptr<GVMPModule> m_stream;
    std::unique_ptr<MsgChannelModule> m_events;
    std::unique_ptr<UpgradeProc> m_upgrade;

    std::vector<TQ_VS_ModuleEntry> m_modules;
    std::vector<uint8_t> m_moduleFile;

    std::vector<uint8_t> m_firmware;
    uint32_t m_firmwareSize = 0;
    std::atomic<bool> m_fileUpgrading{false};
    std::atomic<int> m_fileUpgradeError{0};
    SdkThread m_upgradeThread;

    StopGuard m_stopGuard;
};

} // namespace tqvs
