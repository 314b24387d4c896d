#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

#include "DrawMaskEraserImageWidget.h"
#include "DrawZoomShapeWidget.h"
#include "OpenShapeView.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

using ZoomView = OpenShapeView<DrawZoomShapeWidget>;

// A 400 x 300 view over a 200 x 150 image, drawing enabled.
class DrawZoomShapeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        view = shown.view;
        view->SetQImage(FilledImage(200, 150));
        ASSERT_EQ(view->size(), QSize(400, 300));
        view->SetMaxDragDrawNum(0x7fffffff);
    }
    void TearDown() override { SetDefaultShapeParam(DefaultShapeParam()); }

    void Drag(QPoint from, QPoint to)
    {
        Press(view, from);
        Move(view, (from + to) / 2);
        Move(view, to);
        Release(view, to);
    }
    void Click(QPoint at)
    {
        Press(view, at);
        Release(view, at);
    }
    void DoubleClick(QPoint at)
    {
        Click(at);
        SendMouse(view, QEvent::MouseButtonDblClick, at);
        Release(view, at);
    }
    template <class T>
    QVector<T> Stored(void (DisplayZoomShapeWidget::*get)(QVector<T>&, int), int id = 0)
    {
        QVector<T> out;
        (view->*get)(out, id);
        return out;
    }
    QVector<RectShape> Rects(int id = 0) { return Stored(&DisplayZoomShapeWidget::GetRects, id); }
    QVector<PolygonShape> Polygons() { return Stored(&DisplayZoomShapeWidget::GetPolygons); }
    QVector<LineShape> Lines(int id = 0) { return Stored(&DisplayZoomShapeWidget::GetLines, id); }

    ShownView<ZoomView> shown;
    ZoomView* view = nullptr;
};

void ExpectRect(const RectShape& r, QRectF expected)
{
    EXPECT_NEAR(r.dX, expected.x(), 1e-6);
    EXPECT_NEAR(r.dY, expected.y(), 1e-6);
    EXPECT_NEAR(r.dWidth, expected.width(), 1e-6);
    EXPECT_NEAR(r.dHeight, expected.height(), 1e-6);
}

