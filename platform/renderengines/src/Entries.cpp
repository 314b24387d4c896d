// The TQRD_* and BR_* entries over one registry of engine handles.
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "Engine.h"
#include "RenderEngines.h"
#include "RenderEnginesTestHook.h"
#include "RenderTargets.h"
#include "TargetRegistry.h"

namespace renderengines {
namespace {

const EngineCodes kTqCodes{TQRD_E_PARAMETER, TQRD_E_RESOURCE, TQRD_E_CALLORDER, TQRD_E_NOT_SUPPORT};
const EngineCodes kBlitCodes{BR_E_PARAMETER, BR_E_RESOURCE, BR_E_CALLORDER, BR_E_NOT_SUPPORT};

std::atomic<int> g_forced{0};
std::atomic<bool> g_failCreate{false};
std::atomic<uint64_t> g_lastFrameSize{0};  // width << 32 | height of the last frame handed in

int UpdateFrame(Engine& e, const void* data, uint32_t length, uint32_t width, uint32_t height)
{
    g_lastFrameSize = uint64_t(width) << 32 | height;
    return e.Update(data, length, width, height);
}

class Registry {
public:
    // Never destroyed: libraries tearing their handles down at exit destroy
    // engines after this library's statics would be gone.
    static Registry& Instance()
    {
        static Registry* const registry = new Registry();
        return *registry;
    }
    void* Create(const EngineCodes& codes)
    {
        auto engine = std::shared_ptr<Engine>(new (std::nothrow) Engine(codes));
        if (!engine)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_lock);
        m_live[engine.get()] = engine;
        return engine.get();
    }
    bool Destroy(void* handle)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_live.erase(handle) == 1;
    }
    std::shared_ptr<Engine> Find(void* handle)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_live.find(handle);
        return it == m_live.end() ? nullptr : it->second;
    }
    void Count(const char* entry)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_calls[entry];
    }
    int Calls(const char* entry)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_calls.find(entry);
        return it == m_calls.end() ? 0 : it->second;
    }
    void ResetCalls()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.clear();
    }

private:
    std::mutex m_lock;
    std::map<void*, std::shared_ptr<Engine>> m_live;
    std::map<std::string, int> m_calls;
};

void* CreateEngine(const char* entry, const EngineCodes& codes)
{
    Registry::Instance().Count(entry);
    if (g_failCreate.exchange(false))
        return nullptr;
    return Registry::Instance().Create(codes);
}

int DestroyEngine(const char* entry, void* h, int handleCode)
{
    Registry::Instance().Count(entry);
    return Registry::Instance().Destroy(h) ? 0 : handleCode;
}

// Counts the call, answers a forced code, refuses an unknown handle, and
// runs work(engine) under the engine's lock.
template <class Work>
int Call(const char* entry, void* h, int handleCode, Work&& work)
{
    Registry::Instance().Count(entry);
    if (const int forced = g_forced.load())
        return forced;
    std::shared_ptr<Engine> engine = Registry::Instance().Find(h);
    if (!engine)
        return handleCode;
    std::lock_guard<std::mutex> lock(engine->lock);
    return work(*engine);
}

uint32_t TqPixelType(uint32_t format)
{
    switch (format) {
    case 1: return 0x02180014u;
    case 2: return 0x02200016u;
    case 3: return 0x01080001u;
    default: return 0;
    }
}

uint32_t BlitPixelType(uint32_t format)
{
    switch (format) {
    case 0x40000: return 0x01080001u;
    case 0x40002: return 0x01100003u;
    case 0x40004: return 0x01100005u;
    case 0x40006: return 0x010C0004u;
    case 0x40008: return 0x010C0006u;
    case 0x8: return 0x0210001Fu;
    case 0x22000: return 0x02100032u;
    case 0x2000: return 0x02180014u;
    case 0x2002: return 0x02180015u;
    default: return 0;
    }
}

int DrawShape(Engine& e, const EngineCodes& codes, uint32_t port, Drawing::Kind kind, const RENDER_POINT_F* points,
              uint32_t count, float radius, int width, const RENDER_COLOR* colour)
{
    if (points == nullptr || colour == nullptr || count == 0)
        return codes.parameter;
    Drawing d{kind, std::vector<RENDER_POINT_F>(points, points + count), radius, width, *colour, {}};
    return e.Draw(port, std::move(d));
}

int DrawRectangle(Engine& e, const EngineCodes& codes, uint32_t port, const RENDER_RECT_F* r, const RENDER_COLOR* c,
                  int width)
{
    if (r == nullptr)
        return codes.parameter;
    const RENDER_POINT_F corners[2] = {{r->fLeft, r->fTop}, {r->fRight, r->fBottom}};
    return DrawShape(e, codes, port, Drawing::Rect, corners, 2, 0, width, c);
}

int DrawText(Engine& e, const EngineCodes& codes, uint32_t port, const char* text, const RENDER_POINT_F* at,
             const RENDER_COLOR* c)
{
    if (text == nullptr || at == nullptr || c == nullptr)
        return codes.parameter;
    Drawing d{Drawing::Text, {*at}, 0, 1, *c, QString::fromUtf8(text)};
    return e.Draw(port, std::move(d));
}

} // namespace

