#include "DisplayZoomShapeWidget.h"

#include <QMutexLocker>
#include <QThread>

#include <cmath>

#include "ShapeGeometry.h"
#include "ShapeStore.h"

using namespace ShapeStore;

namespace {

QVector<PolygonShape> WithThreeVertices(const QVector<PolygonShape>& shapes)
{
    QVector<PolygonShape> kept;
    for (const PolygonShape& s : shapes)
        if (s.points.size() >= 3)
            kept.append(s);
    return kept;
}

} // namespace

DisplayZoomShapeWidget::DisplayZoomShapeWidget(QWidget* parent) : DisplayQImage(parent) {}

DisplayZoomShapeWidget::~DisplayZoomShapeWidget() = default;

void DisplayZoomShapeWidget::RequestRepaint()
{
    if (QThread::currentThread() == thread())
        update();
    else
        QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

void DisplayZoomShapeWidget::AddString(const StringShape& shape, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapStrings, nDrawID, {shape});
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetStrings(const QVector<StringShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapStrings, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::ClearStrings(int nDrawID)
{
    Empty(mutexShapes, mapStrings, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddPoint(const PointShape& shape, bool bUpdate, int nDrawID)
{
    AddPoints({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddPoints(const QVector<PointShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapPoints, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetPoints(const QVector<PointShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapPoints, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetPoints(QVector<PointShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapPoints, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearPoints(int nDrawID)
{
    Empty(mutexShapes, mapPoints, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::SetPointClout(const QVector<PointShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapPointClouds, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::ClearPointClouds(int nDrawID)
{
    Empty(mutexShapes, mapPointClouds, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddLine(const LineShape& shape, bool bUpdate, int nDrawID)
{
    AddLines({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddLines(const QVector<LineShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapLines, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetLines(const QVector<LineShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapLines, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetLines(QVector<LineShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapLines, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearLines(int nDrawID)
{
    Empty(mutexShapes, mapLines, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddCircle(const CircleShape& shape, bool bUpdate, int nDrawID)
{
    AddCircles({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddCircles(const QVector<CircleShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapCircles, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetCircles(const QVector<CircleShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapCircles, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetCircles(QVector<CircleShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapCircles, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearCircles(int nDrawID)
{
    Empty(mutexShapes, mapCircles, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddArrayCircle(const CircleArrayShape& shape, bool bUpdate, int nDrawID)
{
    AddArrayCircles({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddArrayCircles(const QVector<CircleArrayShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapArrayCircles, nDrawID, WithEndAfterStart(shapes));
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetArrayCircles(const QVector<CircleArrayShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapArrayCircles, nDrawID, WithEndAfterStart(shapes));
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetArrayCircles(QVector<CircleArrayShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapArrayCircles, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearArrayCircles(int nDrawID)
{
    Empty(mutexShapes, mapArrayCircles, nDrawID);
    RequestRepaint();
}

bool DisplayZoomShapeWidget::RectsInside(const QVector<RectShape>& shapes)
{
    const int w = PaintTargetWidth(), h = PaintTargetHeight();
    for (const RectShape& rect : shapes)
        if (IsRectOutsideImage(rect, rect.fAngle, w, h))
            return false;
    return true;
}

void DisplayZoomShapeWidget::AddRect(const RectShape& shape, bool bUpdate, int nDrawID, bool bCheckInside)
{
    AddRects({shape}, bUpdate, nDrawID, bCheckInside);
}

void DisplayZoomShapeWidget::AddRects(const QVector<RectShape>& shapes, bool bUpdate, int nDrawID,
                                      bool bCheckInside)
{
    if (bCheckInside && !RectsInside(shapes))
        return;
    Append(mutexShapes, mapRects, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetRects(const QVector<RectShape>& shapes, bool bUpdate, int nDrawID,
                                      bool bCheckInside)
{
    if (bCheckInside && !RectsInside(shapes))
        return;
    Replace(mutexShapes, mapRects, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetRects(QVector<RectShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapRects, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearRects(int nDrawID)
{
    Empty(mutexShapes, mapRects, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddArrayRect(const RectArrayShape& shape, bool bUpdate, int nDrawID)
{
    AddArrayRects({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddArrayRects(const QVector<RectArrayShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapArrayRects, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetArrayRects(const QVector<RectArrayShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapArrayRects, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetArrayRects(QVector<RectArrayShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapArrayRects, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearArrayRects(int nDrawID)
{
    Empty(mutexShapes, mapArrayRects, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddPolygon(const PolygonShape& shape, bool bUpdate, int nDrawID)
{
    if (shape.points.size() < 3)
        return;
    AddPolygons({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddPolygons(const QVector<PolygonShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapPolygons, nDrawID, WithThreeVertices(shapes));
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetPolygons(const QVector<PolygonShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapPolygons, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetPolygons(QVector<PolygonShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapPolygons, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearPolygons(int nDrawID)
{
    Empty(mutexShapes, mapPolygons, nDrawID);
    RequestRepaint();
}

void DisplayZoomShapeWidget::AddAnnulus(const AnnulusShape& shape, bool bUpdate, int nDrawID)
{
    AddAnnuluses({shape}, bUpdate, nDrawID);
}

void DisplayZoomShapeWidget::AddAnnuluses(const QVector<AnnulusShape>& shapes, bool bUpdate, int nDrawID)
{
    Append(mutexShapes, mapAnnuluses, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetAnnuluses(const QVector<AnnulusShape>& shapes, bool bUpdate, int nDrawID)
{
    Replace(mutexShapes, mapAnnuluses, nDrawID, shapes);
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::GetAnnuluses(QVector<AnnulusShape>& out, int nDrawID)
{
    CopyOut(mutexShapes, mapAnnuluses, nDrawID, out);
}

void DisplayZoomShapeWidget::ClearShapes(bool bUpdate, int nDrawID)
{
    {
        QMutexLocker lock(&mutexShapes);
        mapStrings[nDrawID].clear();
        mapPoints[nDrawID].clear();
        mapCircles[nDrawID].clear();
        mapArrayCircles[nDrawID].clear();
        mapLines[nDrawID].clear();
        mapPolygons[nDrawID].clear();
        mapRects[nDrawID].clear();
        mapAnnuluses[nDrawID].clear();
        mapArrayRects[nDrawID].clear();
    }
    if (bUpdate)
        RequestRepaint();
}

void DisplayZoomShapeWidget::SetCurrentEditType(int nDrawID)
{
    nCurrentEditType = nDrawID;
}

int DisplayZoomShapeWidget::GetCurrentEditType() const
{
    return nCurrentEditType;
}

void DisplayZoomShapeWidget::SetDrawPolygonMaxPointNum(int count)
{
    nDrawPolygonMaxPointNum = count;
}
