#include "DrawMaskEraserImageWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "ZevToolsImages.h"

namespace {

// The mask is painted with alpha: other formats are converted on first write.
void EnsureAlpha(QImage& image)
{
    if (!image.isNull() && image.format() != QImage::Format_ARGB32)
        image = TQRInterface::convertedImage(image, QImage::Format_ARGB32);
}

} // namespace

DrawMaskEraserImageWidget::DrawMaskEraserImageWidget(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);
}

DrawMaskEraserImageWidget::~DrawMaskEraserImageWidget() = default;

void DrawMaskEraserImageWidget::SetImageSize(unsigned int width, unsigned int height)
{
    if (width == m_maskWidth && height == m_maskHeight)
        return;
    const uint64_t pixels = uint64_t(width) * height;
    QImage mask;
    if (width > 0 && height > 0 && width <= 0x7fffffffu && height <= 0x7fffffffu && pixels <= (uint64_t(1) << 30))
        mask = QImage(int(width), int(height), QImage::Format_ARGB32);
    try {
        if (mask.isNull() && pixels > 0)
            throw std::bad_alloc();
        if (m_trail.size() < pixels)
            m_trail.resize(pixels);
    } catch (const std::bad_alloc&) {
        // A size no mask can have: keep none rather than fail later.
        m_trail.clear();
        m_trail.shrink_to_fit();
        m_trailWidth = m_trailHeight = m_maskWidth = m_maskHeight = 0;
        m_mask = QImage();
        update();
        return;
    }
    m_maskWidth = width;
    m_maskHeight = height;
    m_trailWidth = width;
    m_trailHeight = height;
    std::fill(m_trail.begin(), m_trail.begin() + pixels, 0);
    mask.fill(Qt::transparent);
    m_mask = mask;
    update();
}

void DrawMaskEraserImageWidget::SetImageData(const QImage& image)
{
    if (image.isNull()) {
        m_mask = QImage();
        update();
        return;
    }
    if (image.size() != m_mask.size())
        return;
    const QImage source = TQRInterface::convertedImage(image, QImage::Format_RGB32);
    EnsureAlpha(m_mask);
    const QRgb trail = m_trailColour.rgba();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(m_mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int grey = (qRed(in[x]) * 11 + qGreen(in[x]) * 16 + qBlue(in[x]) * 5) / 32;
            out[x] = grey > 128 ? trail : 0;
        }
    }
    update();
}

void DrawMaskEraserImageWidget::SetImageData(uchar* data, int length)
{
    if (!data) {
        m_mask = QImage();
        update();
        return;
    }
    const int64_t pixels = int64_t(m_mask.width()) * m_mask.height();
    if (m_mask.isNull() || length < 0 || int64_t(length) != pixels)
        return;
    EnsureAlpha(m_mask);
    const QRgb trail = m_trailColour.rgba();
    const int w = m_mask.width();
    for (int y = 0; y < m_mask.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(m_mask.scanLine(y));
        const uchar* in = data + int64_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = in[x] ? trail : 0;
    }
    update();
}

void DrawMaskEraserImageWidget::ReplaceImage(const QImage& image)
{
    // Frames without a mask come one after another: nothing to repaint.
    if (image.isNull() && m_mask.isNull())
        return;
    m_mask = image;
    m_maskWidth = image.isNull() ? 0 : unsigned(image.width());
    m_maskHeight = image.isNull() ? 0 : unsigned(image.height());
    // A new mask comes with a new frame of the view under it, whose repaint
    // paints this one too; a repaint of this translucent one alone would
    // repaint the view under it a second time.
    if (QWidget* view = parentWidget())
        view->update(geometry());
    else
        update();
}

QImage DrawMaskEraserImageWidget::GetImageInfo() const
{
    return m_mask;
}

bool DrawMaskEraserImageWidget::IsNull() const
{
    return m_mask.isNull();
}

void DrawMaskEraserImageWidget::ResetData()
{
    std::fill(m_trail.begin(), m_trail.end(), 0);
    if (!m_mask.isNull()) {
        EnsureAlpha(m_mask);
        m_mask.fill(Qt::transparent);
    }
    update();
}

void DrawMaskEraserImageWidget::SetDrawRadius(int radius)
{
    m_radius = radius;
}

int DrawMaskEraserImageWidget::GetDrawRadius() const
{
    return m_radius;
}

void DrawMaskEraserImageWidget::SetEnableDrawTrail(bool enable)
{
    m_drawTrail = enable;
}

