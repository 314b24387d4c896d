// The library's exports over its handle table: each runs under the
// handle's slot lock, which the grab, render, recorder and camera threads
// never take.
#include "OxaCameraCtrl.h"

#include "CCameraCtrl.h"
#include "oxacamera/HandleTable.h"

using cameractrl::CCameraCtrl;

namespace {

constexpr int kMaxHandles = 50;
using CtrlTable = oxacamera::HandleTable<CCameraCtrl, kMaxHandles>;

// The video render library's table must outlive this one, whose teardown at
// exit destroys render handles: asking it once makes it first, so it goes last.
CtrlTable& MakeTable()
{
    OXA_VIDEORENDER_Destroy(nullptr);
    static CtrlTable table(OXA_E_CAMCTRL_HANDLE, OXA_E_CAMCTRL_RESOURCE);
    return table;
}

CtrlTable& Handles()
{
    static CtrlTable& table = MakeTable();
    return table;
}

template <class Call>
int WithCtrl(void* h, Call&& call)
{
    return Handles().With(h, [&](CCameraCtrl& c) { return call(c); });
}

// The camera interface's answer, unchanged; none yet: 0x90000003.
template <class Call>
int WithCamera(void* h, Call&& call)
{
    return WithCtrl(h, [&](CCameraCtrl& c) {
        CCamInterface* camera = c.Camera();
        return camera != nullptr ? call(*camera) : OXA_E_CAMCTRL_NOT_CONNECTED;
    });
}

// The video render's answer, unchanged; no render handle yet: 0x90000003.
template <class Call>
int WithRender(void* h, Call&& call)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.WithRender(call); });
}

const char kVersion[] = "";

} // namespace

int OXA_CAMERACTRL_Create(void** phCtrl, const OXA_STRUCT_CAMERA_INFO* pstCamera, unsigned int nInterfaceId)
{
    return Handles().Create(phCtrl, [&](CCameraCtrl& c) { return c.Create(pstCamera, nInterfaceId); });
}

int OXA_CAMERACTRL_Destroy(void* h)
{
    return Handles().Destroy(h);
}

const char* OXA_CAMERACTRL_GetVersion(void)
{
    return kVersion;
}

int OXA_CAMERACTRL_Connect(void* h, unsigned int nAccessMode)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.Connect(nAccessMode); });
}

int OXA_CAMERACTRL_DisConnect(void* h)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.DisConnect(); });
}

int OXA_CAMERACTRL_StartGrabbing(void* h)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.StartGrabbing(); });
}

int OXA_CAMERACTRL_StopGrabbing(void* h)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.StopGrabbing(); });
}

int OXA_CAMERACTRL_GetCameraState(void* h, int* pState)
{
    return WithCtrl(h, [&](CCameraCtrl& c) {
        if (pState == nullptr)
            return OXA_E_CAMCTRL_PARAMETER;
        *pState = c.State();
        return 0;
    });
}

int OXA_CAMERACTRL_SaveGenICamXml(void* h)
{
    return WithCtrl(h, [](CCameraCtrl&) { return OXA_E_CAMCTRL_NOT_SUPPORT; });
}

// Offered for callers written against the full interface; they change nothing.
int OXA_CAMERACTRL_SetCfg(void* h, ...)
{
    return WithCtrl(h, [](CCameraCtrl&) { return 0; });
}

int OXA_CAMERACTRL_GetCfg(void* h, ...)
{
    return WithCtrl(h, [](CCameraCtrl&) { return 0; });
}

int OXA_CAMERACTRL_SetCameraEventCB(void* h, ...)
{
    return WithCtrl(h, [](CCameraCtrl&) { return 0; });
}

int OXA_CAMERACTRL_SetCameraDisconnectCB(void* h, OXA_CAMERACTRL_DISCONNECT_CB cb, void* pUser)
{
    return WithCtrl(h, [&](CCameraCtrl& c) {
        c.SetDisconnectCallback(cb, pUser);
        return 0;
    });
}

int OXA_CAMERACTRL_SetFrameSizeChangedCB(void* h, OXA_CAMERACTRL_FRAMESIZE_CB cb, void* pUser)
{
    return WithCtrl(h, [&](CCameraCtrl& c) {
        c.SetFrameSizeCallback(cb, pUser);
        return 0;
    });
}

int OXA_CAMERACTRL_SetIntegerNodeValue(void* h, const char* pName, int64_t nValue)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetIntegerNodeValue(pName, nValue); });
}

