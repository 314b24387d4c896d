#include <gtest/gtest.h>

#include <cmath>

#include "ShapeGeometry.h"

namespace {

constexpr double kEps = 1e-4;

// A line from the rectangle's fields: start x, start y, end x, end y.
LineShape LineOf(const QRectF& r)
{
    LineShape line;
    line.dStartX = r.x();
    line.dStartY = r.y();
    line.dEndX = r.width();
    line.dEndY = r.height();
    return line;
}

void ExpectLine(const LineShape& line, const QRectF& expected, double eps)
{
    EXPECT_NEAR(line.dStartX, expected.x(), eps);
    EXPECT_NEAR(line.dStartY, expected.y(), eps);
    EXPECT_NEAR(line.dEndX, expected.width(), eps);
    EXPECT_NEAR(line.dEndY, expected.height(), eps);
}

void ExpectNear(QPointF actual, QPointF expected, double eps = kEps)
{
    EXPECT_NEAR(actual.x(), expected.x(), eps);
    EXPECT_NEAR(actual.y(), expected.y(), eps);
}

TEST(ShapeGeometryTest, RotationTurnsClockwiseOnScreen)
{
    struct Case {
        QPointF centre, point;
        float angle;
        QPointF expected;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, 90, {0, 10}},  // +x turns to +y, which is down on screen
        {{0, 0}, {10, 0}, -90, {0, -10}},
        {{5, 5}, {15, 5}, 180, {-5, 5}},
        {{1, 1}, {3.25, 7.5}, 0, {3.25, 7.5}},
    };
    for (const Case& c : cases)
        ExpectNear(RotatePointDeg(c.centre, c.point, c.angle), c.expected, 1e-3);
    // Angle 0 returns the very point, without single-precision rounding.
    EXPECT_EQ(RotatePointDeg({0, 0}, {0.1, 0.7}, 0), QPointF(0.1, 0.7));
}

TEST(ShapeGeometryTest, AngleCountsCounterClockwiseOnScreen)
{
    struct Case {
        QPoint p;
        double degrees;
    };
    const Case cases[] = {{{10, 0}, 0}, {{0, -10}, 90}, {{-10, 0}, 180}, {{0, 10}, 270}, {{10, -10}, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(PointAngleDeg({0, 0}, c.p), c.degrees, 1e-3) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(PointAngleDeg({3, 3}, {3, 3}), 0.0);
}

TEST(ShapeGeometryTest, SegmentsAreClippedToTheImage)
{
    struct Case {
        QRectF line;  // start x, start y, end x, end y
        bool drawn;
        QRectF clipped;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{-0.5, 0.5, 0.5, 0.5}, true, {0, 0.5, 0.5, 0.5}},
        {{-0.5, 0.2, -0.1, 0.9}, false, {}},
        {{0.5, -1, 0.5, 2}, true, {0.5, 0, 0.5, 1}},
        {{1.5, -1, 1.5, 2}, false, {}},
        {{-1, 0, 1, 1}, true, {0, 0.5, 1, 1}},
        {{0.2, 0.2, 0.4, 0.6}, true, {0.2, 0.2, 0.4, 0.6}},
        {{nan, 0.2, 0.4, 0.6}, false, {}},
    };
    for (const Case& c : cases) {
        LineShape line = LineOf(c.line);
        ASSERT_EQ(ClipLineToImage(line), c.drawn) << c.line.x() << " " << c.line.y();
        if (c.drawn)
            ExpectLine(line, c.clipped, kEps);
    }
}

TEST(ShapeGeometryTest, InfiniteLinesRunFromBorderToBorder)
{
    struct Case {
        QRectF line;
        bool drawn;
        QRectF extended;
    };
    const Case cases[] = {
        {{0.2, 0.3, 0.2, 0.8}, true, {0.2, 0, 0.2, 1}},
        {{0.1, 0.1, 0.3, 0.2}, true, {0, 0.05, 1, 0.55}},
        {{0.1, 0.4, 0.9, 0.4}, true, {0, 0.4, 1, 0.4}},
        {{0.5, 0.1, 0.6, 0.5}, true, {0.475, 0, 0.725, 1}},
        {{0.1, 0.1, 1.0002, 0.2}, false, {}},
        {{0.1, 0.1, 1.00005, 0.2}, true, {0, 0.0888896, 1, 0.2}},
    };
    for (const Case& c : cases) {
        LineShape line = LineOf(c.line);
        ASSERT_EQ(ExtendLineToImage(line), c.drawn) << c.line.x() << " " << c.line.y();
        if (c.drawn)
            ExpectLine(line, c.extended, 1e-3);
    }
}

TEST(ShapeGeometryTest, RectArrayCellsKeepTheirGapsInImagePixels)
{
    RectArrayShape array;
    array.dX = 0.1;
    array.dY = 0;
    array.dWidth = 0.5; // 100 of 200 image pixels
    array.dHeight = 1;
    array.nColumns = 3;
    array.nGapX = 5;
    QVector<QRectF> cells;
    ArrayRectCells(array, 200, 50, cells);
    ASSERT_EQ(cells.size(), 3);
    const double offsets[] = {0, 35, 70};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(cells[i].x() * 200, 20 + offsets[i], kEps);
        EXPECT_NEAR(cells[i].width() * 200, 30, kEps);
        EXPECT_NEAR(cells[i].height() * 50, 50, kEps);
    }

    // Column by column: two columns of two rows.
    array.nColumns = 2;
    array.nRows = 2;
    array.nGapX = 0;
    cells.clear();
    ArrayRectCells(array, 200, 50, cells);
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].x(), cells[1].x());
    EXPECT_LT(cells[0].y(), cells[1].y());

    for (int bad : {0, -3}) {
        array.nRows = bad;
        cells.clear();
        ArrayRectCells(array, 200, 50, cells);
        EXPECT_TRUE(cells.isEmpty());
    }
    QVector<QRectF> handles;
    ArrayRectCornerHandles(array, 200, 50, handles);
    ASSERT_EQ(handles.size(), 4);
    EXPECT_NEAR(handles[2].center().x(), 0.6, kEps);
    EXPECT_NEAR(handles[2].width() * 200, 10, kEps);
    EXPECT_NEAR(handles[2].height() * 50, 10, kEps);
}

