#ifndef TQ_VISION_SENSOR_CONTROL_H
#define TQ_VISION_SENSOR_CONTROL_H
/*
 * Vision sensor SDK: the flat C interface of TqVisionSensorControl.
 * Every function but TQ_VS_GetSDKVersion, TQ_VS_SetSDKLogPath, TQ_VS_EnumDevices
 * and TQ_VS_IsDeviceAccessable takes a handle made by TQ_VS_CreateHandle.
 * Records are zeroed by the caller; all addresses are in host byte order.
 */
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
#define TQ_VS_EXTERN_C extern "C"
#else
#define TQ_VS_EXTERN_C
#endif
#define TQ_VS_API TQ_VS_EXTERN_C __attribute__((visibility("default")))

/* ---- result codes ---------------------------------------------------- */
#define TQ_VS_OK                        0x00000000u
#define TQ_VS_E_SDK_HANDLE              0x80030000u
#define TQ_VS_E_SDK_NOT_SUPPORT         0x80030001u
#define TQ_VS_E_SDK_BUFFER_FULL         0x80030002u
#define TQ_VS_E_SDK_CALLORDER           0x80030003u
#define TQ_VS_E_SDK_PARAMETER           0x80030004u
#define TQ_VS_E_SDK_RESOURCE            0x80030006u
#define TQ_VS_E_SDK_NODATA              0x80030007u
#define TQ_VS_E_SDK_INPUT_BUFFER        0x8003000Au
#define TQ_VS_E_SDK_OUTPUT_BUFFER       0x8003000Du
#define TQ_VS_E_SDK_FILE                0x8003000Eu
#define TQ_VS_E_SDK_UNKNOWN             0x800300FFu

#define TQ_VS_E_GC_GENERIC              0x80030100u
#define TQ_VS_E_GC_ARGUMENT             0x80030101u
#define TQ_VS_E_GC_RANGE                0x80030102u
#define TQ_VS_E_GC_PROPERTY             0x80030103u
#define TQ_VS_E_GC_RUNTIME              0x80030104u
#define TQ_VS_E_GC_LOGICAL              0x80030105u
#define TQ_VS_E_GC_ACCESS               0x80030106u
#define TQ_VS_E_GC_TIMEOUT              0x80030107u
#define TQ_VS_E_GC_DYNAMIC_CAST         0x80030108u

#define TQ_VS_E_NET_NOT_IMPLEMENTED     0x80030200u
#define TQ_VS_E_NET_INVALID_ADDRESS     0x80030201u
#define TQ_VS_E_NET_WRITE_PROTECT       0x80030202u
#define TQ_VS_E_NET_ACCESS_DENIED       0x80030203u
#define TQ_VS_E_NET_BUSY                0x80030204u
#define TQ_VS_E_NET_PACKET              0x80030205u
#define TQ_VS_E_NET_ERROR               0x80030206u
#define TQ_VS_E_NET_TIMEOUT             0x8003020Cu

#define TQ_VS_E_UPG_FILE_MISMATCH       0x80030400u
#define TQ_VS_E_UPG_INNER_ERROR         0x80030403u

/* Device statuses 0x9000..0xB02B map into this range when the device's
 * error-text file is not loaded. */
#define TQ_VS_E_PWD_ERROR               0x80030500u
#define TQ_VS_E_GLOBAL_CONFIG_IMPORT    0x80030814u

/* Any nonzero device status once the error-text file is loaded. */
#define TQ_VS_E_DEVICE_BASE             0xA0000000u

/* ---- constants ------------------------------------------------------- */
#define TQ_VS_MAX_DEVICE_NUM            256
#define TQ_VS_EXCEPTION_DEV_DISCONNECT  0x8001u
#define TQ_VS_ACCESS_EXCLUSIVE          1u
#define TQ_VS_ACCESS_MONITOR            7u
#define TQ_VS_IP_CFG_LLA                0x04000000u
#define TQ_VS_IP_CFG_STATIC             0x05000000u
#define TQ_VS_IP_CFG_DHCP               0x06000000u
#define TQ_VS_MAX_ENUM_ENTRIES          128
#define TQ_VS_STRING_VALUE_SIZE         272