int OXA_CAMERACTRL_GetBoolNodeValue(void* h, const char* pName, bool* pValue, bool bFlag)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.GetBoolNodeValue(pName, pValue, bFlag); });
}

int OXA_CAMERACTRL_GetEmbeddedImageInfo(void* h, int* pValue, OXA_STRUCT_EMBEDDED_INFO* pInfo)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.GetEmbeddedImageInfo(pValue, pInfo); });
}

int OXA_CAMERACTRL_GetDataInfo(void* h, OXA_STRUCT_RESULT_LIST* pList)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.GetDataInfo(pList); });
}

int OXA_CAMERACTRL_GetFrameData(void* h, OXA_STRUCT_FRAME_DATA* pRequest)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.GetFrameData(pRequest); });
}

int OXA_CAMERACTRL_GetStatisticInfo(void* h, OXA_STRUCT_STATISTIC_INFO* pInfo)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.GetStatisticInfo(pInfo); });
}

int OXA_CAMERACTRL_IsBayerFrame(void* h, bool* pResult)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.IsBayerFrame(pResult); });
}

int OXA_CAMERACTRL_IsRenderPixFormat(void* h, bool* pResult)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.IsRenderPixFormat(pResult); });
}

int OXA_CAMERACTRL_SetRenderEngine(void* h, int nEngine)
{
    return WithCtrl(h, [&](CCameraCtrl& c) {
        c.SetRenderEngine(nEngine);
        return 0;
    });
}

int OXA_CAMERACTRL_AddSubPort(void* h, int nPort, void* hWnd, unsigned char nPortType)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.AddSubPort(nPort, hWnd, nPortType); });
}

int OXA_CAMERACTRL_SetDisplayRect(void* h, int nPort, const OXA_VIDEORENDER_RECT* pSrc,
                                  const OXA_VIDEORENDER_RECT* pDst)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetDisplayRect(nPort, pSrc, pDst); });
}

int OXA_CAMERACTRL_SetVerticalSync(void* h, int nPort, unsigned char nValue)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetVerticalSync(nPort, nValue); });
}

int OXA_CAMERACTRL_SetFilterType(void* h, int nPort, int nFlag)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetFilterType(nPort, nFlag); });
}

int OXA_CAMERACTRL_SetDisplayRate(void* h, float fRate)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetDisplayRate(fRate); });
}

int OXA_CAMERACTRL_SetDisplayCB(void* h, OXA_VIDEORENDER_DISPLAY_CB cb, void* pUser)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetDisplayCallback(cb, pUser); });
}

int OXA_CAMERACTRL_GetBayerInterpolation(void* h, int* pValue)
{
    return WithCtrl(h, [&](CCameraCtrl& c) {
        if (pValue == nullptr)
            return OXA_E_CAMCTRL_PARAMETER;
        *pValue = c.GetBayerInterpolation();
        return 0;
    });
}

int OXA_CAMERACTRL_SetBayerInterpolation(void* h, int nValue)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetBayerInterpolation(nValue); });
}

int OXA_CAMERACTRL_GetRecordMode(void* h, int* pMode)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.GetRecordMode(pMode); });
}

int OXA_CAMERACTRL_SetRecordMode(void* h, int nMode)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetRecordMode(nMode); });
}

int OXA_CAMERACTRL_SetImgSave(void* h, bool bEnable, const OXA_STRUCT_IMG_SAVE_PARAM* pParam)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetImgSave(bEnable, pParam); });
}

int OXA_CAMERACTRL_SaveCurrentFrame(void* h, const char* pPath, int nImageType, int nQuality)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SaveCurrentFrame(pPath, nImageType, nQuality); });
}

int OXA_CAMERACTRL_StartRecord(void* h, const char* pPath, int nFormat, int nQuality)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.StartRecord(pPath, nFormat, nQuality); });
}

int OXA_CAMERACTRL_StopRecord(void* h)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.StopRecord(); });
}

// Forwarded to the video render ---------------------------------------------------

int OXA_CAMERACTRL_DelSubPort(void* h, unsigned int nPort)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_DelSubPort(r, nPort); });
}

int OXA_CAMERACTRL_Display(void* h, unsigned int nPort)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_Display(r, int(nPort)); });
}

int OXA_CAMERACTRL_StartDisplay(void* h)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_Start(r); });
}

int OXA_CAMERACTRL_StopDisplay(void* h)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_Stop(r); });
}

int OXA_CAMERACTRL_ChangeDisplay(void* h)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_ChangeDisplay(r); });
}

