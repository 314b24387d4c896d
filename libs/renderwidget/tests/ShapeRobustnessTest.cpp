// Shapes come from camera results: stores and painters must take any value
// without crashing or reading past a buffer, and stores written from a
// worker thread must not disturb a view that repaints meanwhile.
#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "ShapeGeometry.h"
#include "ViewFixture.h"
#include "DisplayZoomShapeWidget.h"
#include "lotqr/testsupport/TempDir.h"

using namespace rendertest;

namespace {

const double kValues[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300, -1e300, 3e9, -0.0, 0.5};

// One record of every kind with every coordinate, size and angle set to v.
void AddEveryKind(DisplayZoomShapeWidget& view, double v, int id)
{
    const float f = static_cast<float>(v);
    RectShape rect;
    rect.dX = rect.dY = rect.dWidth = rect.dHeight = v;
    rect.fAngle = f;
    rect.fFillOpacity = f;
    rect.bShowSize = rect.bRotatable = true;
    rect.nArrowStyle = 1;
    rect.strLabel = QStringLiteral("label");
    view.AddRect(rect, false, id, true);
    view.AddRect(rect, false, id, false);
    CircleShape circle;
    circle.dCenterX = circle.dCenterY = v;
    circle.fRadius = f;
    view.AddCircle(circle, false, id);
    circle.bFullCircle = false;
    circle.ptArcStart = QPointF(v, v);
    view.AddCircle(circle, false, id);
    AnnulusShape annulus;
    annulus.dCenterX = annulus.dCenterY = v;
    annulus.fInnerRadius = annulus.fOuterRadius = annulus.fStartAngle = annulus.fEndAngle = f;
    annulus.bShowDirection = true;
    view.AddAnnulus(annulus, false, id);
    LineShape line;
    line.dStartX = line.dEndY = v;
    line.dStartY = line.dEndX = 0.5;
    line.nArrowFlags = 3;
    view.AddLine(line, false, id);
    line.bInfinite = true;
    view.AddLine(line, false, id);
    PointShape point;
    point.dX = point.dY = v;
    point.fSize = f;
    point.bScaleWithZoom = true;
    point.nCrossHalfLength = std::numeric_limits<int>::max();
    view.AddPoint(point, false, id);
    view.SetPointClout({point}, false, id);
    PolygonShape polygon;
    polygon.points = {{v, v}, {0.5, v}, {v, 0.5}};
    polygon.bShowIndex = true;
    view.AddPolygon(polygon, false, id);
    view.SetPolygons({PolygonShape(), polygon}, false, id + 1); // an empty polygon too
    StringShape text;
    text.ptText = QPointF(v, v);
    text.rcPixmap = QRectF(v, v, v, v);
    text.fAngle = f;
    text.strText = QStringLiteral("\n\ntext\n");
    text.font.setPixelSize(1 << 30);
    text.pixmap = QPixmap(4, 4);
    view.AddString(text, false, id);
    RectArrayShape grid;
    grid.dX = grid.dY = v;
    grid.dWidth = grid.dHeight = v;
    grid.nColumns = grid.nRows = std::numeric_limits<int>::max();
    grid.nGapX = grid.nGapY = std::numeric_limits<int>::min();
    view.AddArrayRect(grid, false, id);
    CircleArrayShape ring;
    ring.dCenterX = ring.dCenterY = v;
    ring.fRadius = ring.fStartAngle = f;
    ring.fEndAngle = -f;
    ring.nItemCount = std::numeric_limits<int>::max();
    ring.nItemWidth = ring.nItemHeight = 5;
    view.AddArrayCircle(ring, false, id);
}

TEST(ShapeRobustnessTest, NonFiniteAndHugeValuesPaintWithoutHarm)
{
    lotqr::test::TempDir dir;
    ShownView<DisplayZoomShapeWidget> shown;
    ShownView<DisplayZoomShapeWidget> holder;
    shown.view->SetQImage(FilledImage(64, 48));
    holder.view->SetPaintImageMode(FilledImage(64, 48));
    int id = 0;
    for (double v : kValues) {
        AddEveryKind(*shown.view, v, id);
        AddEveryKind(*holder.view, v, id);
        id += 2;
    }
    shown.view->grab();
    shown.view->ZoomIn();
    shown.view->grab();
    EXPECT_TRUE(holder.view->StartPaint2Image(QDir(dir.path()).filePath("robust.png")));
}

TEST(ShapeRobustnessTest, GeometryTakesAnyValue)
{
    for (double v : kValues) {
        const float f = static_cast<float>(v);
        QVector<QRectF> out;
        RectArrayShape grid;
        grid.dWidth = v;
        grid.nColumns = 3;
        ArrayRectCells(grid, 100, 100, out);
        CircleArrayShape ring;
        ring.fEndAngle = f;
        ring.fRadius = f;
        ring.nItemCount = 3;
        ring.nItemWidth = ring.nItemHeight = 2;
        ArrayCircleItemRects(ring, 100, 100, out);
        EXPECT_LE(out.size(), 6);
        (void)NormalizedRectToPixel(QRectF(v, v, v, v), 100, 100);
        (void)PlaceTextLine({0, 0}, 10, 10, f, 100, 100);
        (void)TextZoomOffset(f);
        (void)ArcHandleRect({v, v}, f, f, 20, 20);
        (void)PointAngleDeg({0, 0}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
        (void)LineArrowHeads({std::numeric_limits<int>::max(), 0}, {std::numeric_limits<int>::min(), 0}, 3, true);
    }
}

TEST(ShapeRobustnessTest, StoresFromAWorkerWhileTheViewRepaints)
{
    ShownView<DisplayZoomShapeWidget> shown;
    DisplayZoomShapeWidget* view = shown.view;
    view->SetQImage(FilledImage(320, 240));
    std::atomic<bool> done{false};
    std::thread worker([view, &done] {
        for (int i = 0; i < 300; ++i) {
            RectShape rect;
            rect.dX = (i % 10) / 20.0;
            PolygonShape polygon;
            polygon.points = {{0.1, 0.1}, {0.5, 0.2}, {0.3, 0.6}};
            StringShape text;
            text.strText = QStringLiteral("frame %1").arg(i);
            view->SetRects({rect, rect}, true, 1);
            view->AddPolygon(polygon, true, 1);
            view->AddString(text, true, 1);
            view->SetArrayCircles({CircleArrayShape()}, true, 2);
            QVector<RectShape> copy;
            view->GetRects(copy, 1);
            if (i % 50 == 0)
                view->ClearShapes(true, 1);
        }
        done = true;
    });
    while (!done) {
        view->repaint();
        QCoreApplication::processEvents();
    }
    worker.join();
    QCoreApplication::processEvents();
    QVector<RectShape> rects;
    view->GetRects(rects, 1);
    EXPECT_EQ(rects.size(), 2);
}

} // namespace
