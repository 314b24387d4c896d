#include "CD3DRender.h"

#include <cmath>

#include "RenderEngines.h"

namespace videorender {

namespace {
const EngineEntries kBREntries{&BR_CreateHandle, &BR_DestroyHandle, &BR_Init, &BR_UpdateFrameData,
                                &BR_DelSubPort, &BR_Display, &BR_SetDisplayRect, &BR_SetCallBack, &BR_DrawRect,
                                &BR_DrawCircle, &BR_DrawLines, &BR_DrawPolygon, &BR_DrawFont, &MapBlitRenderCode};
} // namespace

CD3DRender::CD3DRender() : CEngineRender(kBREntries) {}

int CD3DRender::AddSubPort(uint32_t port)
{
    VIDEORENDER_NEED_ENGINE();
    return MapBlitRenderCode(BR_AddSubPort(m_engine, port, 0));
}

int CD3DRender::AddSubPortEx(uint32_t port, uint32_t portType)
{
    VIDEORENDER_NEED_ENGINE();
    switch (portType) {
    case 0: case 1: case 2: case 3: case 6: case 7:
        return MapBlitRenderCode(BR_AddSubPortEx(m_engine, port, 0, uint8_t(portType)));
    default:
        return OXA_E_RENDER_NOT_SUPPORT;
    }
}

int CD3DRender::SetVerticalSyncPeriod(uint32_t port, uint8_t period)
{
    VIDEORENDER_NEED_ENGINE();
    return MapBlitRenderCode(BR_SetVerticalSyncPeriod(m_engine, port, period));
}

// BlitRender turns the other way: the stored angle accumulates negated.
int CD3DRender::Rotate(uint32_t port, float degrees)
{
    VIDEORENDER_NEED_ENGINE();
    if (!std::isfinite(degrees))
        return OXA_E_RENDER_PARAMETER;
    const float angle = KnownPort(port) ? Angle(port) - degrees : -degrees;
    if (!std::isfinite(angle))
        return OXA_E_RENDER_PARAMETER;
    Angle(port) = angle;
    return SendAngle(port, angle);
}

int CD3DRender::SendAngle(uint32_t port, float angle)
{
    const float list[1] = {angle};
    return MapBlitRenderCode(BR_Rotate(m_engine, port, list, 1));
}

} // namespace videorender