/* ---- records --------------------------------------------------------- */
typedef struct _TQ_VS_DEVICE_INFO_ {
    uint16_t nMajorVer;
    uint16_t nMinorVer;
    uint32_t nMacAddrHigh;
    uint32_t nMacAddrLow;
    uint32_t nIpCfgOption;
    uint32_t nIpCfgCurrent;
    uint32_t nCurrentIp;
    uint32_t nCurrentSubNetMask;
    uint32_t nDefultGateWay;
    char chManufacturerName[32];
    char chModelName[32];
    char chDeviceVersion[32];
    char chManufacturerSpecificInfo[48];
    char chSerialNumber[16];   /* may fill the field without a terminator */
    char chUserDefinedName[16];
    uint32_t nNetExport;       /* host interface IP the device answered on */
    uint32_t nReserved[8];
} TQ_VS_DEVICE_INFO;

typedef struct _TQ_VS_DEVICE_INFO_LIST_ {
    uint32_t nDeviceNum;
    /* Owned by the SDK, valid until the next TQ_VS_EnumDevices. */
    TQ_VS_DEVICE_INFO* pDeviceInfo[TQ_VS_MAX_DEVICE_NUM];
} TQ_VS_DEVICE_INFO_LIST;

typedef struct _TQ_VS_INTVALUE_ {
    int64_t nCurValue;
    int64_t nMax;
    int64_t nMin;
    int64_t nInc;
    uint32_t nReserved[16];
} TQ_VS_INTVALUE;

typedef struct _TQ_VS_FLOATVALUE_ {
    float fCurValue;
    float fMax;
    float fMin;
    uint32_t nReserved[4];
} TQ_VS_FLOATVALUE;

typedef struct _TQ_VS_ENUMVALUE_ {
    uint32_t nCurValue;
    uint32_t nSupportedNum;
    uint32_t nSupportValue[TQ_VS_MAX_ENUM_ENTRIES];
    uint32_t nReserved[4];
} TQ_VS_ENUMVALUE;

typedef struct _TQ_VS_STRINGVALUE_ {
    int32_t nMaxLength;
    char chCurValue[TQ_VS_STRING_VALUE_SIZE];
} TQ_VS_STRINGVALUE;

typedef struct _TQ_VS_FILE_ACCESS_ {
    const char* pFileName;
    unsigned char* pBuffer;
    uint32_t nBufferSize;
    uint32_t nOffset;
    uint32_t nTransferredLen;  /* out */
    uint32_t nFileSize;
    uint32_t nReserved[32];
} TQ_VS_FILE_ACCESS;

typedef struct _TQ_VS_FILE_ACCESS_PROGRESS_ {
    int64_t nCompleted;
    int64_t nTotal;
    uint32_t nReserved[8];
} TQ_VS_FILE_ACCESS_PROGRESS;

typedef struct _TQ_VS_RESULT_DATA_ {
    unsigned char* pData;
    uint32_t nImageLen;
    uint32_t nWidth;
    uint32_t nHeight;
    uint32_t nBlockIdLow;
    uint32_t nBlockIdHigh;
    uint32_t nPixelType;
    uint32_t nDevTimeStampHigh;
    uint32_t nDevTimeStampLow;
    uint32_t nReserved0;       /* never written by the SDK */
    uint32_t nHostTimeStampLow;
    uint32_t nHostTimeStampHigh;
    unsigned char* pChunkData;
    uint32_t nChunkDataLen;
    uint32_t nReserved[65];    /* 328 bytes in a 64-bit build */
} TQ_VS_RESULT_DATA;

typedef struct _TQ_VS_EVENT_INFO_ {
    char chEventName[128];
    uint16_t nEventID;
    uint16_t nStreamChannel;
    uint32_t nBlockIdHigh;
    uint32_t nBlockIdLow;
    uint32_t nTimestampHigh;
    uint32_t nTimestampLow;
    void* pEventData;
    uint32_t nEventDataSize;
    uint32_t nReserved[16];
} TQ_VS_EVENT_INFO;

