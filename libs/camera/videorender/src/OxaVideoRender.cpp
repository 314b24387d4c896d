// The library's exports over its handle table: each runs under the
// handle's slot lock; the render thread never takes it.
#include "OxaVideoRender.h"

#include "CRenderManager.h"
#include "oxacamera/HandleTable.h"

using videorender::CRenderInterface;
using videorender::CRenderManager;
using Query = CRenderManager::RotationQuery;

namespace {

using RenderTable = oxacamera::HandleTable<CRenderManager, OXA_VIDEORENDER_MAX_HANDLES>;

RenderTable& RenderHandles()
{
    static RenderTable table(OXA_E_RENDER_HANDLE, OXA_E_RENDER_RESOURCE);
    return table;
}

template <class Call>
int WithManager(void* h, Call&& call)
{
    return RenderHandles().With(h, [&](CRenderManager& m) { return call(m); });
}

template <class Call>
int WithEngine(void* h, Call&& call)
{
    return RenderHandles().With(h, [&](CRenderManager& m) { return m.WithEngine(call); });
}

} // namespace

int OXA_VIDEORENDER_Create(void** phRender, unsigned int nPixelType, int nEngine)
{
    return RenderHandles().Create(phRender, [&](CRenderManager& m) { return m.Create(nPixelType, nEngine); });
}

int OXA_VIDEORENDER_UpdateData(void* h, const void* pData, unsigned int nLength, unsigned int nWidth,
                               unsigned int nHeight)
{
    return WithManager(h, [&](CRenderManager& m) { return m.UpdateData(pData, nLength, nWidth, nHeight); });
}

int OXA_VIDEORENDER_AddSubPort(void* h, int nPort, void* hWnd)
{
    return WithManager(h, [&](CRenderManager& m) { return m.AddSubPort(nPort, hWnd); });
}

int OXA_VIDEORENDER_DelSubPort(void* h, unsigned int nPort)
{
    return WithEngine(h, [&](CRenderInterface& e) { return e.DelSubPort(nPort); });
}

int OXA_VIDEORENDER_Display(void* h, int nPort)
{
    return WithManager(h, [&](CRenderManager& m) { return m.Display(nPort); });
}

int OXA_VIDEORENDER_SetDisplayRect(void* h, unsigned int nPort, const OXA_VIDEORENDER_RECT* pSrc,
                                   const OXA_VIDEORENDER_RECT* pDst)
{
    return WithManager(h, [&](CRenderManager& m) { return m.SetDisplayRect(nPort, pSrc, pDst); });
}

int OXA_VIDEORENDER_SetCallBack(void* h)
{
    return WithManager(h, [](CRenderManager&) { return 0; });
}

int OXA_VIDEORENDER_SetDisplayCB(void* h, OXA_VIDEORENDER_DISPLAY_CB cb, void* pUser)
{
    return WithManager(h, [&](CRenderManager& m) {
        m.SetDisplayCB(cb, pUser);
        return 0;
    });
}

int OXA_VIDEORENDER_SetGetDataCB(void* h, OXA_VIDEORENDER_GETDATA_CB cb, void* pUser)
{
    return WithManager(h, [&](CRenderManager& m) {
        m.SetGetDataCB(cb, pUser);
        return 0;
    });
}

int OXA_VIDEORENDER_SetGetFrameRateCB(void* h, OXA_VIDEORENDER_FRAMERATE_CB cb, void* pUser)
{
    return WithManager(h, [&](CRenderManager& m) {
        m.SetFrameRateCB(cb, pUser);
        return 0;
    });
}

int OXA_VIDEORENDER_SetVerticalSync(void* h, unsigned int nPort, unsigned char nPeriod)
{
    return WithEngine(h, [&](CRenderInterface& e) { return e.SetVerticalSyncPeriod(nPort, nPeriod); });
}

int OXA_VIDEORENDER_SetFilterType(void* h, unsigned int nPort, unsigned int nType)
{
    return WithManager(h, [&](CRenderManager& m) { return m.SetFilterType(nPort, nType); });
}

int OXA_VIDEORENDER_SetInterpolation(void* h, int nInterpolation)
{
    return WithManager(h, [&](CRenderManager& m) {
        m.SetInterpolation(nInterpolation);
        return 0;
    });
}

int OXA_VIDEORENDER_IsRenderPixFormat(void* h, unsigned int nPixelType, bool* pResult)
{
    return WithManager(h, [&](CRenderManager& m) { return m.IsRenderPixFormat(nPixelType, pResult); });
}

int OXA_VIDEORENDER_Rotate(void* h, unsigned int nPort, float fDegrees)
{
    return WithEngine(h, [&](CRenderInterface& e) { return e.Rotate(nPort, fDegrees); });
}

int OXA_VIDEORENDER_GetRotate(void* h, unsigned int nPort, float* pDegrees)
{
    return WithEngine(h, [&](CRenderInterface& e) { return e.GetRotate(nPort, pDegrees); });
}

