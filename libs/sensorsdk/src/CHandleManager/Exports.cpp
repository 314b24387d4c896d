// The flat exported interface: checks, locks and per-call log lines. The
// behaviour lives in the session and its modules.
#include <new>

#include "CHandleManager/CHandleManager.h"
#include "SdkResult.h"
#include "CameraModule/DeviceDiscovery.h"
#include "Log/SdkLog.h"
#include "TqVisionSensorControl.h"

using namespace tqvs;

namespace {

constexpr unsigned int kSdkVersion = 0x01000004u;

const char* Outcome(int ret) { return ret == 0 ? "Success!" : "Failed!"; }
int OutcomeLevel(int ret) { return ret == 0 ? kLogInfo : kLogError; }

// Exports never throw: an allocation failure becomes a resource error.
template <typename Body>
int Guarded(Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return Code(TQ_VS_E_SDK_RESOURCE);
    } catch (...) {
        return Code(TQ_VS_E_SDK_UNKNOWN);
    }
}

// Runs `body` on the handle's object under its API lock.
template <typename Body>
int OnHandle(void* handle, Body&& body)
{
    return Guarded([&] {
        CHandleManager* table = CHandleManager::Get(false);
        if (!table)
            return Code(TQ_VS_E_SDK_HANDLE);
        CHandleManager::ApiAccess access;
        if (int ret = table->Acquire(handle, access); ret != 0)
            return ret;
        return body(*access.object);
    });
}

// As OnHandle, with a waiting result reader aborted and shut out first.
template <typename Body>
int OnHandleStopping(void* handle, Body&& body)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        return CHandleManager::Get(false)->WithStopProtocol(handle, [&] { return body(object); });
    });
}

// For the exports that end the use of the exception callback's receiver: a
// report in flight is waited for once the API lock is left, since its callee
// may call into this handle meanwhile.
template <typename Body>
int EndingReports(void* handle, bool stopping, Body&& body)
{
    std::shared_ptr<CallbackThread> report;
    auto noting = [&](CInterfaceManager& object) {
        report = object.ExceptionReport();
        return body(object);
    };
    const int ret = stopping ? OnHandleStopping(handle, noting) : OnHandle(handle, noting);
    if (report)
        report->Wait();
    return ret;
}

// Result readers: the stream lock only, never the API lock.
template <typename Body>
int OnStream(void* handle, Body&& body)
{
    return Guarded([&] {
        CHandleManager* table = CHandleManager::Get(false);
        if (!table)
            return Code(TQ_VS_E_SDK_HANDLE);
        CHandleManager::StreamAccess access;
        if (int ret = table->AcquireStream(handle, access); ret != 0)
            return ret;
        return body(*access.object);
    });
}

// Logged in with the node map loaded.
int RequireLogin(CInterfaceManager& object)
{
    return object.Session().Nodes() ? 0 : Code(TQ_VS_E_SDK_CALLORDER);
}

XmlParse& Nodes(CInterfaceManager& object) { return *object.Session().Nodes(); }

// Node exports: null checks, the login check, and a log line on failure.
template <typename Body>
int NodeExport(void* handle, const char* exportName, const char* name, bool outMissing, Body&& body)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = (!name || outMissing) ? Code(TQ_VS_E_SDK_PARAMETER) : RequireLogin(object);
        if (ret == 0)
            ret = body(object);
        if (ret != 0)
            SDK_LOG(kLogError, object.DevId(), "[%s] %s NodeName[%s], return[0x%x]", exportName, Outcome(ret),
                    name ? name : "", ret);
        return ret;
    });
}

} // namespace

// ---- exports without a device behind them ------------------------------