TEST_F(DrawZoomShapeTest, NothingIsDrawnInAnyModeUntilTheLimitIsRaised)
{
    view->SetMaxDragDrawNum(0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    for (DrawZoomShape mode : {DRAW_SHAPE_POINT, DRAW_SHAPE_LINE, DRAW_SHAPE_CIRCLE, DRAW_SHAPE_RECT,
                               DRAW_SHAPE_ROTATE_RECT, DRAW_SHAPE_POLYGON, DRAW_SHAPE_ANNULUS, DRAW_SHAPE_RECT_ARRAY,
                               DRAW_SHAPE_CIRCLE_ARRAY}) {
        view->SetMouseDrawShape(mode);
        for (int i = 0; i < 4; ++i)
            Drag({50 + 20 * i, 50}, {150, 120 + 10 * i});
        DoubleClick({60, 60});
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(Rects().isEmpty());
    EXPECT_TRUE(Polygons().isEmpty());
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_TRUE(Stored(&DisplayZoomShapeWidget::GetPoints).isEmpty());
    EXPECT_TRUE(Stored(&DisplayZoomShapeWidget::GetArrayRects).isEmpty());

    view->SetMouseDrawShape(DRAW_SHAPE_RECT);
    view->SetMaxDragDrawNum(1);
    Drag({100, 100}, {200, 200});
    Drag({100, 100}, {200, 200}); // the limit of one is reached
    EXPECT_EQ(Rects().size(), 1);
}

TEST_F(DrawZoomShapeTest, RectanglesByMode)
{
    struct Case {
        const char* name;
        DrawZoomShape mode;
        QPoint from, to;
        bool stored;
        QRectF rect;
        bool rotatable;
    };
    const Case cases[] = {
        {"up and left is normalised", DRAW_SHAPE_RECT, {300, 210}, {100, 60}, true, {0.25, 0.2, 0.5, 0.5}, false},
        {"down and left", DRAW_SHAPE_RECT, {300, 60}, {100, 210}, true, {0.25, 0.2, 0.5, 0.5}, false},
        {"mode 6 is rotatable", DRAW_SHAPE_ROTATE_RECT, {100, 60}, {300, 210}, true, {0.25, 0.2, 0.5, 0.5}, true},
        {"outside the view ends at the border", DRAW_SHAPE_RECT, {300, 150}, {520, 420}, true, {0.75, 0.5, 0.25, 0.5},
         false},
        {"zero width stores nothing", DRAW_SHAPE_RECT, {100, 60}, {100, 210}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearRects(0);
        view->SetMouseDrawShape(c.mode);
        QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
        QSignalSpy done(view, qOverload<QRectF, float>(&DrawZoomShapeWidget::SigDrawROIDone));
        Drag(c.from, c.to);
        const QVector<RectShape> rects = Rects();
        ASSERT_EQ(rects.size(), c.stored ? 1 : 0);
        EXPECT_EQ(changed.count(), c.stored ? 1 : 0);
        EXPECT_EQ(done.count(), c.stored ? 1 : 0);
        if (!c.stored)
            continue;
        ExpectRect(rects[0], c.rect);
        EXPECT_EQ(rects[0].bRotatable, c.rotatable);
        EXPECT_EQ(changed.at(0).at(0).toInt(), int(c.mode));
        EXPECT_EQ(changed.at(0).at(1).toInt(), 0);
        EXPECT_EQ(done.at(0).at(0).toRectF(), QRectF(rects[0].dX, rects[0].dY, rects[0].dWidth, rects[0].dHeight));
    }
}

TEST_F(DrawZoomShapeTest, SmallRectangleIsEnlargedAndShiftedBackInside)
{
    DefaultShapeParam d;
    d.nMinWidth = 20; // image pixels: 0.1 of the width
    d.nMinHeight = 30; // 0.2 of the height
    SetDefaultShapeParam(d);
    view->SetMouseDrawShape(DRAW_SHAPE_RECT);
    Drag({396, 296}, {398, 299});
    const QVector<RectShape> rects = Rects();
    ASSERT_EQ(rects.size(), 1);
    ExpectRect(rects[0], {0.9, 0.8, 0.1, 0.2});
}

TEST_F(DrawZoomShapeTest, TagOfTheDrawIdGoesIntoTheEditTypeList)
{
    view->SetCurrentEditType(3);
    view->SetCurrentDrawID(7);
    view->SetMouseDrawShape(DRAW_SHAPE_RECT);
    Drag({100, 100}, {200, 200});
    ASSERT_EQ(Rects(3).size(), 1);
    EXPECT_EQ(Rects(3)[0].nTag, 7);
    EXPECT_TRUE(Rects(0).isEmpty());
    // Points and lines have no tag to carry; they still go into the edit type's list.
    view->SetMouseDrawShape(DRAW_SHAPE_POINT);
    Click({10, 10});
    EXPECT_EQ(Stored(&DisplayZoomShapeWidget::GetPoints, 3).size(), 1);
    view->SetMouseDrawShape(DRAW_SHAPE_LINE);
    Click({40, 30});
    Move(view, {200, 150}, Qt::NoButton);
    Click({200, 150});
    EXPECT_EQ(Lines(3).size(), 1);
    EXPECT_TRUE(Lines(0).isEmpty());
}

TEST_F(DrawZoomShapeTest, PolygonsCloseAndReturnTheModeToNone)
{
    const QPoint a(100, 100), b(200, 80), c(250, 200), d(120, 220), e(60, 160);
    auto normalised = [](QPoint p) { return QPointF(p.x() / 400.0, p.y() / 300.0); };
    struct Case {
        const char* name;
        std::function<void(DrawZoomShapeTest&)> clicks;
        QVector<QPoint> stored;  // empty: still drawing
    };
    const Case cases[] = {
        {"the first vertex closes after three", [&](DrawZoomShapeTest& t) {
             for (QPoint p : {a, b, c, a + QPoint(5, -5)})
                 t.Click(p);
         }, {a, b, c}},
        {"but after two it is a vertex", [&](DrawZoomShapeTest& t) {
             for (QPoint p : {a, b, a + QPoint(5, -5)})
                 t.Click(p);
         }, {}},
        {"a double click closes without the duplicate", [&](DrawZoomShapeTest& t) {
             t.Click(a);
             t.Click(b);
             t.DoubleClick(c);
         }, {a, b, c}},
        {"a right press drops the last vertex", [&](DrawZoomShapeTest& t) {
             t.Click(a);
             t.Click(b);
             t.Click(c);
             Press(t.view, {10, 10}, Qt::RightButton);
             Release(t.view, {10, 10}, Qt::RightButton);
             for (QPoint p : {d, e, a})
                 t.Click(p);
         }, {a, b, d, e}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        view->ClearPolygons(0);
        view->SetMouseDrawShape(DRAW_SHAPE_POLYGON);
        QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
        cs.clicks(*this);
        const QVector<PolygonShape> polygons = Polygons();
        if (cs.stored.isEmpty()) {
            EXPECT_TRUE(polygons.isEmpty());
            EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_POLYGON);
            continue;
        }
        ASSERT_EQ(polygons.size(), 1);
        ASSERT_EQ(polygons[0].points.size(), cs.stored.size());
        for (int i = 0; i < cs.stored.size(); ++i) {
            EXPECT_NEAR(polygons[0].points[i].x(), normalised(cs.stored[i]).x(), 1e-6);
            EXPECT_NEAR(polygons[0].points[i].y(), normalised(cs.stored[i]).y(), 1e-6);
        }
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toInt(), 7);
        EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_NONE);
    }
}

// On a 512 x 256 view every pixel is exact in binary, so the closing distance
// of 10 px is met exactly on its boundary.
TEST_F(DrawZoomShapeTest, APolygonClosesOnTheBoundaryOfTheClosingDistance)
{
    shown.viewport->resize(512, 256);
    view->resize(512, 256);
    view->SetQImage(FilledImage(256, 128));
    ASSERT_EQ(view->size(), QSize(512, 256));
    const QPoint a(128, 64), b(300, 40), c(400, 200);
    const struct {
        QPoint last;
        bool closes;
    } cases[] = {{a + QPoint(10, -10), true}, {a + QPoint(-10, 10), true}, {a + QPoint(11, 0), false},
                 {a + QPoint(0, -11), false}};
    for (const auto& cs : cases) {
        view->ClearPolygons(0);
        view->SetMouseDrawShape(DRAW_SHAPE_POLYGON);
        for (QPoint p : {a, b, c, cs.last})
            Click(p);
        const QVector<PolygonShape> polygons = Polygons();
        ASSERT_EQ(polygons.size(), cs.closes ? 1 : 0) << cs.last.x() << "," << cs.last.y();
        if (cs.closes) {
            EXPECT_EQ(polygons[0].points.size(), 3);
        }
    }
}

TEST_F(DrawZoomShapeTest, TheVertexLimitClosesThePolygon)
{
    view->SetMouseDrawShape(DRAW_SHAPE_POLYGON);
    for (int i = 0; i < 9; ++i)
        Click({20 + 30 * i, i % 2 ? 40 : 250});
    EXPECT_TRUE(Polygons().isEmpty());
    Click({390, 150});
    ASSERT_EQ(Polygons().size(), 1);
    EXPECT_EQ(Polygons()[0].points.size(), 10);
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_NONE);
}

