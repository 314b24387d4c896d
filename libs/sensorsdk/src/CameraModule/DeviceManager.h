#pragma once
// The device session behind one handle: it owns every socket and module
// that talks to one camera.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "GVCPModule/GVCPModule.h"
#include "NetModule/NetUDP.h"
#include "NetModule/StreamLock.h"

namespace tqvs {

class DeviceManager {
public:
    static constexpr uint32_t kMaxImageNodes = 30;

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
    // The session's control socket, through which IP forcing picks its interface.
    NetUDP* GvcpSocket() { return m_gvcpSocket.get(); }

    int Login(const TQ_VS_NetModuleParams& params, const char* user, const char* password);
    int Logout();
    int StartRun();
    int StopRun();
    int Pause(bool pause);
    int SetImageNodeNum(uint32_t count);
    uint32_t ImageNodeNum() const { return m_imageNodeNum; }
    // Abort (1) or re-arm (0) a waiting result reader.
    void AbortWaits(int flag);

private:
    std::string m_devId;
    std::unique_ptr<NetUDP> m_gvcpSocket;
    std::unique_ptr<NetUDP> m_eventSocket;
    std::unique_ptr<GVCPModule> m_gvcp;
    TQ_VS_NetModuleParams m_params;
    std::atomic<bool> m_loggedIn{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    std::atomic<uint32_t> m_imageNodeNum{1};
    StopGuard m_stopGuard;
};

} // namespace tqvs
