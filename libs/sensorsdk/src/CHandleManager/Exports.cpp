// Placeholder bodies until the SDK modules land.
#include "TqVisionSensorControl.h"
int TQ_VS_GetDeviceRunningInfo(void* handle, TQ_VS_DEVICE_RUNTIME_INFO* pInfo) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetDeviceSaveImageList(void* handle, TQ_VS_ImageList* pList) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetModuleList(void* handle, TQ_VS_ModuleList* pList) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetSolutionList(void* handle, TQ_VS_SolutionList* pList) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetTestImageList(void* handle, TQ_VS_ImageList* pList) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetSDKLogPath(const char* pFolder) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_CreateHandle(void** pHandle, const TQ_VS_DEVICE_INFO* pDeviceInfo) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_DestroyHandle(void* handle) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_EnumDevices(TQ_VS_DEVICE_INFO_LIST* pList) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_FileAccessRead(void* handle, TQ_VS_FILE_ACCESS* pAccess) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_FileAccessWrite(void* handle, TQ_VS_FILE_ACCESS* pAccess) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_ForceIp(void* handle, unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetBoolValue(void* handle, const char* pName, bool* pValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetDeviceInfo(void* handle, TQ_VS_DEVICE_INFO* pDeviceInfo) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetEnumValue(void* handle, const char* pName, TQ_VS_ENUMVALUE* pValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
const char* TQ_VS_GetErrDescription(void* handle, unsigned int nCode, int nLanguage) { return nullptr; }
int TQ_VS_GetFileAccessProgress(void* handle, TQ_VS_FILE_ACCESS_PROGRESS* pProgress) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetFloatValue(void* handle, const char* pName, TQ_VS_FLOATVALUE* pValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetGenICamXML(void* handle, char* pBuffer, unsigned int nSize, unsigned int* pLength) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetImageNodeNum(void* handle, unsigned int* pNum) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetIntValue(void* handle, const char* pName, TQ_VS_INTVALUE* pValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetNodeAccessMode(void* handle, const char* pName, unsigned int* pMode) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetRegisterValue(void* handle, const char* pName, void* pBuffer, int nBufferSize, unsigned int* pLength) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetResultData(void* handle, TQ_VS_RESULT_DATA* pResult, unsigned int nTimeoutMs) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetResultFormat(void* handle, const char* pName, void* pBuffer, unsigned int nSize, unsigned int* pLength) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
unsigned int TQ_VS_GetSDKVersion(void) { return 0x01000004u; }
int TQ_VS_GetStringValue(void* handle, const char* pName, TQ_VS_STRINGVALUE* pValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_GetUpgradeProgress(void* handle, unsigned int* pPercent) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_InvalidateNodes(void* handle) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
bool TQ_VS_IsDeviceAccessable(const TQ_VS_DEVICE_INFO* pDeviceInfo, unsigned int nAccessMode) { return false; }
bool TQ_VS_IsLogin(void* handle) { return false; }
int TQ_VS_LocalUpgrade(void* handle, const char* pFilePath) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_Login(void* handle, const char* pUserName, const char* pPassword) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_Logout(void* handle) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_Pause(void* handle, bool bPause) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_ReadMemory(void* handle, void* pBuffer, int64_t nAddress, int64_t nLength) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_RegisterAllEventCallBack(void* handle, TQ_VS_EventCallBack cbEvent, void* pUser) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_RegisterEventCallBack(void* handle, const char* pEventName, TQ_VS_EventCallBack cbEvent, void* pUser) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_RegisterExceptionCallBack(void* handle, TQ_VS_ExceptionCallBack cbException, void* pUser) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_ReleaseResultData(void* handle, TQ_VS_RESULT_DATA* pResult) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_ResetPassword(void* handle, const char* pKeyFilePath) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetBoolValue(void* handle, const char* pName, bool bValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetCommandValue(void* handle, const char* pName) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetEnumValue(void* handle, const char* pName, unsigned int nValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetEnumValueByString(void* handle, const char* pName, const char* pSymbol) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetFloatValue(void* handle, const char* pName, float fValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetImageNodeNum(void* handle, unsigned int nNum) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetIntValue(void* handle, const char* pName, int64_t nValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetIpConfig(void* handle, unsigned int nType) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetRegisterValue(void* handle, const char* pName, const void* pBuffer, int nLength) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_SetStringValue(void* handle, const char* pName, const char* pValue) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_StartRun(void* handle) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_StopRun(void* handle) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
int TQ_VS_WriteMemory(void* handle, const void* pBuffer, int64_t nAddress, int64_t nLength) { return static_cast<int>(TQ_VS_E_SDK_NOT_SUPPORT); }
