#pragma once
// Camera interface (interface id OXA_INTERFACE_CAMERA). Every operation
// returns a result code (0 success, OxaCamDefine.h) unless noted. The smart
// camera plugin answers OXA_E_CAM_NOT_SUPPORT, touching no argument, for the
// operations marked "not supported".
#include "CInterface.h"
#include "OxaCamDefine.h"

class CCamInterface : public CInterface {
public:
    // SDK version as four dotted decimal numbers (a text, not a code).
    virtual const char* GetSDKVersion() = 0;
    // The devices found, as camera records owned by the object.
    virtual int EnumDevices(unsigned int nTLayerType, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList, int nReserved) = 0;
    virtual int Reserved4() = 0; // not supported
    virtual int IsDeviceAccessable(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, unsigned int nAccessMode,
                                   bool* pbAccessable) = 0;
    virtual int Reserved6() = 0; // not supported (6 to 11)
    virtual int Reserved7() = 0;
    virtual int Reserved8() = 0;
    virtual int Reserved9() = 0;
    virtual int Reserved10() = 0;
    virtual int Reserved11() = 0;
    virtual int QueryDeviceFlag(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, bool* pbFlag) = 0; // not supported
    // Current description read from the device.
    virtual int GetDeviceInfo(OXA_STRUCT_CAMERA_INFO* pstDevInfo) = 0;
    // Keeps a copy of the record the object will open.
    virtual int SetDeviceInfo(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, int nReserved) = 0;
    virtual int OpenDevice(unsigned int nAccessMode) = 0;
    // Logs out and drops the handle; always 0.
    virtual int CloseDevice(int nReserved) = 0;
    virtual int Login(const char* pUserName, const char* pPassword) = 0;
    virtual int Logout() = 0;
    virtual int IsLogin(bool* pbLogin) = 0;
    virtual int StartGrabbing() = 0;
    virtual int Pause(bool bPause) = 0;
    virtual int StopGrabbing() = 0;
    virtual int SetThrowAbnormalImage(unsigned int nFlag) = 0; // not supported
    // Number of result buffers the SDK keeps.
    virtual int SetImageNodeNum(unsigned int nNum) = 0;
    virtual int GetOptimalPacketSize(int* pnSize) = 0;         // not supported
    virtual int IsDriverWorking(bool* pbWorking) = 0;         // not supported
    virtual int GetMatchInfoDetect(void* pInfo) = 0;          // not supported
    virtual int SetResendInfo(unsigned int nEnable, unsigned int nMaxPercent, unsigned int nTimeout) = 0; // not supported
    // Device description XML; a small buffer gives 0x90006109 with the needed size in *pnLength.
    virtual int GetGenICamXml(char* pBuffer, unsigned int nBufferSize, unsigned int* pnLength) = 0;
    virtual int RegisterExceptionCallBack(OXA_CAM_EXCEPTION_CB cbException, void* pUser) = 0;
    virtual int Reserved31() = 0; // not supported
    virtual int RegisterAllEventCallBack(OXA_CAM_EVENT_CB cbEvent, void* pUser) = 0;
    virtual int RegisterEventCallBack(const char* pEventName, OXA_CAM_EVENT_CB cbEvent, void* pUser) = 0;

    // Node access by name; the int flags are ignored.
    virtual int GetIntegerNodeValue(const char* pNodeName, OXA_STRUCT_INTVALUE* pstValue, int nFlag) = 0;
    virtual int SetIntegerNodeValue(const char* pNodeName, int64_t nValue) = 0;
    virtual int GetFloatNodeValue(const char* pNodeName, OXA_STRUCT_FLOATVALUE* pstValue, int nFlag) = 0;
    virtual int SetFloatNodeValue(const char* pNodeName, float fValue) = 0;
    virtual int GetEnumNodeValue(const char* pNodeName, OXA_STRUCT_ENUMVALUE* pstValue, int nFlag) = 0;
    virtual int SetEnumNodeValue(const char* pNodeName, unsigned int nValue) = 0;
    virtual int GetBoolNodeValue(const char* pNodeName, bool* pbValue, int nFlag) = 0;
    virtual int SetBoolNodeValue(const char* pNodeName, bool bValue) = 0;
    // The value, NUL-terminated, and the node's maximum length (pnMaxLength may be null).
    virtual int GetStringNodeValue(const char* pNodeName, char* pBuffer, unsigned int nBufferSize, int* pnMaxLength,
                                   int nFlag) = 0;
    virtual int SetStringNodeValue(const char* pNodeName, const char* pValue) = 0;
    virtual int SetCommandNodeValue(const char* pNodeName) = 0;
    virtual int SetNodeValue(const char* pNodeName, unsigned int nType, void* pValue) = 0; // not supported
    virtual int GetNodeValue(const char* pNodeName, void* pValue, unsigned int nType) = 0; // not supported

