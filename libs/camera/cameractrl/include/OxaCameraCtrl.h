#pragma once
// Camera control library: one camera per handle, grabbing, display and
// recording behind flat exports. Every call returns 0 or one of the codes
// below; codes of the camera interface (0x90006xxx) and of the video render
// library (0x90004xxx) are passed through unchanged.
//
// The library connects through a camera interface of the interface factory
// and does not log in: a smart camera refuses grabbing and node access
// before a login (0x90006103), so against one it connects and no more.
//
// Calls on one handle are serialised; different handles run in parallel.
// A callback (disconnect, frame size, display) must not stop or destroy its
// own handle.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OXA_E_CAMCTRL_HANDLE ((int)0x90000000)        // handle not in the table, or null output handle
#define OXA_E_CAMCTRL_PARAMETER ((int)0x90000001)     // null or contradictory argument; not grabbing
#define OXA_E_CAMCTRL_RESOURCE ((int)0x90000002)      // no free slot, allocation or thread failure
#define OXA_E_CAMCTRL_NOT_CONNECTED ((int)0x90000003) // no camera interface, render handle or recorder yet
#define OXA_E_CAMCTRL_NOT_SUPPORT ((int)0x90000004)   // not offered, JPEG frame in another format, path too long
#define OXA_E_CAMCTRL_NODATA ((int)0x90000005)        // no frame yet or no new frame
#define OXA_E_CAMCTRL_OPEN_FILE ((int)0x90000006)     // a file cannot be opened for writing
#define OXA_E_CAMCTRL_BUFFER_OVER ((int)0x90000007)   // the caller's buffer is too small; the length is returned

// Recorder modes.
#define OXA_CAMCTRL_RECORD_IDLE 0
#define OXA_CAMCTRL_RECORD_VIDEO 1
#define OXA_CAMCTRL_RECORD_IMAGES 2

// Image-file types of saved frames.
#define OXA_CAMCTRL_IMAGE_BMP 0
#define OXA_CAMCTRL_IMAGE_JPG 1   // the only type a JPEG frame is saved in
#define OXA_CAMCTRL_IMAGE_RAW 2
#define OXA_CAMCTRL_IMAGE_PNG 3
#define OXA_CAMCTRL_IMAGE_TIF 4

// Saving images while grabbing: every n-th frame or one frame every n ms,
// into "<directory>//<prefix><stamp><extension>".
typedef struct _OXA_STRUCT_IMG_SAVE_PARAM_ {
    int nTriggerType;        // 0 every n-th frame, 1 every n ms
    int nInterval;           // frames or ms; 0 with trigger 0 is refused
    int nLimit;              // images (trigger 0) or duration in ms (trigger 1)
    unsigned char bLimitOn;  // 1: the run ends at the limit
    int nQuality;            // 1 to 100
    int nNamingRule;         // 0 local time stamp, 1 counter, 2 the frame's host time in ms
    int nImageType;          // OXA_CAMCTRL_IMAGE_*
    char chPrefix[256];      // NUL-terminated
    char chDirectory[256];   // NUL-terminated
} OXA_STRUCT_IMG_SAVE_PARAM;

#ifdef __cplusplus
}
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, nInterval) == 4, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, bLimitOn) == 12, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, nQuality) == 16, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, nImageType) == 24, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, chPrefix) == 28, "image-save record layout");
static_assert(offsetof(OXA_STRUCT_IMG_SAVE_PARAM, chDirectory) == 284, "image-save record layout");
static_assert(sizeof(OXA_STRUCT_IMG_SAVE_PARAM) == 540, "image-save record layout");
#else
_Static_assert(sizeof(OXA_STRUCT_IMG_SAVE_PARAM) == 540, "image-save record layout");
#endif

#ifdef __cplusplus
#include "OxaCamDefine.h"
#include "OxaVideoRender.h"