namespace testhook {
void ForceResult(int code) { g_forced = code; }
void FailNextCreate() { g_failCreate = true; }
int Calls(const char* entry) { return Registry::Instance().Calls(entry); }
void LastFrameSize(uint32_t* width, uint32_t* height)
{
    const uint64_t size = g_lastFrameSize;
    *width = uint32_t(size >> 32);
    *height = uint32_t(size);
}
void Reset()
{
    g_forced = 0;
    g_failCreate = false;
    g_lastFrameSize = 0;
    Registry::Instance().ResetCalls();
}
} // namespace testhook

} // namespace renderengines

using namespace renderengines;

// TqRender

void* TQRD_CreateHandle(void) { return CreateEngine("TQRD_CreateHandle", kTqCodes); }
int TQRD_DestroyHandle(void* h) { return DestroyEngine("TQRD_DestroyHandle", h, TQRD_E_HANDLE); }
int TQRD_Init(void* h, uint32_t nFormat, int, int)
{
    return Call("TQRD_Init", h, TQRD_E_HANDLE, [&](Engine& e) {
        const uint32_t type = TqPixelType(nFormat);
        return type ? e.Init(type) : TQRD_E_NOT_SUPPORT;
    });
}
int TQRD_UpdateFrameData(void* h, const void* pData, uint32_t nLength, uint32_t nWidth, uint32_t nHeight, int)
{
    return Call("TQRD_UpdateFrameData", h, TQRD_E_HANDLE,
                [&](Engine& e) { return UpdateFrame(e, pData, nLength, nWidth, nHeight); });
}
int TQRD_AddSubPort(void* h, uint32_t nPort)
{
    return Call("TQRD_AddSubPort", h, TQRD_E_HANDLE, [&](Engine& e) { return e.AddPort(nPort); });
}
int TQRD_DelSubPort(void* h, uint32_t nPort)
{
    return Call("TQRD_DelSubPort", h, TQRD_E_HANDLE, [&](Engine& e) { return e.DelPort(nPort); });
}
int TQRD_Display(void* h, uint32_t nPort, void* hWnd)
{
    return Call("TQRD_Display", h, TQRD_E_HANDLE, [&](Engine& e) { return e.Display(nPort, hWnd); });
}
int TQRD_SetDisplayRect(void* h, uint32_t nPort, const RENDER_RECT_F* pSrc, const RENDER_RECT_F* pDst)
{
    return Call("TQRD_SetDisplayRect", h, TQRD_E_HANDLE, [&](Engine& e) { return e.SetRects(nPort, pSrc, pDst); });
}
int TQRD_SetCallBack(void* h, RENDER_ENGINE_CB, void*)
{
    return Call("TQRD_SetCallBack", h, TQRD_E_HANDLE, [&](Engine&) { return 0; });
}
int TQRD_Rotate(void* h, uint32_t nPort, float fAngle)
{
    return Call("TQRD_Rotate", h, TQRD_E_HANDLE, [&](Engine& e) { return e.Rotate(nPort, fAngle); });
}
int TQRD_DrawRect(void* h, uint32_t nPort, const RENDER_RECT_F* pRect, const RENDER_COLOR* pColor, int nWidth)
{
    return Call("TQRD_DrawRect", h, TQRD_E_HANDLE,
                [&](Engine& e) { return DrawRectangle(e, kTqCodes, nPort, pRect, pColor, nWidth); });
}
int TQRD_DrawCircle(void* h, uint32_t nPort, const RENDER_POINT_F* pCentre, float fRadius, int nWidth,
                    const RENDER_COLOR* pColor, int)
{
    return Call("TQRD_DrawCircle", h, TQRD_E_HANDLE, [&](Engine& e) {
        return DrawShape(e, kTqCodes, nPort, Drawing::Circle, pCentre, 1, fRadius, nWidth, pColor);
    });
}
int TQRD_DrawLines(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                   const RENDER_COLOR* pColor, int)
{
    return Call("TQRD_DrawLines", h, TQRD_E_HANDLE, [&](Engine& e) {
        return DrawShape(e, kTqCodes, nPort, Drawing::Lines, pPoints, nCount, 0, nWidth, pColor);
    });
}
int TQRD_DrawPolygon(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                     const RENDER_COLOR* pColor, int)
{
    return Call("TQRD_DrawPolygon", h, TQRD_E_HANDLE, [&](Engine& e) {
        return DrawShape(e, kTqCodes, nPort, Drawing::Polygon, pPoints, nCount, 0, nWidth, pColor);
    });
}
int TQRD_DrawFont(void* h, uint32_t nPort, const char* pText, const RENDER_POINT_F* pPos, int, int,
                  const RENDER_COLOR* pColor, int)
{
    return Call("TQRD_DrawFont", h, TQRD_E_HANDLE,
                [&](Engine& e) { return DrawText(e, kTqCodes, nPort, pText, pPos, pColor); });
}

// BlitRender

