#pragma once
// The camera interface of a vision sensor over the SDK's exports: one SDK
// device handle per object, SDK codes translated into the camera block.
#include "CCamInterface.h"
#include "ResultFrames.h"
#include "TqVisionSensorControl.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class CSmartCamera : public CCamInterface {
public:
    CSmartCamera();
    // Destroys the handle without logging out; held frames go with it.
    ~CSmartCamera() override;

    const char* GetInterfaceName() override { return "CCamInterface"; }

    const char* GetSDKVersion() override;
    int EnumDevices(unsigned int nTLayerType, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList, int nReserved) override;
    int IsDeviceAccessable(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, unsigned int nAccessMode,
                           bool* pbAccessable) override;
    int GetDeviceInfo(OXA_STRUCT_CAMERA_INFO* pstDevInfo) override;
    int SetDeviceInfo(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, int nReserved) override;
    int OpenDevice(unsigned int nAccessMode) override;
    int CloseDevice(int nReserved) override;
    int Login(const char* pUserName, const char* pPassword) override;
    int Logout() override;
    int IsLogin(bool* pbLogin) override;
    int StartGrabbing() override;
    int Pause(bool bPause) override;
    int StopGrabbing() override;
    int SetImageNodeNum(unsigned int nNum) override;
    int GetGenICamXml(char* pBuffer, unsigned int nBufferSize, unsigned int* pnLength) override;
    int RegisterExceptionCallBack(OXA_CAM_EXCEPTION_CB cbException, void* pUser) override;
    int RegisterAllEventCallBack(OXA_CAM_EVENT_CB cbEvent, void* pUser) override;
    int RegisterEventCallBack(const char* pEventName, OXA_CAM_EVENT_CB cbEvent, void* pUser) override;

    int GetIntegerNodeValue(const char* pNodeName, OXA_STRUCT_INTVALUE* pstValue, int nFlag) override;
    int SetIntegerNodeValue(const char* pNodeName, int64_t nValue) override;
    int GetFloatNodeValue(const char* pNodeName, OXA_STRUCT_FLOATVALUE* pstValue, int nFlag) override;
    int SetFloatNodeValue(const char* pNodeName, float fValue) override;
    int GetEnumNodeValue(const char* pNodeName, OXA_STRUCT_ENUMVALUE* pstValue, int nFlag) override;
    int SetEnumNodeValue(const char* pNodeName, unsigned int nValue) override;
    int GetBoolNodeValue(const char* pNodeName, bool* pbValue, int nFlag) override;
    int SetBoolNodeValue(const char* pNodeName, bool bValue) override;
    int GetStringNodeValue(const char* pNodeName, char* pBuffer, unsigned int nBufferSize, int* pnMaxLength,
                           int nFlag) override;
    int SetStringNodeValue(const char* pNodeName, const char* pValue) override;
    int SetCommandNodeValue(const char* pNodeName) override;
    int GetValueFromReg(int64_t nAddress, void* pBuffer, int64_t nLength) override;
    int SetValueFromReg(int64_t nAddress, const void* pBuffer, int64_t nLength) override;

    int ForceIP(unsigned int nIp, unsigned int nSubNetMask, unsigned int nDefaultGateWay) override;
    int ForceIPType(unsigned int nType) override;

    int FileAccessRead(OXA_STRUCT_FILE_ACCESS* pstFileAccess) override;
    int FileAccessWrite(OXA_STRUCT_FILE_ACCESS* pstFileAccess) override;
    int FileAccessProgress(int64_t* pnTotal, int64_t* pnCompleted) override;

    int GetResultData(OXA_STRUCT_RESULT_LIST* pstResultList, unsigned int nTimeoutMs) override;
    int ReleaseResultData(OXA_STRUCT_RESULT_LIST* pstResultList) override;
    int GetNodeAccessMode(const char* pNodeName, int* pnAccessMode, int nFlag) override;
    int LocalUpgrade(const char* pFilePath) override;
    int GetUpgradeProgress(unsigned int* pnPercent) override;
    int GetResultFormat(const char* pAccessName, char* pBuffer, unsigned int nBufferSize,
                        unsigned int* pnLength) override;
    int ResetPassword(const char* pKeyFilePath) override;
    int ClearGenIcamBuffers() override;
    const char* GetErrDescription(unsigned int nErrorCode, int nLanguage) override;

    // Not supported (CSmartCameraUnsupported.cpp).
    int Reserved4() override;
    int Reserved6() override;
    int Reserved7() override;
    int Reserved8() override;
    int Reserved9() override;
    int Reserved10() override;
    int Reserved11() override;
    int QueryDeviceFlag(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, bool* pbFlag) override;
    int SetThrowAbnormalImage(unsigned int nFlag) override;
    int GetOptimalPacketSize(int* pnSize) override;
    int IsDriverWorking(bool* pbWorking) override;
    int GetMatchInfoDetect(void* pInfo) override;
    int SetResendInfo(unsigned int nEnable, unsigned int nMaxPercent, unsigned int nTimeout) override;
    int Reserved31() override;
    int SetNodeValue(const char* pNodeName, unsigned int nType, void* pValue) override;
    int GetNodeValue(const char* pNodeName, void* pValue, unsigned int nType) override;
    int ChangeDeviceInfo(void* pInfo) override;
    int LoadFeatures(const char* pFilePath) override;
    int SaveFeatures(const char* pFilePath) override;
    int SetTransmissionType(void* pType) override;
    int Reserved58() override;
    int SetUsbTransferSize(unsigned int nSize) override;
    int GetUsbTransferSize(unsigned int* pnSize) override;
    int SetUsbTransferWays(unsigned int nWays) override;
    int GetUsbTransferWays(unsigned int* pnWays) override;
    int SetGigeGvcpTimeout(unsigned int nMillisec) override;
    int GetGigeGvcpTimeout(unsigned int* pnMillisec) override;
    int SetGigeRetryGvcpTimes(unsigned int nTimes) override;
    int GetGigeRetryGvcpTimes(unsigned int* pnTimes) override;
    int Reserved67() override;
    int Reserved68() override;
    int SetDeviceBaudrate(unsigned int nBaudrate) override;
    int GetDeviceBaudrate(unsigned int* pnBaudrate) override;
    int GetSupportBaudrate(unsigned int* pnBaudrateAbility) override;
    int DecodeFrameData(void* pFrame) override;
    int Reserved82() override;
    int Reserved83() override;
    int Reserved84() override;
    int SetISPEnable(unsigned int nFlag) override;
    int Reserved86() override;
    int Reserved87() override;
    int Reserved88() override;
    int Reserved89() override;
    int EnumGenTLInterface(OXA_STRUCT_GENTL_INTERFACE_LIST* pstInterfaceList, const char* pCtiPath) override;
    int EnumDevicesByGenTLEx(void* pInterface, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList) override;
    int ReleaseGenTLProducer(const char* pCtiPath) override;