int OXA_CAMERACTRL_Rotate(void* h, unsigned int nPort, float fDegrees)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_Rotate(r, nPort, fDegrees); });
}

int OXA_CAMERACTRL_GetRotate(void* h, unsigned int nPort, float* pDegrees)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_GetRotate(r, nPort, pDegrees); });
}

int OXA_CAMERACTRL_ResetRotate(void* h, unsigned int nPort)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_ResetRotate(r, nPort); });
}

int OXA_CAMERACTRL_IsMeetZoomCondition(void* h, unsigned int nPort, bool* pResult)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_IsMeetZoomCondition(r, nPort, pResult); });
}

int OXA_CAMERACTRL_IsRotate180Degree(void* h, unsigned int nPort, bool* pResult)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_IsRotate180Degree(r, nPort, pResult); });
}

int OXA_CAMERACTRL_IsRotateRight90Degree(void* h, unsigned int nPort, bool* pResult)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_IsRotateRight90Degree(r, nPort, pResult); });
}

int OXA_CAMERACTRL_IsNeedReverseXYAfterRotate(void* h, unsigned int nPort, bool* pResult)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_IsNeedReverseXYAfterRotate(r, nPort, pResult); });
}

int OXA_CAMERACTRL_GetDisplayRate(void* h, float* pRate)
{
    return WithRender(h, [&](void* r) { return OXA_VIDEORENDER_GetDisplayRate(r, pRate); });
}

// Forwarded to the camera interface ---------------------------------------------------

int OXA_CAMERACTRL_GetNodeAccessMode(void* h, const char* pName, int* pMode, bool bFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetNodeAccessMode(pName, pMode, bFlag); });
}

int OXA_CAMERACTRL_SetThrowAbnormalImage(void* h, bool bThrow)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetThrowAbnormalImage(bThrow ? 1u : 0u); });
}

int OXA_CAMERACTRL_SetImageNodeNum(void* h, unsigned int nNum)
{
    return WithCtrl(h, [&](CCameraCtrl& c) { return c.SetImageNodeNum(nNum); });
}

int OXA_CAMERACTRL_GetOptimalPacketSize(void* h, int* pSize)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetOptimalPacketSize(pSize); });
}

int OXA_CAMERACTRL_IsDriverWorking(void* h, bool* pWorking)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.IsDriverWorking(pWorking); });
}

int OXA_CAMERACTRL_GetMatchInfoDetect(void* h, void* pInfo)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetMatchInfoDetect(pInfo); });
}

int OXA_CAMERACTRL_SetResendInfo(void* h, unsigned int nEnable, unsigned int nMaxPercent, unsigned int nTimeout)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetResendInfo(nEnable, nMaxPercent, nTimeout); });
}

int OXA_CAMERACTRL_GetGenICamXml(void* h, char* pBuffer, unsigned int nSize, unsigned int* pLength)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetGenICamXml(pBuffer, nSize, pLength); });
}

int OXA_CAMERACTRL_ClearGenIcamBuffers(void* h)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.ClearGenIcamBuffers(); });
}

int OXA_CAMERACTRL_GetIntegerNodeValue(void* h, const char* pName, OXA_STRUCT_INTVALUE* pValue, bool bFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetIntegerNodeValue(pName, pValue, bFlag); });
}

int OXA_CAMERACTRL_GetFloatNodeValue(void* h, const char* pName, OXA_STRUCT_FLOATVALUE* pValue, bool bFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetFloatNodeValue(pName, pValue, bFlag); });
}

int OXA_CAMERACTRL_SetFloatNodeValue(void* h, const char* pName, float fValue)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetFloatNodeValue(pName, fValue); });
}

int OXA_CAMERACTRL_GetEnumNodeValue(void* h, const char* pName, OXA_STRUCT_ENUMVALUE* pValue, bool bFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetEnumNodeValue(pName, pValue, bFlag); });
}

int OXA_CAMERACTRL_SetEnumNodeValue(void* h, const char* pName, unsigned int nValue)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetEnumNodeValue(pName, nValue); });
}

int OXA_CAMERACTRL_SetBoolNodeValue(void* h, const char* pName, bool bValue)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetBoolNodeValue(pName, bValue); });
}

int OXA_CAMERACTRL_GetStringNodeValue(void* h, const char* pName, char* pBuffer, unsigned int nSize, int* pMaxLength, bool bFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetStringNodeValue(pName, pBuffer, nSize, pMaxLength, bFlag); });
}

