// Editing of the profile plot's stored rectangles, circles and polygons:
// hover tests, the press that grabs, drags, the release report, the Delete
// key, the cursor and the handles. Every grabbed or hovered index is tested
// against its store before use: a store call may have shrunk it meanwhile.
#include <QMutexLocker>

#include <cmath>

#include "DrawImageShapeModel.h"
#include "PlotMapping.h"
#include "ProfileShapePainter.h"
#include "RectSpan.h"

namespace {

constexpr double kGrip = 16;         // corner and radius hit squares, edge strip width
constexpr int kHandlePixels = 10;    // drawn corner handles and polygon vertex squares

template <class T>
bool Holds(const QVector<T>& list, int index)
{
    return index >= 0 && index < list.size();
}

QRectF DataSquare(QPointF centre, QSizeF size)
{
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

} // namespace

bool DrawImageShapeModel::IsEditIdle() const
{
    return nPressRectPart == RECT_PART_NONE && nPressCirclePart == CIRCLE_PART_NONE
        && nPressPolygonPart == POLYGON_PART_NONE;
}

void DrawImageShapeModel::HandleMousePress(const QPointF& ptData)
{
    ptPress = ptData;
    bMousePressed = true;
    nPressRectPart = nHoverRectPart;
    nPressRect = nHoverRect;
    nPressCirclePart = nHoverCirclePart;
    nPressCircle = nHoverCircle;
    nPressPolygonPart = nHoverPolygonPart;
    nPressPolygon = nHoverPolygon;
    PressToDraw(ptData);
    if (nMouseDrawShape != DRAW_SHAPE_NONE)
        nPressRectPart = nPressCirclePart = nPressPolygonPart = 0;
    if (nPressRectPart != RECT_PART_NONE)
        nPressCirclePart = nPressPolygonPart = 0;
    else if (nPressCirclePart != CIRCLE_PART_NONE)
        nPressPolygonPart = 0;

    const int id = nCurrentEditType;
    const QVector<RectShape>& rects = mapRects[id];
    if (Holds(rects, nHoverRect)) {
        const RectShape& r = rects[nHoverRect];
        rcPressRect = QRectF(r.dX, r.dY, r.dWidth, r.dHeight);
    }
    const QVector<CircleShape>& circles = mapCircles[id];
    if (Holds(circles, nHoverCircle))
        ptPressCircleCenter = QPointF(circles[nHoverCircle].dCenterX, circles[nHoverCircle].dCenterY);
    const QVector<PolygonShape>& polygons = mapPolygons[id];
    if (Holds(polygons, nHoverPolygon)) {
        vecPressPolygon = polygons[nHoverPolygon].points;
        nPressVertex = nHoverVertex;
    }
}

void DrawImageShapeModel::HandleMouseMove(const QPointF& ptData, float fScaleX, float fScaleY)
{
    MoveWhileDrawing(ptData);
    UpdateRectHover(ptData, fScaleX, fScaleY);
    DragRect(ptData, fScaleX, fScaleY);
    UpdateCircleHover(ptData, fScaleX, fScaleY);
    DragCircle(ptData, fScaleX, fScaleY);
    UpdatePolygonHover(ptData, fScaleX, fScaleY);
    DragPolygon(ptData, fScaleX, fScaleY);
}

// --- hit tests --------------------------------------------------------------

int DrawImageShapeModel::HitTestRect(const PlotMapping& m, const QPointF& p, const RectShape& rect) const
{
    const double x = rect.dX, y = rect.dY, w = rect.dWidth, h = rect.dHeight;
    const QPointF corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const int cornerParts[4] = {RECT_PART_BOTTOM_LEFT, RECT_PART_BOTTOM_RIGHT, RECT_PART_TOP_RIGHT, RECT_PART_TOP_LEFT};
    for (int i = 0; i < 4; ++i)
        if (m.PixelSquareAround(corners[i], kGrip).contains(p))
            return cornerParts[i];

    const QPointF lo = m.DataToPixelExact(QPointF(x, y)), hi = m.DataToPixelExact(QPointF(x + w, y + h));
    const double g = kGrip / 2;
    const QRectF strips[4] = {
        QRectF(QPointF(lo.x() - g, hi.y()), QPointF(lo.x() + g, lo.y())),  // left
        QRectF(QPointF(lo.x(), lo.y() - g), QPointF(hi.x(), lo.y() + g)),  // bottom
        QRectF(QPointF(hi.x() - g, hi.y()), QPointF(hi.x() + g, lo.y())),  // right
        QRectF(QPointF(lo.x(), hi.y() - g), QPointF(hi.x(), hi.y() + g)),  // top
    };
    const int edgeParts[4] = {RECT_PART_LEFT, RECT_PART_BOTTOM, RECT_PART_RIGHT, RECT_PART_TOP};
    if (m.IsValid())
        for (int i = 0; i < 4; ++i)
            if (m.PixelRectToData(strips[i]).contains(p))
                return edgeParts[i];
    return QRectF(x, y, w, h).normalized().contains(p) ? RECT_PART_INSIDE : RECT_PART_NONE;
}

int DrawImageShapeModel::HitTestCircle(const PlotMapping& m, const QPointF& p, const CircleShape& circle) const
{
    if (m.PixelSquareAround(QPointF(circle.dCenterX + circle.fRadius, circle.dCenterY), kGrip).contains(p))
        return CIRCLE_PART_RADIUS;
    const double dx = p.x() - circle.dCenterX, dy = p.y() - circle.dCenterY;
    return std::sqrt(dx * dx + dy * dy) <= circle.fRadius ? CIRCLE_PART_INSIDE : CIRCLE_PART_NONE;
}

int DrawImageShapeModel::HitTestPolygon(const PlotMapping& m, const QPointF& p, const PolygonShape& polygon)
{
    nHoverVertex = -1;
    const QSizeF handle = m.DataSizeOfPixels(kHandlePixels);
    for (int i = 0; i < polygon.points.size(); ++i) {
        if (DataSquare(polygon.points[i], handle).contains(p)) {
            nHoverVertex = i;
            return POLYGON_PART_VERTEX;
        }
    }
    return PointInPolygon(p, polygon.points) ? POLYGON_PART_INSIDE : POLYGON_PART_NONE;
}

void DrawImageShapeModel::UpdateRectHover(const QPointF& pt, float, float)
{
    if (bMousePressed || !bAdjustRect)
        return;
    nHoverRect = -1;
    nHoverRectPart = RECT_PART_NONE;
    const PlotMapping m = Mapping();
    const QVector<RectShape>& rects = mapRects[nCurrentEditType];
    for (int i = 0; i < rects.size(); ++i) {
        if (!rects[i].bEditable)
            continue;
        const int part = HitTestRect(m, pt, rects[i]);
        if (part != RECT_PART_NONE) {
            nHoverRect = i;
            nHoverRectPart = part;
            return;
        }
    }
}

void DrawImageShapeModel::UpdateCircleHover(const QPointF& pt, float, float)
{
    if (bMousePressed || !bAdjustCircle)
        return;
    nHoverCircle = -1;
    nHoverCirclePart = CIRCLE_PART_NONE;
    const PlotMapping m = Mapping();
    const QVector<CircleShape>& circles = mapCircles[nCurrentEditType];
    for (int i = 0; i < circles.size(); ++i) {
        const int part = HitTestCircle(m, pt, circles[i]);
        if (part != CIRCLE_PART_NONE) {
            nHoverCircle = i;
            nHoverCirclePart = part;
            return;
        }
    }
}

void DrawImageShapeModel::UpdatePolygonHover(const QPointF& pt, float, float)
{
    if (bMousePressed || !bAdjustPolygon)
        return;
    nHoverPolygon = -1;
    nHoverPolygonPart = POLYGON_PART_NONE;
    nHoverVertex = -1;
    const PlotMapping m = Mapping();
    const QVector<PolygonShape>& polygons = mapPolygons[nCurrentEditType];
    for (int i = 0; i < polygons.size(); ++i) {
        const int part = HitTestPolygon(m, pt, polygons[i]);
        if (part != POLYGON_PART_NONE) {
            nHoverPolygon = i;
            nHoverPolygonPart = part;
            return;
        }
    }
    nHoverVertex = -1;
}

// --- drags ------------------------------------------------------------------

void DrawImageShapeModel::DragRect(const QPointF& pt, float, float)
{
    if (!bMousePressed)
        return;
    QMutexLocker lock(&mutexShapes);
    QVector<RectShape>& rects = mapRects[nCurrentEditType];
    if (!Holds(rects, nPressRect))
        return;
    RectShape& r = rects[nPressRect];
    if (!(r.dWidth > 0 && r.dHeight > 0))
        return;
    const double px = pt.x(), py = pt.y();
    double x = r.dX, y = r.dY, w = r.dWidth, h = r.dHeight;
    switch (nPressRectPart) {
    case RECT_PART_TOP_LEFT:
        x = px, w = r.dWidth - (px - r.dX), h = py - r.dY;
        break;
    case RECT_PART_TOP_RIGHT:
        w = px - r.dX, h = py - r.dY;
        break;
    case RECT_PART_BOTTOM_RIGHT:
        w = px - r.dX, y = py, h = r.dHeight - (py - r.dY);
        break;
    case RECT_PART_BOTTOM_LEFT:
        x = px, y = py, w = r.dWidth - (px - r.dX), h = r.dHeight - (py - r.dY);
        break;
    case RECT_PART_INSIDE:
        x = rcPressRect.x() + rcPressRect.width() / 2 + (px - ptPress.x()) - r.dWidth / 2;
        y = rcPressRect.y() + rcPressRect.height() / 2 + (py - ptPress.y()) - r.dHeight / 2;
        break;
    case RECT_PART_LEFT:
        x = px, w = r.dWidth - (px - r.dX);
        break;
    case RECT_PART_BOTTOM:
        y = py, h = r.dHeight - (py - r.dY);
        break;
    case RECT_PART_RIGHT:
        w = px - r.dX;
        break;
    case RECT_PART_TOP:
        h = py - r.dY;
        break;
    default:
        return;
    }
    // An edge dragged past the opposite one stops instead of flipping.
    if (w > 0 && h > 0) {
        r.dX = x;
        r.dY = y;
        r.dWidth = w;
        r.dHeight = h;
    }
}

void DrawImageShapeModel::DragCircle(const QPointF& pt, float, float)
{
    QVector<CircleShape>& circles = mapCircles[nCurrentEditType];
    if (!bMousePressed || !Holds(circles, nPressCircle))
        return;
    CircleShape& c = circles[nPressCircle];
    if (nPressCirclePart == CIRCLE_PART_INSIDE) {
        const QPointF centre = ptPressCircleCenter + (pt - ptPress);
        c.dCenterX = centre.x();
        c.dCenterY = centre.y();
    } else if (nPressCirclePart == CIRCLE_PART_RADIUS) {
        const float dx = std::fabs(ptPressCircleCenter.x() - pt.x());
        const float dy = std::fabs(ptPressCircleCenter.y() - pt.y());
        c.fRadius = std::sqrt(dx * dx + dy * dy);
    }
}

void DrawImageShapeModel::DragPolygon(const QPointF& pt, float, float)
{
    QVector<PolygonShape>& polygons = mapPolygons[nCurrentEditType];
    if (!bMousePressed || !Holds(polygons, nPressPolygon))
        return;
    QVector<QPointF>& points = polygons[nPressPolygon].points;
    const QPointF offset = pt - ptPress;
    if (nPressPolygonPart == POLYGON_PART_INSIDE) {
        for (int i = 0; i < points.size() && i < vecPressPolygon.size(); ++i)
            points[i] = vecPressPolygon[i] + offset;
    } else if (nPressPolygonPart == POLYGON_PART_VERTEX && Holds(vecPressPolygon, nPressVertex)) {
        points = vecPressPolygon;
        points[nPressVertex] += offset;
    }
}

// --- release report, Delete, cursor -------------------------------------------

void DrawImageShapeModel::ReportEdit()
{
    const int id = nCurrentEditType;
    if (nPressRectPart != RECT_PART_NONE) {
        const QVector<RectShape>& rects = mapRects[id];
        if (Holds(rects, nPressRect))
            emit SigShapeChanged(rects[nPressRect].bRotatable ? DRAW_SHAPE_ROTATE_RECT : DRAW_SHAPE_RECT, nPressRect);
    } else if (nPressPolygonPart != POLYGON_PART_NONE) {
        emit SigShapeChanged(DRAW_SHAPE_POLYGON, nPressPolygon);
    } else if (nPressCirclePart != CIRCLE_PART_NONE) {
        emit SigShapeChanged(DRAW_SHAPE_CIRCLE, nPressCircle);
    }
}

void DrawImageShapeModel::DeletePickedShapes()
{
    int kind = 0, index = 0;
    {
        QMutexLocker lock(&mutexShapes);
        const int id = nCurrentEditType;
        QVector<RectShape>& rects = mapRects[id];
        if (Holds(rects, nPressRect)) {
            kind = rects[nPressRect].bRotatable ? DRAW_SHAPE_ROTATE_RECT : DRAW_SHAPE_RECT;
            index = nPressRect;
            rects.removeAt(nPressRect);
        }
        QVector<CircleShape>& circles = mapCircles[id];
        if (Holds(circles, nPressCircle)) {
            kind = DRAW_SHAPE_CIRCLE;
            index = nPressCircle;
            circles.removeAt(nPressCircle);
        }
        QVector<PolygonShape>& polygons = mapPolygons[id];
        if (Holds(polygons, nPressPolygon)) {
            kind = DRAW_SHAPE_POLYGON;
            index = nPressPolygon;
            polygons.removeAt(nPressPolygon);
        }
    }
    emit SigShapeChanged(kind, index);
}

QCursor DrawImageShapeModel::GetCursor()
{
    switch (nHoverRectPart) {
    case RECT_PART_TOP_LEFT:
    case RECT_PART_BOTTOM_RIGHT:
        return QCursor(Qt::SizeFDiagCursor);
    case RECT_PART_TOP_RIGHT:
    case RECT_PART_BOTTOM_LEFT:
        return QCursor(Qt::SizeBDiagCursor);
    case RECT_PART_INSIDE:
        return QCursor(Qt::SizeAllCursor);
    case RECT_PART_LEFT:
    case RECT_PART_RIGHT:
        return QCursor(Qt::SizeHorCursor);
    case RECT_PART_BOTTOM:
    case RECT_PART_TOP:
        return QCursor(Qt::SizeVerCursor);
    default:
        break;
    }
    if (nHoverCirclePart == CIRCLE_PART_INSIDE)
        return QCursor(Qt::SizeAllCursor);
    if (nHoverCirclePart == CIRCLE_PART_NONE && nHoverPolygonPart == POLYGON_PART_INSIDE)
        return QCursor(Qt::SizeAllCursor);
    return QCursor(Qt::CrossCursor);
}

// --- handles ------------------------------------------------------------------

void DrawImageShapeModel::PaintRectHandles(float, float)
{
    const int index = bMousePressed && nPressRectPart != RECT_PART_NONE ? nPressRect
        : nHoverRectPart != RECT_PART_NONE                              ? nHoverRect
                                                                        : -1;
    const QVector<RectShape>& rects = mapRects[nCurrentEditType];
    if (!bAdjustRect || !Holds(rects, index))
        return;
    const PlotMapping m = Mapping();
    RectShape handle = rects[index];
    handle.strLabel.clear();  // a label would repeat at every corner
    const QSizeF size = m.DataSizeOfPixels(kHandlePixels);
    const double x = handle.dX, y = handle.dY, w = handle.dWidth, h = handle.dHeight;
    QVector<RectShape> squares;
    for (const QPointF& c : {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)})
        squares.append(WithGeometry(handle, DataSquare(c, size)));
    ProfileShapePainter(pPlotDevice, m).Rects(squares, true);
}