int TQ_VS_GetDeviceRunningInfo(void*, TQ_VS_DEVICE_RUNTIME_INFO*) { return Code(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetDeviceSaveImageList(void*, TQ_VS_ImageList*) { return Code(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetSolutionList(void*, TQ_VS_SolutionList*) { return Code(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetTestImageList(void*, TQ_VS_ImageList*) { return Code(TQ_VS_E_SDK_NOT_SUPPORT); }

unsigned int TQ_VS_GetSDKVersion(void) { return kSdkVersion; }

int TQ_VS_SetSDKLogPath(const char* pFolder)
{
    return Guarded([&] { return SetSdkLogPath(pFolder); });
}

// ---- handles -----------------------------------------------------------

int TQ_VS_CreateHandle(void** pHandle, const TQ_VS_DEVICE_INFO* pDeviceInfo)
{
    if (!pHandle || !pDeviceInfo)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Guarded([&] {
        CHandleManager* table = CHandleManager::Get(true);
        if (!table)
            return Code(TQ_VS_E_SDK_RESOURCE);
        return table->Create(pHandle, *pDeviceInfo);
    });
}

int TQ_VS_DestroyHandle(void* handle)
{
    return Guarded([&] {
        CHandleManager* table = CHandleManager::Get(false);
        return table ? table->Destroy(handle) : Code(TQ_VS_E_SDK_HANDLE);
    });
}

// ---- discovery and addressing -----------------------------------------

int TQ_VS_EnumDevices(TQ_VS_DEVICE_INFO_LIST* pList)
{
    if (!pList)
        return Code(TQ_VS_E_SDK_PARAMETER);
    return Guarded([&] {
        std::lock_guard<std::mutex> lock(EnumerationLock());
        return Enumerator().Enumerate(*pList);
    });
}

bool TQ_VS_IsDeviceAccessable(const TQ_VS_DEVICE_INFO* pDeviceInfo, unsigned int nAccessMode)
{
    if (!pDeviceInfo)
        return false;
    return Guarded([&] {
               std::lock_guard<std::mutex> lock(EnumerationLock());
               return IsDeviceAccessible(*pDeviceInfo, nAccessMode) ? 1 : 0;
           })
        == 1;
}

int TQ_VS_GetDeviceInfo(void* handle, TQ_VS_DEVICE_INFO* pDeviceInfo)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        return pDeviceInfo ? object.GetDeviceInfo(*pDeviceInfo) : Code(TQ_VS_E_SDK_PARAMETER);
    });
}

int TQ_VS_ForceIp(void* handle, unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay)
{
    return OnHandle(handle, [&](CInterfaceManager& object) { return object.ForceIp(nIp, nSubNetMask, nDefaultGateWay); });
}

int TQ_VS_SetIpConfig(void* handle, unsigned int nType)
{
    return OnHandle(handle, [&](CInterfaceManager& object) { return object.SetIpConfig(nType); });
}

// ---- session -------------------------------------------------------------

int TQ_VS_Login(void* handle, const char* pUserName, const char* pPassword)
{
    return OnHandle(handle, [&](CInterfaceManager& object) { return object.Login(pUserName, pPassword); });
}

int TQ_VS_Logout(void* handle)
{
    return EndingReports(handle, true, [&](CInterfaceManager& object) { return object.Logout(); });
}

bool TQ_VS_IsLogin(void* handle)
{
    return OnHandle(handle, [](CInterfaceManager& object) { return object.Session().IsLogin() ? 1 : 0; }) == 1;
}

int TQ_VS_RegisterExceptionCallBack(void* handle, TQ_VS_ExceptionCallBack cbException, void* pUser)
{
    return EndingReports(handle, false, [&](CInterfaceManager& object) {
        GVCPModule* gvcp = object.Session().Gvcp();
        if (!gvcp)
            return Code(TQ_VS_E_SDK_CALLORDER);
        gvcp->SetExceptionCallback(cbException, pUser);
        return 0;
    });
}

int TQ_VS_GetGenICamXML(void* handle, char* pBuffer, unsigned int nSize, unsigned int* pLength)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        return object.Session().GetDescription(pBuffer, nSize, pLength);
    });
}

const char* TQ_VS_GetErrDescription(void* handle, unsigned int nCode, int nLanguage)
{
    const char* text = nullptr;
    OnHandle(handle, [&](CInterfaceManager& object) {
        if (GVCPModule* gvcp = object.Session().Gvcp())
            text = gvcp->GetErrDescription(nCode, nLanguage);
        return 0;
    });
    return text;
}

// ---- memory --------------------------------------------------------------

