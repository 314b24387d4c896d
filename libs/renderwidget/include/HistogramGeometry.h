#pragma once
// Geometry of the histogram graphic: bar areas, the vertical scale, column
// edges, the slider rectangle, bar rectangles and the key under the cursor.
// Rectangles are in widget pixels with inclusive corners. Keys and counts
// may be any int: differences are taken wide so that they cannot overflow.
// The single and double precision of each formula fixes where columns land.
#include <QRect>
#include <QtGlobal>

#include "BXRRenderWidgetExport.h"

namespace HistogramGeometry {

// The vertical scale: the counts at the top of T and at the bottom of R.
struct Scale {
    int top = 0;
    int bottom = 0;
};

// The display range spread over the width of the top area T.
struct Columns {
    int displayMin = 0;
    qint64 bins = 0;  // g; no column when 0
    QRect top;
};

// g = display max - display min + 1 when max > min, else 0.
BXR_RENDERWIDGET_EXPORT qint64 BinCount(int displayMin, int displayMax);
// The widget rectangle shrunk by the four margins.
BXR_RENDERWIDGET_EXPORT QRect BarArea(const QRect& widget, int left, int top, int right, int bottom);
// The value range when it is ordered and encloses the counts, else the
// counts; the bottom never above 0.
BXR_RENDERWIDGET_EXPORT Scale VerticalScale(int valueRangeMin, int valueRangeMax, int smallest, int largest);
// R above the zero line when the scale reaches below 0, else R.
BXR_RENDERWIDGET_EXPORT QRect TopArea(const QRect& barArea, Scale scale);
// x of the left edge of key's column; key spans Edge(key) .. Edge(key + 1) - 1.
BXR_RENDERWIDGET_EXPORT int ColumnEdge(const Columns& columns, qint64 key);
// The strip part across the valid range; x1 = 0, x2 = -1 without columns.
BXR_RENDERWIDGET_EXPORT QRect SliderRect(const Columns& columns, int strip, int validMin, int validMax);
// The bar of one key: standing on the strip, or hanging below the zero line
// for a negative count; inset by 2 pixels on each axis longer than 4.
BXR_RENDERWIDGET_EXPORT QRect BarRect(const Columns& columns, const QRect& barArea, int strip, Scale scale, int key,
                                      int count);
// The key under x during a slider drag, within the display range.
BXR_RENDERWIDGET_EXPORT int KeyAt(const Columns& columns, int displayMax, int x);

} // namespace HistogramGeometry
