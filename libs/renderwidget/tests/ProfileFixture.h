#pragma once
// A shown profile plot with its shape model bound, both axes fixed to known
// ranges, and helpers between data units and plot pixels.
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "DisplayProfileWidget.h"
#include "DrawImageShapeModel.h"
#include "ShapeFactory.h"

namespace rendertest {

// Opens the model's state to the tests.
class OpenShapeModel : public DrawImageShapeModel {
public:
    using DrawImageShapeModel::nHoverRectPart;
    using DrawImageShapeModel::nPressRect;
    using DrawImageShapeModel::polygonDrawing;
};

struct ProfileFixture {
    explicit ProfileFixture(QSize size = QSize(600, 400))
    {
        plot = std::make_unique<DisplayProfileWidget>();
        plot->resize(size);
        // Fixed margins, so tick labels of new ranges do not move the axes;
        // 512 pixels wide, so binary fractions of the x range are whole pixels.
        plot->axisRect()->setAutoMargins(QCP::msNone);
        plot->axisRect()->setMargins(QMargins(50, 20, size.width() - 50 - 512, 40));
        plot->SetShapeModel(&model);
        model.SetPlotWidget(plot.get());
        plot->show();
        exposed = QTest::qWaitForWindowExposed(plot.get());
        SetRanges(0, 100, 0, 100);
    }
    ~ProfileFixture() { plot->SetShapeModel(nullptr); }

    void SetRanges(double x0, double x1, double y0, double y1)
    {
        plot->xAxis->setRange(x0, x1);
        plot->yAxis->setRange(y0, y1);
        plot->replot();  // lays the axis rect out
    }
    QPointF Pixel(QPointF data) const
    {
        return QPointF(plot->xAxis->coordToPixel(data.x()), plot->yAxis->coordToPixel(data.y()));
    }
    static QPoint Whole(QPointF pixel) { return QPoint(int(pixel.x()), int(pixel.y())); }
    QPointF Data(QPointF pixel) const { return plot->DataPoint(pixel); }
    // Hover, press, move, release, all in data units.
    void Drag(QPointF from, QPointF to)
    {
        model.HandleMouseMove(from, 1, 1);
        model.HandleMousePress(from);
        model.HandleMouseMove((from + to) / 2, 1, 1);
        model.HandleMouseMove(to, 1, 1);
        model.HandleMouseRelease(to, 1, 1);
    }
    void Click(QPointF at)
    {
        model.HandleMouseMove(at, 1, 1);
        model.HandleMousePress(at);
        model.HandleMouseRelease(at, 1, 1);
    }
    QVector<RectShape> Rects(int id = 0)
    {
        QVector<RectShape> out;
        model.GetRects(out, id);
        return out;
    }
    QVector<CircleShape> Circles(int id = 0)
    {
        QVector<CircleShape> out;
        model.GetCircles(out, id);
        return out;
    }
    QVector<PolygonShape> Polygons(int id = 0)
    {
        QVector<PolygonShape> out;
        model.GetPolygons(out, id);
        return out;
    }

    OpenShapeModel model;
    std::unique_ptr<DisplayProfileWidget> plot;
    bool exposed = false;
};

} // namespace rendertest
