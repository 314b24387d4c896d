// The profile plot's shape model: stores, painting, draw modes and the
// selection by rectangle. Editing of stored shapes is in DrawImageShapeModelEdit.cpp.
#include "DrawImageShapeModel.h"

#include <QMutexLocker>

#include <cmath>

#include "PlotMapping.h"
#include "ProfileShapePainter.h"
#include "RectSpan.h"
#include "ShapeGeometry.h"
#include "ShapeStore.h"

using namespace ShapeStore;

namespace {

RectShape EmptyRect()
{
    RectShape rect;
    rect.dX = rect.dY = rect.dWidth = rect.dHeight = 0;
    return rect;
}

QRectF Spanned(QPointF a, QPointF b)
{
    return QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

bool PolygonMeetsRect(const QVector<QPointF>& points, const QRectF& selection)
{
    const QPointF c[4] = {selection.topLeft(), QPointF(selection.x() + selection.width(), selection.y()),
                          QPointF(selection.x() + selection.width(), selection.y() + selection.height()),
                          QPointF(selection.x(), selection.y() + selection.height())};
    const int n = points.size();
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < n; ++i)
            if (SegmentsIntersect(c[side], c[(side + 1) % 4], points[i], points[(i + 1) % n]))
                return true;
    const QRectF area = selection.normalized();
    for (const QPointF& v : points)
        if (area.contains(v))
            return true;
    for (const QPointF& corner : c)
        if (DrawImageShapeModel::PointInPolygon(QPointF(std::trunc(corner.x()), std::trunc(corner.y())), points))
            return true;
    return false;
}

bool AnnulusMeetsRect(const AnnulusShape& s, const QRectF& selection)
{
    const double d[4] = {std::fabs(s.dCenterX - selection.x()),
                         std::fabs(s.dCenterX - (selection.x() + selection.width())),
                         std::fabs(s.dCenterY - selection.y()),
                         std::fabs(s.dCenterY - (selection.y() + selection.height()))};
    for (double v : d)
        if (v >= s.fInnerRadius && v <= s.fOuterRadius)
            return true;
    return false;
}

} // namespace

bool DrawImageShapeModel::PointInPolygon(QPointF point, const QVector<QPointF>& q)
{
    const float px = point.x(), py = point.y();
    bool inside = false;
    const int n = q.size();
    for (int i = 0; i < n; ++i) {
        const QPointF a = q[i], b = q[(i + 1) % n];
        const bool spans = (py > a.y() && py <= b.y()) || (py > b.y() && py <= a.y());
        if (spans && (px >= a.x() || px >= b.x()) && px > a.x() + (py - a.y()) / (b.y() - a.y()) * (b.x() - a.x()))
            inside = !inside;
    }
    return inside;
}

DrawImageShapeModel::DrawImageShapeModel() : QObject(nullptr), rectDrawing(EmptyRect()) {}

DrawImageShapeModel::~DrawImageShapeModel() = default;

PlotMapping DrawImageShapeModel::Mapping() const
{
    return PlotMapping(pPlotDevice);
}

void DrawImageShapeModel::SetPlotWidget(QPaintDevice* pDevice)
{
    pPlotDevice = pDevice;
}

bool DrawImageShapeModel::DataToPixel(const QPointF& data, QPointF& pixel)
{
    return Mapping().DataToPixel(data, pixel);
}

void DrawImageShapeModel::SetCurrentEditType(int nEditType)
{
    nCurrentEditType = nEditType;
}

int DrawImageShapeModel::GetCurrentEditType() const
{
    return nCurrentEditType;
}

void DrawImageShapeModel::SetDrawPolygonMaxPointNum(int count)
{
    nDrawPolygonMaxPointNum = count;
}

void DrawImageShapeModel::SetMaxDragDrawNum(int count)
{
    nMaxDragDrawNum = count;
}

void DrawImageShapeModel::SetMouseDrawShape(DrawZoomShape mode)
{
    nMouseDrawShape = mode;
    switch (mode) {
    case DRAW_SHAPE_CIRCLE:
        circleDrawing = CircleShape();
        circleDrawing.dCenterX = circleDrawing.dCenterY = 0;
        circleDrawing.fRadius = 0;
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
    case DRAW_SHAPE_SELECT_RECT:
        rectDrawing = EmptyRect();
        break;
    case DRAW_SHAPE_POLYGON:
        polygonDrawing = PolygonShape();
        break;
    default:
        break;
    }
}

