#include "CEngineRender.h"

#include "EngineRecords.h"

namespace videorender {

CEngineRender::~CEngineRender() { Destroy(); }

int CEngineRender::Init(uint32_t renderPixelType)
{
    Destroy();
    m_engine = m_entries.createHandle();
    if (m_engine == nullptr)
        return OXA_E_RENDER_RESOURCE;
    const int64_t format = FormatCode(Kind(), renderPixelType);
    if (format < 0)
        return OXA_E_RENDER_NOT_SUPPORT;
    return m_entries.mapCode(m_entries.init(m_engine, uint32_t(format), 1, 0));
}

int CEngineRender::Destroy()
{
    if (m_engine != nullptr)
        m_entries.destroyHandle(m_engine);
    m_engine = nullptr;
    return 0;
}

int CEngineRender::UpdateFrameData(const void* data, uint32_t length, uint32_t width, uint32_t height)
{
    VIDEORENDER_NEED_ENGINE();
    return m_entries.mapCode(m_entries.updateFrameData(m_engine, data, length, width, height, 0));
}

int CEngineRender::DelSubPort(uint32_t port)
{
    VIDEORENDER_NEED_ENGINE();
    return m_entries.mapCode(m_entries.delSubPort(m_engine, port));
}

int CEngineRender::Display(uint32_t port, void* window)
{
    VIDEORENDER_NEED_ENGINE();
    return m_entries.mapCode(m_entries.display(m_engine, port, window));
}

int CEngineRender::SetDisplayRect(uint32_t port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst)
{
    VIDEORENDER_NEED_ENGINE();
    RENDER_RECT_F rects[2] = {};
    if (src)
        rects[0] = ToEngine(*src);
    if (dst)
        rects[1] = ToEngine(*dst);
    return m_entries.mapCode(m_entries.setDisplayRect(m_engine, port, src ? &rects[0] : nullptr, dst ? &rects[1] : nullptr));
}

int CEngineRender::SetCallBack(EngineCallback callback, void* user)
{
    VIDEORENDER_NEED_ENGINE();
    return m_entries.mapCode(m_entries.setCallBack(m_engine, callback, user));
}

int CEngineRender::ResetRotate(uint32_t port)
{
    VIDEORENDER_NEED_ENGINE();
    Angle(port) = 0.0f;
    return SendAngle(port, 0.0f);
}

int CEngineRender::GetWindowSize(void* window, uint32_t* width, uint32_t* height) const
{
    return RENDER_GetWindowSize(window, width, height) == 0 ? 0 : OXA_E_RENDER_PARAMETER;
}

int CEngineRender::DrawRect(uint32_t port, const OXA_VIDEORENDER_RECT* rect, const OXA_VIDEORENDER_COLOR* colour, int width)
{
    VIDEORENDER_NEED_ENGINE();
    if (rect == nullptr || colour == nullptr)
        return OXA_E_RENDER_PARAMETER;
    const RENDER_RECT_F r = ToEngine(*rect);
    const RENDER_COLOR c = ToEngine(*colour);
    return m_entries.mapCode(m_entries.drawRect(m_engine, port, &r, &c, width));
}

int CEngineRender::DrawCircle(uint32_t port, const OXA_VIDEORENDER_POINT* centre, float radius, int width,
                      const OXA_VIDEORENDER_COLOR* colour, int fill)
{
    VIDEORENDER_NEED_ENGINE();
    if (centre == nullptr || colour == nullptr)
        return OXA_E_RENDER_PARAMETER;
    const RENDER_POINT_F p = ToEngine(*centre);
    const RENDER_COLOR c = ToEngine(*colour);
    return m_entries.mapCode(m_entries.drawCircle(m_engine, port, &p, radius, width, &c, fill));
}

int CEngineRender::DrawLines(uint32_t port, const OXA_VIDEORENDER_POINT* points, uint32_t count, int width,
                     const OXA_VIDEORENDER_COLOR* colour, int style)
{
    VIDEORENDER_NEED_ENGINE();
    if (points == nullptr || colour == nullptr)
        return OXA_E_RENDER_PARAMETER;
    if (!CopyPoints(points, count))
        return OXA_E_RENDER_RESOURCE;
    const RENDER_COLOR c = ToEngine(*colour);
    return m_entries.mapCode(m_entries.drawLines(m_engine, port, reinterpret_cast<const RENDER_POINT_F*>(Points()), count, width, &c,
                               style));
}

int CEngineRender::DrawPolygon(uint32_t port, const OXA_VIDEORENDER_POINT* points, uint32_t count, int width,
                       const OXA_VIDEORENDER_COLOR* colour, int fill)
{
    VIDEORENDER_NEED_ENGINE();
    if (points == nullptr || colour == nullptr)
        return OXA_E_RENDER_PARAMETER;
    if (!CopyPoints(points, count))
        return OXA_E_RENDER_RESOURCE;
    const RENDER_COLOR c = ToEngine(*colour);
    return m_entries.mapCode(m_entries.drawPolygon(m_engine, port, reinterpret_cast<const RENDER_POINT_F*>(Points()), count, width,
                                 &c, fill));
}

int CEngineRender::DrawFont(uint32_t port, const char* text, const OXA_VIDEORENDER_POINT* position, int size, int weight,
                    const OXA_VIDEORENDER_COLOR* colour, int reserved)
{
    VIDEORENDER_NEED_ENGINE();
    if (text == nullptr || position == nullptr || colour == nullptr)
        return OXA_E_RENDER_PARAMETER;
    const RENDER_POINT_F p = ToEngine(*position);
    const RENDER_COLOR c = ToEngine(*colour);
    return m_entries.mapCode(m_entries.drawFont(m_engine, port, text, &p, size, weight, &c, reserved));
}

} // namespace videorender
