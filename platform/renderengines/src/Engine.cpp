#include "Engine.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "OxaDataProcess.h"
#include "RenderTargets.h"
#include "TargetRegistry.h"
#include "ZevToolsImages.h"

namespace renderengines {

namespace {

constexpr uint32_t kMono8 = 0x01080001u;
constexpr uint32_t kRgb8 = 0x02180014u;
constexpr uint32_t kRgba8 = 0x02200016u;
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

QColor ToColour(const RENDER_COLOR& c)
{
    return QColor(int(c.nRed & 0xFF), int(c.nGreen & 0xFF), int(c.nBlue & 0xFF), int(c.nAlpha & 0xFF));
}

QRect Portion(const RENDER_RECT_F& r, QSize size)
{
    const int x0 = int(std::lround(r.fLeft * size.width())), x1 = int(std::lround(r.fRight * size.width()));
    const int y0 = int(std::lround(r.fTop * size.height())), y1 = int(std::lround(r.fBottom * size.height()));
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(QRect(QPoint(0, 0), size));
}

bool Finite(const RENDER_RECT_F& r)
{
    return std::isfinite(r.fLeft) && std::isfinite(r.fRight) && std::isfinite(r.fTop) && std::isfinite(r.fBottom);
}

} // namespace

Engine::~Engine()
{
    if (m_converter)
        OXA_DATAPROCESS_Destroy(m_converter);
}

int Engine::Init(uint32_t pixelType)
{
    m_pixelType = pixelType;
    m_frame = QImage();
    return 0;
}

int Engine::Update(const void* data, uint32_t length, uint32_t width, uint32_t height)
{
    if (m_pixelType == 0)
        return m_codes.callOrder;
    if (data == nullptr || width == 0 || height == 0)
        return m_codes.parameter;
    const uint64_t pixels = uint64_t(width) * height;
    if (pixels > kMaxPixels || width > 0xFFFF || height > 0xFFFF)
        return m_codes.notSupport;
    const auto* bytes = static_cast<const uchar*>(data);
    QImage frame;
    if (m_pixelType == kMono8 || m_pixelType == kRgb8 || m_pixelType == kRgba8) {
        const int depth = m_pixelType == kMono8 ? 1 : m_pixelType == kRgb8 ? 3 : 4;
        if (length < pixels * depth)
            return m_codes.parameter;
        const QImage::Format format = depth == 1   ? QImage::Format_Grayscale8
                                      : depth == 3 ? QImage::Format_RGB888
                                                   : QImage::Format_RGBA8888;
        frame = QImage(bytes, int(width), int(height), int(width) * depth, format).copy();
    } else {
        if (!m_converter && OXA_DATAPROCESS_Create(&m_converter) != 0)
            return m_codes.resource;
        OXA_DATAPROCESS_CONVERT_PARAM convert{};
        convert.nWidth = uint16_t(width);
        convert.nHeight = uint16_t(height);
        convert.enSrcPixelType = m_pixelType;
        convert.pSrcData = data;
        convert.nSrcDataLen = length;
        const bool mono = (m_pixelType >> 24) == 0x01;
        convert.enDstPixelType = mono ? kMono8 : kRgb8;
        m_converted.resize(pixels * (mono ? 1 : 3));
        convert.pDstBuf = m_converted.data();
        convert.nDstBufSize = uint32_t(m_converted.size());
        if (OXA_DATAPROCESS_CovertPixelType(m_converter, &convert) != 0)
            return m_codes.parameter;
        frame = QImage(m_converted.data(), int(width), int(height), int(width) * (mono ? 1 : 3),
                       mono ? QImage::Format_Grayscale8 : QImage::Format_RGB888)
                    .copy();
    }
    if (frame.isNull())
        return m_codes.resource;
    m_frame = std::move(frame);
    for (auto& [number, port] : m_ports)
        port.drawings.clear();
    return 0;
}

int Engine::AddPort(uint32_t port)
{
    m_ports[port];
    return 0;
}

int Engine::DelPort(uint32_t port)
{
    m_ports.erase(port);
    return 0;
}

int Engine::SetRects(uint32_t port, const RENDER_RECT_F* src, const RENDER_RECT_F* dst)
{
    if ((src && !Finite(*src)) || (dst && !Finite(*dst)))
        return m_codes.parameter;
    Port& p = m_ports[port];
    if (src)
        p.src = *src;
    if (dst)
        p.dst = *dst;
    return 0;
}

int Engine::Rotate(uint32_t port, float angle)
{
    if (!std::isfinite(angle))
        return m_codes.parameter;
    m_ports[port].angle = angle;
    return 0;
}

int Engine::Draw(uint32_t port, Drawing drawing)
{
    m_ports[port].drawings.push_back(std::move(drawing));
    return 0;
}

int Engine::Display(uint32_t number, void* window)
{
    if (m_pixelType == 0)
        return m_codes.callOrder;
    const Port& port = m_ports[number];
    const bool known = targets::With(window, [&](RenderTarget& target) {
        if (m_frame.isNull())
            return;
        target.Show(int(number), Compose(port, target.TargetSize()));
    });
    return known ? 0 : m_codes.parameter;
}

QImage Engine::Compose(const Port& port, QSize targetSize) const
{
    const auto whole = [](const RENDER_RECT_F& r) {
        return r.fLeft == 0.0f && r.fRight == 1.0f && r.fTop == 0.0f && r.fBottom == 1.0f;
    };
    const bool turned = std::fmod(port.angle, 360.0f) != 0.0f;
    // The frame as it is: shared, not copied.
    if (port.drawings.empty() && !turned && whole(port.src) && whole(port.dst) &&
        (!targetSize.isValid() || targetSize.isEmpty() || targetSize == m_frame.size()))
        return m_frame;
    // Nothing drawn on it and not turned: the frame, or its part, is drawn
    // into the target scaled in one step, never converted whole first.
    if (port.drawings.empty() && !turned) {
        if (!targetSize.isValid() || targetSize.isEmpty())
            targetSize = Portion(port.src, m_frame.size()).size();
        QImage composed(targetSize, QImage::Format_ARGB32);
        composed.fill(Qt::black);
        QPainter painter(&composed);
        painter.drawImage(Portion(port.dst, targetSize), m_frame, Portion(port.src, m_frame.size()));
        return composed;
    }
    QImage picture = TQRInterface::convertedImage(m_frame, QImage::Format_ARGB32);
    if (!port.drawings.empty()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const qreal w = picture.width(), h = picture.height();
        for (const Drawing& d : port.drawings) {
            painter.setPen(QPen(ToColour(d.colour), d.width));
            painter.setBrush(Qt::NoBrush);
            auto at = [&](const RENDER_POINT_F& p) { return QPointF(p.fX * w, p.fY * h); };
            switch (d.kind) {
            case Drawing::Rect:
                painter.drawRect(QRectF(at(d.points[0]), at(d.points[1])));
                break;
            case Drawing::Circle:
                painter.drawEllipse(at(d.points[0]), d.radius * w, d.radius * w);
                break;
            case Drawing::Lines:
            case Drawing::Polygon: {
                QPolygonF polygon;
                for (const auto& p : d.points)
                    polygon << at(p);
                if (d.kind == Drawing::Lines)
                    painter.drawPolyline(polygon);
                else
                    painter.drawPolygon(polygon);
                break;
            }
            case Drawing::Text:
                painter.drawText(at(d.points[0]), d.text);
                break;
            }
        }
    }
    if (!whole(port.src))
        picture = picture.copy(Portion(port.src, picture.size()));
    if (turned)
        picture = picture.transformed(QTransform().rotate(port.angle));
    if (!targetSize.isValid() || targetSize.isEmpty())
        targetSize = picture.size();
    QImage composed(targetSize, QImage::Format_ARGB32);
    composed.fill(Qt::black);
    QPainter painter(&composed);
    painter.drawImage(Portion(port.dst, targetSize), picture);
    return composed;
}

} // namespace renderengines