private:
    // The SDK code translated; device-described codes pass while a handle is open.
    int Translate(int sdkCode) const;
    // Calls an export with the handle and translates its code; no handle:
    // OXA_E_CAM_CALLORDER without calling.
    template <class Call>
    int WithHandle(Call call)
    {
        void* handle = m_handle.load();
        return handle != nullptr ? Translate(call(handle)) : OXA_E_CAM_CALLORDER;
    }
    // WithHandle for operations on a named node: a null name is refused.
    template <class Call>
    int WithNode(const char* name, Call call)
    {
        return name != nullptr ? WithHandle([&](void* h) { return call(h, name); }) : OXA_E_CAM_PARAMETER;
    }
    // Reads a named node into a cleared SDK record and, on success, hands the
    // record to copy; a null name or output is refused.
    template <class Record, class Read, class Copy>
    int ReadNode(const char* name, const void* output, Read read, Copy copy);
    // Opens a handle from the kept record when there is none.
    int EnsureHandle();
    void DestroyHandle();
    static void OnSdkEvent(TQ_VS_EVENT_INFO* pEventInfo, void* pUser);

    std::atomic<void*> m_handle{nullptr};
    OXA_STRUCT_CAMERA_INFO m_deviceInfo;
    std::unique_ptr<std::array<OXA_STRUCT_CAMERA_INFO, OXA_MAX_DEVICE_NUM>> m_enumTable;

    // One callback pair per object; a later registration replaces it.
    std::mutex m_eventMutex;
    OXA_CAM_EVENT_CB m_eventCallback = nullptr;
    void* m_eventUser = nullptr;

    smartcam::ResultFrames m_results{[this](int code) { return Translate(code); }};
};
