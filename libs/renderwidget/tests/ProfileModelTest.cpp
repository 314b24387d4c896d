// The profile plot's shape model driven in data units over a real plot with
// fixed axes (0..100 on both): drawing by mode, the drawing limit, the
// selection, hit tests, drags, Delete, cursors, and stale indexes.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>

#include "ProfileFixture.h"

using namespace rendertest;

namespace {

using Changes = QList<QList<QVariant>>;
using ShapeInfo = QMap<int, QVector<int>>;

class ProfileModelTest : public ::testing::Test, public ProfileFixture {
public:
    void SetUp() override
    {
        ASSERT_TRUE(exposed);
        model.SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    }
    int Drawn()
    {
        QVector<PointShape> points;
        model.GetPoints(points, 0);
        return points.size() + Rects().size() + Circles().size() + Polygons().size();
    }
    // The data point d pixels beside a data point.
    QPointF Beside(QPointF data, QPointF pixels) { return Data(Pixel(data) + pixels); }
    QImage Shot()
    {
        plot->replot();
        return plot->grab().toImage();
    }
};

TEST_F(ProfileModelTest, AFreshModelDrawsNothingUntilALimitIsSet)
{
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    for (DrawZoomShape mode : {DRAW_SHAPE_POINT, DRAW_SHAPE_CIRCLE, DRAW_SHAPE_RECT, DRAW_SHAPE_ROTATE_RECT,
                               DRAW_SHAPE_POLYGON}) {
        model.SetMouseDrawShape(mode);
        for (int i = 0; i < 10; ++i)
            Drag({20.0 + i, 20}, {40.0 + i, 50});
        EXPECT_EQ(Drawn(), 0) << mode;
    }
    EXPECT_EQ(changed.count(), 0);

    model.SetMaxDragDrawNum(10);
    int expected = 0;
    for (DrawZoomShape mode : {DRAW_SHAPE_POINT, DRAW_SHAPE_CIRCLE, DRAW_SHAPE_RECT, DRAW_SHAPE_ROTATE_RECT}) {
        model.SetMouseDrawShape(mode);
        Drag({20, 20}, {40, 50});
        EXPECT_EQ(Drawn(), ++expected) << mode;
    }
}

TEST_F(ProfileModelTest, TheLimitCountsDrawnKindsButNotStringsOrArrays)
{
    model.SetMaxDragDrawNum(3);
    model.AddString(StringShape(), 0);
    model.AddString(StringShape(), 0);
    model.AddArrayCircle(CircleArrayShape(), 0);
    model.AddArrayRect(RectArrayShape(), 0);
    model.AddRect(RectAt({60, 60, 5, 5}), 0);
    model.AddRect(RectAt({70, 60, 5, 5}), 0);
    model.AddRect(RectAt({70, 70, 5, 5}), 1);  // another draw ID does not count
    model.SetMouseDrawShape(DRAW_SHAPE_RECT);
    Drag({10, 10}, {20, 20});
    EXPECT_EQ(Rects().size(), 3);
    Drag({10, 30}, {20, 40});
    EXPECT_EQ(Rects().size(), 3);
}

TEST_F(ProfileModelTest, ARectangleDragInAnyDirectionIsStoredNormalised)
{
    model.SetMaxDragDrawNum(100);
    model.SetCurrentEditType(3);
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    model.SetMouseDrawShape(DRAW_SHAPE_RECT);
    Click({30, 30});
    EXPECT_TRUE(Rects(3).isEmpty());
    EXPECT_EQ(changed.count(), 0);

    const struct {
        DrawZoomShape mode;
        QPointF from, to;
    } cases[] = {
        {DRAW_SHAPE_RECT, {20, 30}, {60, 60}},
        {DRAW_SHAPE_RECT, {60, 60}, {20, 30}},
        {DRAW_SHAPE_RECT, {20, 60}, {60, 30}},
        {DRAW_SHAPE_ROTATE_RECT, {60, 30}, {20, 60}},
    };
    for (const auto& c : cases) {
        model.SetMouseDrawShape(c.mode);
        Drag(c.from, c.to);
        const RectShape r = Rects(3).last();
        EXPECT_EQ(QRectF(r.dX, r.dY, r.dWidth, r.dHeight), QRectF(20, 30, 40, 30));
        EXPECT_EQ(r.nTag, -1);
        EXPECT_EQ(r.bRotatable, c.mode == DRAW_SHAPE_ROTATE_RECT);
        EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{int(c.mode), Rects(3).size() - 1}));
    }
    EXPECT_TRUE(Rects(0).isEmpty());
}

