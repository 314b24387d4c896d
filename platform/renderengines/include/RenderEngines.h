#pragma once
// Stand-in for the two 2-D render engines, TqRender (TQRD_*) and BlitRender
// (BR_*), in one library: both draw a port's last frame with its rotation,
// source crop, destination placing and the drawings made since that frame
// into a render target registered with the library (RenderTargets.h). A
// window handle is a target's address; an unregistered one is refused.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Normalised to the image, 0 to 1; {0, 1, 0, 1} is the whole image.
typedef struct RENDER_RECT_F { float fLeft, fRight, fTop, fBottom; } RENDER_RECT_F;
typedef struct RENDER_POINT_F { float fX, fY; } RENDER_POINT_F;
typedef struct RENDER_COLOR { uint32_t nRed, nGreen, nBlue, nAlpha; } RENDER_COLOR;
typedef void (*RENDER_ENGINE_CB)(void* pInfo, void* pUser);

// TqRender. Formats: 1 RGB8, 2 RGBA8, 3 Mono8.
#define TQRD_E_PARAMETER ((int)0x80000001)
#define TQRD_E_RESOURCE ((int)0x80000002)
#define TQRD_E_CALLORDER ((int)0x80000003)
#define TQRD_E_NOT_SUPPORT ((int)0x80000004)
#define TQRD_E_HANDLE ((int)0x80000009)

void* TQRD_CreateHandle(void);
int TQRD_DestroyHandle(void* h);
int TQRD_Init(void* h, uint32_t nFormat, int nBuffers, int nReserved);
int TQRD_UpdateFrameData(void* h, const void* pData, uint32_t nLength, uint32_t nWidth, uint32_t nHeight, int nReserved);
int TQRD_AddSubPort(void* h, uint32_t nPort);
int TQRD_DelSubPort(void* h, uint32_t nPort);
int TQRD_Display(void* h, uint32_t nPort, void* hWnd);
int TQRD_SetDisplayRect(void* h, uint32_t nPort, const RENDER_RECT_F* pSrc, const RENDER_RECT_F* pDst);
int TQRD_SetCallBack(void* h, RENDER_ENGINE_CB cb, void* pUser);
int TQRD_Rotate(void* h, uint32_t nPort, float fAngle);
int TQRD_DrawRect(void* h, uint32_t nPort, const RENDER_RECT_F* pRect, const RENDER_COLOR* pColor, int nWidth);
int TQRD_DrawCircle(void* h, uint32_t nPort, const RENDER_POINT_F* pCentre, float fRadius, int nWidth,
                    const RENDER_COLOR* pColor, int nFill);
int TQRD_DrawLines(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                   const RENDER_COLOR* pColor, int nStyle);
int TQRD_DrawPolygon(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                     const RENDER_COLOR* pColor, int nFill);
int TQRD_DrawFont(void* h, uint32_t nPort, const char* pText, const RENDER_POINT_F* pPos, int nSize, int nWeight,
                  const RENDER_COLOR* pColor, int nReserved);

// BlitRender. Formats: 0x40000 Mono8, 0x40002 Mono10, 0x40004 Mono12,
// 0x40006 Mono10Packed, 0x40008 Mono12Packed, 0x8 YUV422 (UYVY),
// 0x22000 YUV422 (YUYV), 0x2000 RGB8, 0x2002 BGR8.
#define BR_E_HANDLE ((int)0x80050000)
#define BR_E_NOT_SUPPORT ((int)0x80050001)
#define BR_E_CALLORDER ((int)0x80050003)
#define BR_E_PARAMETER ((int)0x80050005)
#define BR_E_RESOURCE ((int)0x80050009)
#define BR_E_UNKNOWN ((int)0x800500FF)

void* BR_CreateHandle(void);
int BR_DestroyHandle(void* h);
int BR_Init(void* h, uint32_t nFormat, int nBuffers, int nReserved);
int BR_UpdateFrameData(void* h, const void* pData, uint32_t nLength, uint32_t nWidth, uint32_t nHeight, int nReserved);
int BR_AddSubPort(void* h, uint32_t nPort, int nReserved);
int BR_AddSubPortEx(void* h, uint32_t nPort, int nReserved, uint8_t nType);
int BR_DelSubPort(void* h, uint32_t nPort);
int BR_Display(void* h, uint32_t nPort, void* hWnd);
int BR_SetDisplayRect(void* h, uint32_t nPort, const RENDER_RECT_F* pSrc, const RENDER_RECT_F* pDst);
int BR_SetCallBack(void* h, RENDER_ENGINE_CB cb, void* pUser);
int BR_SetVerticalSyncPeriod(void* h, uint32_t nPort, uint8_t nPeriod);
// The first entry of the list is the port's angle.
int BR_Rotate(void* h, uint32_t nPort, const float* pAngles, uint32_t nCount);
int BR_DrawRect(void* h, uint32_t nPort, const RENDER_RECT_F* pRect, const RENDER_COLOR* pColor, int nWidth);
int BR_DrawCircle(void* h, uint32_t nPort, const RENDER_POINT_F* pCentre, float fRadius, int nWidth,
                  const RENDER_COLOR* pColor, int nFill);
int BR_DrawLines(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                 const RENDER_COLOR* pColor, int nStyle);
int BR_DrawPolygon(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                   const RENDER_COLOR* pColor, int nFill);
int BR_DrawFont(void* h, uint32_t nPort, const char* pText, const RENDER_POINT_F* pPos, int nSize, int nWeight,
                const RENDER_COLOR* pColor, int nReserved);

// The size a window shows pictures at (its client area): 0, or -1 when
// `hWnd` is no render target.
int RENDER_GetWindowSize(void* hWnd, uint32_t* pWidth, uint32_t* pHeight);

#ifdef __cplusplus
}
#endif
