#pragma once
// What the two engines share: every entry that both engine libraries offer
// alike, forwarded through a table of the engine's entries and its code map.
#include "CRenderInterface.h"
#include "RenderEngines.h"

namespace videorender {

struct EngineEntries {
    void* (*createHandle)();
    int (*destroyHandle)(void*);
    int (*init)(void*, uint32_t, int, int);
    int (*updateFrameData)(void*, const void*, uint32_t, uint32_t, uint32_t, int);
    int (*delSubPort)(void*, uint32_t);
    int (*display)(void*, uint32_t, void*);
    int (*setDisplayRect)(void*, uint32_t, const RENDER_RECT_F*, const RENDER_RECT_F*);
    int (*setCallBack)(void*, RENDER_ENGINE_CB, void*);
    int (*drawRect)(void*, uint32_t, const RENDER_RECT_F*, const RENDER_COLOR*, int);
    int (*drawCircle)(void*, uint32_t, const RENDER_POINT_F*, float, int, const RENDER_COLOR*, int);
    int (*drawLines)(void*, uint32_t, const RENDER_POINT_F*, uint32_t, int, const RENDER_COLOR*, int);
    int (*drawPolygon)(void*, uint32_t, const RENDER_POINT_F*, uint32_t, int, const RENDER_COLOR*, int);
    int (*drawFont)(void*, uint32_t, const char*, const RENDER_POINT_F*, int, int, const RENDER_COLOR*, int);
    int (*mapCode)(int);
};

class CEngineRender : public CRenderInterface {
public:
    explicit CEngineRender(const EngineEntries& entries) : m_entries(entries) {}
    ~CEngineRender() override;
    int Init(uint32_t renderPixelType) override;
    int Destroy() override;
    int UpdateFrameData(const void* data, uint32_t length, uint32_t width, uint32_t height) override;
    int DelSubPort(uint32_t port) override;
    int Display(uint32_t port, void* window) override;
    int SetDisplayRect(uint32_t port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst) override;
    int SetCallBack(EngineCallback callback, void* user) override;
    int ResetRotate(uint32_t port) override;
    int GetWindowSize(void* window, uint32_t* width, uint32_t* height) const override;
    int DrawRect(uint32_t port, const OXA_VIDEORENDER_RECT* rect, const OXA_VIDEORENDER_COLOR* colour,
                 int width) override;
    int DrawCircle(uint32_t port, const OXA_VIDEORENDER_POINT* centre, float radius, int width,
                   const OXA_VIDEORENDER_COLOR* colour, int fill) override;
    int DrawLines(uint32_t port, const OXA_VIDEORENDER_POINT* points, uint32_t count, int width,
                  const OXA_VIDEORENDER_COLOR* colour, int style) override;
    int DrawPolygon(uint32_t port, const OXA_VIDEORENDER_POINT* points, uint32_t count, int width,
                    const OXA_VIDEORENDER_COLOR* colour, int fill) override;
    int DrawFont(uint32_t port, const char* text, const OXA_VIDEORENDER_POINT* position, int size, int weight,
                 const OXA_VIDEORENDER_COLOR* colour, int reserved) override;

protected:
    // Hands the port's angle to the engine in its own form.
    virtual int SendAngle(uint32_t port, float angle) = 0;

    const EngineEntries& m_entries;
};

#define VIDEORENDER_NEED_ENGINE()                                                                               \
    if (m_engine == nullptr)                                                                                     \
    return OXA_E_RENDER_CALLORDER

} // namespace videorender