    // Device memory.
    virtual int GetValueFromReg(int64_t nAddress, void* pBuffer, int64_t nLength) = 0;
    virtual int SetValueFromReg(int64_t nAddress, const void* pBuffer, int64_t nLength) = 0;

    // The device takes the address; the kept record carries it afterwards.
    virtual int ForceIP(unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay) = 0;
    // nType: OXA_IP_CFG_LLA, OXA_IP_CFG_STATIC or OXA_IP_CFG_DHCP.
    virtual int ForceIPType(unsigned int nType) = 0;
    virtual int ChangeDeviceInfo(void* pInfo) = 0;          // not supported
    virtual int LoadFeatures(const char* pFilePath) = 0;    // not supported
    virtual int SaveFeatures(const char* pFilePath) = 0;    // not supported

    // Device files: transferred length and file size are filled in (by a read
    // also when it fails).
    virtual int FileAccessRead(OXA_STRUCT_FILE_ACCESS* pstFileAccess) = 0;
    virtual int FileAccessWrite(OXA_STRUCT_FILE_ACCESS* pstFileAccess) = 0;
    // Size of the running device-file transfer and the amount done so far.
    virtual int FileAccessProgress(int64_t* pnTotal, int64_t* pnCompleted) = 0;

    virtual int SetTransmissionType(void* pType) = 0; // not supported
    virtual int Reserved58() = 0;                     // not supported
    virtual int SetUsbTransferSize(unsigned int nSize) = 0;       // not supported (59 to 71)
    virtual int GetUsbTransferSize(unsigned int* pnSize) = 0;
    virtual int SetUsbTransferWays(unsigned int nWays) = 0;
    virtual int GetUsbTransferWays(unsigned int* pnWays) = 0;
    virtual int SetGigeGvcpTimeout(unsigned int nMillisec) = 0;
    virtual int GetGigeGvcpTimeout(unsigned int* pnMillisec) = 0;
    virtual int SetGigeRetryGvcpTimes(unsigned int nTimes) = 0;
    virtual int GetGigeRetryGvcpTimes(unsigned int* pnTimes) = 0;
    virtual int Reserved67() = 0;
    virtual int Reserved68() = 0;
    virtual int SetDeviceBaudrate(unsigned int nBaudrate) = 0;
    virtual int GetDeviceBaudrate(unsigned int* pnBaudrate) = 0;
    virtual int GetSupportBaudrate(unsigned int* pnBaudrateAbility) = 0;

    // The next result frame as a list of items; OXA_STRUCT_RESULT_LIST says
    // how long they stay valid.
    virtual int GetResultData(OXA_STRUCT_RESULT_LIST* pstResultList, unsigned int nTimeoutMs) = 0;
    // The frame goes back to the SDK; the list's items are no longer valid.
    virtual int ReleaseResultData(OXA_STRUCT_RESULT_LIST* pstResultList) = 0;
    virtual int DecodeFrameData(void* pFrame) = 0; // not supported
    // Access mode 1 to 6 as the SDK reports it, else 0.
    virtual int GetNodeAccessMode(const char* pNodeName, int* pnAccessMode, int nFlag) = 0;

    virtual int LocalUpgrade(const char* pFilePath) = 0;
    virtual int GetUpgradeProgress(unsigned int* pnPercent) = 0;
    // The device's display JSON file read into the buffer.
    virtual int GetResultFormat(const char* pAccessName, char* pBuffer, unsigned int nBufferSize,
                                unsigned int* pnLength) = 0;
    virtual int ResetPassword(const char* pKeyFilePath) = 0;
    // Invalidates the node cache so that the next reads go to the device.
    virtual int ClearGenIcamBuffers() = 0;
    // The device's own description of a code (language 0 English, 1 Chinese),
    // or null (a text, not a code).
    virtual const char* GetErrDescription(unsigned int nErrorCode, int nLanguage) = 0;
    virtual int Reserved82() = 0; // not supported (82 to 89)
    virtual int Reserved83() = 0;
    virtual int Reserved84() = 0;
    virtual int SetISPEnable(unsigned int nFlag) = 0;
    virtual int Reserved86() = 0;
    virtual int Reserved87() = 0;
    virtual int Reserved88() = 0;
    virtual int Reserved89() = 0;

    // GenTL producers (slots 90 to 92; not supported by the smart camera).
    // The interfaces of the producer file at pCtiPath, as records owned by the object.
    virtual int EnumGenTLInterface(OXA_STRUCT_GENTL_INTERFACE_LIST* pstInterfaceList, const char* pCtiPath) = 0;
    // The devices of one opened GenTL interface (an opaque producer handle).
    virtual int EnumDevicesByGenTLEx(void* pInterface, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList) = 0;
    virtual int ReleaseGenTLProducer(const char* pCtiPath) = 0;
};
