#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DrawZoomShapeWidget.h"
#include "ShapeSelection.h"
#include "ShapeFactory.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

using TouchedMap = QMap<int, QVector<int>>;

AnnulusShape Annulus(QPointF centre, float outer)
{
    AnnulusShape a;
    a.dCenterX = centre.x();
    a.dCenterY = centre.y();
    a.fOuterRadius = outer;
    return a;
}

PolygonShape Polygon(QVector<QPointF> points)
{
    PolygonShape p;
    p.points = points;
    return p;
}

TEST(SelectionTest, TouchedShapesByKind)
{
    struct Case {
        const char* name;
        QRectF selection;
        QVector<RectShape> rects;
        QVector<AnnulusShape> annuluses;
        QVector<PolygonShape> polygons;
        QMap<int, QVector<int>> touched;
    };
    const Case cases[] = {
        {"an edge that only touches is not selected", {0.5, 0.1, 0.2, 0.2},
         {RectAt({0.2, 0.1, 0.3, 0.2}), RectAt({0.6, 0.15, 0.3, 0.1})}, {}, {}, {{5, {1}}}},
        {"a turned rectangle by its upright extent", {0.0, 0.0, 0.25, 0.25},
         {RectAt({0.3, 0.3, 0.4, 0.1}, 45)}, {}, {}, {}},
        {"and its upright extent is enough", {0.6, 0.3, 0.2, 0.05},
         {RectAt({0.3, 0.3, 0.4, 0.1}, 45)}, {}, {}, {{5, {0}}}},
        // A thin band through the bottom and left sides, past the corner
        // between them: no vertex in S and no corner of S in the band.
        {"a polygon crossing only the bottom and left sides", {0.4, 0.2, 0.2, 0.2}, {}, {},
         {Polygon({{0.30, 0.28}, {0.50, 0.48}, {0.505, 0.475}, {0.305, 0.275}})}, {{7, {0}}}},
        {"a selection inside a large polygon", {0.4, 0.4, 0.1, 0.1}, {}, {},
         {Polygon({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}), Polygon({{0.8, 0.8}, {0.9, 0.8}, {0.9, 0.9}})},
         {{7, {0}}}},
        {"an annulus whose centre lies inside, whatever its radius", {0.4, 0.4, 0.2, 0.2}, {},
         {Annulus({0.5, 0.5}, 0.9f), Annulus({0.52, 0.45}, 0.01f), Annulus({0.9, 0.9}, 0.05f)}, {},
         {{8, {0, 1}}}},
        {"an annulus whose ring reaches a side", {0.4, 0.4, 0.2, 0.2}, {}, {Annulus({0.5, 0.7}, 0.1f)}, {},
         {{8, {0}}}},
        {"nothing touched: an empty map", {0.0, 0.0, 0.05, 0.05}, {RectAt({0.5, 0.5, 0.1, 0.1})},
         {Annulus({0.8, 0.8}, 0.05f)}, {Polygon({{0.5, 0.5}, {0.6, 0.5}, {0.6, 0.6}})}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<RectShape> rects = c.rects;
        QVector<AnnulusShape> annuluses = c.annuluses;
        QVector<PolygonShape> polygons = c.polygons;
        for (RectShape& r : rects)
            r.bSelected = true; // every flag is rewritten
        for (PolygonShape& p : polygons)
            p.bSelected = true;
        const QMap<int, QVector<int>> touched = SelectTouchedShapes(c.selection, rects, annuluses, polygons, 400, 400);
        EXPECT_EQ(touched, c.touched);
        for (int i = 0; i < rects.size(); ++i)
            EXPECT_EQ(rects[i].bSelected, c.touched.value(5).contains(i));
        for (int i = 0; i < annuluses.size(); ++i)
            EXPECT_EQ(annuluses[i].bSelected, c.touched.value(8).contains(i));
        for (int i = 0; i < polygons.size(); ++i)
            EXPECT_EQ(polygons[i].bSelected, c.touched.value(7).contains(i));
    }
}

TEST(SelectionTest, DraggedSelectionMarksTheDrawIdAndReportsOnce)
{
    ShownView<DrawZoomShapeWidget> shown;
    DrawZoomShapeWidget* view = shown.view;
    view->SetQImage(FilledImage(200, 150));
    view->SetMaxDragDrawNum(0x7fffffff);
    view->SetCurrentEditType(4);
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2}), RectAt({0.6, 0.6, 0.2, 0.2})}, false, 4);
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2})}, false, 0);
    view->SetMouseDrawShape(DRAW_SHAPE_SELECT_RECT);
    QSignalSpy reported(view, &DrawZoomShapeWidget::SigDrawDeleteROIDone);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);

    Press(view, {100, 80});
    Move(view, {20, 20});
    Release(view, {20, 20});
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.at(0).at(0).value<TouchedMap>(), (TouchedMap{{5, {0}}}));
    EXPECT_EQ(changed.count(), 0);
    QVector<RectShape> rects, other;
    view->GetRects(rects, 4);
    view->GetRects(other, 0);
    EXPECT_TRUE(rects[0].bSelected);
    EXPECT_FALSE(rects[1].bSelected);
    EXPECT_FALSE(other[0].bSelected);
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_SELECT_RECT);

    Press(view, {390, 10});
    Release(view, {399, 20});
    ASSERT_EQ(reported.count(), 2);
    EXPECT_TRUE(reported.at(1).at(0).value<TouchedMap>().isEmpty());
    view->GetRects(rects, 4);
    EXPECT_FALSE(rects[0].bSelected);
}

} // namespace
