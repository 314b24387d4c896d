#pragma once
// A render engine double for the thread tests: no Qt, no engine library;
// it counts frames and displays and keeps angles like the GDI engine.
#include <atomic>

#include "CRenderInterface.h"

namespace videorender::test {

struct EngineCounts {
    std::atomic<int> frames{0};
    std::atomic<int> displays{0};
};
// Shared by every double of the process.
EngineCounts& Counts();

class RecordingEngine : public CRenderInterface {
public:
    explicit RecordingEngine(EngineKind kind) : m_kind(kind) {}
    EngineKind Kind() const override { return m_kind; }
    int Init(uint32_t) override { m_engine = this; return 0; }
    int Destroy() override { m_engine = nullptr; return 0; }
    int UpdateFrameData(const void* data, uint32_t length, uint32_t, uint32_t) override
    {
        volatile uint8_t first = length ? static_cast<const uint8_t*>(data)[0] : 0;
        (void)first;
        ++Counts().frames;
        return 0;
    }
    int AddSubPort(uint32_t) override { return 0; }
    int AddSubPortEx(uint32_t, uint32_t) override { return 0; }
    int DelSubPort(uint32_t) override { return 0; }
    int Display(uint32_t, void*) override { ++Counts().displays; return 0; }
    int SetDisplayRect(uint32_t, const OXA_VIDEORENDER_RECT*, const OXA_VIDEORENDER_RECT*) override { return 0; }
    int SetCallBack(EngineCallback, void*) override { return 0; }
    int SetVerticalSyncPeriod(uint32_t, uint8_t) override { return 0; }
    int Rotate(uint32_t port, float degrees) override { Angle(port) += degrees; return 0; }
    int ResetRotate(uint32_t port) override { Angle(port) = 0; return 0; }
    int DrawRect(uint32_t, const OXA_VIDEORENDER_RECT*, const OXA_VIDEORENDER_COLOR*, int) override { return 0; }
    int DrawCircle(uint32_t, const OXA_VIDEORENDER_POINT*, float, int, const OXA_VIDEORENDER_COLOR*, int) override
    {
        return 0;
    }
    int DrawLines(uint32_t, const OXA_VIDEORENDER_POINT* points, uint32_t count, int,
                  const OXA_VIDEORENDER_COLOR*, int) override
    {
        return points && CopyPoints(points, count) ? 0 : OXA_E_RENDER_PARAMETER;
    }
    int DrawPolygon(uint32_t, const OXA_VIDEORENDER_POINT*, uint32_t, int, const OXA_VIDEORENDER_COLOR*, int) override
    {
        return 0;
    }
    int DrawFont(uint32_t, const char*, const OXA_VIDEORENDER_POINT*, int, int, const OXA_VIDEORENDER_COLOR*,
                 int) override
    {
        return 0;
    }

private:
    const EngineKind m_kind;
};

} // namespace videorender::test
