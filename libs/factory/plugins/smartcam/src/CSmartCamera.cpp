// Device, session, event and result operations of the smart camera.
#include "CSmartCamera.h"

#include "DeviceInfoConversion.h"
#include "SdkCodeTranslation.h"

#include <cstdio>
#include <cstring>
#include <new>

CSmartCamera::CSmartCamera()
{
    std::memset(&m_deviceInfo, 0, sizeof(m_deviceInfo));
}

CSmartCamera::~CSmartCamera()
{
    void* handle = m_handle.exchange(nullptr);
    if (handle != nullptr)
        TQ_VS_DestroyHandle(handle);
    m_results.DropHeldFrames();
}

int CSmartCamera::Translate(int sdkCode) const
{
    return smartcam::TranslateSdkCode(sdkCode, [this](unsigned int code) {
        void* handle = m_handle.load();
        return handle != nullptr && TQ_VS_GetErrDescription(handle, code, 0) != nullptr;
    });
}

const char* CSmartCamera::GetSDKVersion()
{
    // One text for the process, made by the first call.
    static char version[32];
    static std::once_flag once;
    std::call_once(once, [] {
        const unsigned int v = TQ_VS_GetSDKVersion();
        std::snprintf(version, sizeof(version), "%d.%d.%d.%d", static_cast<int8_t>(v >> 24),
                      static_cast<int8_t>(v >> 16), static_cast<int8_t>(v >> 8), static_cast<int8_t>(v));
    });
    return version;
}

int CSmartCamera::EnumDevices(unsigned int, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList, int)
{
    if (pstDevList == nullptr)
        return OXA_E_CAM_PARAMETER;
    TQ_VS_DEVICE_INFO_LIST found;
    std::memset(&found, 0, sizeof(found));
    const int code = TQ_VS_EnumDevices(&found);
    if (code != 0)
        return Translate(code);
    if (!m_enumTable) {
        m_enumTable.reset(new (std::nothrow) std::array<OXA_STRUCT_CAMERA_INFO, OXA_MAX_DEVICE_NUM>());
        if (!m_enumTable)
            return OXA_E_CAM_RESOURCE;
    }
    uint32_t count = 0;
    for (uint32_t i = 0; i < found.nDeviceNum && i < OXA_MAX_DEVICE_NUM; ++i) {
        if (found.pDeviceInfo[i] == nullptr)
            continue;
        smartcam::ToCameraInfo(*found.pDeviceInfo[i], &(*m_enumTable)[count]);
        pstDevList->pDeviceInfo[count] = &(*m_enumTable)[count];
        ++count;
    }
    pstDevList->nDeviceNum = count;
    return 0;
}

int CSmartCamera::IsDeviceAccessable(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, unsigned int nAccessMode,
                                     bool* pbAccessable)
{
    if (pstDevInfo == nullptr || pbAccessable == nullptr)
        return OXA_E_CAM_PARAMETER;
    const TQ_VS_DEVICE_INFO device = smartcam::ToSdkDeviceInfo(*pstDevInfo);
    const unsigned int mode = nAccessMode == OXA_ACCESS_MONITOR ? TQ_VS_ACCESS_MONITOR : TQ_VS_ACCESS_EXCLUSIVE;
    *pbAccessable = TQ_VS_IsDeviceAccessable(&device, mode);
    return 0;
}

int CSmartCamera::GetDeviceInfo(OXA_STRUCT_CAMERA_INFO* pstDevInfo)
{
    if (pstDevInfo == nullptr)
        return OXA_E_CAM_PARAMETER;
    const int opened = EnsureHandle();
    if (opened != 0)
        return opened;
    TQ_VS_DEVICE_INFO device;
    std::memset(&device, 0, sizeof(device));
    const int code = WithHandle([&](void* h) { return TQ_VS_GetDeviceInfo(h, &device); });
    if (code == 0)
        smartcam::ToCameraInfo(device, pstDevInfo);
    return code;
}

