#include "PlotMapping.h"

#include <qcustomplot.h>

#include <cmath>

#include "ShapeGeometry.h"

namespace {

bool InPixelRange(double v)
{
    return std::isfinite(v) && std::fabs(v) <= ShapeGeometry::kMaxPixelCoord;
}

} // namespace

PlotMapping::PlotMapping(QPaintDevice* device)
{
    auto* plot = dynamic_cast<QCustomPlot*>(device);
    if (plot == nullptr)
        return;
    m_x = plot->xAxis;
    m_y = plot->yAxis;
}

bool PlotMapping::DataToPixel(QPointF data, QPointF& pixel) const
{
    if (!IsValid())
        return false;
    const double px = m_x->coordToPixel(data.x());
    const double py = m_y->coordToPixel(data.y());
    if (!InPixelRange(px) || !InPixelRange(py))
        return false;
    pixel = QPointF(std::trunc(px), std::trunc(py));
    return true;
}

QPointF PlotMapping::DataToPixelExact(QPointF data) const
{
    if (!IsValid())
        return QPointF(0, 0);
    return QPointF(m_x->coordToPixel(data.x()), m_y->coordToPixel(data.y()));
}

QPointF PlotMapping::PixelToData(QPointF pixel) const
{
    if (!IsValid())
        return QPointF(0, 0);
    return QPointF(m_x->pixelToCoord(pixel.x()), m_y->pixelToCoord(pixel.y()));
}

QRectF PlotMapping::PixelRectToData(const QRectF& pixel) const
{
    if (!IsValid())
        return QRectF(0, 0, 0, 0);
    const QPointF a = PixelToData(pixel.topLeft());
    const QPointF b = PixelToData(QPointF(pixel.left() + pixel.width(), pixel.top() + pixel.height()));
    return QRectF(a, b).normalized();
}

QRectF PlotMapping::PixelSquareAround(QPointF data, double n) const
{
    const QPointF c = DataToPixelExact(data);
    return PixelRectToData(QRectF(c.x() - n / 2, c.y() - n / 2, n, n));
}

QSizeF PlotMapping::DataSizeOfPixels(int n) const
{
    QPointF a, b;
    if (!IsValid() || !DataToPixel(QPointF(m_x->range().lower, m_y->range().upper), a)
        || !DataToPixel(QPointF(m_x->range().upper, m_y->range().lower), b))
        return QSizeF(0, 0);
    const int spanX = static_cast<int>(b.x() - a.x());
    const int spanY = static_cast<int>(b.y() - a.y());
    // Ranges narrower than a pixel give no size: nothing can be hit then.
    if (spanX == 0 || spanY == 0)
        return QSizeF(0, 0);
    return QSizeF(static_cast<float>(XRangeSize() * n / spanX), static_cast<float>(YRangeSize() * n / spanY));
}

bool PlotMapping::AxisSpans(int& width, int& height) const
{
    if (!IsValid())
        return false;
    const double w = m_x->coordToPixel(m_x->range().upper) - m_x->coordToPixel(m_x->range().lower);
    const double h = m_y->coordToPixel(m_y->range().lower) - m_y->coordToPixel(m_y->range().upper);
    if (!InPixelRange(w) || !InPixelRange(h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

double PlotMapping::XRangeSize() const
{
    return IsValid() ? m_x->range().upper - m_x->range().lower : 0;
}

double PlotMapping::YRangeSize() const
{
    return IsValid() ? m_y->range().upper - m_y->range().lower : 0;
}