int OXA_VIDEORENDER_ResetRotate(void* h, unsigned int nPort)
{
    return WithEngine(h, [&](CRenderInterface& e) { return e.ResetRotate(nPort); });
}

int OXA_VIDEORENDER_IsMeetZoomCondition(void* h, unsigned int nPort, bool* pResult)
{
    return WithManager(h, [&](CRenderManager& m) { return m.QueryRotation(nPort, Query::MeetZoom, pResult); });
}

int OXA_VIDEORENDER_IsRotate180Degree(void* h, unsigned int nPort, bool* pResult)
{
    return WithManager(h, [&](CRenderManager& m) { return m.QueryRotation(nPort, Query::Rotate180, pResult); });
}

int OXA_VIDEORENDER_IsRotateRight90Degree(void* h, unsigned int nPort, bool* pResult)
{
    return WithManager(h, [&](CRenderManager& m) { return m.QueryRotation(nPort, Query::Right90, pResult); });
}

int OXA_VIDEORENDER_IsNeedReverseXYAfterRotate(void* h, unsigned int nPort, bool* pResult)
{
    return WithManager(h, [&](CRenderManager& m) { return m.QueryRotation(nPort, Query::ReverseXY, pResult); });
}

int OXA_VIDEORENDER_SetDisplayRate(void* h, float fRate)
{
    return WithManager(h, [&](CRenderManager& m) { return m.SetDisplayRate(fRate); });
}

int OXA_VIDEORENDER_GetDisplayRate(void* h, float* pRate)
{
    return WithManager(h, [&](CRenderManager& m) {
        if (pRate == nullptr)
            return OXA_E_RENDER_PARAMETER;
        *pRate = m.MeasuredRate();
        return 0;
    });
}

int OXA_VIDEORENDER_GetDisplayState(void* h, bool* pState)
{
    return WithManager(h, [&](CRenderManager& m) {
        if (pState == nullptr)
            return OXA_E_RENDER_PARAMETER;
        m.GetDisplayState(pState);
        return 0;
    });
}

int OXA_VIDEORENDER_ChangeDisplay(void* h)
{
    return WithManager(h, [](CRenderManager& m) {
        m.ChangeDisplay();
        return 0;
    });
}

int OXA_VIDEORENDER_Start(void* h)
{
    return WithManager(h, [](CRenderManager& m) { return m.Start(); });
}

int OXA_VIDEORENDER_Stop(void* h)
{
    return WithManager(h, [](CRenderManager& m) { return m.Stop(); });
}

int OXA_VIDEORENDER_DrawRect(void* h, unsigned int nPort, const OXA_VIDEORENDER_RECT* pRect,
                             const OXA_VIDEORENDER_COLOR* pColor, int nWidth)
{
    return WithEngine(h, [&](CRenderInterface& e) { return e.DrawRect(nPort, pRect, pColor, nWidth); });
}

int OXA_VIDEORENDER_DrawCircle(void* h, unsigned int nPort, const OXA_VIDEORENDER_POINT* pCentre, float fRadius,
                               int nWidth, const OXA_VIDEORENDER_COLOR* pColor, int nFill)
{
    return WithEngine(h,
                      [&](CRenderInterface& e) { return e.DrawCircle(nPort, pCentre, fRadius, nWidth, pColor, nFill); });
}

int OXA_VIDEORENDER_DrawLines(void* h, unsigned int nPort, const OXA_VIDEORENDER_POINT* pPoints, unsigned int nCount,
                              int nWidth, const OXA_VIDEORENDER_COLOR* pColor, int nStyle)
{
    return WithEngine(h,
                      [&](CRenderInterface& e) { return e.DrawLines(nPort, pPoints, nCount, nWidth, pColor, nStyle); });
}

int OXA_VIDEORENDER_DrawPolygon(void* h, unsigned int nPort, const OXA_VIDEORENDER_POINT* pPoints,
                                unsigned int nCount, int nWidth, const OXA_VIDEORENDER_COLOR* pColor, int nFill)
{
    return WithEngine(
        h, [&](CRenderInterface& e) { return e.DrawPolygon(nPort, pPoints, nCount, nWidth, pColor, nFill); });
}

int OXA_VIDEORENDER_DrawFont(void* h, unsigned int nPort, const char* pText, const OXA_VIDEORENDER_POINT* pPos,
                             int nSize, int nWeight, const OXA_VIDEORENDER_COLOR* pColor, int nReserved)
{
    return WithEngine(h, [&](CRenderInterface& e) {
        return e.DrawFont(nPort, pText, pPos, nSize, nWeight, pColor, nReserved);
    });
}

int OXA_VIDEORENDER_Destroy(void* h) { return RenderHandles().Destroy(h); }

const char* OXA_VIDEORENDER_GetVersion(void) { return ""; }