extern "C" {

#define OXA_CAMERACTRL_API __attribute__((visibility("default")))

// Camera states (GetCameraState).
#define OXA_CAMCTRL_STATE_DISCONNECTED 0
#define OXA_CAMCTRL_STATE_CONNECTED 1
#define OXA_CAMCTRL_STATE_GRABBING 2

// The chunk values of the last frame that carried them.
typedef struct _OXA_STRUCT_EMBEDDED_INFO_ {
    uint32_t nValue[5];       // the chunk record's values 0 to 4
    float fScale;             // always 1.0
    uint32_t nMoreValue[8];   // the chunk record's values 5 to 12
    uint32_t nShortValue[4];  // the chunk record's four 16-bit values, widened
} OXA_STRUCT_EMBEDDED_INFO;

typedef struct _OXA_STRUCT_STATISTIC_INFO_ {
    uint32_t nFramesReceived;
    uint32_t nImagesSaved;    // written only when there is a recorder
    float fAcquisitionRate;   // frames per second
    float fBandwidth;         // Mbit/s
    float fDisplayRate;       // measured; written only when frames are shown
    uint8_t bRecording;
    uint8_t bImageSaving;
    uint8_t bFrameReceived;
    uint8_t bDisplayState[3]; // display enabled, GDI engine, started
    uint32_t nWidth;
    uint32_t nHeight;
} OXA_STRUCT_STATISTIC_INFO;

// Called on the camera's thread when the connection is lost.
typedef void (*OXA_CAMERACTRL_DISCONNECT_CB)(void* pUser, void* hCtrl);
// Called on the grab thread when the frame size changes (never for JPEG
// frames, which the camera reports as 0 x 0).
typedef void (*OXA_CAMERACTRL_FRAMESIZE_CB)(uint32_t nWidth, uint32_t nHeight, void* pUser);

// Handles -------------------------------------------------------------------
// A camera interface from the factory (nInterfaceId, e.g. 2) for the record.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_Create(void** phCtrl, const OXA_STRUCT_CAMERA_INFO* pstCamera,
                                             unsigned int nInterfaceId);
// Ends whatever runs (recording, display, grabbing) and frees the handle.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_Destroy(void* h);
OXA_CAMERACTRL_API const char* OXA_CAMERACTRL_GetVersion(void);