TEST_F(ProfileModelTest, ACircleClickAddsRadiusZeroAndADragSetsTheRadius)
{
    model.SetMaxDragDrawNum(100);
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    model.SetMouseDrawShape(DRAW_SHAPE_CIRCLE);
    Click({40, 40});
    Drag({10, 10}, {13, 14});
    ASSERT_EQ(Circles().size(), 2);
    EXPECT_EQ(Circles()[0].fRadius, 0.0f);
    EXPECT_EQ(QPointF(Circles()[0].dCenterX, Circles()[0].dCenterY), QPointF(40, 40));
    EXPECT_FLOAT_EQ(Circles()[1].fRadius, 5.0f);
    EXPECT_EQ(Circles()[1].nTag, -1);
    EXPECT_EQ(changed, (Changes{{DRAW_SHAPE_CIRCLE, 0}, {DRAW_SHAPE_CIRCLE, 1}}));
}

TEST_F(ProfileModelTest, PolygonsCloseAtTheTenthClickOrOnADoubleClick)
{
    model.SetMaxDragDrawNum(100);
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    model.SetMouseDrawShape(DRAW_SHAPE_POLYGON);
    for (int i = 0; i < 9; ++i)
        Click({10.0 + 5 * i, 10.0 + (i % 2) * 20});
    EXPECT_TRUE(Polygons().isEmpty());
    Click({80, 80});
    ASSERT_EQ(Polygons().size(), 1);
    EXPECT_EQ(Polygons()[0].points.size(), 10);
    EXPECT_EQ(Polygons()[0].nTag, -1);
    EXPECT_EQ(changed, (Changes{{DRAW_SHAPE_POLYGON, 0}}));

    // A double click on two vertices does not close; on three it does, and
    // the repeated vertex of its press is dropped.
    auto doubleClick = [this](QPointF at) {
        model.HandleMousePress(at);
        model.HandleMouseRelease(at, 1, 1);
        model.HandleMouseDoubleClick(at);
        model.HandleMouseRelease(at, 1, 1);
    };
    Click({20, 20});
    doubleClick({40, 20});
    EXPECT_EQ(Polygons().size(), 1);
    Click({40, 50});
    EXPECT_TRUE(model.RemoveLastPolygonVertex());  // the right button drops the last vertex
    Click({30, 60});
    Click({40, 60});
    doubleClick({40, 60});  // its press repeats the last vertex, which goes again
    ASSERT_EQ(Polygons().size(), 2);
    EXPECT_EQ(Polygons()[1].points, (QVector<QPointF>{{20, 20}, {40, 20}, {30, 60}, {40, 60}}));
    EXPECT_FALSE(model.RemoveLastPolygonVertex());
}

TEST_F(ProfileModelTest, TwoVerticesShowAsALineAndMoreAsAClosedPolygon)
{
    model.SetMaxDragDrawNum(100);
    model.SetMouseDrawShape(DRAW_SHAPE_POLYGON);
    Click({20, 55});
    model.HandleMouseMove({80, 55}, 1, 1);
    const QPoint mid = Whole(Pixel({50, 55}));
    // A line of the default colour; a polygon would get the fill pass's dark pen over it.
    EXPECT_EQ(Shot().pixelColor(mid), QColor(53, 133, 253));
    Click({80, 55});
    model.HandleMouseMove({50, 90}, 1, 1);
    EXPECT_NE(Shot().pixelColor(mid), QColor(53, 133, 253));
}