TEST(ShapeGeometryTest, CircleArrayItemsSitOnTheArcCounterClockwise)
{
    struct Case {
        float end;
        int items;
        QVector<double> angles;
    };
    const Case cases[] = {
        {270, 4, {0, 90, 180, 270}},
        {360, 4, {0, 120, 240, 360}},  // a full turn: the last covers the first
        {90, 1, {0}},
    };
    const int W = 400, H = 400;
    for (const Case& c : cases) {
        CircleArrayShape array;
        array.fStartAngle = 0;
        array.fEndAngle = c.end;
        array.nItemCount = c.items;
        array.nItemWidth = 10;
        array.nItemHeight = 10;
        array.fRadius = 0.25f; // 100 pixels
        QVector<QRectF> items;
        ArrayCircleItemRects(array, W, H, items);
        ASSERT_EQ(items.size(), c.angles.size());
        for (int i = 0; i < items.size(); ++i) {
            const double t = c.angles[i] / 57.295784;
            const QPointF centre(items[i].center().x() * W, items[i].center().y() * H);
            ExpectNear(centre, {200 + 100 * std::cos(t), 200 - 100 * std::sin(t)}, 0.01);
        }
    }
    CircleArrayShape empty;
    QVector<QRectF> items;
    ArrayCircleItemRects(empty, W, H, items);
    EXPECT_TRUE(items.isEmpty());
}

TEST(ShapeGeometryTest, ArcHandleIsCentredOnTheCirclePoint)
{
    struct Case {
        float angle;
        QRectF expected;
    };
    const Case cases[] = {{0, {140, 90, 20, 20}}, {90, {90, 40, 20, 20}}, {180, {40, 90, 20, 20}}};
    for (const Case& c : cases) {
        const QRectF r = ArcHandleRect({100, 100}, 50, c.angle, 20, 20);
        ExpectNear(r.topLeft(), c.expected.topLeft(), 1e-3);
        EXPECT_EQ(r.size(), c.expected.size());
    }
    // Integer halves: 21 wide is placed 10 to the left.
    EXPECT_NEAR(ArcHandleRect({0, 0}, 0, 0, 21, 21).x(), -10, kEps);
}