int DrawImageShapeModel::GetMouseDrawShape() const
{
    return nMouseDrawShape;
}

void DrawImageShapeModel::SetAdjustShapeAvailable(bool bEnable, DrawZoomShape kind)
{
    switch (kind) {
    case DRAW_SHAPE_NONE:
        bAdjustRect = bAdjustCircle = bAdjustPolygon = bEnable;
        break;
    case DRAW_SHAPE_CIRCLE:
        bAdjustCircle = bEnable;
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
        bAdjustRect = bEnable;
        break;
    case DRAW_SHAPE_POLYGON:
        bAdjustPolygon = bEnable;
        break;
    default:
        break;
    }
}

// --- stores ---------------------------------------------------------------

void DrawImageShapeModel::AddString(const StringShape& shape, int id) { Append(mutexShapes, mapStrings, id, {shape}); }
void DrawImageShapeModel::SetStrings(const QVector<StringShape>& s, int id) { Replace(mutexShapes, mapStrings, id, s); }
void DrawImageShapeModel::ClearStrings(int id) { Empty(mutexShapes, mapStrings, id); }

void DrawImageShapeModel::AddPoint(const PointShape& shape, int id) { Append(mutexShapes, mapPoints, id, {shape}); }
void DrawImageShapeModel::AddPoints(const QVector<PointShape>& s, int id) { Append(mutexShapes, mapPoints, id, s); }
void DrawImageShapeModel::SetPoints(const QVector<PointShape>& s, int id) { Replace(mutexShapes, mapPoints, id, s); }
void DrawImageShapeModel::GetPoints(QVector<PointShape>& out, int id) { CopyOut(mutexShapes, mapPoints, id, out); }
void DrawImageShapeModel::ClearPoints(int id) { Empty(mutexShapes, mapPoints, id); }

void DrawImageShapeModel::SetPointClout(const QVector<PointShape>& s, int id)
{
    Replace(mutexShapes, mapPointClouds, id, s);
}
void DrawImageShapeModel::ClearPointClouds(int id) { Empty(mutexShapes, mapPointClouds, id); }

void DrawImageShapeModel::AddLine(const LineShape& shape, int id) { Append(mutexShapes, mapLines, id, {shape}); }
void DrawImageShapeModel::AddLines(const QVector<LineShape>& s, int id) { Append(mutexShapes, mapLines, id, s); }
void DrawImageShapeModel::SetLines(const QVector<LineShape>& s, int id) { Replace(mutexShapes, mapLines, id, s); }
void DrawImageShapeModel::GetLines(QVector<LineShape>& out, int id) { CopyOut(mutexShapes, mapLines, id, out); }
void DrawImageShapeModel::ClearLines(int id) { Empty(mutexShapes, mapLines, id); }

void DrawImageShapeModel::AddCircle(const CircleShape& shape, int id) { Append(mutexShapes, mapCircles, id, {shape}); }
void DrawImageShapeModel::AddCircles(const QVector<CircleShape>& s, int id) { Append(mutexShapes, mapCircles, id, s); }
void DrawImageShapeModel::SetCircles(const QVector<CircleShape>& s, int id) { Replace(mutexShapes, mapCircles, id, s); }
void DrawImageShapeModel::GetCircles(QVector<CircleShape>& out, int id) { CopyOut(mutexShapes, mapCircles, id, out); }
void DrawImageShapeModel::ClearCircles(int id) { Empty(mutexShapes, mapCircles, id); }

void DrawImageShapeModel::AddArrayCircle(const CircleArrayShape& shape, int id)
{
    Append(mutexShapes, mapArrayCircles, id, WithEndAfterStart({shape}));
}
void DrawImageShapeModel::AddArrayCircles(const QVector<CircleArrayShape>& s, int id)
{
    Append(mutexShapes, mapArrayCircles, id, WithEndAfterStart(s));
}
void DrawImageShapeModel::SetArrayCircles(const QVector<CircleArrayShape>& s, int id)
{
    Replace(mutexShapes, mapArrayCircles, id, WithEndAfterStart(s));
}
void DrawImageShapeModel::GetArrayCircles(QVector<CircleArrayShape>& out, int id)
{
    CopyOut(mutexShapes, mapArrayCircles, id, out);
}
void DrawImageShapeModel::ClearArrayCircles(int id) { Empty(mutexShapes, mapArrayCircles, id); }