// Connection and grabbing ---------------------------------------------------
// Opens the device; no login (see above).
OXA_CAMERACTRL_API int OXA_CAMERACTRL_Connect(void* h, unsigned int nAccessMode);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_DisConnect(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_StartGrabbing(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_StopGrabbing(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetCameraState(void* h, int* pState);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SaveGenICamXml(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetCfg(void* h, ...);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetCfg(void* h, ...);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetCameraEventCB(void* h, ...);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetCameraDisconnectCB(void* h, OXA_CAMERACTRL_DISCONNECT_CB cb, void* pUser);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetFrameSizeChangedCB(void* h, OXA_CAMERACTRL_FRAMESIZE_CB cb, void* pUser);
// "FrameSpecInfo_Reg" and "ChunkEnable_Reg" writes bring a re-read of the chunk state.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetIntegerNodeValue(void* h, const char* pName, int64_t nValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetBoolNodeValue(void* h, const char* pName, bool* pValue, bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetEmbeddedImageInfo(void* h, int* pValue, OXA_STRUCT_EMBEDDED_INFO* pInfo);

// Frames ----------------------------------------------------------------------
// The items stay valid until the grab thread's next pass.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetDataInfo(void* h, OXA_STRUCT_RESULT_LIST* pList);
// A null buffer with size 0 asks the length (OXA_E_CAMCTRL_BUFFER_OVER with nDataLen).
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetFrameData(void* h, OXA_STRUCT_FRAME_DATA* pRequest);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetStatisticInfo(void* h, OXA_STRUCT_STATISTIC_INFO* pInfo);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsBayerFrame(void* h, bool* pResult);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsRenderPixFormat(void* h, bool* pResult);

// Display (a render handle exists from the first frame) -------------------------
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetRenderEngine(void* h, int nEngine);
// Port settings are kept before the first frame and applied then.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_AddSubPort(void* h, int nPort, void* hWnd, unsigned char nPortType);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetDisplayRect(void* h, int nPort, const OXA_VIDEORENDER_RECT* pSrc,
                                                     const OXA_VIDEORENDER_RECT* pDst);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetVerticalSync(void* h, int nPort, unsigned char nValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetFilterType(void* h, int nPort, int nFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetDisplayRate(void* h, float fRate);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetDisplayCB(void* h, OXA_VIDEORENDER_DISPLAY_CB cb, void* pUser);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetBayerInterpolation(void* h, int* pValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetBayerInterpolation(void* h, int nValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_DelSubPort(void* h, unsigned int nPort);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_Display(void* h, unsigned int nPort);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_StartDisplay(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_StopDisplay(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_ChangeDisplay(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_Rotate(void* h, unsigned int nPort, float fDegrees);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetRotate(void* h, unsigned int nPort, float* pDegrees);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_ResetRotate(void* h, unsigned int nPort);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsMeetZoomCondition(void* h, unsigned int nPort, bool* pResult);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsRotate180Degree(void* h, unsigned int nPort, bool* pResult);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsRotateRight90Degree(void* h, unsigned int nPort, bool* pResult);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsNeedReverseXYAfterRotate(void* h, unsigned int nPort, bool* pResult);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetDisplayRate(void* h, float* pRate);

// Recording and saving ----------------------------------------------------------
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetRecordMode(void* h, int* pMode);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetRecordMode(void* h, int nMode);
// Images are saved from frames the recorder receives, so after StartRecord.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetImgSave(void* h, bool bEnable, const OXA_STRUCT_IMG_SAVE_PARAM* pParam);
// The current frame to pPath as given (no extension added).
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SaveCurrentFrame(void* h, const char* pPath, int nImageType, int nQuality);
// Only while grabbing.
OXA_CAMERACTRL_API int OXA_CAMERACTRL_StartRecord(void* h, const char* pPath, int nFormat, int nQuality);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_StopRecord(void* h);

// Forwarded to the camera interface unchanged -----------------------------------
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetNodeAccessMode(void* h, const char* pName, int* pMode, bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetThrowAbnormalImage(void* h, bool bThrow);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetImageNodeNum(void* h, unsigned int nNum);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetOptimalPacketSize(void* h, int* pSize);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_IsDriverWorking(void* h, bool* pWorking);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetMatchInfoDetect(void* h, void* pInfo);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetResendInfo(void* h, unsigned int nEnable, unsigned int nMaxPercent,
                                                    unsigned int nTimeout);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetGenICamXml(void* h, char* pBuffer, unsigned int nSize, unsigned int* pLength);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_ClearGenIcamBuffers(void* h);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetIntegerNodeValue(void* h, const char* pName, OXA_STRUCT_INTVALUE* pValue,
                                                          bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetFloatNodeValue(void* h, const char* pName, OXA_STRUCT_FLOATVALUE* pValue,
                                                        bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetFloatNodeValue(void* h, const char* pName, float fValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetEnumNodeValue(void* h, const char* pName, OXA_STRUCT_ENUMVALUE* pValue,
                                                       bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetEnumNodeValue(void* h, const char* pName, unsigned int nValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetBoolNodeValue(void* h, const char* pName, bool bValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetStringNodeValue(void* h, const char* pName, char* pBuffer, unsigned int nSize,
                                                         int* pMaxLength, bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetStringNodeValue(void* h, const char* pName, const char* pValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetCommandNodeValue(void* h, const char* pName);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetNodeValue(void* h, const char* pName, unsigned int nType, void* pValue);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetNodeValue(void* h, const char* pName, void* pValue, bool bFlag);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetValueFromReg(void* h, int64_t nAddress, void* pBuffer, int64_t nLength);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetValueFromReg(void* h, int64_t nAddress, const void* pBuffer,
                                                      int64_t nLength);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_ForceIP(void* h, unsigned int nIp, unsigned int nMask, unsigned int nGateway);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_ForceIPType(void* h, unsigned int nType);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_ChangeDeviceInfo(void* h, void* pInfo);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_LoadFeatures(void* h, const char* pFilePath);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SaveFeatures(void* h, const char* pFilePath);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_FileAccessRead(void* h, OXA_STRUCT_FILE_ACCESS* pAccess);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_FileAccessWrite(void* h, OXA_STRUCT_FILE_ACCESS* pAccess);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_FileAccessProgress(void* h, int64_t* pTotal, int64_t* pCompleted);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetTransmissionType(void* h, void* pType);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetUsbTransferSize(void* h, unsigned int nSize);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetUsbTransferSize(void* h, unsigned int* pSize);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetUsbTransferWays(void* h, unsigned int nWays);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetUsbTransferWays(void* h, unsigned int* pWays);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetGigeGvcpTimeout(void* h, unsigned int nMillisec);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetGigeGvcpTimeout(void* h, unsigned int* pMillisec);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetGigeRetryGvcpTimes(void* h, unsigned int nTimes);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetGigeRetryGvcpTimes(void* h, unsigned int* pTimes);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetDeviceBaudrate(void* h, unsigned int nBaudrate);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetDeviceBaudrate(void* h, unsigned int* pBaudrate);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_GetSupportBaudrate(void* h, unsigned int* pAbility);
OXA_CAMERACTRL_API int OXA_CAMERACTRL_SetISPEnable(void* h, unsigned int nFlag);

} // extern "C"

static_assert(sizeof(OXA_STRUCT_EMBEDDED_INFO) == 72 && offsetof(OXA_STRUCT_EMBEDDED_INFO, fScale) == 20 &&
                  offsetof(OXA_STRUCT_EMBEDDED_INFO, nShortValue) == 56,
              "embedded information: eighteen 32-bit fields");
static_assert(offsetof(OXA_STRUCT_STATISTIC_INFO, fDisplayRate) == 16 &&
                  offsetof(OXA_STRUCT_STATISTIC_INFO, bRecording) == 20 &&
                  offsetof(OXA_STRUCT_STATISTIC_INFO, bDisplayState) == 23 &&
                  offsetof(OXA_STRUCT_STATISTIC_INFO, nWidth) == 28 && sizeof(OXA_STRUCT_STATISTIC_INFO) == 36,
              "statistics layout");
#endif
