#pragma once
// Data units of the profile plot's axes to widget pixels and back. Built
// over any paint device: only the profile plot (a QCustomPlot with both
// axes) maps; over anything else every mapping fails or gives empty areas.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QCPAxis;
class QPaintDevice;

class PlotMapping {
public:
    explicit PlotMapping(QPaintDevice* device);

    bool IsValid() const { return m_x != nullptr && m_y != nullptr; }
    // Truncated to a whole pixel; false without axes or beyond the pixel range.
    bool DataToPixel(QPointF data, QPointF& pixel) const;
    // Not truncated; (0, 0) without axes.
    QPointF DataToPixelExact(QPointF data) const;
    QPointF PixelToData(QPointF pixel) const;
    // The data rectangle spanned by a pixel rectangle's corners, normalised;
    // empty at (0, 0) without axes.
    QRectF PixelRectToData(const QRectF& pixel) const;
    // The data square of n x n pixels centred on a data point.
    QRectF PixelSquareAround(QPointF data, double n) const;
    // Data width and height of n pixels over the current ranges; empty when
    // an axis range spans less than a pixel.
    QSizeF DataSizeOfPixels(int n) const;
    // Whole-pixel spans of the two axis ranges; false without axes.
    bool AxisSpans(int& width, int& height) const;
    double XRangeSize() const;
    double YRangeSize() const;

private:
    QCPAxis* m_x = nullptr;
    QCPAxis* m_y = nullptr;
};
