#include "CHandleManager/CInterfaceManager.h"
#include "SdkResult.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "CameraModule/DeviceDiscovery.h"
#include "Log/SdkLog.h"

namespace tqvs {
namespace {

constexpr int kAllLevels = 4;
constexpr const char* kLibraryVersion = "1.0.0.5";
constexpr const char* kLibraryDescription = "BaseLine Build20210518.631650";

const char* Outcome(int ret) { return ret == 0 ? "Success!" : "Failed!"; }
int OutcomeLevel(int ret) { return ret == 0 ? kLogInfo : kLogError; }

std::string LibraryPath()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

} // namespace

// Identification strings kept in the binary.
__attribute__((used)) static const char kLibInfoFileName[] = "[LIB_INFO]FileName: TqVisionSensorControl";
__attribute__((used)) static const char kLibInfoVersion[] = "[LIB_INFO]Version: 1.0.0.5";
__attribute__((used)) static const char kLibInfoDescription[] = "[LIB_INFO]Description: BaseLine Build20210518.631650";

int CInterfaceManager::Init(const TQ_VS_DEVICE_INFO& info)
{
    if (StartSdkLog() == 0) {
        SetSdkLogLevel(kAllLevels);
        m_startedLog = true;
    } else {
        StopSdkLog();
    }
    m_session = std::make_unique<DeviceManager>();
    // Wire texts may fill their fields without a terminator.
    snprintf(m_devId, sizeof m_devId, "%.*s(%.*s)", static_cast<int>(sizeof info.chModelName), info.chModelName,
             static_cast<int>(sizeof info.chSerialNumber), info.chSerialNumber);
    m_info = info;
    SDK_LOG(kLogInfo, m_devId, "Current dynamic library path[%s]", LibraryPath().c_str());
    SDK_LOG(kLogInfo, m_devId, "TQ_VS_CameraControl_Version: %s", kLibraryVersion);
    SDK_LOG(kLogInfo, m_devId, "TQ_VS_CameraControl_Description: %s", kLibraryDescription);
    return 0;
}

void CInterfaceManager::Teardown()
{
    if (m_session)
        m_session->Destroy();
    if (m_startedLog) {
        StopSdkLog();
        m_startedLog = false;
    }
    m_info = TQ_VS_DEVICE_INFO {};
    m_devId[0] = '\0';
}

std::shared_ptr<CallbackThread> CInterfaceManager::ExceptionReport()
{
    GVCPModule* gvcp = m_session ? m_session->Gvcp() : nullptr;
    return gvcp ? gvcp->ExceptionReport() : nullptr;
}

TQ_VS_NetModuleParams CInterfaceManager::NetParams() const
{
    TQ_VS_NetModuleParams params;
    params.deviceIp = m_info.nCurrentIp;
    params.macHigh = m_info.nMacAddrHigh;
    params.macLow = m_info.nMacAddrLow;
    params.gvcpPort = gvcp::kPort;
    params.hostIp = m_info.nNetExport;
    return params;
}

int CInterfaceManager::Login(const char* user, const char* password)
{
    if (!password)
        return Code(TQ_VS_E_SDK_PARAMETER);
    int ret = 0;
    if (m_session->IsLogin()) {
        ret = Code(TQ_VS_E_SDK_CALLORDER);
    } else if ((ret = m_session->Init(m_devId)) == 0) {
        ret = m_session->Login(NetParams(), user, password);
        if (ret != 0)
            m_session->Destroy();
    }
    SDK_LOG(OutcomeLevel(ret), m_devId, "[TQ_VS_Login] %s return[0x%x]", Outcome(ret), ret);
    return ret;
}

int CInterfaceManager::Logout()
{
    int ret = m_session->Logout();
    m_session->Destroy();
    SDK_LOG(OutcomeLevel(ret), m_devId, "[TQ_VS_Logout] %s return[0x%x]", Outcome(ret), ret);
    return ret;
}

int CInterfaceManager::GetDeviceInfo(TQ_VS_DEVICE_INFO& out)
{
    int ret = QueryDeviceInfo(m_info.nCurrentIp, out);
    if (ret == 0)
        SDK_LOG(kLogInfo, m_devId, "[TQ_VS_GetDeviceInfo]Get Device Info success!");
    else
        SDK_LOG(kLogError, m_devId, "[TQ_VS_GetDeviceInfo] Ret[0x%x]", ret);
    return ret;
}

int CInterfaceManager::ForceIp(uint32_t ip, uint32_t mask, uint32_t gateway)
{
    if (m_session->IsLogin())
        return Code(TQ_VS_E_SDK_CALLORDER);
    int ret = m_session->Init(m_devId);
    if (ret == 0) {
        NetUDP* socket = m_session->GvcpSocket();
        const auto interfaces = socket->Interfaces();
        const bool known = std::find(interfaces.begin(), interfaces.end(), m_info.nNetExport) != interfaces.end();
        socket->SelectInterface(known ? m_info.nNetExport : 0);
        ret = m_session->Gvcp()->ForceIp(m_info.nMacAddrHigh, m_info.nMacAddrLow, ip, mask, gateway);
        m_session->Destroy();
    }
    SDK_LOG(OutcomeLevel(ret), m_devId, "[TQ_VS_ForceIp] %s  return[0x%x]", Outcome(ret), ret);
    return ret;
}

template <typename Operation>
int CInterfaceManager::WithConnectedSession(Operation&& operation)
{
    const bool ownSession = !m_session->IsLogin();
    int ret = 0;
    if (ownSession) {
        ret = m_session->Init(m_devId);
        if (ret == 0)
            ret = m_session->SetNetModule(NetParams());
        if (ret != 0)
            m_session->Destroy();
    }
    if (ret == 0)
        ret = operation();
    if (ownSession)
        m_session->Destroy();
    return ret;
}

int CInterfaceManager::SetIpConfig(uint32_t type)
{
    int ret = WithConnectedSession([&] { return m_session->Gvcp()->SetIpConfig(type); });
    SDK_LOG(OutcomeLevel(ret), m_devId, "[TQ_VS_SetIpConfig] %s  return[0x%x]", Outcome(ret), ret);
    return ret;
}

int CInterfaceManager::ResetPassword(const char* keyFilePath)
{
    int ret = (!keyFilePath || !*keyFilePath)
        ? Code(TQ_VS_E_SDK_PARAMETER)
        : WithConnectedSession([&] { return m_session->ResetPassword(keyFilePath); });
    SDK_LOG(OutcomeLevel(ret), m_devId, "[TQ_VS_ResetPassword] %s  return[0x%x]", Outcome(ret), ret);
    return ret;
}

void CInterfaceManager::OnAbortWaits(int flag, void* user)
{
    auto* self = static_cast<CInterfaceManager*>(user);
    if (self && self->m_session)
        self->m_session->AbortWaits(flag);
}

} // namespace tqvs
