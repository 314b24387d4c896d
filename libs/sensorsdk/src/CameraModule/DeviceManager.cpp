#include "CameraModule/DeviceManager.h"
#include "SdkResult.h"

#include "Log/SdkLog.h"

namespace tqvs {
int DeviceManager::Init(const std::string& devId)
{
    m_devId = devId;
    int ret = 0;
    if (!m_eventSocket)
        m_eventSocket = std::make_unique<NetUDP>(devId);
    if (m_eventSocket->Init(false, 0) != 0) {
        ret = Code(TQ_VS_E_NET_ERROR);
        SDK_LOG(kLogError, m_devId.c_str(), "Init Event Socket Fail! Ret[0x%x]", ret);
    }
    if (ret == 0) {
        if (!m_gvcpSocket)
            m_gvcpSocket = std::make_unique<NetUDP>(devId);
        if (m_gvcpSocket->Init(true, 0) != 0) {
            SDK_LOG(kLogInfo, m_devId.c_str(), "[Init] GvcpNetObject Init Failed!");
            ret = Code(TQ_VS_E_NET_ERROR);
        }
    }
    if (ret == 0 && !m_gvcp) {
        m_gvcp = std::make_unique<GVCPModule>(devId);
        m_gvcp->SetSocket(m_gvcpSocket.get());
    }
    if (ret != 0) {
        SDK_LOG(kLogInfo, m_devId.c_str(), "[Init] Failed, return[0x%x]", ret);
        Destroy();
        return ret;
    }
    m_stopGuard.Reset();
    return 0;
}

int DeviceManager::SetNetModule(const TQ_VS_NetModuleParams& params)
{
    if (!m_gvcp || !m_gvcpSocket)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (m_gvcpSocket->Connect(params.hostIp, 0, params.deviceIp, gvcp::kPort) != 0) {
        SDK_LOG(kLogError, m_devId.c_str(),
                "[SetNetModule]GVCP connect device fail! SetConnect NetExport[0x%x], devIP[0x%x]", params.hostIp,
                params.deviceIp);
        return Code(TQ_VS_E_NET_ERROR);
    }
    if (m_eventSocket->Connect(params.hostIp, 0, params.deviceIp, 0) != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[SetConnect]EventNet connect failed!");
        return Code(TQ_VS_E_NET_ERROR);
    }
    m_params = params;
    m_gvcp->SetNetParams(params);
    m_gvcp->SetSocket(m_gvcpSocket.get());
    return 0;
}

void DeviceManager::Destroy()
{
    if (m_loggedIn)
        Logout();
    m_gvcp.reset();
    m_gvcpSocket.reset();
    m_eventSocket.reset();
    m_params = TQ_VS_NetModuleParams {};
    m_paused = false;
    m_devId.clear();
}

int DeviceManager::Login(const TQ_VS_NetModuleParams&, const char*, const char* password)
{
    if (!password)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (m_loggedIn)
        return Code(TQ_VS_E_SDK_CALLORDER);
    // The logged-in session (privilege, node map, heartbeat) is not built yet.
    return Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

int DeviceManager::Logout()
{
    if (!m_loggedIn)
        return Code(TQ_VS_E_SDK_CALLORDER);
    m_running = false;
    if (m_gvcp)
        m_gvcp->ReleasePrivilege();
    m_loggedIn = false;
    return 0;
}

int DeviceManager::StartRun()
{
    if (!m_loggedIn || m_running || !m_gvcp)
        return Code(TQ_VS_E_SDK_CALLORDER);
    return Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

int DeviceManager::StopRun()
{
    if (!m_running)
        return Code(TQ_VS_E_SDK_CALLORDER);
    m_running = false;
    return 0;
}

int DeviceManager::Pause(bool pause)
{
    if (!m_running)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (pause == m_paused)
        return 0;
    m_stopGuard.SetStopping();
    m_paused = pause;
    m_stopGuard.ClearStopping();
    return 0;
}

int DeviceManager::SetImageNodeNum(uint32_t count)
{
    if (count < 1 || count > kMaxImageNodes)
        return Code(TQ_VS_E_SDK_PARAMETER);
    m_imageNodeNum = count;
    return 0;
}

void DeviceManager::AbortWaits(int) {}

} // namespace tqvs