TEST_F(ProfileModelTest, ASelectionReportsRectanglesPolygonsAndAnnulusesItMeets)
{
    model.SetMaxDragDrawNum(100);  // the selection does not care
    model.AddRect(RectAt({20, 20, 10, 10}), 0);
    PolygonShape polygon;
    polygon.points = {{70, 5}, {95, 5}, {95, 30}, {70, 30}};
    model.AddPolygon(polygon, 0);
    AnnulusShape annulus;
    annulus.dCenterX = 50;
    annulus.dCenterY = 80;
    annulus.fInnerRadius = 5;
    annulus.fOuterRadius = 15;
    model.AddAnnulus(annulus, 0);
    model.SetMouseDrawShape(DRAW_SHAPE_SELECT_RECT);
    QList<ShapeInfo> reports;
    QObject::connect(&model, &DrawImageShapeModel::SigDrawDeleteROIDone, [&](ShapeInfo info) { reports.append(info); });

    const struct {
        QPointF from, to;
        ShapeInfo expected;
    } cases[] = {
        {{1, 1}, {5, 5}, {}},
        {{60, 60}, {25, 25}, {{DRAW_SHAPE_RECT, {0}}, {DRAW_SHAPE_ANNULUS, {0}}}},
        {{80, 10}, {85, 15}, {{DRAW_SHAPE_POLYGON, {0}}}},  // wholly inside the polygon
    };
    for (const auto& c : cases) {
        Drag(c.from, c.to);
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.takeLast(), c.expected);
        EXPECT_EQ(Rects()[0].bSelected, c.expected.contains(DRAW_SHAPE_RECT));
    }
    EXPECT_EQ(Rects().size(), 1);  // nothing is deleted
}

TEST_F(ProfileModelTest, RectanglePartsAndCursorsFollowThePixelGrips)
{
    model.AddRect(RectAt({30, 30, 40, 40}), 0);
    model.AddCircle(CircleAt({85, 85}, 5), 0);
    PolygonShape polygon;
    polygon.points = {{5, 80}, {20, 80}, {12, 95}};
    model.AddPolygon(polygon, 0);
    const struct {
        QPointF data, pixels;
        int part;
        Qt::CursorShape cursor;
    } cases[] = {
        {{30, 50}, {-7, 0}, DrawImageShapeModel::RECT_PART_LEFT, Qt::SizeHorCursor},
        {{30, 50}, {-9, 0}, DrawImageShapeModel::RECT_PART_NONE, Qt::CrossCursor},
        {{30, 50}, {7, 0}, DrawImageShapeModel::RECT_PART_LEFT, Qt::SizeHorCursor},
        {{30, 30}, {-6, 6}, DrawImageShapeModel::RECT_PART_BOTTOM_LEFT, Qt::SizeBDiagCursor},
        {{30, 70}, {0, 0}, DrawImageShapeModel::RECT_PART_TOP_LEFT, Qt::SizeFDiagCursor},
        {{70, 70}, {0, 0}, DrawImageShapeModel::RECT_PART_TOP_RIGHT, Qt::SizeBDiagCursor},
        {{70, 30}, {0, 0}, DrawImageShapeModel::RECT_PART_BOTTOM_RIGHT, Qt::SizeFDiagCursor},
        {{50, 70}, {0, -5}, DrawImageShapeModel::RECT_PART_TOP, Qt::SizeVerCursor},
        {{50, 30}, {0, 5}, DrawImageShapeModel::RECT_PART_BOTTOM, Qt::SizeVerCursor},
        {{70, 50}, {5, 0}, DrawImageShapeModel::RECT_PART_RIGHT, Qt::SizeHorCursor},
        {{50, 50}, {0, 0}, DrawImageShapeModel::RECT_PART_INSIDE, Qt::SizeAllCursor},
        {{84, 84}, {0, 0}, 0, Qt::SizeAllCursor},  // inside the circle
        {{90, 85}, {0, 0}, 0, Qt::CrossCursor},    // its radius handle
        {{12, 85}, {0, 0}, 0, Qt::SizeAllCursor},  // inside the polygon
        {{20, 80}, {0, 0}, 0, Qt::CrossCursor},    // one of its vertices
        {{95, 5}, {0, 0}, 0, Qt::CrossCursor},
    };
    for (const auto& c : cases) {
        model.HandleMouseMove(Beside(c.data, c.pixels), 1, 1);
        EXPECT_EQ(model.nHoverRectPart, c.part) << c.data.x() << "," << c.data.y() << " " << c.pixels.x();
        EXPECT_EQ(model.GetCursor().shape(), c.cursor) << c.data.x() << "," << c.data.y();
    }
}