void* BR_CreateHandle(void) { return CreateEngine("BR_CreateHandle", kBlitCodes); }
int BR_DestroyHandle(void* h) { return DestroyEngine("BR_DestroyHandle", h, BR_E_HANDLE); }
int BR_Init(void* h, uint32_t nFormat, int, int)
{
    return Call("BR_Init", h, BR_E_HANDLE, [&](Engine& e) {
        const uint32_t type = BlitPixelType(nFormat);
        return type ? e.Init(type) : BR_E_NOT_SUPPORT;
    });
}
int BR_UpdateFrameData(void* h, const void* pData, uint32_t nLength, uint32_t nWidth, uint32_t nHeight, int)
{
    return Call("BR_UpdateFrameData", h, BR_E_HANDLE,
                [&](Engine& e) { return UpdateFrame(e, pData, nLength, nWidth, nHeight); });
}
int BR_AddSubPort(void* h, uint32_t nPort, int)
{
    return Call("BR_AddSubPort", h, BR_E_HANDLE, [&](Engine& e) { return e.AddPort(nPort); });
}
int BR_AddSubPortEx(void* h, uint32_t nPort, int, uint8_t)
{
    return Call("BR_AddSubPortEx", h, BR_E_HANDLE, [&](Engine& e) { return e.AddPort(nPort); });
}
int BR_DelSubPort(void* h, uint32_t nPort)
{
    return Call("BR_DelSubPort", h, BR_E_HANDLE, [&](Engine& e) { return e.DelPort(nPort); });
}
int BR_Display(void* h, uint32_t nPort, void* hWnd)
{
    return Call("BR_Display", h, BR_E_HANDLE, [&](Engine& e) { return e.Display(nPort, hWnd); });
}
int BR_SetDisplayRect(void* h, uint32_t nPort, const RENDER_RECT_F* pSrc, const RENDER_RECT_F* pDst)
{
    return Call("BR_SetDisplayRect", h, BR_E_HANDLE, [&](Engine& e) { return e.SetRects(nPort, pSrc, pDst); });
}
int BR_SetCallBack(void* h, RENDER_ENGINE_CB, void*)
{
    return Call("BR_SetCallBack", h, BR_E_HANDLE, [&](Engine&) { return 0; });
}
int BR_SetVerticalSyncPeriod(void* h, uint32_t, uint8_t)
{
    return Call("BR_SetVerticalSyncPeriod", h, BR_E_HANDLE, [&](Engine&) { return 0; });
}
int BR_Rotate(void* h, uint32_t nPort, const float* pAngles, uint32_t nCount)
{
    return Call("BR_Rotate", h, BR_E_HANDLE, [&](Engine& e) {
        return pAngles && nCount > 0 ? e.Rotate(nPort, pAngles[0]) : int(BR_E_PARAMETER);
    });
}
int BR_DrawRect(void* h, uint32_t nPort, const RENDER_RECT_F* pRect, const RENDER_COLOR* pColor, int nWidth)
{
    return Call("BR_DrawRect", h, BR_E_HANDLE,
                [&](Engine& e) { return DrawRectangle(e, kBlitCodes, nPort, pRect, pColor, nWidth); });
}
int BR_DrawCircle(void* h, uint32_t nPort, const RENDER_POINT_F* pCentre, float fRadius, int nWidth,
                  const RENDER_COLOR* pColor, int)
{
    return Call("BR_DrawCircle", h, BR_E_HANDLE, [&](Engine& e) {
        return DrawShape(e, kBlitCodes, nPort, Drawing::Circle, pCentre, 1, fRadius, nWidth, pColor);
    });
}
int BR_DrawLines(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                 const RENDER_COLOR* pColor, int)
{
    return Call("BR_DrawLines", h, BR_E_HANDLE, [&](Engine& e) {
        return DrawShape(e, kBlitCodes, nPort, Drawing::Lines, pPoints, nCount, 0, nWidth, pColor);
    });
}
int BR_DrawPolygon(void* h, uint32_t nPort, const RENDER_POINT_F* pPoints, uint32_t nCount, int nWidth,
                   const RENDER_COLOR* pColor, int)
{
    return Call("BR_DrawPolygon", h, BR_E_HANDLE, [&](Engine& e) {
        return DrawShape(e, kBlitCodes, nPort, Drawing::Polygon, pPoints, nCount, 0, nWidth, pColor);
    });
}
int BR_DrawFont(void* h, uint32_t nPort, const char* pText, const RENDER_POINT_F* pPos, int, int,
                const RENDER_COLOR* pColor, int)
{
    return Call("BR_DrawFont", h, BR_E_HANDLE,
                [&](Engine& e) { return DrawText(e, kBlitCodes, nPort, pText, pPos, pColor); });
}

int RENDER_GetWindowSize(void* hWnd, uint32_t* pWidth, uint32_t* pHeight)
{
    QSize size;
    if (pWidth == nullptr || pHeight == nullptr ||
        !renderengines::targets::With(hWnd, [&](renderengines::RenderTarget& t) { size = t.TargetSize(); }))
        return -1;
    *pWidth = uint32_t(std::max(0, size.width()));
    *pHeight = uint32_t(std::max(0, size.height()));
    return 0;
}
