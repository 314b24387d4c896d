#pragma once
// One engine handle: the frame last given, and per port its rotation, crop,
// placing and the drawings made since that frame.
#include <QImage>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "RenderEngines.h"

namespace renderengines {

// The result codes of one engine family.
struct EngineCodes {
    int parameter;
    int resource;
    int callOrder;
    int notSupport;
};

// A drawing kept until the next frame, in image coordinates (0 to 1).
struct Drawing {
    enum Kind { Rect, Circle, Lines, Polygon, Text } kind;
    std::vector<RENDER_POINT_F> points;  // rect: two corners; circle: centre
    float radius = 0;
    int width = 1;
    RENDER_COLOR colour{};
    QString text;
};

class Engine {
public:
    explicit Engine(const EngineCodes& codes) : m_codes(codes) {}
    ~Engine();

    // pixelType: the camera pixel type the format code stands for.
    int Init(uint32_t pixelType);
    int Update(const void* data, uint32_t length, uint32_t width, uint32_t height);
    int AddPort(uint32_t port);
    int DelPort(uint32_t port);
    int Display(uint32_t port, void* window);
    int SetRects(uint32_t port, const RENDER_RECT_F* src, const RENDER_RECT_F* dst);
    int Rotate(uint32_t port, float angle);
    int Draw(uint32_t port, Drawing drawing);

    std::mutex lock;

private:
    struct Port {
        float angle = 0;
        RENDER_RECT_F src{0, 1, 0, 1};
        RENDER_RECT_F dst{0, 1, 0, 1};
        std::vector<Drawing> drawings;
    };
    QImage Compose(const Port& port, QSize targetSize) const;

    const EngineCodes m_codes;
    uint32_t m_pixelType = 0;
    void* m_converter = nullptr;
    std::vector<uint8_t> m_converted;
    QImage m_frame;
    std::map<uint32_t, Port> m_ports;
};

} // namespace renderengines
