#include <gtest/gtest.h>

#include <functional>

#include "ShapeHitTest.h"

namespace {

constexpr int W = 400, H = 300;

// (0.25, 0.2, 0.5, 0.5): pixels 100..300 by 60..210, centre (200, 135).
RectShape Rect(float angle = 0, bool rotatable = false, bool detail = false)
{
    RectShape r;
    r.dX = 0.25;
    r.dY = 0.2;
    r.dWidth = 0.5;
    r.dHeight = 0.5;
    r.fAngle = angle;
    r.bRotatable = rotatable;
    r.bDetail = detail;
    return r;
}

struct HitCase {
    const char* name;
    std::function<int(QPointF)> test;
    QPointF cursor;
    int code;
};

TEST(HitTestTest, CodesByShapeAndCursor)
{
    RectShape nearRight = Rect(0, false, true);
    nearRight.dX = 0.5;
    nearRight.dWidth = 0.45; // right edge at 380: 20 pixels left
    CircleShape circle;
    circle.fRadius = 0.1f; // 40 pixels around (200, 150)
    CircleArrayShape ring;
    ring.fRadius = 0.1f;
    ring.fStartAngle = 0;
    ring.fEndAngle = 90;
    AnnulusShape annulus;
    annulus.fInnerRadius = 0.05f;
    annulus.fOuterRadius = 0.1f;
    annulus.fStartAngle = 0;
    annulus.fEndAngle = 90;
    PolygonShape diamond; // (200, 60), (300, 135), (200, 210), (100, 135)
    diamond.points = {{0.5, 0.2}, {0.75, 0.45}, {0.5, 0.7}, {0.25, 0.45}};
    LineShape line; // (100, 100) to (300, 100)
    line.dStartX = 0.25;
    line.dStartY = line.dEndY = 1.0 / 3;
    line.dEndX = 0.75;
    LineShape dot = line; // a segment without length at (200, 200)
    dot.dStartX = dot.dEndX = 0.5;
    dot.dStartY = dot.dEndY = 2.0 / 3;

    auto rect = [](RectShape r) { return [r](QPointF c) { return HitTestRect(r, W, H, c).code; }; };
    auto polygonEdge = [diamond](QPointF c) {
        const PolygonHit hit = HitTestPolygon(diamond, W, H, c);
        return hit.code * 10 + hit.edge;
    };
    const HitCase cases[] = {
        {"top-left corner", rect(Rect()), {100, 60}, 1},
        {"top-right corner", rect(Rect()), {300, 60}, 2},
        {"bottom-right corner", rect(Rect()), {300, 210}, 3},
        {"bottom-left corner, 4 pixels off", rect(Rect()), {104, 206}, 4},
        {"a turned corner by its place around the centre", rect(Rect(90)), {275, 35}, 2},
        {"knob only when rotatable", rect(Rect(0, true)), {200, 45}, 6},
        {"no knob otherwise", rect(Rect()), {200, 45}, 0},
        {"left side handle", rect(Rect(0, true)), {100, 135}, 12},
        {"right side handle", rect(Rect(0, true)), {305, 140}, 13},
        {"left edge strip", rect(Rect()), {100, 135}, 8},
        {"top edge strip", rect(Rect()), {200, 64}, 9},
        {"right edge strip", rect(Rect()), {304, 135}, 10},
        {"bottom edge strip", rect(Rect()), {200, 206}, 11},
        {"turned: no strips, the body", rect(Rect(10)), {200, 64}, 5},
        {"body", rect(Rect()), {200, 135}, 5},
        {"outside", rect(Rect()), {320, 135}, 0},
        {"detail box right of the rectangle", rect(Rect(0, false, true)), {318, 135}, 7},
        {"detail box falls back to the left", rect(nearRight), {182, 135}, 7},
        {"no detail box without the flag", rect(Rect()), {318, 135}, 0},
        {"circle radius handle", [&](QPointF c) { return HitTestCircle(circle, W, H, c); }, {245, 155}, 2},
        {"circle body", [&](QPointF c) { return HitTestCircle(circle, W, H, c); }, {200, 185}, 1},
        {"outside the circle", [&](QPointF c) { return HitTestCircle(circle, W, H, c); }, {200, 195}, 0},
        {"ring start handle", [&](QPointF c) { return HitTestCircleArray(ring, W, H, c); }, {240, 150}, 3},
        {"ring end handle", [&](QPointF c) { return HitTestCircleArray(ring, W, H, c); }, {200, 110}, 4},
        {"ring body", [&](QPointF c) { return HitTestCircleArray(ring, W, H, c); }, {190, 160}, 1},
        {"annulus inner start", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {220, 150}, 2},
        {"annulus outer start", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {240, 150}, 4},
        {"annulus inner end", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {200, 130}, 3},
        {"annulus outer end", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {200, 110}, 5},
        {"annulus hole counts", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {200, 150}, 1},
        {"annulus outside its angles", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {170, 160}, 1},
        {"outside the annulus", [&](QPointF c) { return HitTestAnnulus(annulus, W, H, c); }, {250, 200}, 0},
        {"polygon vertex", polygonEdge, {205, 65}, 2 * 10 - 1},
        {"polygon inside: nearest edge whose box holds the cursor", polygonEdge, {230, 140}, 11},
        {"polygon centre: the first of equal edges", polygonEdge, {200, 135}, 10},
        {"outside the polygon", polygonEdge, {110, 70}, -1},
        {"line start", [&](QPointF c) { return HitTestLine(line, W, H, c); }, {90, 100}, 1},
        {"line end", [&](QPointF c) { return HitTestLine(line, W, H, c); }, {300, 105}, 2},
        {"line body within 10 pixels", [&](QPointF c) { return HitTestLine(line, W, H, c); }, {200, 110}, 3},
        {"beyond 10 pixels", [&](QPointF c) { return HitTestLine(line, W, H, c); }, {200, 111}, 0},
        {"a point segment: its handle", [&](QPointF c) { return HitTestLine(dot, W, H, c); }, {205, 205}, 1},
        {"a point segment has no body", [&](QPointF c) { return HitTestLine(dot, W, H, c); }, {212, 200}, 0},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(c.test(c.cursor), c.code) << c.name;
}

TEST(HitTestTest, CornerGrabRemembersTheOppositeAndNextCorners)
{
    const RectHit topLeft = HitTestRect(Rect(), W, H, {100, 60});
    EXPECT_EQ(topLeft.opposite, QPointF(300, 210));
    EXPECT_EQ(topLeft.next, QPointF(300, 60));
    EXPECT_FALSE(topLeft.secondOrFourth);
    const RectHit topRight = HitTestRect(Rect(), W, H, {300, 60});
    EXPECT_EQ(topRight.opposite, QPointF(100, 210));
    EXPECT_TRUE(topRight.secondOrFourth);
}

} // namespace