void DrawMaskEraserImageWidget::SetTrailColor(const QColor& colour)
{
    m_trailColour = colour;
}

void DrawMaskEraserImageWidget::SetPressedTrailColor(const QColor& colour)
{
    m_pressedColour = colour;
}

bool DrawMaskEraserImageWidget::IsTrailContainPixel(int x, int y) const
{
    if (x < 0 || y < 0 || unsigned(x) >= m_maskWidth || unsigned(y) >= m_maskHeight)
        return false;
    if (unsigned(x) >= m_trailWidth || unsigned(y) >= m_trailHeight || m_trail.empty())
        return false;
    return m_trail[size_t(y) * m_trailWidth + unsigned(x)] == 1;
}

void DrawMaskEraserImageWidget::Mark(unsigned int x, unsigned int y)
{
    // The map keeps the size it was made for, whatever mask shows now.
    if (x < m_trailWidth && y < m_trailHeight)
        m_trail[size_t(y) * m_trailWidth + x] = 1;
    if (int64_t(x) < m_mask.width() && int64_t(y) < m_mask.height())
        m_mask.setPixelColor(int(x), int(y), m_trailColour);
}

void DrawMaskEraserImageWidget::DrawPointToTrail(const QPoint& p)
{
    const int W = width(), H = height();
    const unsigned int w = m_maskWidth, h = m_maskHeight;
    if (W <= 0 || H <= 0 || w == 0 || h == 0 || m_trail.empty())
        return;
    const float fx = static_cast<float>(double(p.x()) / W) * w;
    const float fy = static_cast<float>(double(p.y()) / H) * h;
    if (fx < 0 || fy < 0 || fx > 4294967295.0f || fy > 4294967295.0f)
        return; // a negative position counts as beyond the mask
    const unsigned int mx = static_cast<unsigned int>(fx);
    const unsigned int my = static_cast<unsigned int>(fy);
    if (mx > w || my > h)
        return;
    EnsureAlpha(m_mask);
    // The square brush, limited to the mask before walking it.
    const int64_t half = m_radius / 2;
    const int64_t top = std::max<int64_t>(int64_t(my) - half, 0);
    const int64_t bottom = std::min<int64_t>(int64_t(my) + half, int64_t(h) - 1);
    const int64_t left = std::max<int64_t>(int64_t(mx) - half, 0);
    const int64_t right = std::min<int64_t>(int64_t(mx) + half, int64_t(w) - 1);
    for (int64_t j = top; j <= bottom; ++j)
        for (int64_t i = left; i <= right; ++i)
            Mark(unsigned(i), unsigned(j));
}

void DrawMaskEraserImageWidget::HandleIntervalPointLine(const QPoint& p, const QPoint& q)
{
    if (q.x() < 0 || q.y() < 0)
        return;
    const int64_t dx = int64_t(p.x()) - q.x(), dy = int64_t(p.y()) - q.y();
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    if (dx == 0 && ady < 2)
        return;
    if (ady < adx) {
        for (int64_t i = 0; i < adx; ++i)
            DrawPointToTrail(QPoint(int(q.x() + i * sx), int(double(ady * sy) / adx * i + q.y())));
    } else {
        for (int64_t i = 0; i < ady; ++i)
            DrawPointToTrail(QPoint(int(double(adx * sx) / ady * i + q.x()), int(q.y() + i * sy)));
    }
}

void DrawMaskEraserImageWidget::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (!m_drawTrail)
        return;
    m_drawing = true;
    DrawPointToTrail(event->pos());
    m_lastPos = event->pos();
}

void DrawMaskEraserImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (!m_drawTrail || m_trail.empty() || !m_drawing)
        return;
    m_pending.append(QLine(m_lastPos, event->pos()));
    m_lastPos = event->pos();
    update();
}

void DrawMaskEraserImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (!m_drawTrail)
        return;
    m_drawing = false;
    for (const QLine& segment : qAsConst(m_pending))
        HandleIntervalPointLine(segment.p1(), segment.p2());
    m_pending.clear();
    update();
}

void DrawMaskEraserImageWidget::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (m_maskWidth == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const float scale = width() > 0 ? float(width()) / m_maskWidth : 1.0f;
    const float penWidth = std::min(std::max(m_radius * scale, 0.0f), 65535.0f);
    painter.setPen(QPen(m_pressedColour, int(penWidth)));
    painter.drawLines(m_pending);
    if (!m_mask.isNull())
        painter.drawImage(rect(), m_mask, m_mask.rect());
}