void DrawImageShapeModel::PaintCircleHandle(float, float)
{
    const int index = bMousePressed && nPressCirclePart != CIRCLE_PART_NONE ? nPressCircle
        : nHoverCirclePart != CIRCLE_PART_NONE                                ? nHoverCircle
                                                                              : -1;
    const QVector<CircleShape>& circles = mapCircles[nCurrentEditType];
    if (!bAdjustCircle || !Holds(circles, index))
        return;
    const PlotMapping m = Mapping();
    const CircleShape& c = circles[index];
    RectShape handle;
    handle.clrLine = c.clrLine;
    handle.clrFill = c.clrFill;
    handle = WithGeometry(handle, m.PixelSquareAround(QPointF(c.dCenterX + c.fRadius, c.dCenterY), kGrip));
    ProfileShapePainter(pPlotDevice, m).Rects({handle}, true);
}

void DrawImageShapeModel::PaintPolygonHandles(float, float)
{
    const int index = bMousePressed && nPressPolygonPart != POLYGON_PART_NONE ? nPressPolygon
        : nHoverPolygonPart != POLYGON_PART_NONE                                ? nHoverPolygon
                                                                                : -1;
    const QVector<PolygonShape>& polygons = mapPolygons[nCurrentEditType];
    if (!bAdjustPolygon || !Holds(polygons, index))
        return;
    const PlotMapping m = Mapping();
    const QSizeF size = m.DataSizeOfPixels(kHandlePixels);
    RectShape base;
    base.clrLine = polygons[index].clrLine;
    base.clrFill = polygons[index].clrFill;
    QVector<RectShape> squares;
    for (const QPointF& v : polygons[index].points)
        squares.append(WithGeometry(base, DataSquare(v, size)));
    ProfileShapePainter(pPlotDevice, m).Rects(squares, true);
}
