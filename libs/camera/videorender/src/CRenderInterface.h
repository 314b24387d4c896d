#pragma once
// One render engine behind a render handle: which pixel types it shows,
// how large a converted frame is, each display port's rotation, and the
// engine's result codes in the library's terms. Every operation needs the
// engine handle made by Init (OXA_E_RENDER_CALLORDER before).
#include <cstdint>
#include <map>
#include <memory>

#include "OxaVideoRender.h"
#include "RenderTables.h"

namespace videorender {

typedef void (*EngineCallback)(void* info, void* user);

class CRenderInterface {
public:
    virtual ~CRenderInterface() = default;
    virtual EngineKind Kind() const = 0;

    virtual int Init(uint32_t renderPixelType) = 0;
    virtual int Destroy() = 0;
    virtual int UpdateFrameData(const void* data, uint32_t length, uint32_t width, uint32_t height) = 0;
    virtual int AddSubPort(uint32_t port) = 0;
    virtual int AddSubPortEx(uint32_t port, uint32_t portType) = 0;
    virtual int DelSubPort(uint32_t port) = 0;
    virtual int Display(uint32_t port, void* window) = 0;
    virtual int SetDisplayRect(uint32_t port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst) = 0;
    virtual int SetCallBack(EngineCallback callback, void* user) = 0;
    virtual int SetVerticalSyncPeriod(uint32_t port, uint8_t period) = 0;
    virtual int Rotate(uint32_t port, float degrees) = 0;
    virtual int GetRotate(uint32_t port, float* degrees);
    virtual int ResetRotate(uint32_t port) = 0;
    // The size `window` shows pictures at; nonzero when unknown.
    virtual int GetWindowSize(void* window, uint32_t* width, uint32_t* height) const;
    virtual int DrawRect(uint32_t port, const OXA_VIDEORENDER_RECT* rect, const OXA_VIDEORENDER_COLOR* colour,
                         int width) = 0;
    virtual int DrawCircle(uint32_t port, const OXA_VIDEORENDER_POINT* centre, float radius, int width,
                           const OXA_VIDEORENDER_COLOR* colour, int fill) = 0;
    virtual int DrawLines(uint32_t port, const OXA_VIDEORENDER_POINT* points, uint32_t count, int width,
                          const OXA_VIDEORENDER_COLOR* colour, int style) = 0;
    virtual int DrawPolygon(uint32_t port, const OXA_VIDEORENDER_POINT* points, uint32_t count, int width,
                            const OXA_VIDEORENDER_COLOR* colour, int fill) = 0;
    virtual int DrawFont(uint32_t port, const char* text, const OXA_VIDEORENDER_POINT* position, int size,
                         int weight, const OXA_VIDEORENDER_COLOR* colour, int reserved) = 0;
    int GetRenderBufferSize(uint32_t sourceType, uint64_t width, uint64_t height, uint64_t* bytes) const
    {
        return RenderBufferSize(Kind(), sourceType, width, height, bytes);
    }
    int GetRenderPixelType(uint32_t sourceType, uint32_t* renderType) const
    {
        return RenderPixelType(Kind(), sourceType, renderType);
    }

protected:
    // The port's stored angle; a new port enters with 0.
    float& Angle(uint32_t port) { return m_angles[int(port)]; }
    bool KnownPort(uint32_t port) const { return m_angles.count(int(port)) != 0; }
    // Copies the points into the point buffer, grown when short; false
    // when it cannot grow.
    bool CopyPoints(const OXA_VIDEORENDER_POINT* points, uint32_t count);
    const OXA_VIDEORENDER_POINT* Points() const { return m_points.get(); }

    void* m_engine = nullptr;

private:
    std::map<int, float> m_angles;
    std::unique_ptr<OXA_VIDEORENDER_POINT[]> m_points;
    uint32_t m_pointCapacity = 0;

public:
    uint32_t PointCapacity() const { return m_pointCapacity; }
};

} // namespace videorender