void DrawImageShapeModel::AddRect(const RectShape& shape, int id) { Append(mutexShapes, mapRects, id, {shape}); }
void DrawImageShapeModel::AddRects(const QVector<RectShape>& s, int id) { Append(mutexShapes, mapRects, id, s); }
void DrawImageShapeModel::SetRects(const QVector<RectShape>& s, int id) { Replace(mutexShapes, mapRects, id, s); }
void DrawImageShapeModel::GetRects(QVector<RectShape>& out, int id) { CopyOut(mutexShapes, mapRects, id, out); }
void DrawImageShapeModel::ClearRects(int id) { Empty(mutexShapes, mapRects, id); }

void DrawImageShapeModel::AddArrayRect(const RectArrayShape& shape, int id)
{
    Append(mutexShapes, mapArrayRects, id, {shape});
}
void DrawImageShapeModel::AddArrayRects(const QVector<RectArrayShape>& s, int id)
{
    Append(mutexShapes, mapArrayRects, id, s);
}
void DrawImageShapeModel::SetArrayRects(const QVector<RectArrayShape>& s, int id)
{
    Replace(mutexShapes, mapArrayRects, id, s);
}
void DrawImageShapeModel::GetArrayRects(QVector<RectArrayShape>& out, int id)
{
    CopyOut(mutexShapes, mapArrayRects, id, out);
}
void DrawImageShapeModel::ClearArrayRects(int id) { Empty(mutexShapes, mapArrayRects, id); }

void DrawImageShapeModel::AddPolygon(const PolygonShape& shape, int id)
{
    Append(mutexShapes, mapPolygons, id, {shape});
}
void DrawImageShapeModel::AddPolygons(const QVector<PolygonShape>& s, int id)
{
    Append(mutexShapes, mapPolygons, id, s);
}
void DrawImageShapeModel::SetPolygons(const QVector<PolygonShape>& s, int id)
{
    Replace(mutexShapes, mapPolygons, id, s);
}
void DrawImageShapeModel::GetPolygons(QVector<PolygonShape>& out, int id)
{
    CopyOut(mutexShapes, mapPolygons, id, out);
}
void DrawImageShapeModel::ClearPolygons(int id) { Empty(mutexShapes, mapPolygons, id); }

void DrawImageShapeModel::AddAnnulus(const AnnulusShape& shape, int id)
{
    Append(mutexShapes, mapAnnuluses, id, {shape});
}
void DrawImageShapeModel::AddAnnuluses(const QVector<AnnulusShape>& s, int id)
{
    Append(mutexShapes, mapAnnuluses, id, s);
}
void DrawImageShapeModel::SetAnnuluses(const QVector<AnnulusShape>& s, int id)
{
    Replace(mutexShapes, mapAnnuluses, id, s);
}
void DrawImageShapeModel::GetAnnuluses(QVector<AnnulusShape>& out, int id)
{
    CopyOut(mutexShapes, mapAnnuluses, id, out);
}

void DrawImageShapeModel::ClearShapes(int id)
{
    QMutexLocker lock(&mutexShapes);
    mapStrings[id].clear();
    mapPoints[id].clear();
    mapCircles[id].clear();
    mapArrayCircles[id].clear();
    mapLines[id].clear();
    mapPolygons[id].clear();
    mapRects[id].clear();
    mapAnnuluses[id].clear();
    mapArrayRects[id].clear();
}

// --- painting -------------------------------------------------------------

void DrawImageShapeModel::PaintShapes(float fScaleX, float fScaleY)
{
    const PlotMapping mapping = Mapping();
    if (!mapping.IsValid())
        return;
    // Nothing here changes a store or emits, so the lock only keeps out a
    // store call from another thread.
    QMutexLocker lock(&mutexShapes);
    if (!IsDrawLimitReached())
        PaintShapeInProgress();
    ProfileShapePainter painter(pPlotDevice, mapping);
    for (const auto& list : qAsConst(mapStrings))
        painter.Strings(list);
    for (const auto& list : qAsConst(mapPoints))
        painter.Points(list);
    for (const auto& list : qAsConst(mapPointClouds))
        painter.Points(list);
    for (const auto& list : qAsConst(mapLines))
        painter.Lines(list);
    for (const auto& list : qAsConst(mapCircles))
        painter.Circles(list);
    for (const auto& list : qAsConst(mapArrayCircles))
        painter.ArrayCircles(list);
    for (const auto& list : qAsConst(mapRects))
        painter.Rects(list, true);
    for (const auto& list : qAsConst(mapArrayRects))
        painter.ArrayRects(list);
    for (const auto& list : qAsConst(mapPolygons))
        painter.Polygons(list);
    for (const auto& list : qAsConst(mapAnnuluses))
        painter.Annuluses(list);
    PaintRectHandles(fScaleX, fScaleY);
    PaintCircleHandle(fScaleX, fScaleY);
    PaintPolygonHandles(fScaleX, fScaleY);
}