int TQ_VS_ReadMemory(void* handle, void* pBuffer, int64_t nAddress, int64_t nLength)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        if (!pBuffer)
            return Code(TQ_VS_E_SDK_PARAMETER);
        GVCPModule* gvcp = object.Session().Gvcp();
        if (!object.Session().IsLogin() || !gvcp)
            return Code(TQ_VS_E_SDK_CALLORDER);
        const auto length = static_cast<uint32_t>(nLength);
        uint32_t count = 0;
        return gvcp->ReadMemory(static_cast<uint32_t>(nAddress), length, pBuffer, length, &count);
    });
}

int TQ_VS_WriteMemory(void* handle, const void* pBuffer, int64_t nAddress, int64_t nLength)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        if (!pBuffer)
            return Code(TQ_VS_E_SDK_PARAMETER);
        GVCPModule* gvcp = object.Session().Gvcp();
        if (!object.Session().IsLogin() || !gvcp)
            return Code(TQ_VS_E_SDK_CALLORDER);
        uint32_t count = 0;
        return gvcp->WriteMemory(static_cast<uint32_t>(nAddress), pBuffer, static_cast<uint32_t>(nLength), &count);
    });
}

// ---- nodes ---------------------------------------------------------------

int TQ_VS_GetIntValue(void* handle, const char* pName, TQ_VS_INTVALUE* pValue)
{
    return NodeExport(handle, "TQ_VS_GetIntValue", pName, !pValue,
                      [&](CInterfaceManager& object) { return Nodes(object).GetIntValue(pName, pValue); });
}

int TQ_VS_SetIntValue(void* handle, const char* pName, int64_t nValue)
{
    return NodeExport(handle, "TQ_VS_SetIntValue", pName, false,
                      [&](CInterfaceManager& object) { return Nodes(object).SetIntValue(pName, nValue); });
}

int TQ_VS_GetEnumValue(void* handle, const char* pName, TQ_VS_ENUMVALUE* pValue)
{
    return NodeExport(handle, "TQ_VS_GetEnumValue", pName, !pValue,
                      [&](CInterfaceManager& object) { return Nodes(object).GetEnumValue(pName, pValue); });
}

int TQ_VS_SetEnumValue(void* handle, const char* pName, unsigned int nValue)
{
    return NodeExport(handle, "TQ_VS_SetEnumValue", pName, false,
                      [&](CInterfaceManager& object) { return Nodes(object).SetEnumValue(pName, nValue); });
}

int TQ_VS_SetEnumValueByString(void* handle, const char* pName, const char* pSymbol)
{
    return NodeExport(handle, "TQ_VS_SetEnumValueByString", pName, !pSymbol,
                      [&](CInterfaceManager& object) { return Nodes(object).SetEnumValueByString(pName, pSymbol); });
}

int TQ_VS_GetFloatValue(void* handle, const char* pName, TQ_VS_FLOATVALUE* pValue)
{
    return NodeExport(handle, "TQ_VS_GetFloatValue", pName, !pValue,
                      [&](CInterfaceManager& object) { return Nodes(object).GetFloatValue(pName, pValue); });
}

int TQ_VS_SetFloatValue(void* handle, const char* pName, float fValue)
{
    return NodeExport(handle, "TQ_VS_SetFloatValue", pName, false,
                      [&](CInterfaceManager& object) { return Nodes(object).SetFloatValue(pName, fValue); });
}

int TQ_VS_GetBoolValue(void* handle, const char* pName, bool* pValue)
{
    return NodeExport(handle, "TQ_VS_GetBoolValue", pName, !pValue,
                      [&](CInterfaceManager& object) { return Nodes(object).GetBoolValue(pName, pValue); });
}

int TQ_VS_SetBoolValue(void* handle, const char* pName, bool bValue)
{
    return NodeExport(handle, "TQ_VS_SetBoolValue", pName, false,
                      [&](CInterfaceManager& object) { return Nodes(object).SetBoolValue(pName, bValue); });
}

int TQ_VS_GetStringValue(void* handle, const char* pName, TQ_VS_STRINGVALUE* pValue)
{
    return NodeExport(handle, "TQ_VS_GetStringValue", pName, !pValue,
                      [&](CInterfaceManager& object) { return Nodes(object).GetStringValue(pName, pValue); });
}