int CSmartCamera::SetDeviceInfo(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, int)
{
    if (pstDevInfo == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::memcpy(&m_deviceInfo, pstDevInfo, sizeof(m_deviceInfo));
    return 0;
}

int CSmartCamera::EnsureHandle()
{
    if (m_handle.load() != nullptr)
        return 0;
    if (m_deviceInfo.nTLayerType != OXA_TLAYER_VS)
        return OXA_E_CAM_PARAMETER;
    const TQ_VS_DEVICE_INFO device = smartcam::ToSdkDeviceInfo(m_deviceInfo);
    void* handle = nullptr;
    const int code = TQ_VS_CreateHandle(&handle, &device);
    if (code != 0)
        return Translate(code);
    m_handle.store(handle);
    return 0;
}

void CSmartCamera::DestroyHandle()
{
    void* handle = m_handle.exchange(nullptr);
    if (handle != nullptr)
        TQ_VS_DestroyHandle(handle);
}

int CSmartCamera::OpenDevice(unsigned int)
{
    return EnsureHandle();
}

int CSmartCamera::CloseDevice(int)
{
    void* handle = m_handle.load();
    if (handle != nullptr)
        TQ_VS_Logout(handle);
    DestroyHandle();
    return 0;
}

int CSmartCamera::Login(const char* pUserName, const char* pPassword)
{
    return WithHandle([&](void* h) { return TQ_VS_Login(h, pUserName, pPassword); });
}

int CSmartCamera::Logout()
{
    return WithHandle([](void* h) { return TQ_VS_Logout(h); });
}

int CSmartCamera::IsLogin(bool* pbLogin)
{
    void* handle = m_handle.load();
    if (handle == nullptr)
        return OXA_E_CAM_CALLORDER;
    if (pbLogin == nullptr)
        return OXA_E_CAM_PARAMETER;
    *pbLogin = TQ_VS_IsLogin(handle);
    return 0;
}

int CSmartCamera::StartGrabbing()
{
    return WithHandle([](void* h) { return TQ_VS_StartRun(h); });
}

int CSmartCamera::Pause(bool bPause)
{
    return WithHandle([&](void* h) { return TQ_VS_Pause(h, bPause); });
}

int CSmartCamera::StopGrabbing()
{
    return WithHandle([](void* h) { return TQ_VS_StopRun(h); });
}

int CSmartCamera::SetImageNodeNum(unsigned int nNum)
{
    return WithHandle([&](void* h) { return TQ_VS_SetImageNodeNum(h, nNum); });
}

int CSmartCamera::GetGenICamXml(char* pBuffer, unsigned int nBufferSize, unsigned int* pnLength)
{
    return WithHandle([&](void* h) { return TQ_VS_GetGenICamXML(h, pBuffer, nBufferSize, pnLength); });
}

int CSmartCamera::RegisterExceptionCallBack(OXA_CAM_EXCEPTION_CB cbException, void* pUser)
{
    return WithHandle([&](void* h) { return TQ_VS_RegisterExceptionCallBack(h, cbException, pUser); });
}

int CSmartCamera::RegisterAllEventCallBack(OXA_CAM_EVENT_CB cbEvent, void* pUser)
{
    if (m_handle.load() == nullptr)
        return OXA_E_CAM_CALLORDER;
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_eventCallback = cbEvent;
        m_eventUser = pUser;
    }
    return WithHandle([this](void* h) { return TQ_VS_RegisterAllEventCallBack(h, &CSmartCamera::OnSdkEvent, this); });
}

int CSmartCamera::RegisterEventCallBack(const char* pEventName, OXA_CAM_EVENT_CB cbEvent, void* pUser)
{
    if (m_handle.load() == nullptr)
        return OXA_E_CAM_CALLORDER;
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_eventCallback = cbEvent;
        m_eventUser = pUser;
    }
    return WithHandle(
        [&](void* h) { return TQ_VS_RegisterEventCallBack(h, pEventName, &CSmartCamera::OnSdkEvent, this); });
}

