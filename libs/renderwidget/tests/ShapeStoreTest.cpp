#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

#include "OpenShapeView.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

using View = OpenShapeView<>;

RectShape Rect(double x, double y, double w, double h, float angle = 0)
{
    RectShape r;
    r.dX = x;
    r.dY = y;
    r.dWidth = w;
    r.dHeight = h;
    r.fAngle = angle;
    return r;
}

PolygonShape Polygon(int vertices)
{
    PolygonShape p;
    for (int i = 0; i < vertices; ++i)
        p.points.append(QPointF(0.1 * (i + 1), i % 2 ? 0.2 : 0.6));
    return p;
}

CircleArrayShape Ring(float start, float end)
{
    CircleArrayShape c;
    c.fStartAngle = start;
    c.fEndAngle = end;
    return c;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct StoreCase {
    const char* name;
    std::function<void(View&)> act;
    std::function<void(View&)> check;
    bool repaints;
};

TEST(ShapeStoreTest, EdgeCases)
{
    const StoreCase cases[] = {
        {"a two-vertex polygon is not added",
         [](View& v) { v.AddPolygon(Polygon(2), true, 1); },
         [](View& v) {
             QVector<PolygonShape> out;
             v.GetPolygons(out, 1);
             EXPECT_TRUE(out.isEmpty());
         },
         false},
        {"many polygons keep those of three vertices or more",
         [](View& v) { v.AddPolygons({Polygon(2), Polygon(4)}, true, 1); },
         [](View& v) {
             QVector<PolygonShape> out;
             v.GetPolygons(out, 1);
             ASSERT_EQ(out.size(), 1);
             EXPECT_EQ(out[0].points.size(), 4);
         },
         true},
        {"setting polygons stores them whole",
         [](View& v) { v.SetPolygons({Polygon(1)}, false, 1); },
         [](View& v) {
             QVector<PolygonShape> out;
             v.GetPolygons(out, 1);
             EXPECT_EQ(out.size(), 1);
         },
         false},
        {"one rectangle 0.00011 past the edge refuses all three",
         [](View& v) {
             v.AddRects({Rect(0.1, 0.1, 0.1, 0.1), Rect(0.5, 0.1, 0.50011, 0.1), Rect(0.2, 0.2, 0.1, 0.1)}, true, 1,
                        true);
         },
         [](View& v) {
             QVector<RectShape> out;
             v.GetRects(out, 1);
             EXPECT_TRUE(out.isEmpty());
         },
         false},
        {"0.00009 past the edge is inside",
         [](View& v) { v.SetRects({Rect(0.1, 0.1, 0.1, 0.1), Rect(0.5, 0.1, 0.50009, 0.1)}, true, 1, true); },
         [](View& v) {
             QVector<RectShape> out;
             v.GetRects(out, 1);
             EXPECT_EQ(out.size(), 2);
         },
         true},
        {"a turned rectangle crossing the border is refused only under the check",
         [](View& v) {
             v.AddRect(Rect(0.05, 0.05, 0.9, 0.9, 45), true, 1, true);
             v.AddRect(Rect(0.05, 0.05, 0.9, 0.9, 45), false, 2, false);
         },
         [](View& v) {
             QVector<RectShape> one, two;
             v.GetRects(one, 1);
             v.GetRects(two, 2);
             EXPECT_TRUE(one.isEmpty());
             EXPECT_EQ(two.size(), 1);
         },
         false},
        {"ring end angles are raised past their start",
         [](View& v) {
             v.AddArrayCircle(Ring(300, 30), false, 1);
             v.SetArrayCircles({Ring(10, -800), Ring(0, 270)}, false, 2);
         },
         [](View& v) {
             QVector<CircleArrayShape> one, two;
             v.GetArrayCircles(one, 1);
             v.GetArrayCircles(two, 2);
             ASSERT_EQ(one.size(), 1);
             ASSERT_EQ(two.size(), 2);
             EXPECT_EQ(one[0].fEndAngle, 390.0f);
             EXPECT_EQ(two[0].fEndAngle, 280.0f);
             EXPECT_EQ(two[1].fEndAngle, 270.0f);
         },
         false},
        {"clearing all kinds keeps the point clouds",
         [](View& v) {
             v.SetPointClout({PointShape(), PointShape()}, false, 3);
             v.AddPoint(PointShape(), false, 3);
             v.AddRect(Rect(0.1, 0.1, 0.1, 0.1), false, 3);
             v.ClearShapes(false, 3);
         },
         [](View& v) {
             QVector<PointShape> points;
             QVector<RectShape> rects;
             v.GetPoints(points, 3);
             v.GetRects(rects, 3);
             EXPECT_TRUE(points.isEmpty());
             EXPECT_TRUE(rects.isEmpty());
             EXPECT_EQ(v.PointClouds(3).size(), 2);
             v.ClearPointClouds(3);
             EXPECT_TRUE(v.PointClouds(3).isEmpty());
         },
         false},
        {"a draw ID never used gives an empty list, and keeps one from then on",
         [](View&) {},
         [](View& v) {
             EXPECT_FALSE(v.HasList(77));
             QVector<RectShape> out{Rect(0, 0, 1, 1)};
             v.GetRects(out, 77);
             EXPECT_TRUE(out.isEmpty());
             EXPECT_TRUE(v.HasList(77));
         },
         false},
        {"clearing one kind always repaints",
         [](View& v) { v.ClearLines(4); },
         [](View&) {},
         true},
        {"clearing all kinds repaints only when asked",
         [](View& v) { v.ClearShapes(false, 4); },
         [](View&) {},
         false},
        {"adding and setting repaint as asked",
         [](View& v) {
             v.AddLine(LineShape(), false, 5);
             v.SetCircles({CircleShape()}, false, 5);
             v.AddAnnulus(AnnulusShape(), false, 5);
             v.AddString(StringShape(), false, 5);
         },
         [](View& v) {
             QVector<LineShape> lines;
             QVector<CircleShape> circles;
             QVector<AnnulusShape> annuluses;
             v.GetLines(lines, 5);
             v.GetCircles(circles, 5);
             v.GetAnnuluses(annuluses, 5);
             EXPECT_EQ(lines.size() + circles.size() + annuluses.size(), 3);
         },
         false},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShownView<View> shown;
        shown.view->SetQImage(FilledImage(400, 300));
        Settle();
        shown.view->paints = 0;
        c.act(*shown.view);
        Settle();
        EXPECT_EQ(shown.view->paints > 0, c.repaints);
        c.check(*shown.view);
    }
}

TEST(ShapeStoreTest, CopiesOutAreTheCallersOwn)
{
    ShownView<View> shown;
    shown.view->AddRect(Rect(0.1, 0.1, 0.2, 0.2), false, 1);
    QVector<RectShape> out;
    shown.view->GetRects(out, 1);
    out[0].dX = 0.9;
    QVector<RectShape> again;
    shown.view->GetRects(again, 1);
    EXPECT_DOUBLE_EQ(again[0].dX, 0.1);
}

} // namespace
