#include "HistogramGeometry.h"

#include <algorithm>
#include <cmath>

#include "ShapeGeometry.h"

using ShapeGeometry::TruncClamped;

namespace HistogramGeometry {

qint64 BinCount(int displayMin, int displayMax)
{
    return displayMax > displayMin ? qint64(displayMax) - displayMin + 1 : 0;
}

QRect BarArea(const QRect& widget, int left, int top, int right, int bottom)
{
    return widget.adjusted(left, top, -right, -bottom);
}

Scale VerticalScale(int valueRangeMin, int valueRangeMax, int smallest, int largest)
{
    Scale scale{largest, smallest};
    if (valueRangeMin < valueRangeMax && valueRangeMax >= largest && valueRangeMin <= smallest)
        scale = {valueRangeMax, valueRangeMin};
    scale.bottom = std::min(scale.bottom, 0);
    return scale;
}

QRect TopArea(const QRect& barArea, Scale scale)
{
    QRect top = barArea;
    if (scale.bottom < 0 && scale.bottom < scale.top) {
        const float share = float(scale.top) / float(qint64(scale.top) - scale.bottom);
        top.setBottom(barArea.top() - 1 + TruncClamped(share * float(barArea.height())));
    }
    return top;
}

int ColumnEdge(const Columns& columns, qint64 key)
{
    const QRect& t = columns.top;
    return TruncClamped(double(key - columns.displayMin) / double(columns.bins) * double(t.width()) + t.left());
}

QRect SliderRect(const Columns& columns, int strip, int validMin, int validMax)
{
    const QRect& t = columns.top;
    int x1 = 0;
    int x2 = -1;
    if (columns.bins > 0) {
        x1 = std::max(ColumnEdge(columns, validMin), t.left());
        x2 = std::min(ColumnEdge(columns, qint64(validMax) + 1), t.right()) - 1;
    }
    return QRect(QPoint(x1, t.bottom() - strip), QPoint(x2, t.bottom() - 1));
}

QRect BarRect(const Columns& columns, const QRect& barArea, int strip, Scale scale, int key, int count)
{
    const QRect& t = columns.top;
    const int x1 = ColumnEdge(columns, key);
    const int x2 = ColumnEdge(columns, qint64(key) + 1) - 1;
    int y1;
    int y2;
    if (scale.bottom != 0 && count < 0) {
        const double share = std::fabs(double(count)) / std::fabs(double(scale.bottom));
        y1 = t.bottom();
        y2 = t.bottom() - 1 + TruncClamped((barArea.bottom() - t.bottom() - strip) * share);
    } else {
        const int height = scale.top >= 1 ? TruncClamped((t.height() - strip) * (double(count) / scale.top)) : 0;
        y1 = t.bottom() - strip - height;
        y2 = t.bottom() - strip - 1;
    }
    QRect bar(QPoint(x1, y1), QPoint(x2, y2));
    if (bar.width() > 4)
        bar.adjust(2, 0, -2, 0);
    if (bar.height() > 4)
        bar.adjust(0, 2, 0, -2);
    return bar;
}

int KeyAt(const Columns& columns, int displayMax, int x)
{
    const QRect& t = columns.top;
    const float share = float(double(x - t.left()) / double(t.width()));
    const double key = std::trunc(share * float(columns.bins) + float(columns.displayMin));
    if (!(key > columns.displayMin))
        return columns.displayMin;
    if (key > displayMax)
        return displayMax;
    return int(key);
}

} // namespace HistogramGeometry