TEST_F(DrawZoomShapeTest, LinesShareTheirStart)
{
    view->SetMouseDrawShape(DRAW_SHAPE_LINE);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Click({40, 30});
    EXPECT_EQ(changed.count(), 0);
    Move(view, {200, 150}, Qt::NoButton);
    Click({200, 150});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{3, 0}));
    Move(view, {300, 60}, Qt::NoButton);
    Click({300, 60});
    const QVector<LineShape> lines = Lines();
    ASSERT_EQ(lines.size(), 2);
    for (const LineShape& line : lines) {
        EXPECT_NEAR(line.dStartX, 0.1, 1e-6);
        EXPECT_NEAR(line.dStartY, 0.1, 1e-6);
    }
    EXPECT_NEAR(lines[1].dEndX, 0.75, 1e-6);
    EXPECT_NEAR(lines[1].dEndY, 0.2, 1e-6);
}

TEST_F(DrawZoomShapeTest, CirclesStayInsideAndArraysDoNot)
{
    // A drag of 160 px across, or 220 px down (0.55 of the width), from near each edge.
    const struct {
        const char* edge;
        QPoint press;
        QPoint release;
        double radius;
    } edges[] = {
        {"left", {40, 150}, {200, 150}, 0.1},
        {"right", {360, 150}, {200, 150}, 0.1},
        {"top", {200, 30}, {200, 250}, 0.075},    // 30 px of a 300 px height in width units
        {"bottom", {200, 270}, {200, 50}, 0.075},
        {"inside", {200, 150}, {240, 150}, 0.1},
    };
    view->SetMouseDrawShape(DRAW_SHAPE_CIRCLE);
    for (const auto& e : edges) {
        view->ClearCircles(0);
        view->SetMouseDrawShape(DRAW_SHAPE_CIRCLE);
        Drag(e.press, e.release);
        const QVector<CircleShape> circles = Stored(&DisplayZoomShapeWidget::GetCircles);
        ASSERT_EQ(circles.size(), 1) << e.edge;
        EXPECT_NEAR(circles[0].fRadius, e.radius, 1e-6) << e.edge;
    }

    view->SetMouseDrawShape(DRAW_SHAPE_CIRCLE_ARRAY);
    Drag({40, 150}, {200, 150});
    const QVector<CircleArrayShape> arrays = Stored(&DisplayZoomShapeWidget::GetArrayCircles);
    ASSERT_EQ(arrays.size(), 1);
    EXPECT_NEAR(arrays[0].fRadius, 0.4, 1e-6);

    view->SetMouseDrawShape(DRAW_SHAPE_ANNULUS);
    Drag({200, 150}, {240, 180});
    const QVector<AnnulusShape> annuluses = Stored(&DisplayZoomShapeWidget::GetAnnuluses);
    ASSERT_EQ(annuluses.size(), 1);
    EXPECT_NEAR(annuluses[0].fOuterRadius, 0.125, 1e-6); // sqrt(0.1^2 + (0.75 * 0.1)^2)
    EXPECT_FLOAT_EQ(annuluses[0].fInnerRadius, annuluses[0].fOuterRadius / 2);
}

