#include <gtest/gtest.h>

#include <climits>

#include "HistogramGeometry.h"
#include "QHistogramGraphic.h"

using namespace HistogramGeometry;

namespace {

// Inclusive corners, as the geometry is written.
QRect Corners(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

_HISTOGRAM_ELEMENT_CONTENT_ Margin(bool enabled, int size)
{
    _HISTOGRAM_ELEMENT_CONTENT_ content;
    content.bEnable = enabled;
    content.nSize = size;
    return content;
}

} // namespace

TEST(HistogramGeometry, BarAreaIsTheWidgetLessTheEnabledMargins)
{
    struct Case {
        bool leftOn;
        int left, top, right, bottom;
        QRect expected;
    } cases[] = {
        {true, 9, 12, 9, 17, Corners(9, 12, 190, 102)},
        {false, 9, 12, 9, 17, Corners(0, 12, 190, 102)},
        {true, 0, 0, 0, 0, Corners(0, 0, 199, 119)},
    };
    for (const Case& c : cases) {
        QHistogramGraphic graphic;
        graphic.resize(200, 120);
        graphic.SetElementContent(HISTOGRAM_ELEMENT_MARGIN_LEFT, Margin(c.leftOn, c.left));
        graphic.SetElementContent(HISTOGRAM_ELEMENT_MARGIN_TOP, Margin(true, c.top));
        graphic.SetElementContent(HISTOGRAM_ELEMENT_MARGIN_RIGHT, Margin(true, c.right));
        graphic.SetElementContent(HISTOGRAM_ELEMENT_MARGIN_BOTTOM, Margin(true, c.bottom));
        EXPECT_EQ(graphic.GetHistogramRect(), c.expected) << c.left << " " << c.leftOn;
        EXPECT_EQ(graphic.GetTopHistogramRect(), c.expected);
    }
    QHistogramGraphic full;
    full.resize(200, 120);
    full.SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_FULL);
    EXPECT_EQ(full.GetHistogramRect(), Corners(9, 12, 190, 102));
}

TEST(HistogramGeometry, ScaleTakesAValueRangeOnlyWhenItEnclosesTheCounts)
{
    struct Case {
        int rangeMin, rangeMax, smallest, largest;
        int top, bottom;
    } cases[] = {
        {0, 0, 5, 40, 40, 0},        // no range: the counts, bottom never above 0
        {0, 100, 5, 40, 100, 0},     // enclosing
        {-50, 100, -10, 40, 100, -50},
        {0, 30, 5, 40, 40, 0},       // top below the largest count
        {10, 100, 5, 40, 40, 0},     // bottom above the smallest count
        {100, 0, 5, 40, 40, 0},      // not ordered
        {-25, 25, -30, 10, 10, -30}, // negative count below the range
    };
    for (const Case& c : cases) {
        const Scale scale = VerticalScale(c.rangeMin, c.rangeMax, c.smallest, c.largest);
        EXPECT_EQ(scale.top, c.top) << c.rangeMin << ".." << c.rangeMax;
        EXPECT_EQ(scale.bottom, c.bottom) << c.rangeMin << ".." << c.rangeMax;
    }
}

TEST(HistogramGeometry, TopAreaEndsAtTheZeroLineInSinglePrecision)
{
    struct Case {
        int height, top, bottom;
        int topY2;
    } cases[] = {
        {100, 30, -10, 74},   // three quarters of R above zero
        {100, 10, -30, 24},
        {120, 21, -19, 61},   // 62.999996 in single precision; double would give 62
        {100, 29, -21, 57},   // 58 in single precision; double would give 56
        {100, 50, 0, 99},     // no negative scale: T = R
        {100, -3, -3, 99},    // bottom not below top: T = R
        {100, -1, -5, -26},   // all counts negative: the zero line lies above R
    };
    for (const Case& c : cases) {
        const QRect area = Corners(5, 0, 104, c.height - 1);
        const QRect top = TopArea(area, Scale{c.top, c.bottom});
        EXPECT_EQ(top, Corners(5, 0, 104, c.topY2)) << c.top << "/" << c.bottom;
    }
    // The graphic's own T follows its counts.
    QHistogramGraphic graphic;
    graphic.resize(105, 100);
    graphic.SetValues({{0, 30}, {1, -10}});
    EXPECT_EQ(graphic.GetTopHistogramRect(), Corners(0, 0, 104, 74));
}

TEST(HistogramGeometry, ColumnEdgesSpreadTheDisplayRangeInDoublePrecision)
{
    struct Case {
        int displayMin, displayMax;
        qint64 key;
        int edge;
    } cases[] = {
        {0, 9, 0, 10},    {0, 9, 5, 60},      {0, 9, 10, 110}, {0, 9, -1, 0},
        {5, 7, 6, 43},    {5, 7, 7, 76},      {5, 7, 8, 110},  {-3, 3, -2, 24},
        {0, 255, 1, 10},  {0, 255, 128, 60},
    };
    for (const Case& c : cases) {
        const Columns columns{c.displayMin, BinCount(c.displayMin, c.displayMax), Corners(10, 0, 109, 49)};
        EXPECT_EQ(ColumnEdge(columns, c.key), c.edge) << c.displayMin << ".." << c.displayMax << " key " << c.key;
    }
    // 134 pixels over 67 keys: double gives 125 and 120 where single would give 126 and 119.
    const Columns wide{0, 67, Corners(10, 0, 143, 49)};
    EXPECT_EQ(ColumnEdge(wide, 58), 125);
    EXPECT_EQ(ColumnEdge(wide, 55), 120);
}