TEST_F(ProfileModelTest, DragsMoveAndResizeAndStopAtTheOppositeEdge)
{
    model.AddRect(RectAt({30, 30, 40, 40}), 0);
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    model.HandleMouseMove({70, 50}, 1, 1);
    model.HandleMousePress({70, 50});
    EXPECT_FALSE(model.IsEditIdle());
    model.HandleMouseMove({50, 50}, 1, 1);
    EXPECT_DOUBLE_EQ(Rects()[0].dWidth, 20);
    model.HandleMouseMove({20, 50}, 1, 1);  // past the left edge: stays
    EXPECT_DOUBLE_EQ(Rects()[0].dWidth, 20);
    model.HandleMouseRelease({20, 50}, 1, 1);
    EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{DRAW_SHAPE_RECT, 0}));

    Drag({40, 40}, {45, 50});  // the body moves by the mouse offset
    EXPECT_EQ(QRectF(Rects()[0].dX, Rects()[0].dY, Rects()[0].dWidth, Rects()[0].dHeight), QRectF(35, 40, 20, 40));

    model.SetRects({}, 0);
    model.AddCircle(CircleAt({50, 50}, 10), 0);
    Drag({60, 50}, {50, 70});  // radius handle
    EXPECT_FLOAT_EQ(Circles()[0].fRadius, 20);
    Drag({45, 50}, {35, 40});  // body
    EXPECT_EQ(QPointF(Circles()[0].dCenterX, Circles()[0].dCenterY), QPointF(40, 40));
    Click({40, 40});
    EXPECT_EQ(changed.takeLast(), (QList<QVariant>{DRAW_SHAPE_CIRCLE, 0}));

    model.SetCircles({}, 0);
    PolygonShape polygon;
    polygon.points = {{10, 10}, {30, 10}, {30, 30}};
    model.AddPolygon(polygon, 0);
    Drag({30, 30}, {35, 40});  // vertex 2
    EXPECT_EQ(Polygons()[0].points, (QVector<QPointF>{{10, 10}, {30, 10}, {35, 40}}));
    Drag({25, 15}, {26, 16});  // inside
    EXPECT_EQ(Polygons()[0].points, (QVector<QPointF>{{11, 11}, {31, 11}, {36, 41}}));
}

TEST_F(ProfileModelTest, APressOverARectangleAndACircleGrabsTheRectangleAndDeleteRemovesBoth)
{
    model.AddRect(RectAt({30, 30, 40, 40}), 0);
    model.AddCircle(CircleAt({90, 90}, 2), 0);
    model.AddCircle(CircleAt({50, 50}, 10), 0);
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    model.HandleMouseMove({50, 50}, 1, 1);
    model.HandleMousePress({50, 50});
    model.HandleMouseMove({55, 50}, 1, 1);
    EXPECT_DOUBLE_EQ(Rects()[0].dX, 35);
    EXPECT_EQ(Circles()[1].dCenterX, 50);
    model.HandleMouseRelease({55, 50}, 1, 1);
    changed.clear();
    model.DeletePickedShapes();
    EXPECT_TRUE(Rects().isEmpty());
    ASSERT_EQ(Circles().size(), 1);
    EXPECT_EQ(Circles()[0].dCenterX, 90);
    EXPECT_EQ(changed, (Changes{{DRAW_SHAPE_CIRCLE, 1}}));
}

