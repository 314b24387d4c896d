#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ShapeDrag.h"
#include "ShapeFactory.h"
#include "ShapeGeometry.h"

using namespace rendertest;

namespace {

constexpr int kDragViewW = 400, kDragViewH = 300;

// A move from press to current, both in widget pixels, over a 200 x 150 image.
DragFrame Frame(QPointF pressPx, QPointF currentPx)
{
    auto clamped = [](QPointF p) {
        return QPointF(std::min(std::max(p.x() / kDragViewW, 0.0), 1.0), std::min(std::max(p.y() / kDragViewH, 0.0), 1.0));
    };
    DragFrame f;
    f.pressPx = pressPx;
    f.currentPx = currentPx;
    f.press = clamped(pressPx);
    f.current = clamped(currentPx);
    f.viewWidth = kDragViewW;
    f.viewHeight = kDragViewH;
    f.imageWidth = 200;
    f.imageHeight = 150;
    return f;
}

void ExpectRect(const RectShape& r, QRectF expected, float angle = 0)
{
    EXPECT_NEAR(r.dX, expected.x(), 1e-4);
    EXPECT_NEAR(r.dY, expected.y(), 1e-4);
    EXPECT_NEAR(r.dWidth, expected.width(), 1e-4);
    EXPECT_NEAR(r.dHeight, expected.height(), 1e-4);
    EXPECT_NEAR(r.fAngle, angle, 1e-3);
}

struct RectDragCase {
    const char* name;
    RectShape start;
    QPointF press, move;
    bool kept;
    QRectF result;
    float angle;
};

TEST(DragMathTest, RectanglesFollowTheirGrabbedPart)
{
    const RectShape big = RectAt({0.25, 0.2, 0.5, 0.5});  // 100..300 x 60..210
    const RectShape small = RectAt({0.4, 0.4, 0.2, 0.2}, 0, true);  // 160..240 x 120..180
    const RectDragCase cases[] = {
        {"a corner drag keeps the opposite corner and clips at the border", big, {100, 60}, {-40, 20}, true,
         {0, 20.0 / 300, 0.75, 0.7 - 20.0 / 300}, 0},
        {"the minimum width holds past the opposite side", big, {100, 60}, {350, 100}, true,
         {(325 - 3) / 400.0, (155 - 55) / 300.0, 6 / 400.0, 110 / 300.0}, 0},
        {"a body drag stops at the border with its size", big, {200, 135}, {500, 135}, true, {0.5, 0.2, 0.5, 0.5}, 0},
        {"left edge drag keeps the right edge", big, {100, 135}, {40, 135}, true, {0.1, 0.2, 0.65, 0.5}, 0},
        {"right edge drag stops at the minimum width", big, {300, 135}, {20, 135}, true, {0.25, 0.2, 0.015, 0.5}, 0},
        {"the left side handle turns about the right side's middle", small, {160, 150}, {240, 70}, true,
         {0.5, 110.0 / 300 - 0.1, 0.2, 0.2}, 90},
        {"the right side handle turns about the left side's middle", small, {240, 150}, {160, 70}, true,
         {0.3, 110.0 / 300 - 0.1, 0.2, 0.2}, -90},
        {"a turned rectangle leaving the image is undone", RectAt({0.6, 0.4, 0.3, 0.2}, 30, true), {300, 150},
         {420, 150}, false, {0.6, 0.4, 0.3, 0.2}, 30},
    };
    for (const RectDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RectHit grab = HitTestRect(c.start, kDragViewW, kDragViewH, c.press);
        ASSERT_NE(grab.code, 0);
        RectShape rect = c.start;
        EXPECT_EQ(DragRect(rect, c.start, grab, grab.code, Frame(c.press, c.move)), c.kept);
        ExpectRect(rect, c.result, c.angle);
    }
}

TEST(DragMathTest, AFullKnobTurnComesBackAndAnglesStayInRange)
{
    const RectShape start = RectAt({0.4, 0.4, 0.2, 0.2}, 170, true);
    const QPointF centre(200, 150);
    const QPointF knob = RotatePointDeg(centre, {200, 105}, 170);
    const RectHit grab = HitTestRect(start, kDragViewW, kDragViewH, knob);
    ASSERT_EQ(grab.code, 6);
    RectShape rect = start;
    for (int step = 1; step <= 36; ++step) {
        const QPointF m = RotatePointDeg(centre, knob, float(step * 10));
        ASSERT_TRUE(DragRect(rect, start, grab, 6, Frame(knob, m)));
        EXPECT_GE(rect.fAngle, -180.0f);
        EXPECT_LE(rect.fAngle, 180.0f);
        EXPECT_NEAR(std::remainder(rect.fAngle - (170 + step * 10), 360.0), 0, 1e-2) << step;
    }
    EXPECT_NEAR(rect.fAngle, 170, 1e-2);
}

TEST(DragMathTest, RoundKindsStayInsideAndRadiiKeepTheirOrder)
{
    AnnulusShape annulus; // inner 0.2, outer 0.4 around the middle
    const QPointF centre(0.5, 0.5);
    struct Case {
        int code;
        QPointF move;  // pixels; the press is at the centre
        bool changed;
        float inner, outer;
    };
    const Case cases[] = {
        {2, {200 + 0.3 * 400, 150}, true, 0.3f, 0.4f},
        {2, {200 + 0.45 * 400, 150}, false, 0.2f, 0.4f},  // not past the outer radius
        {4, {200 + 0.1 * 400, 150}, false, 0.2f, 0.4f},   // nor the outer inside the inner
        {4, {200 + 0.3 * 400, 150}, true, 0.2f, 0.3f},
        {5, {200 + 0.49 * 400, 150}, true, 0.2f, 0.375f},  // kept inside: 0.5 * 150 / 200
    };
    for (const Case& c : cases) {
        AnnulusShape a = annulus;
        EXPECT_EQ(DragAnnulus(a, centre, c.code, Frame({200, 150}, c.move)), c.changed) << c.code;
        EXPECT_NEAR(a.fInnerRadius, c.inner, 1e-4);
        EXPECT_NEAR(a.fOuterRadius, c.outer, 1e-4);
    }

    CircleShape circle;
    circle.fRadius = 0.1f;
    DragCircle(circle, centre, 1, Frame({200, 150}, {-100, 150}));
    EXPECT_NEAR(circle.dCenterX, 0.1, 1e-6); // stops one radius from the border
    CircleArrayShape ring;
    ring.fStartAngle = 0;
    ring.fEndAngle = 90;
    ring.fRadius = 0.1f;
    CircleArrayShape turned = ring;
    DragCircleArray(turned, ring, 3, Frame({240, 150}, {200 + 40 * M_SQRT1_2, 150 - 40 * M_SQRT1_2}));
    EXPECT_NEAR(turned.fStartAngle, 45, 1e-3);
    EXPECT_NEAR(turned.fEndAngle, 90, 1e-3);
    DragCircleArray(turned, ring, 4, Frame({200, 110}, {240, 150}));
    EXPECT_NEAR(turned.fEndAngle, 360, 1e-3); // raised past the start
    DragCircleArray(turned, ring, 3, Frame({240, 150}, {200, 190}));
    EXPECT_NEAR(turned.fStartAngle, -90, 1e-3);
}

TEST(DragMathTest, PolygonWithAVertexOnTheBorderRefusesMoves)
{
    const QVector<QPointF> onBorder = {{0, 0.5}, {0.5, 0.2}, {0.6, 0.8}};
    PolygonShape polygon;
    polygon.points = onBorder;
    DragPolygon(polygon, onBorder, 1, 2, Frame({200, 60}, {220, 80}));
    EXPECT_EQ(polygon.points, onBorder);
    DragPolygon(polygon, onBorder, -1, 1, Frame({200, 150}, {180, 160}));
    EXPECT_EQ(polygon.points, onBorder);

    const QVector<QPointF> inside = {{0.1, 0.5}, {0.5, 0.2}, {0.6, 0.8}};
    polygon.points = inside;
    DragPolygon(polygon, inside, 1, 2, Frame({200, 60}, {220, 90}));
    EXPECT_NEAR(polygon.points[1].x(), 0.55, 1e-9);
    EXPECT_NEAR(polygon.points[1].y(), 0.3, 1e-9);
    EXPECT_EQ(polygon.points[0], inside[0]);
}

TEST(DragMathTest, SweptAngleIsPositiveClockwiseOnScreen)
{
    EXPECT_NEAR(SweptAngle({0, -1}, {0, 0}, {-1, 0}), M_PI / 2, 1e-9); // left to up
    EXPECT_NEAR(SweptAngle({-1, 0}, {0, 0}, {0, -1}), -M_PI / 2, 1e-9);
    EXPECT_EQ(SweptAngle({0, 0}, {0, 0}, {1, 0}), 0);
}

} // namespace