void DrawImageShapeModel::PaintShapeInProgress()
{
    const PlotMapping mapping = Mapping();
    ProfileShapePainter painter(pPlotDevice, mapping);
    switch (nMouseDrawShape) {
    case DRAW_SHAPE_CIRCLE:
        painter.Circles({circleDrawing});
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
    case DRAW_SHAPE_SELECT_RECT:
        painter.Rects({rectDrawing}, true);
        break;
    case DRAW_SHAPE_POLYGON: {
        PolygonShape band = polygonDrawing;
        band.points.append(ptMouse);
        if (band.points.size() == 2) {
            LineShape line;
            line.dStartX = band.points[0].x();
            line.dStartY = band.points[0].y();
            line.dEndX = band.points[1].x();
            line.dEndY = band.points[1].y();
            painter.Lines({line});
        } else {
            painter.Polygons({band});
        }
        break;
    }
    case DRAW_SHAPE_RECT_ARRAY: {
        RectShape preview;
        preview.bFill = false;
        painter.Rects({preview}, true);
        break;
    }
    case DRAW_SHAPE_CIRCLE_ARRAY: {
        CircleShape preview;
        preview.bFill = false;
        painter.Circles({preview});
        break;
    }
    default:
        break;
    }
}

// --- drawing with the mouse ----------------------------------------------

bool DrawImageShapeModel::IsDrawLimitReached()
{
    const int id = nCurrentEditType;
    const auto count = [id](const auto& store) { return store.value(id).size(); };
    const int drawn = count(mapLines) + count(mapPoints) + count(mapCircles) + count(mapRects) + count(mapPolygons)
        + count(mapAnnuluses);
    return drawn >= nMaxDragDrawNum;
}

void DrawImageShapeModel::PressToDraw(const QPointF& p)
{
    if (IsDrawLimitReached())
        return;
    switch (nMouseDrawShape) {
    case DRAW_SHAPE_POINT: {
        PointShape point;
        point.dX = p.x();
        point.dY = p.y();
        point.nLineWidth = 1;
        point.nCrossHalfLength = 10;
        int index;
        {
            QMutexLocker lock(&mutexShapes);
            QVector<PointShape>& list = mapPoints[nCurrentEditType];
            list.append(point);
            index = list.size() - 1;
        }
        emit SigShapeChanged(DRAW_SHAPE_POINT, index);
        break;
    }
    case DRAW_SHAPE_CIRCLE:
        circleDrawing.dCenterX = p.x();
        circleDrawing.dCenterY = p.y();
        break;
    case DRAW_SHAPE_POLYGON:
        polygonDrawing.points.append(p);
        if (polygonDrawing.points.size() == nDrawPolygonMaxPointNum)
            bPolygonClosed = true;
        break;
    default:
        break;
    }
}

void DrawImageShapeModel::MoveWhileDrawing(const QPointF& p)
{
    if (IsDrawLimitReached())
        return;
    switch (nMouseDrawShape) {
    case DRAW_SHAPE_CIRCLE:
        if (bMousePressed) {
            circleDrawing.dCenterX = ptPress.x();
            circleDrawing.dCenterY = ptPress.y();
            const float dx = p.x() - ptPress.x(), dy = p.y() - ptPress.y();
            circleDrawing.fRadius = std::sqrt(dx * dx + dy * dy);
        }
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
    case DRAW_SHAPE_SELECT_RECT:
        if (bMousePressed)
            SpanRect(rectDrawing, ptPress, p);
        break;
    case DRAW_SHAPE_POLYGON:
        ptMouse = p;
        break;
    default:
        break;
    }
}