typedef struct TQ_VS_ModuleEntry {
    char ModuleID[64];         /* each field may lack a terminator */
    char ModuleName[64];
    char DisplayName[64];
} TQ_VS_ModuleEntry;

typedef struct _TQ_VS_ModuleList_ {
    uint32_t nModuleNum;
    TQ_VS_ModuleEntry* pModuleList; /* owned by the SDK */
} TQ_VS_ModuleList;

/* Records of the exports the device does not offer; never filled. */
typedef struct _TQ_VS_DEVICE_RUNTIME_INFO_ { uint32_t nReserved[64]; } TQ_VS_DEVICE_RUNTIME_INFO;
typedef struct _TQ_VS_ImageList_ { uint32_t nImageNum; uint32_t nReserved[63]; } TQ_VS_ImageList;
typedef struct _TQ_VS_SolutionList_ { uint32_t nSolutionNum; uint32_t nReserved[63]; } TQ_VS_SolutionList;

/* ---- callbacks ------------------------------------------------------- */
typedef void (*TQ_VS_ExceptionCallBack)(unsigned int nMsgType, void* pUser);
typedef void (*TQ_VS_EventCallBack)(TQ_VS_EVENT_INFO* pEventInfo, void* pUser);

/* ---- exports --------------------------------------------------------- */
TQ_VS_API int TQ_VS_GetDeviceRunningInfo(void* handle, TQ_VS_DEVICE_RUNTIME_INFO* pInfo);
TQ_VS_API int TQ_VS_GetDeviceSaveImageList(void* handle, TQ_VS_ImageList* pList);
TQ_VS_API int TQ_VS_GetModuleList(void* handle, TQ_VS_ModuleList* pList);
TQ_VS_API int TQ_VS_GetSolutionList(void* handle, TQ_VS_SolutionList* pList);
TQ_VS_API int TQ_VS_GetTestImageList(void* handle, TQ_VS_ImageList* pList);
TQ_VS_API int TQ_VS_SetSDKLogPath(const char* pFolder);

