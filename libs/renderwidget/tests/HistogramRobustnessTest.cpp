#include <gtest/gtest.h>

#include <QImage>

#include <climits>

#include "QHistogramGraphic.h"
#include "ViewFixture.h"

using namespace rendertest;

// Counts and keys come from the camera: any int, at any extreme, paints and
// drags without overflow (the sanitizers watch).
TEST(HistogramRobustness, ExtremeKeysCountsAndRangesPaintAndDrag)
{
    struct Case {
        int displayMin, displayMax, validMin, validMax, rangeMin, rangeMax;
    } cases[] = {
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0, 0},
        {0, 9, INT_MIN, INT_MAX, INT_MAX, INT_MIN},
        {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX, -1, 1},
    };
    for (const Case& c : cases) {
        QHistogramGraphic graphic;
        graphic.resize(200, 120);
        graphic.SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_FULL);
        graphic.SetValues({{INT_MIN, INT_MIN}, {-1, INT_MAX}, {0, 0}, {INT_MAX, INT_MIN + 1}});
        graphic.AddValue(INT_MAX - 1, INT_MAX);
        graphic.SetDisplayRange(c.displayMin, c.displayMax);
        graphic.SetValidRange(c.validMin, c.validMax);
        graphic.SetValueRangeMin(c.rangeMin);
        graphic.SetValueRangeMax(c.rangeMax);
        EXPECT_FALSE(graphic.grab().toImage().isNull());
        for (int x : {0, 9, 100, 190, 199}) {
            Press(&graphic, {x, 95});
            Move(&graphic, {-100000, 95});
            Move(&graphic, {100000, 95});
            Release(&graphic, {x, 95});
        }
        int lo = 0;
        int hi = 0;
        graphic.GetValidRange(&lo, &hi);
        EXPECT_FALSE(graphic.grab().toImage().isNull());
    }
}