void DrawImageShapeModel::HandleMouseRelease(const QPointF& ptData, float, float)
{
    const int id = nCurrentEditType;
    if (bMousePressed && nMouseDrawShape == DRAW_SHAPE_SELECT_RECT) {
        SelectShapesInRect(Spanned(ptPress, ptData));
        rectDrawing.dX = rectDrawing.dY = rectDrawing.dWidth = rectDrawing.dHeight = 0;
    } else if (IsDrawLimitReached()) {
        ReportEdit();
    } else if (nMouseDrawShape == DRAW_SHAPE_CIRCLE) {
        circleDrawing.nTag = nNewShapeEditType;
        AddCircle(circleDrawing, id);
        circleDrawing.fRadius = 0;
        emit SigShapeChanged(DRAW_SHAPE_CIRCLE, mapCircles.value(id).size() - 1);
    } else if (nMouseDrawShape == DRAW_SHAPE_RECT || nMouseDrawShape == DRAW_SHAPE_ROTATE_RECT) {
        FlipNegativeSize(rectDrawing);
        if (rectDrawing.dWidth > 0 && rectDrawing.dHeight > 0) {
            rectDrawing.nTag = nNewShapeEditType;
            if (nMouseDrawShape == DRAW_SHAPE_ROTATE_RECT)
                rectDrawing.bRotatable = true;
            AddRect(rectDrawing, id);
            emit SigShapeChanged(nMouseDrawShape, mapRects.value(id).size() - 1);
        }
    } else if (nMouseDrawShape == DRAW_SHAPE_POLYGON) {
        if (bPolygonClosed) {
            polygonDrawing.nTag = nNewShapeEditType;
            AddPolygon(polygonDrawing, id);
            polygonDrawing.points.clear();
            bPolygonClosed = false;
            emit SigShapeChanged(DRAW_SHAPE_POLYGON, mapPolygons.value(id).size() - 1);
        } else {
            ReportEdit();
        }
    } else {
        ReportEdit();
    }
    bMousePressed = false;
}

void DrawImageShapeModel::HandleMouseDoubleClick(const QPointF&)
{
    if (IsDrawLimitReached() || nMouseDrawShape != DRAW_SHAPE_POLYGON || bPolygonClosed)
        return;
    QVector<QPointF>& points = polygonDrawing.points;
    if (points.size() >= 3) {
        const QPointF d = points[points.size() - 1] - points[points.size() - 2];
        if (std::fabs(d.x()) < 0.01 && std::fabs(d.y()) < 0.01)
            points.removeLast();
    }
    if (points.size() >= 3)
        bPolygonClosed = true;
}

bool DrawImageShapeModel::RemoveLastPolygonVertex()
{
    if (nMouseDrawShape != DRAW_SHAPE_POLYGON || bPolygonClosed || polygonDrawing.points.isEmpty())
        return false;
    polygonDrawing.points.removeLast();
    return true;
}

// --- selection by rectangle ----------------------------------------------

void DrawImageShapeModel::SelectShapesInRect(const QRectF& selection)
{
    const int id = nCurrentEditType;
    const QRectF area = selection.normalized();
    QMap<int, QVector<int>> mapShapeInfo;
    QVector<RectShape>& rects = mapRects[id];
    for (int i = 0; i < rects.size(); ++i) {
        RectShape& r = rects[i];
        r.bSelected = QRectF(r.dX, r.dY, r.dWidth, r.dHeight).normalized().intersects(area);
        if (r.bSelected)
            mapShapeInfo[DRAW_SHAPE_RECT].append(i);
    }
    QVector<PolygonShape>& polygons = mapPolygons[id];
    for (int i = 0; i < polygons.size(); ++i) {
        PolygonShape& p = polygons[i];
        p.bSelected = PolygonMeetsRect(p.points, selection);
        if (p.bSelected)
            mapShapeInfo[DRAW_SHAPE_POLYGON].append(i);
    }
    QVector<AnnulusShape>& annuluses = mapAnnuluses[id];
    for (int i = 0; i < annuluses.size(); ++i) {
        AnnulusShape& a = annuluses[i];
        a.bSelected = AnnulusMeetsRect(a, selection);
        if (a.bSelected)
            mapShapeInfo[DRAW_SHAPE_ANNULUS].append(i);
    }
    emit SigDrawDeleteROIDone(mapShapeInfo);
}