TEST(ShapeGeometryTest, ArrowHeadsAreAThirdOfTheLineWithinLimits)
{
    EXPECT_EQ(ArrowHeadLength(30), 10);
    EXPECT_EQ(ArrowHeadLength(15), 8);
    EXPECT_EQ(ArrowHeadLength(90), 20);

    // Flags name the line's own start and end, whichever lies left.
    const QPoint a(100, 50), b(10, 50);
    struct Case {
        int flags;
        QVector<QPoint> tips;
    };
    const Case cases[] = {{0, {}}, {1, {a}}, {2, {b}}, {3, {a, b}}};
    for (const Case& c : cases) {
        const QVector<ArrowHead> heads = LineArrowHeads(a, b, c.flags, true);
        ASSERT_EQ(heads.size(), c.tips.size());
        for (int i = 0; i < heads.size(); ++i)
            EXPECT_EQ(heads[i].tip, c.tips[i]);
    }
    // Heads point outward: the wings of the head at the right end lie left of it.
    const ArrowHead atA = LineArrowHeads(a, b, 1, true).first();
    EXPECT_LT(atA.wing1.x(), a.x());
    EXPECT_LT(atA.wing2.x(), a.x());
    EXPECT_EQ(std::abs(atA.wing1.y() - 50), std::abs(atA.wing2.y() - 50));
    // Vertical lines: 30-degree heads of half-length L/2 across.
    const ArrowHead top = LineArrowHeads({0, 0}, {0, 90}, 1, false).first();
    EXPECT_EQ(top.wing1, QPoint(10, 17));
    EXPECT_EQ(top.wing2, QPoint(-10, 17));
}

TEST(ShapeGeometryTest, TextGrowsAndShrinksWithTheZoom)
{
    struct Case {
        float zoom;
        int offset;
    };
    const Case cases[] = {{1, 0}, {2, 3}, {3, 6}, {0.5f, -3}, {0.25f, -8}, {0.1f, -8}, {0, -8}};
    for (const Case& c : cases)
        EXPECT_EQ(TextZoomOffset(c.zoom), c.offset) << c.zoom;
}

TEST(ShapeGeometryTest, TextLinesArePlacedInsideTheTarget)
{
    struct Case {
        QPoint anchor;
        int w, h;
        float angle;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, 20, 10, 0, {90, 105}},   // centred, baseline half a line below
        {{0, 0}, 20, 10, 0, {3, 13}},          // pushed 3 pixels inside the top-left corner
        {{499, 100}, 20, 10, 0, {477, 105}},   // and inside the right edge
        {{100, 299}, 20, 10, 0, {90, 287}},    // and the bottom edge
        {{100, 100}, 20, 10, 450, {105, 90}},  // angles reduce modulo 360
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceTextLine(c.anchor, c.w, c.h, c.angle, 500, 300), c.expected) << c.anchor.x();
}

TEST(ShapeGeometryTest, RectOutsideTestAllowsATenThousandth)
{
    struct Case {
        QRectF rect;
        float angle;
        bool outside;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.50011, 0.2}, 0, true},
        {{0.5, 0.5, 0.50009, 0.2}, 0, false},
        {{-0.00009, 0, 0.5, 0.5}, 0, false},
        {{0.3, 0.3, 0.4, 0.4}, 0, false},
        {{0.1, 0.1, 0.6, 0.6}, 45, true},   // inside upright, its turned corners cross the border
        {{0.3, 0.3, 0.4, 0.4}, 45, false},
        {{std::nan(""), 0.3, 0.4, 0.4}, 0, true},
    };
    for (const Case& c : cases) {
        RectShape rect;
        rect.dX = c.rect.x();
        rect.dY = c.rect.y();
        rect.dWidth = c.rect.width();
        rect.dHeight = c.rect.height();
        EXPECT_EQ(IsRectOutsideImage(rect, c.angle, 1000, 1000), c.outside) << c.rect.x() << " " << c.angle;
    }
    RectShape far;
    far.dX = 5;
    EXPECT_FALSE(IsRectOutsideImage(far, 0, 0, 100)); // no target: counts as inside
}

TEST(ShapeGeometryTest, PolygonAndSegmentTests)
{
    const QVector<QPointF> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(IsPointInPolygon({5, 5}, square));
    EXPECT_FALSE(IsPointInPolygon({15, 5}, square));
    EXPECT_FALSE(IsPointInPolygon({5, 5}, {}));
    const QVector<QPointF> bowtie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    EXPECT_FALSE(IsPointInPolygon({5, 2}, square + QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(IsPointInPolygon({8, 5}, bowtie));

    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 0}, {10, -5}, {10, 5})); // touching at an end counts
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {11, -5}, {11, 5}));
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {0, 1}, {10, 1})); // parallel
}

} // namespace
