#pragma once
// What one SDK handle stands for: a device record, its log identity and the
// device session.
#include <memory>

#include "CameraModule/DeviceManager.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

class CInterfaceManager {
public:
    static constexpr size_t kDevIdSize = 128;

    CInterfaceManager() = default;
    ~CInterfaceManager() { Teardown(); }
    CInterfaceManager(const CInterfaceManager&) = delete;
    CInterfaceManager& operator=(const CInterfaceManager&) = delete;

    // Starts the log, makes the session and copies the record. Sends nothing.
    int Init(const TQ_VS_DEVICE_INFO& info);
    // Ends the session (logging out) and the log this handle started.
    void Teardown();

    const char* DevId() const { return m_devId; }
    const TQ_VS_DEVICE_INFO& Info() const { return m_info; }
    DeviceManager& Session() { return *m_session; }
    // The thread of the session's exception callback; null without a session.
    std::shared_ptr<CallbackThread> ExceptionReport();
    TQ_VS_NetModuleParams NetParams() const;

    int Login(const char* user, const char* password);
    int Logout();
    int GetDeviceInfo(TQ_VS_DEVICE_INFO& out);
    int ForceIp(uint32_t ip, uint32_t mask, uint32_t gateway);
    int SetIpConfig(uint32_t type);
    // Works logged in or not: a session of its own is started when needed.
    int ResetPassword(const char* keyFilePath);
    // Called by the handle's stream lock during the stop protocol.
    static void OnAbortWaits(int flag, void* user);

private:
    // Runs `operation` on the logged-in session, or on one connected for it alone.
    template <typename Operation>
    int WithConnectedSession(Operation&& operation);

    TQ_VS_DEVICE_INFO m_info {};
    bool m_startedLog = false;
    char m_devId[kDevIdSize] = {};
    std::unique_ptr<DeviceManager> m_session;
};

} // namespace tqvs