int TQ_VS_SetStringValue(void* handle, const char* pName, const char* pValue)
{
    return NodeExport(handle, "TQ_VS_SetStringValue", pName, !pValue,
                      [&](CInterfaceManager& object) { return Nodes(object).SetStringValue(pName, pValue); });
}

int TQ_VS_SetCommandValue(void* handle, const char* pName)
{
    return NodeExport(handle, "TQ_VS_SetCommandValue", pName, false,
                      [&](CInterfaceManager& object) { return Nodes(object).SetCommandValue(pName); });
}

int TQ_VS_SetRegisterValue(void* handle, const char* pName, const void* pBuffer, int nLength)
{
    return NodeExport(handle, "TQ_VS_SetRegisterValue", pName, !pBuffer,
                      [&](CInterfaceManager& object) { return Nodes(object).SetRegisterValue(pName, pBuffer, nLength); });
}

int TQ_VS_GetRegisterValue(void* handle, const char* pName, void* pBuffer, int nBufferSize, unsigned int* pLength)
{
    return NodeExport(handle, "TQ_VS_GetRegisterValue", pName, !pLength,
                      [&](CInterfaceManager& object) { return Nodes(object).GetRegisterValue(pName, pBuffer, nBufferSize > 0 ? static_cast<uint32_t>(nBufferSize) : 0u, pLength); });
}

int TQ_VS_GetNodeAccessMode(void* handle, const char* pName, unsigned int* pMode)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        if (!pName || !pMode)
            return Code(TQ_VS_E_SDK_PARAMETER);
        int ret = RequireLogin(object);
        return ret ? ret : Nodes(object).GetNodeAccessMode(pName, pMode);
    });
}

int TQ_VS_InvalidateNodes(void* handle)
{
    return OnHandle(handle, [](CInterfaceManager& object) {
        int ret = RequireLogin(object);
        return ret ? ret : Nodes(object).InvalidateNodes();
    });
}

// ---- device files --------------------------------------------------------

int TQ_VS_FileAccessRead(void* handle, TQ_VS_FILE_ACCESS* pAccess)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = pAccess ? RequireLogin(object) : Code(TQ_VS_E_SDK_PARAMETER);
        if (ret == 0)
            ret = Nodes(object).FileAccessRead(pAccess);
        if (ret != 0)
            SDK_LOG(kLogError, object.DevId(), "[TQ_VS_FileAccessRead] %s FileName[%s] return[0x%x]", Outcome(ret),
                    pAccess && pAccess->pFileName ? pAccess->pFileName : "", ret);
        return ret;
    });
}

int TQ_VS_FileAccessWrite(void* handle, TQ_VS_FILE_ACCESS* pAccess)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = pAccess ? RequireLogin(object) : Code(TQ_VS_E_SDK_PARAMETER);
        return ret ? ret : Nodes(object).FileAccessWrite(pAccess);
    });
}

int TQ_VS_GetFileAccessProgress(void* handle, TQ_VS_FILE_ACCESS_PROGRESS* pProgress)
{
    return Guarded([&] {
        CHandleManager* table = CHandleManager::Get(false);
        std::shared_ptr<CInterfaceManager> object = table ? table->Lookup(handle) : nullptr;
        if (!object)
            return Code(TQ_VS_E_SDK_HANDLE);
        if (!pProgress)
            return Code(TQ_VS_E_SDK_PARAMETER);
        if (int ret = RequireLogin(*object); ret != 0)
            return ret;
        return Nodes(*object).FileAccessProgress(pProgress->nCompleted, pProgress->nTotal);
    });
}

int TQ_VS_GetResultFormat(void* handle, const char* pName, void* pBuffer, unsigned int nSize, unsigned int* pLength)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        return object.Session().GetResultFormat(pName, pBuffer, nSize, pLength);
    });
}

int TQ_VS_GetModuleList(void* handle, TQ_VS_ModuleList* pList)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        return object.Session().GetModuleList(pList);
    });
}