TEST_F(ProfileModelTest, DeleteWithoutAGrabReportsNothingAndTwiceRemovesTwo)
{
    QSignalSpy changed(&model, &DrawImageShapeModel::SigShapeChanged);
    model.DeletePickedShapes();
    EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{0, 0}));

    model.SetRects({RectAt({10, 10, 10, 10}), RectAt({40, 10, 10, 10}), RectAt({70, 10, 10, 10})}, 0);
    Click({15, 15});
    changed.clear();
    model.DeletePickedShapes();
    model.DeletePickedShapes();
    ASSERT_EQ(Rects().size(), 1);
    EXPECT_EQ(Rects()[0].dX, 70);
    EXPECT_EQ(changed, (Changes{{DRAW_SHAPE_RECT, 0}, {DRAW_SHAPE_RECT, 0}}));

    // Not editable: never grabbed, so never deleted.
    RectShape fixed = RectAt({10, 10, 10, 10});
    fixed.bEditable = false;
    model.SetRects({fixed}, 0);
    Click({15, 15});
    model.DeletePickedShapes();
    EXPECT_EQ(Rects().size(), 1);
}

TEST_F(ProfileModelTest, ACircleOnUnequalAxisScalesIsAnEllipse)
{
    // 100 pixels per unit along x, 50 along y.
    const QRect area = plot->axisRect()->rect();
    SetRanges(0, area.width() / 100.0, 0, area.height() / 50.0);
    const QPointF centre(area.width() / 200.0, area.height() / 100.0);
    CircleShape circle = CircleAt(centre, 1);
    circle.bFill = false;
    model.AddCircle(circle, 0);
    const QImage shot = Shot();
    const QPoint c = Whole(Pixel(centre));
    auto blue = [&](QPoint p) {
        const QColor colour = shot.pixelColor(p);
        return colour.blue() > 200 && colour.red() < 150;
    };
    EXPECT_TRUE(blue(c + QPoint(100, 0)) || blue(c + QPoint(99, 0)));
    EXPECT_TRUE(blue(c + QPoint(0, 50)) || blue(c + QPoint(0, 49)));
    EXPECT_FALSE(blue(c + QPoint(0, 75)));
    EXPECT_FALSE(blue(c + QPoint(75, 0)));
}

// Shapes come from callers while the mouse holds one: a store replaced
// mid-gesture, and plots whose axes map nothing, must leave every step harmless.
TEST_F(ProfileModelTest, StaleIndexesAndEmptyAxesAreHarmless)
{
    model.SetRects({RectAt({10, 10, 10, 10}), RectAt({40, 10, 10, 10}), RectAt({70, 10, 10, 10})}, 0);
    PolygonShape polygon;
    polygon.points = {{10, 50}, {30, 50}, {20, 70}};
    model.SetPolygons({polygon, polygon}, 0);
    model.SetCircles({CircleAt({80, 80}, 5)}, 0);
    model.HandleMouseMove({75, 15}, 1, 1);
    model.HandleMousePress({75, 15});
    EXPECT_EQ(model.nPressRect, 2);
    model.SetRects({RectAt({10, 10, 10, 10})}, 0);
    model.SetPolygons({}, 0);
    model.SetCircles({}, 0);
    model.HandleMouseMove({76, 16}, 1, 1);
    Shot();
    model.HandleMouseRelease({76, 16}, 1, 1);
    model.DeletePickedShapes();
    EXPECT_EQ(Rects().size(), 1);

    // A plot narrower than a pixel: the handle sizes are empty, only insides hit.
    plot->resize(1, 1);
    model.SetPolygons({polygon}, 0);
    plot->replot();
    model.HandleMouseMove({10, 50}, 1, 1);
    Shot();

    // No plot at all: nothing maps, insides still hit, painting is skipped.
    DrawImageShapeModel bare;
    bare.SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    bare.SetMaxDragDrawNum(10);
    bare.AddRect(RectAt({10, 10, 10, 10}), 0);
    bare.HandleMouseMove({10, 10}, 1, 1);
    EXPECT_EQ(bare.GetCursor().shape(), Qt::SizeAllCursor);  // the corner grip maps to nothing
    QPointF pixel(-1, -1);
    EXPECT_FALSE(bare.DataToPixel({10, 10}, pixel));
    EXPECT_EQ(pixel, QPointF(-1, -1));
    QWidget notAPlot;
    bare.SetPlotWidget(&notAPlot);
    bare.PaintShapes(1, 1);
    EXPECT_FALSE(bare.DataToPixel({10, 10}, pixel));
}

} // namespace
