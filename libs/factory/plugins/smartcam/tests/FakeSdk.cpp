#include "FakeSdk.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<FakeSdk> g_fake = std::make_unique<FakeSdk>();
int g_handleToken = 0;
void* const kHandle = &g_handleToken;

} // namespace

FakeSdk& Fake() { return *g_fake; }
void ResetFake() { g_fake = std::make_unique<FakeSdk>(); }

int FakeSdk::Called(const char* name)
{
    calls.emplace_back(name);
    const auto scripted = failWith.find(name);
    return scripted != failWith.end() ? scripted->second : 0;
}

int FakeSdk::Count(const std::string& name) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

#define FAKE_CALL(name)                    \
    if (int code = Fake().Called(#name)) \
        return code;

unsigned int TQ_VS_GetSDKVersion(void) { return 0x01000004u; }

int TQ_VS_CreateHandle(void** pHandle, const TQ_VS_DEVICE_INFO* pDeviceInfo)
{
    FAKE_CALL(TQ_VS_CreateHandle)
    Fake().createdFor = *pDeviceInfo;
    ++Fake().handlesCreated;
    *pHandle = kHandle;
    return 0;
}

int TQ_VS_DestroyHandle(void*)
{
    FAKE_CALL(TQ_VS_DestroyHandle)
    ++Fake().handlesDestroyed;
    return 0;
}

int TQ_VS_EnumDevices(TQ_VS_DEVICE_INFO_LIST* pList)
{
    FAKE_CALL(TQ_VS_EnumDevices)
    pList->nDeviceNum = static_cast<uint32_t>(Fake().devices.size());
    for (size_t i = 0; i < Fake().devices.size(); ++i)
        pList->pDeviceInfo[i] = &Fake().devices[i];
    return 0;
}

bool TQ_VS_IsDeviceAccessable(const TQ_VS_DEVICE_INFO*, unsigned int nAccessMode)
{
    Fake().Called("TQ_VS_IsDeviceAccessable");
    return nAccessMode == TQ_VS_ACCESS_MONITOR;
}

int TQ_VS_GetDeviceInfo(void*, TQ_VS_DEVICE_INFO* pDeviceInfo)
{
    FAKE_CALL(TQ_VS_GetDeviceInfo)
    *pDeviceInfo = Fake().createdFor;
    return 0;
}

int TQ_VS_Login(void*, const char*, const char* pPassword)
{
    FAKE_CALL(TQ_VS_Login)
    Fake().loggedIn = true;
    return 0;
}

int TQ_VS_Logout(void*)
{
    FAKE_CALL(TQ_VS_Logout)
    Fake().loggedIn = false;
    return 0;
}

bool TQ_VS_IsLogin(void*) { return Fake().loggedIn; }

int TQ_VS_StartRun(void*) { return Fake().Called("TQ_VS_StartRun"); }
int TQ_VS_StopRun(void*) { return Fake().Called("TQ_VS_StopRun"); }
int TQ_VS_Pause(void*, bool) { return Fake().Called("TQ_VS_Pause"); }
int TQ_VS_SetImageNodeNum(void*, unsigned int) { return Fake().Called("TQ_VS_SetImageNodeNum"); }
int TQ_VS_InvalidateNodes(void*) { return Fake().Called("TQ_VS_InvalidateNodes"); }
int TQ_VS_ForceIp(void*, unsigned int, unsigned int, unsigned int) { return Fake().Called("TQ_VS_ForceIp"); }
int TQ_VS_SetIpConfig(void*, unsigned int) { return Fake().Called("TQ_VS_SetIpConfig"); }
int TQ_VS_RegisterExceptionCallBack(void*, TQ_VS_ExceptionCallBack, void*)
{
    return Fake().Called("TQ_VS_RegisterExceptionCallBack");
}
int TQ_VS_LocalUpgrade(void*, const char*) { return Fake().Called("TQ_VS_LocalUpgrade"); }
int TQ_VS_ResetPassword(void*, const char*) { return Fake().Called("TQ_VS_ResetPassword"); }
int TQ_VS_SetIntValue(void*, const char*, int64_t) { return Fake().Called("TQ_VS_SetIntValue"); }
int TQ_VS_SetFloatValue(void*, const char*, float) { return Fake().Called("TQ_VS_SetFloatValue"); }
int TQ_VS_SetEnumValue(void*, const char*, unsigned int) { return Fake().Called("TQ_VS_SetEnumValue"); }
int TQ_VS_SetBoolValue(void*, const char*, bool) { return Fake().Called("TQ_VS_SetBoolValue"); }
int TQ_VS_SetStringValue(void*, const char*, const char*) { return Fake().Called("TQ_VS_SetStringValue"); }
int TQ_VS_SetCommandValue(void*, const char*) { return Fake().Called("TQ_VS_SetCommandValue"); }
int TQ_VS_ReadMemory(void*, void*, int64_t, int64_t) { return Fake().Called("TQ_VS_ReadMemory"); }
int TQ_VS_WriteMemory(void*, const void*, int64_t, int64_t) { return Fake().Called("TQ_VS_WriteMemory"); }

int TQ_VS_GetUpgradeProgress(void*, unsigned int* pPercent)
{
    FAKE_CALL(TQ_VS_GetUpgradeProgress)
    *pPercent = 42;
    return 0;
}

int TQ_VS_GetResultFormat(void*, const char*, void*, unsigned int, unsigned int*)
{
    return Fake().Called("TQ_VS_GetResultFormat");
}

int TQ_VS_GetBoolValue(void*, const char*, bool* pValue)
{
    FAKE_CALL(TQ_VS_GetBoolValue)
    *pValue = true;
    return 0;
}

int TQ_VS_GetIntValue(void*, const char* pName, TQ_VS_INTVALUE* pValue)
{
    FAKE_CALL(TQ_VS_GetIntValue)
    *pValue = Fake().ints[pName];
    return 0;
}

int TQ_VS_GetFloatValue(void*, const char*, TQ_VS_FLOATVALUE* pValue)
{
    FAKE_CALL(TQ_VS_GetFloatValue)
    pValue->fCurValue = 1.5f;
    pValue->fMax = 10.0f;
    pValue->fMin = -1.0f;
    return 0;
}

int TQ_VS_GetEnumValue(void*, const char* pName, TQ_VS_ENUMVALUE* pValue)
{
    FAKE_CALL(TQ_VS_GetEnumValue)
    *pValue = Fake().enums[pName];
    return 0;
}

int TQ_VS_GetStringValue(void*, const char* pName, TQ_VS_STRINGVALUE* pValue)
{
    FAKE_CALL(TQ_VS_GetStringValue)
    const std::string& text = Fake().strings[pName];
    std::memcpy(pValue->chCurValue, text.data(), std::min(text.size(), sizeof(pValue->chCurValue)));
    pValue->nMaxLength = 64;
    return 0;
}

int TQ_VS_GetNodeAccessMode(void*, const char* pName, unsigned int* pMode)
{
    *pMode = Fake().accessModes[pName];
    return Fake().Called("TQ_VS_GetNodeAccessMode");
}

const char* TQ_VS_GetErrDescription(void*, unsigned int nCode, int)
{
    const auto found = Fake().descriptions.find(nCode);
    return found != Fake().descriptions.end() ? found->second.c_str() : nullptr;
}

int TQ_VS_FileAccessRead(void*, TQ_VS_FILE_ACCESS* pAccess)
{
    Fake().lastFileAccess = *pAccess;
    pAccess->nFileSize = Fake().fileSize;
    if (pAccess->pBuffer == nullptr)
        return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
    FAKE_CALL(TQ_VS_FileAccessRead)
    pAccess->nTransferredLen = std::min(pAccess->nBufferSize, Fake().fileSize - pAccess->nOffset);
    return 0;
}

int TQ_VS_FileAccessWrite(void*, TQ_VS_FILE_ACCESS* pAccess)
{
    Fake().lastFileAccess = *pAccess;
    FAKE_CALL(TQ_VS_FileAccessWrite)
    pAccess->nTransferredLen = pAccess->nBufferSize;
    pAccess->nFileSize = pAccess->nOffset + pAccess->nBufferSize;
    return 0;
}

int TQ_VS_GetFileAccessProgress(void*, TQ_VS_FILE_ACCESS_PROGRESS* pProgress)
{
    FAKE_CALL(TQ_VS_GetFileAccessProgress)
    *pProgress = Fake().progress;
    return 0;
}

int TQ_VS_RegisterAllEventCallBack(void*, TQ_VS_EventCallBack cbEvent, void* pUser)
{
    FAKE_CALL(TQ_VS_RegisterAllEventCallBack)
    Fake().eventCallback = cbEvent;
    Fake().eventUser = pUser;
    return 0;
}

int TQ_VS_RegisterEventCallBack(void*, const char* pEventName, TQ_VS_EventCallBack cbEvent, void* pUser)
{
    FAKE_CALL(TQ_VS_RegisterEventCallBack)
    Fake().eventName = pEventName;
    Fake().eventCallback = cbEvent;
    Fake().eventUser = pUser;
    return 0;
}

int TQ_VS_GetGenICamXML(void*, char* pBuffer, unsigned int nSize, unsigned int* pLength)
{
    FAKE_CALL(TQ_VS_GetGenICamXML)
    ++Fake().xmlReads;
    const std::string& xml = Fake().xml;
    *pLength = static_cast<unsigned int>(xml.size() + 1);
    if (nSize < xml.size() + 1)
        return static_cast<int>(TQ_VS_E_SDK_INPUT_BUFFER);
    std::memcpy(pBuffer, xml.c_str(), xml.size() + 1);
    return 0;
}

int TQ_VS_GetResultData(void*, TQ_VS_RESULT_DATA* pResult, unsigned int)
{
    FAKE_CALL(TQ_VS_GetResultData)
    if (Fake().frames.empty())
        return static_cast<int>(TQ_VS_E_SDK_NODATA);
    // The frame's bytes live until the process ends; tests hold few.
    static std::deque<FakeFrame> delivered;
    delivered.push_back(Fake().frames.front());
    Fake().frames.pop_front();
    FakeFrame& frame = delivered.back();
    frame.image.insert(frame.image.end(), frame.chunks.begin(), frame.chunks.end());
    pResult->pData = frame.image.data();
    pResult->nImageLen = static_cast<uint32_t>(frame.image.size() - frame.chunks.size());
    pResult->nWidth = frame.width;
    pResult->nHeight = frame.height;
    pResult->nPixelType = frame.pixelType;
    pResult->nBlockIdLow = frame.blockId;
    pResult->nDevTimeStampHigh = 7;
    pResult->nDevTimeStampLow = 8;
    pResult->nHostTimeStampHigh = 1;
    pResult->nHostTimeStampLow = 2;
    pResult->pChunkData = frame.image.data() + pResult->nImageLen;
    pResult->nChunkDataLen = static_cast<uint32_t>(frame.chunks.size());
    Fake().held.push_back(pResult);
    return 0;
}

int TQ_VS_ReleaseResultData(void*, TQ_VS_RESULT_DATA* pResult)
{
    FAKE_CALL(TQ_VS_ReleaseResultData)
    auto& held = Fake().held;
    const auto found = std::find(held.begin(), held.end(), pResult);
    if (found == held.end())
        return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
    held.erase(found);
    ++Fake().released;
    return 0;
}