void CSmartCamera::OnSdkEvent(TQ_VS_EVENT_INFO* pEventInfo, void* pUser)
{
    auto* self = static_cast<CSmartCamera*>(pUser);
    if (pEventInfo == nullptr || self == nullptr)
        return;
    OXA_CAM_EVENT_CB callback;
    void* user;
    {
        std::lock_guard<std::mutex> lock(self->m_eventMutex);
        callback = self->m_eventCallback;
        user = self->m_eventUser;
    }
    if (callback == nullptr)
        return;
    OXA_STRUCT_EVENT_INFO event;
    std::memset(&event, 0, sizeof(event));
    const size_t nameLength = strnlen(pEventInfo->chEventName, sizeof(pEventInfo->chEventName) - 1);
    std::memcpy(event.chEventName, pEventInfo->chEventName, nameLength);
    event.nEventID = pEventInfo->nEventID;
    event.nStreamChannel = pEventInfo->nStreamChannel;
    event.nBlockIdHigh = pEventInfo->nBlockIdHigh;
    event.nBlockIdLow = pEventInfo->nBlockIdLow;
    event.nTimestampHigh = pEventInfo->nTimestampHigh;
    event.nTimestampLow = pEventInfo->nTimestampLow;
    event.pEventData = pEventInfo->pEventData;
    event.nEventDataSize = pEventInfo->nEventDataSize;
    callback(&event, user); // no lock held: the receiver may call back into the object
}

int CSmartCamera::ForceIP(unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay)
{
    const int opened = EnsureHandle();
    if (opened != 0)
        return opened;
    const int code = WithHandle([&](void* h) { return TQ_VS_ForceIp(h, nIp, nSubNetMask, nDefaultGateWay); });
    if (code != 0)
        return code;
    OXA_STRUCT_VS_INFO& vs = m_deviceInfo.SpecialInfo.stVsInfo;
    vs.nCurrentIp = nIp;
    vs.nCurrentSubNetMask = nSubNetMask;
    vs.nDefaultGateWay = nDefaultGateWay;
    // The device re-addresses itself: the next operation opens a fresh handle.
    DestroyHandle();
    return 0;
}

int CSmartCamera::ForceIPType(unsigned int nType)
{
    const int opened = EnsureHandle();
    if (opened != 0)
        return opened;
    const int code = WithHandle([&](void* h) { return TQ_VS_SetIpConfig(h, nType); });
    if (code != 0)
        return code;
    DestroyHandle();
    return 0;
}

int CSmartCamera::GetResultData(OXA_STRUCT_RESULT_LIST* pstResultList, unsigned int nTimeoutMs)
{
    return m_results.Get(m_handle.load(), pstResultList, nTimeoutMs);
}

int CSmartCamera::ReleaseResultData(OXA_STRUCT_RESULT_LIST* pstResultList)
{
    return m_results.Release(m_handle.load(), pstResultList);
}

int CSmartCamera::LocalUpgrade(const char* pFilePath)
{
    if (pFilePath == nullptr)
        return OXA_E_CAM_PARAMETER;
    return WithHandle([&](void* h) { return TQ_VS_LocalUpgrade(h, pFilePath); });
}

int CSmartCamera::GetUpgradeProgress(unsigned int* pnPercent)
{
    if (pnPercent == nullptr)
        return OXA_E_CAM_PARAMETER;
    return WithHandle([&](void* h) { return TQ_VS_GetUpgradeProgress(h, pnPercent); });
}

int CSmartCamera::GetResultFormat(const char* pAccessName, char* pBuffer, unsigned int nBufferSize,
                                  unsigned int* pnLength)
{
    if (pBuffer == nullptr || pnLength == nullptr)
        return OXA_E_CAM_PARAMETER;
    return WithHandle([&](void* h) { return TQ_VS_GetResultFormat(h, pAccessName, pBuffer, nBufferSize, pnLength); });
}

int CSmartCamera::ResetPassword(const char* pKeyFilePath)
{
    return WithHandle([&](void* h) { return TQ_VS_ResetPassword(h, pKeyFilePath); });
}

int CSmartCamera::ClearGenIcamBuffers()
{
    return WithHandle([](void* h) { return TQ_VS_InvalidateNodes(h); });
}

const char* CSmartCamera::GetErrDescription(unsigned int nErrorCode, int nLanguage)
{
    void* handle = m_handle.load();
    return handle != nullptr ? TQ_VS_GetErrDescription(handle, nErrorCode, nLanguage) : nullptr;
}