TQ_VS_API int TQ_VS_CreateHandle(void** pHandle, const TQ_VS_DEVICE_INFO* pDeviceInfo);
TQ_VS_API int TQ_VS_DestroyHandle(void* handle);
TQ_VS_API int TQ_VS_EnumDevices(TQ_VS_DEVICE_INFO_LIST* pList);
TQ_VS_API int TQ_VS_FileAccessRead(void* handle, TQ_VS_FILE_ACCESS* pAccess);
TQ_VS_API int TQ_VS_FileAccessWrite(void* handle, TQ_VS_FILE_ACCESS* pAccess);
TQ_VS_API int TQ_VS_ForceIp(void* handle, unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay);
TQ_VS_API int TQ_VS_GetBoolValue(void* handle, const char* pName, bool* pValue);
TQ_VS_API int TQ_VS_GetDeviceInfo(void* handle, TQ_VS_DEVICE_INFO* pDeviceInfo);
TQ_VS_API int TQ_VS_GetEnumValue(void* handle, const char* pName, TQ_VS_ENUMVALUE* pValue);
TQ_VS_API const char* TQ_VS_GetErrDescription(void* handle, unsigned int nCode, int nLanguage);
TQ_VS_API int TQ_VS_GetFileAccessProgress(void* handle, TQ_VS_FILE_ACCESS_PROGRESS* pProgress);
TQ_VS_API int TQ_VS_GetFloatValue(void* handle, const char* pName, TQ_VS_FLOATVALUE* pValue);
TQ_VS_API int TQ_VS_GetGenICamXML(void* handle, char* pBuffer, unsigned int nSize, unsigned int* pLength);
TQ_VS_API int TQ_VS_GetImageNodeNum(void* handle, unsigned int* pNum);
TQ_VS_API int TQ_VS_GetIntValue(void* handle, const char* pName, TQ_VS_INTVALUE* pValue);
TQ_VS_API int TQ_VS_GetNodeAccessMode(void* handle, const char* pName, unsigned int* pMode);
TQ_VS_API int TQ_VS_GetRegisterValue(void* handle, const char* pName, void* pBuffer, int nBufferSize, unsigned int* pLength);
TQ_VS_API int TQ_VS_GetResultData(void* handle, TQ_VS_RESULT_DATA* pResult, unsigned int nTimeoutMs);
TQ_VS_API int TQ_VS_GetResultFormat(void* handle, const char* pName, void* pBuffer, unsigned int nSize, unsigned int* pLength);
TQ_VS_API unsigned int TQ_VS_GetSDKVersion(void);
TQ_VS_API int TQ_VS_GetStringValue(void* handle, const char* pName, TQ_VS_STRINGVALUE* pValue);
TQ_VS_API int TQ_VS_GetUpgradeProgress(void* handle, unsigned int* pPercent);
TQ_VS_API int TQ_VS_InvalidateNodes(void* handle);
TQ_VS_API bool TQ_VS_IsDeviceAccessable(const TQ_VS_DEVICE_INFO* pDeviceInfo, unsigned int nAccessMode);
TQ_VS_API bool TQ_VS_IsLogin(void* handle);
TQ_VS_API int TQ_VS_LocalUpgrade(void* handle, const char* pFilePath);
TQ_VS_API int TQ_VS_Login(void* handle, const char* pUserName, const char* pPassword);
TQ_VS_API int TQ_VS_Logout(void* handle);
TQ_VS_API int TQ_VS_Pause(void* handle, bool bPause);
TQ_VS_API int TQ_VS_ReadMemory(void* handle, void* pBuffer, int64_t nAddress, int64_t nLength);
TQ_VS_API int TQ_VS_RegisterAllEventCallBack(void* handle, TQ_VS_EventCallBack cbEvent, void* pUser);
TQ_VS_API int TQ_VS_RegisterEventCallBack(void* handle, const char* pEventName, TQ_VS_EventCallBack cbEvent, void* pUser);
TQ_VS_API int TQ_VS_RegisterExceptionCallBack(void* handle, TQ_VS_ExceptionCallBack cbException, void* pUser);
TQ_VS_API int TQ_VS_ReleaseResultData(void* handle, TQ_VS_RESULT_DATA* pResult);
TQ_VS_API int TQ_VS_ResetPassword(void* handle, const char* pKeyFilePath);
TQ_VS_API int TQ_VS_SetBoolValue(void* handle, const char* pName, bool bValue);
TQ_VS_API int TQ_VS_SetCommandValue(void* handle, const char* pName);
TQ_VS_API int TQ_VS_SetEnumValue(void* handle, const char* pName, unsigned int nValue);
TQ_VS_API int TQ_VS_SetEnumValueByString(void* handle, const char* pName, const char* pSymbol);
TQ_VS_API int TQ_VS_SetFloatValue(void* handle, const char* pName, float fValue);
TQ_VS_API int TQ_VS_SetImageNodeNum(void* handle, unsigned int nNum);
TQ_VS_API int TQ_VS_SetIntValue(void* handle, const char* pName, int64_t nValue);
TQ_VS_API int TQ_VS_SetIpConfig(void* handle, unsigned int nType);
TQ_VS_API int TQ_VS_SetRegisterValue(void* handle, const char* pName, const void* pBuffer, int nLength);
TQ_VS_API int TQ_VS_SetStringValue(void* handle, const char* pName, const char* pValue);
TQ_VS_API int TQ_VS_StartRun(void* handle);
TQ_VS_API int TQ_VS_StopRun(void* handle);
TQ_VS_API int TQ_VS_WriteMemory(void* handle, const void* pBuffer, int64_t nAddress, int64_t nLength);

#endif /* TQ_VISION_SENSOR_CONTROL_H */