TEST_F(DrawZoomShapeTest, ImagePositionIsOneBasedAndOnlyWithoutAButton)
{
    QSignalSpy position(view, &DrawZoomShapeWidget::SigMouseInImagePosChanged);
    Move(view, {0, 0}, Qt::NoButton);
    Move(view, {399, 299}, Qt::NoButton);
    Move(view, {400, 300}, Qt::NoButton); // column w + 1: nothing
    Move(view, {-3, 10}, Qt::NoButton);
    ASSERT_EQ(position.count(), 2);
    EXPECT_EQ(position.at(0).at(0).toPoint(), QPoint(1, 1));
    EXPECT_EQ(position.at(1).at(0).toPoint(), QPoint(200, 150));
    Press(view, {50, 50});
    Move(view, {60, 60});
    EXPECT_EQ(position.count(), 2);
    Release(view, {60, 60});
}

// Live frames: each repaints the view once, its mask overlay with it, and
// nothing under an opaque picture; a picture with alpha shows its parent.
TEST_F(DrawZoomShapeTest, AFrameAndItsMaskRepaintOnlyTheViewAndOnce)
{
    struct PaintSpy : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } under;
    QApplication::processEvents();
    shown.viewport->installEventFilter(&under);
    QImage mask(200, 150, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        view->paints = 0;
        view->SetQImage(FilledImage(200, 150, colour));
        view->GetDrawEraserWidget()->ReplaceImage(mask);
        QApplication::processEvents();
        EXPECT_EQ(view->paints, 1) << "the mask overlay is painted with its view";
    }
    EXPECT_EQ(under.paints, 0) << "nothing is painted under an opaque picture";

    view->SetQImage(mask);
    QApplication::processEvents();
    EXPECT_GT(under.paints, 0);
    shown.viewport->removeEventFilter(&under);
    view->SetQImage(FilledImage(200, 150, Qt::blue));
    EXPECT_EQ(shown.viewport->grab().toImage().pixelColor(view->geometry().center()), QColor(Qt::blue));
}

} // namespace