TEST(HistogramGeometry, BinCountNeedsTheMaximumAboveTheMinimumAndNeverOverflows)
{
    EXPECT_EQ(BinCount(0, 9), 10);
    EXPECT_EQ(BinCount(5, 5), 0);
    EXPECT_EQ(BinCount(9, 0), 0);
    EXPECT_EQ(BinCount(INT_MIN, INT_MAX), qint64(1) << 32);
}

TEST(HistogramGeometry, SliderRectCoversTheValidRangeInsideTheTopArea)
{
    const QRect top = Corners(10, 0, 109, 49);
    struct Case {
        int displayMin, displayMax, validMin, validMax;
        QRect expected;
    } cases[] = {
        {0, 9, 2, 5, Corners(30, 39, 69, 48)},
        {0, 9, -5, 20, Corners(10, 39, 108, 48)},  // clipped to T
        {0, 9, 9, 9, Corners(100, 39, 108, 48)},
        {5, 5, 5, 5, Corners(0, 39, -1, 48)},      // no columns
    };
    for (const Case& c : cases) {
        const Columns columns{c.displayMin, BinCount(c.displayMin, c.displayMax), top};
        EXPECT_EQ(SliderRect(columns, 10, c.validMin, c.validMax), c.expected) << c.validMin << ".." << c.validMax;
    }
}

TEST(HistogramGeometry, BarsStandOnTheStripOrHangBelowZeroInsetOnlyAboveFourPixels)
{
    const QRect area = Corners(0, 0, 99, 99);
    const QRect split = Corners(0, 0, 99, 74);  // scale 30 .. -10
    struct Case {
        const char* what;
        qint64 bins;
        QRect top;
        int strip;
        Scale scale;
        int key, count;
        QRect expected;
    } cases[] = {
        {"half height, inset both ways", 10, area, 10, {100, 0}, 3, 50, Corners(32, 46, 37, 86)},
        {"4 px wide: no x inset", 25, area, 10, {100, 0}, 0, 50, Corners(0, 46, 3, 86)},
        {"3 px tall: no y inset", 10, area, 10, {100, 0}, 3, 4, Corners(32, 86, 37, 88)},
        {"4 px tall: no y inset", 10, area, 10, {100, 0}, 3, 5, Corners(32, 85, 37, 88)},
        {"5 px tall: y inset", 10, area, 10, {100, 0}, 3, 6, Corners(32, 86, 37, 86)},
        {"scale top below 1: no height", 10, area, 10, {0, 0}, 3, 50, Corners(32, 89, 37, 88)},
        {"hanging below the zero line", 10, split, 0, {30, -10}, 3, -5, Corners(32, 76, 37, 83)},
        {"hanging, strip taken off", 10, split, 10, {30, -10}, 3, -5, Corners(32, 76, 37, 78)},
        {"zero count", 10, split, 0, {30, -10}, 3, 0, Corners(32, 74, 37, 73)},
    };
    for (const Case& c : cases) {
        const Columns columns{0, c.bins, c.top};
        EXPECT_EQ(BarRect(columns, area, c.strip, c.scale, c.key, c.count), c.expected) << c.what;
    }
}

TEST(HistogramGeometry, KeyUnderTheCursorTruncatesTowardZeroWithinTheDisplayRange)
{
    const QRect top = Corners(10, 0, 109, 49);
    struct Case {
        int displayMin, displayMax, x, key;
    } cases[] = {
        {0, 9, 10, 0},  {0, 9, 59, 4},   {0, 9, 60, 5},  {0, 9, 200, 9},
        {0, 9, -50, 0}, {-5, 4, 10, -5}, {-5, 4, 15, -4}, // -4.5 truncates toward zero
        {INT_MIN, INT_MAX, 110, INT_MAX}, {INT_MIN, INT_MAX, 10, INT_MIN},
    };
    for (const Case& c : cases) {
        const Columns columns{c.displayMin, BinCount(c.displayMin, c.displayMax), top};
        EXPECT_EQ(KeyAt(columns, c.displayMax, c.x), c.key) << c.displayMin << ".." << c.displayMax << " x " << c.x;
    }
}

TEST(HistogramGraphic, RangesAndCountsAreStoredAsGiven)
{
    QHistogramGraphic graphic;
    int a = 7;
    int b = 8;
    graphic.SetValidRange(6, 2);  // unordered is kept
    graphic.GetValidRange(&a, nullptr);
    graphic.GetValidRange(nullptr, &b);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    graphic.GetValidRange(&a, &b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 2);

    graphic.SetValueRangeMin(-25);
    graphic.SetValueRangeMax(25);
    a = b = 0;
    graphic.GetValueRange(&a, nullptr);
    EXPECT_EQ(a, -25);
    graphic.GetValueRange(nullptr, &b);
    EXPECT_EQ(b, 25);

    graphic.SetValues({{1, 5}, {2, -3}, {3, 40}});
    EXPECT_EQ(graphic.GetMinValue(), -3);
    EXPECT_EQ(graphic.GetMaxValue(), 40);
    graphic.AddValue(3, 10);  // replacing a count never shrinks the extremes
    EXPECT_EQ(graphic.GetMaxValue(), 40);
    graphic.AddValue(4, -9);
    EXPECT_EQ(graphic.GetMinValue(), -9);
    graphic.SetValues({});
    EXPECT_EQ(graphic.GetMinValue(), 0);
    EXPECT_EQ(graphic.GetMaxValue(), 0);
}
