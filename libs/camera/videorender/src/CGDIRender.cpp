#include "CGDIRender.h"

#include <cmath>

#include "RenderEngines.h"

namespace videorender {

namespace {
const EngineEntries kTQRDEntries{&TQRD_CreateHandle, &TQRD_DestroyHandle, &TQRD_Init, &TQRD_UpdateFrameData,
                                &TQRD_DelSubPort, &TQRD_Display, &TQRD_SetDisplayRect, &TQRD_SetCallBack, &TQRD_DrawRect,
                                &TQRD_DrawCircle, &TQRD_DrawLines, &TQRD_DrawPolygon, &TQRD_DrawFont, &MapTqRenderCode};
} // namespace

CGDIRender::CGDIRender() : CEngineRender(kTQRDEntries) {}

int CGDIRender::AddSubPort(uint32_t port)
{
    VIDEORENDER_NEED_ENGINE();
    return MapTqRenderCode(TQRD_AddSubPort(m_engine, port));
}

// TqRender has no port types and no vertical sync.
int CGDIRender::AddSubPortEx(uint32_t, uint32_t) { return OXA_E_RENDER_NOT_SUPPORT; }
int CGDIRender::SetVerticalSyncPeriod(uint32_t, uint8_t) { return OXA_E_RENDER_NOT_SUPPORT; }

// The sum is folded into one turn by the integer degrees: -400 is kept as -40.
int CGDIRender::Rotate(uint32_t port, float degrees)
{
    VIDEORENDER_NEED_ENGINE();
    if (!std::isfinite(degrees))
        return OXA_E_RENDER_PARAMETER;
    float angle = KnownPort(port) ? Angle(port) + degrees : degrees;
    if (!(std::fabs(angle) < 1e9f))  // keeps (int) defined; any whole turn folds away below
        angle = std::fmod(angle, 360.0f);
    Angle(port) = float((int(angle) + 360) % 360);
    return SendAngle(port, Angle(port));
}

int CGDIRender::SendAngle(uint32_t port, float angle) { return MapTqRenderCode(TQRD_Rotate(m_engine, port, angle)); }

} // namespace videorender