// ---- events --------------------------------------------------------------

// The event channel is not part of the library yet.
int TQ_VS_RegisterAllEventCallBack(void* handle, TQ_VS_EventCallBack cbEvent, void* pUser)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = RequireLogin(object);
        return ret ? ret : object.Session().RegisterAllEvents(cbEvent, pUser);
    });
}

int TQ_VS_RegisterEventCallBack(void* handle, const char* pEventName, TQ_VS_EventCallBack cbEvent, void* pUser)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        if (!pEventName)
            return Code(TQ_VS_E_SDK_PARAMETER);
        int ret = RequireLogin(object);
        return ret ? ret : object.Session().RegisterEvent(pEventName, cbEvent, pUser);
    });
}

// ---- run control and results -------------------------------------------

int TQ_VS_StartRun(void* handle)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = object.Session().StartRun();
        SDK_LOG(OutcomeLevel(ret), object.DevId(), "[TQ_VS_StartRun] %s  return[0x%x]", Outcome(ret), ret);
        return ret;
    });
}

int TQ_VS_StopRun(void* handle)
{
    return OnHandleStopping(handle, [&](CInterfaceManager& object) {
        int ret = object.Session().StopRun();
        SDK_LOG(OutcomeLevel(ret), object.DevId(), "[TQ_VS_StopRun] %s  return[0x%x]", Outcome(ret), ret);
        return ret;
    });
}

int TQ_VS_Pause(void* handle, bool bPause)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = object.Session().Pause(bPause);
        SDK_LOG(OutcomeLevel(ret), object.DevId(), "[TQ_VS_Pause] %s  return[0x%x]", Outcome(ret), ret);
        return ret;
    });
}

int TQ_VS_SetImageNodeNum(void* handle, unsigned int nNum)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = object.Session().SetImageNodeNum(nNum);
        SDK_LOG(OutcomeLevel(ret), object.DevId(), "[TQ_VS_SetImageNodeNum] %s ImageNum[%d], return[0x%x]",
                Outcome(ret), static_cast<int>(nNum), ret);
        return ret;
    });
}

int TQ_VS_GetImageNodeNum(void* handle, unsigned int* pNum)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        if (!pNum)
            return Code(TQ_VS_E_SDK_PARAMETER);
        *pNum = object.Session().ImageNodeNum();
        return 0;
    });
}

int TQ_VS_GetResultData(void* handle, TQ_VS_RESULT_DATA* pResult, unsigned int nTimeoutMs)
{
    return OnStream(handle, [&](CInterfaceManager& object) {
        if (!pResult)
            return Code(TQ_VS_E_SDK_PARAMETER);
        GVMPModule* stream = object.Session().Stream();
        return stream ? stream->GetFrameTimeout(pResult, nTimeoutMs) : Code(TQ_VS_E_SDK_CALLORDER);
    });
}

int TQ_VS_ReleaseResultData(void* handle, TQ_VS_RESULT_DATA* pResult)
{
    return OnStream(handle, [&](CInterfaceManager& object) {
        if (!pResult)
            return Code(TQ_VS_E_SDK_PARAMETER);
        GVMPModule* stream = object.Session().Stream();
        return stream ? stream->ReleaseFrame(pResult) : Code(TQ_VS_E_SDK_CALLORDER);
    });
}

// ---- maintenance ---------------------------------------------------------

int TQ_VS_ResetPassword(void* handle, const char* pKeyFilePath)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        return object.ResetPassword(pKeyFilePath);
    });
}

int TQ_VS_LocalUpgrade(void* handle, const char* pFilePath)
{
    return OnHandle(handle, [&](CInterfaceManager& object) {
        int ret = object.Session().LocalUpgrade(pFilePath);
        SDK_LOG(OutcomeLevel(ret), object.DevId(), "[TQ_VS_LocalUpgrade] %s  return[0x%x]", Outcome(ret), ret);
        return ret;
    });
}

int TQ_VS_GetUpgradeProgress(void* handle, unsigned int* pPercent)
{
    return OnHandle(handle, [&](CInterfaceManager& object) { return object.Session().GetUpgradeProgress(pPercent); });
}
