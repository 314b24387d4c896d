#pragma once
// Video render library: camera frames of any pixel type shown in windows at
// a chosen rate through one of two render engines. Handles stand for one
// render manager each; every call returns 0 or one of the codes below.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OXA_VIDEORENDER_API __attribute__((visibility("default")))

#define OXA_E_RENDER_HANDLE ((int)0x90004000)      // handle not in the table, or null output handle
#define OXA_E_RENDER_PARAMETER ((int)0x90004001)   // null or empty argument
#define OXA_E_RENDER_RESOURCE ((int)0x90004002)    // no free slot, allocation or thread creation failed
#define OXA_E_RENDER_CALLORDER ((int)0x90004003)   // no engine yet, display disabled, or not in this mode
#define OXA_E_RENDER_NOT_SUPPORT ((int)0x90004004) // pixel type, port type or operation not offered
// 0x90004005 to 0x90004013: engine codes passed through.

#define OXA_VIDEORENDER_MAX_HANDLES 50

// Normalised to the image, 0 to 1; {0, 1, 0, 1} is the whole image.
typedef struct _OXA_VIDEORENDER_RECT_ { float fLeft, fRight, fTop, fBottom; } OXA_VIDEORENDER_RECT;
typedef struct _OXA_VIDEORENDER_POINT_ { float fX, fY; } OXA_VIDEORENDER_POINT;
typedef struct _OXA_VIDEORENDER_COLOR_ { uint32_t nRed, nGreen, nBlue, nAlpha; } OXA_VIDEORENDER_COLOR;

// A pull request: the owner fills the buffer with its latest frame.
typedef struct _OXA_STRUCT_FRAME_DATA_ {
    void* pBuffer;
    uint32_t nBufferSize;
    uint32_t nDataLen;    // out; when the buffer is too small, the length needed
    uint32_t nWidth;      // out
    uint32_t nHeight;     // out
    uint32_t nFrameNum;   // in: the last frame number received; out: the frame delivered
} OXA_STRUCT_FRAME_DATA;

// A frame as received, before conversion, with port 0's rotation.
typedef struct _OXA_STRUCT_DISPLAY_INFO_ {
    const void* pData;
    uint32_t nDataLen;
    uint32_t nWidth;
    uint32_t nHeight;
    uint32_t nPixelType;
    uint32_t nRotation;   // 0, 90, 180 or 270
} OXA_STRUCT_DISPLAY_INFO;

typedef void (*OXA_VIDEORENDER_DISPLAY_CB)(const OXA_STRUCT_DISPLAY_INFO* pInfo, void* pUser);
// *pResult = 0 when a new frame was delivered.
typedef void (*OXA_VIDEORENDER_GETDATA_CB)(OXA_STRUCT_FRAME_DATA* pRequest, int* pResult, void* pUser);
// The owner writes its current acquisition rate.
typedef void (*OXA_VIDEORENDER_FRAMERATE_CB)(float* pSourceRate, void* pUser);

// Engine 0 or 1: the GDI engine; any other number (taken as unsigned): Direct3D.
OXA_VIDEORENDER_API int OXA_VIDEORENDER_Create(void** phRender, unsigned int nPixelType, int nEngine);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_UpdateData(void* h, const void* pData, unsigned int nLength,
                                                   unsigned int nWidth, unsigned int nHeight);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_AddSubPort(void* h, int nPort, void* hWnd);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_DelSubPort(void* h, unsigned int nPort);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_Display(void* h, int nPort);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetDisplayRect(void* h, unsigned int nPort, const OXA_VIDEORENDER_RECT* pSrc,
                                                       const OXA_VIDEORENDER_RECT* pDst);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetCallBack(void* h);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetDisplayCB(void* h, OXA_VIDEORENDER_DISPLAY_CB cb, void* pUser);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetGetDataCB(void* h, OXA_VIDEORENDER_GETDATA_CB cb, void* pUser);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetGetFrameRateCB(void* h, OXA_VIDEORENDER_FRAMERATE_CB cb, void* pUser);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetVerticalSync(void* h, unsigned int nPort, unsigned char nPeriod);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetFilterType(void* h, unsigned int nPort, unsigned int nType);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetInterpolation(void* h, int nInterpolation);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_IsRenderPixFormat(void* h, unsigned int nPixelType, bool* pResult);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_Rotate(void* h, unsigned int nPort, float fDegrees);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_GetRotate(void* h, unsigned int nPort, float* pDegrees);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_ResetRotate(void* h, unsigned int nPort);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_IsMeetZoomCondition(void* h, unsigned int nPort, bool* pResult);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_IsRotate180Degree(void* h, unsigned int nPort, bool* pResult);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_IsRotateRight90Degree(void* h, unsigned int nPort, bool* pResult);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_IsNeedReverseXYAfterRotate(void* h, unsigned int nPort, bool* pResult);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_SetDisplayRate(void* h, float fRate);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_GetDisplayRate(void* h, float* pRate);
// [0] display enabled, [1] GDI engine, [2] started.
OXA_VIDEORENDER_API int OXA_VIDEORENDER_GetDisplayState(void* h, bool* pState);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_ChangeDisplay(void* h);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_Start(void* h);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_Stop(void* h);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_DrawRect(void* h, unsigned int nPort, const OXA_VIDEORENDER_RECT* pRect,
                                                 const OXA_VIDEORENDER_COLOR* pColor, int nWidth);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_DrawCircle(void* h, unsigned int nPort, const OXA_VIDEORENDER_POINT* pCentre,
                                                   float fRadius, int nWidth, const OXA_VIDEORENDER_COLOR* pColor,
                                                   int nFill);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_DrawLines(void* h, unsigned int nPort, const OXA_VIDEORENDER_POINT* pPoints,
                                                  unsigned int nCount, int nWidth,
                                                  const OXA_VIDEORENDER_COLOR* pColor, int nStyle);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_DrawPolygon(void* h, unsigned int nPort,
                                                    const OXA_VIDEORENDER_POINT* pPoints, unsigned int nCount,
                                                    int nWidth, const OXA_VIDEORENDER_COLOR* pColor, int nFill);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_DrawFont(void* h, unsigned int nPort, const char* pText,
                                                 const OXA_VIDEORENDER_POINT* pPos, int nSize, int nWeight,
                                                 const OXA_VIDEORENDER_COLOR* pColor, int nReserved);
OXA_VIDEORENDER_API int OXA_VIDEORENDER_Destroy(void* h);
// Empty in this build.
OXA_VIDEORENDER_API const char* OXA_VIDEORENDER_GetVersion(void);

#ifdef __cplusplus
}

static_assert(sizeof(OXA_VIDEORENDER_RECT) == 16 && sizeof(OXA_VIDEORENDER_COLOR) == 16, "engine layouts");
static_assert(sizeof(OXA_STRUCT_FRAME_DATA) == sizeof(void*) + 20 + (sizeof(void*) == 8 ? 4 : 0), "frame data");
static_assert(sizeof(OXA_STRUCT_DISPLAY_INFO) == sizeof(void*) + 20 + (sizeof(void*) == 8 ? 4 : 0), "display info");
#endif