int OXA_CAMERACTRL_SetStringNodeValue(void* h, const char* pName, const char* pValue)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetStringNodeValue(pName, pValue); });
}

int OXA_CAMERACTRL_SetCommandNodeValue(void* h, const char* pName)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetCommandNodeValue(pName); });
}

int OXA_CAMERACTRL_SetNodeValue(void* h, const char* pName, unsigned int nType, void* pValue)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetNodeValue(pName, nType, pValue); });
}

int OXA_CAMERACTRL_GetNodeValue(void* h, const char* pName, void* pValue, bool bFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetNodeValue(pName, pValue, bFlag ? 1u : 0u); });
}

int OXA_CAMERACTRL_GetValueFromReg(void* h, int64_t nAddress, void* pBuffer, int64_t nLength)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetValueFromReg(nAddress, pBuffer, nLength); });
}

int OXA_CAMERACTRL_SetValueFromReg(void* h, int64_t nAddress, const void* pBuffer, int64_t nLength)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetValueFromReg(nAddress, pBuffer, nLength); });
}

int OXA_CAMERACTRL_ForceIP(void* h, unsigned int nIp, unsigned int nMask, unsigned int nGateway)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.ForceIP(nIp, nMask, nGateway); });
}

int OXA_CAMERACTRL_ForceIPType(void* h, unsigned int nType)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.ForceIPType(nType); });
}

int OXA_CAMERACTRL_ChangeDeviceInfo(void* h, void* pInfo)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.ChangeDeviceInfo(pInfo); });
}

int OXA_CAMERACTRL_LoadFeatures(void* h, const char* pFilePath)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.LoadFeatures(pFilePath); });
}

int OXA_CAMERACTRL_SaveFeatures(void* h, const char* pFilePath)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SaveFeatures(pFilePath); });
}

int OXA_CAMERACTRL_FileAccessRead(void* h, OXA_STRUCT_FILE_ACCESS* pAccess)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.FileAccessRead(pAccess); });
}

int OXA_CAMERACTRL_FileAccessWrite(void* h, OXA_STRUCT_FILE_ACCESS* pAccess)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.FileAccessWrite(pAccess); });
}

int OXA_CAMERACTRL_FileAccessProgress(void* h, int64_t* pTotal, int64_t* pCompleted)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.FileAccessProgress(pTotal, pCompleted); });
}

int OXA_CAMERACTRL_SetTransmissionType(void* h, void* pType)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetTransmissionType(pType); });
}

int OXA_CAMERACTRL_SetUsbTransferSize(void* h, unsigned int nSize)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetUsbTransferSize(nSize); });
}

int OXA_CAMERACTRL_GetUsbTransferSize(void* h, unsigned int* pSize)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetUsbTransferSize(pSize); });
}

int OXA_CAMERACTRL_SetUsbTransferWays(void* h, unsigned int nWays)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetUsbTransferWays(nWays); });
}

int OXA_CAMERACTRL_GetUsbTransferWays(void* h, unsigned int* pWays)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetUsbTransferWays(pWays); });
}

int OXA_CAMERACTRL_SetGigeGvcpTimeout(void* h, unsigned int nMillisec)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetGigeGvcpTimeout(nMillisec); });
}

int OXA_CAMERACTRL_GetGigeGvcpTimeout(void* h, unsigned int* pMillisec)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetGigeGvcpTimeout(pMillisec); });
}

int OXA_CAMERACTRL_SetGigeRetryGvcpTimes(void* h, unsigned int nTimes)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetGigeRetryGvcpTimes(nTimes); });
}

int OXA_CAMERACTRL_GetGigeRetryGvcpTimes(void* h, unsigned int* pTimes)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetGigeRetryGvcpTimes(pTimes); });
}

int OXA_CAMERACTRL_SetDeviceBaudrate(void* h, unsigned int nBaudrate)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetDeviceBaudrate(nBaudrate); });
}

int OXA_CAMERACTRL_GetDeviceBaudrate(void* h, unsigned int* pBaudrate)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetDeviceBaudrate(pBaudrate); });
}

int OXA_CAMERACTRL_GetSupportBaudrate(void* h, unsigned int* pAbility)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.GetSupportBaudrate(pAbility); });
}

int OXA_CAMERACTRL_SetISPEnable(void* h, unsigned int nFlag)
{
    return WithCamera(h, [&](CCamInterface& c) { return c.SetISPEnable(nFlag); });
}
