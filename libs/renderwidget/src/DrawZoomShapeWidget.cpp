#include "DrawZoomShapeWidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QMutexLocker>

#include <cmath>

#include "DrawMaskEraserImageWidget.h"
#include "RectSpan.h"
#include "ShapeSelection.h"

namespace {

double Clamp01(double v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

template <class T>
int LastIndex(QMutex& mutex, QMap<int, QVector<T>>& store, int id)
{
    QMutexLocker lock(&mutex);
    return store[id].size() - 1;
}

} // namespace

DrawZoomShapeWidget::DrawZoomShapeWidget(QWidget* parent) : DisplayZoomShapeWidget(parent)
{
    // The selection report may cross threads and be recorded by spies.
    qRegisterMetaType<QMap<int, QVector<int>>>();
    setMouseTracking(true);
    m_eraser = new DrawMaskEraserImageWidget(this);
    m_eraser->raise();
    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("DisplayResultLabel"));
    m_resultLabel->setStyleSheet(QStringLiteral(
        "#DisplayResultLabel{background: rgb(0, 213, 61); color: white; font-size:12px;}"));
    m_resultLabel->setAlignment(Qt::AlignCenter);
    m_resultLabel->hide();
}

DrawZoomShapeWidget::~DrawZoomShapeWidget() = default;

void DrawZoomShapeWidget::SetMouseDrawShape(DrawZoomShape mode)
{
    m_drawMode = mode;
    switch (mode) {
    case DRAW_SHAPE_LINE:
        m_tmpLine = LineShape();
        m_lineStartFixed = false;
        break;
    case DRAW_SHAPE_CIRCLE:
        m_tmpCircle = CircleShape();
        m_tmpCircle.dCenterX = m_tmpCircle.dCenterY = 0;
        m_tmpCircle.fRadius = 0;
        break;
    case DRAW_SHAPE_ANNULUS:
        m_tmpAnnulus = AnnulusShape();
        m_tmpAnnulus.dCenterX = m_tmpAnnulus.dCenterY = 0;
        m_tmpAnnulus.fInnerRadius = m_tmpAnnulus.fOuterRadius = 0;
        break;
    case DRAW_SHAPE_CIRCLE_ARRAY:
        m_tmpCircleArray = CircleArrayShape();
        m_tmpCircleArray.dCenterX = m_tmpCircleArray.dCenterY = 0;
        m_tmpCircleArray.fRadius = 0;
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
    case DRAW_SHAPE_SELECT_RECT:
        m_tmpRect = RectShape();
        m_tmpRect.dX = m_tmpRect.dY = m_tmpRect.dWidth = m_tmpRect.dHeight = 0;
        break;
    case DRAW_SHAPE_RECT_ARRAY:
        m_tmpRectArray = RectArrayShape();
        m_tmpRectArray.dX = m_tmpRectArray.dY = m_tmpRectArray.dWidth = m_tmpRectArray.dHeight = 0;
        break;
    case DRAW_SHAPE_POLYGON:
        m_tmpPolygon = PolygonShape();
        break;
    default:
        break;
    }
}

DrawZoomShape DrawZoomShapeWidget::GetMouseDrawShape() const
{
    return m_drawMode;
}

void DrawZoomShapeWidget::SetCurrentDrawID(int tag)
{
    m_tag = tag;
}

void DrawZoomShapeWidget::SetMaxDragDrawNum(int count)
{
    m_maxDragDrawNum = count;
}

DrawMaskEraserImageWidget* DrawZoomShapeWidget::GetDrawEraserWidget() const
{
    return m_eraser;
}

QPointF DrawZoomShapeWidget::Normalised(QPoint p, bool clamped) const
{
    QPointF n(static_cast<float>(p.x()) / static_cast<float>(width()),
              static_cast<float>(p.y()) / static_cast<float>(height()));
    if (clamped)
        n = QPointF(Clamp01(n.x()), Clamp01(n.y()));
    return n;
}

int DrawZoomShapeWidget::DrawnShapeCount()
{
    QMutexLocker lock(&mutexShapes);
    const int id = nCurrentEditType;
    return mapPoints[id].size() + mapLines[id].size() + mapCircles[id].size() + mapRects[id].size()
        + mapPolygons[id].size() + mapAnnuluses[id].size();
}

void DrawZoomShapeWidget::mousePressEvent(QMouseEvent* event)
{
    DisplayZoomShapeWidget::mousePressEvent(event);
    if (!HasArea())
        return;
    if (event->button() == Qt::RightButton) {
        if (m_drawMode == DRAW_SHAPE_POLYGON && !m_polygonClosed && !m_tmpPolygon.points.isEmpty()) {
            m_tmpPolygon.points.removeLast();
            update();
        }
        RightPressToEdit(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_buttonDown = true;
    CopyHoverToPressed();
    if (cursor().shape() == Qt::ArrowCursor)
        setCursor(Qt::ClosedHandCursor);
    m_pressPos = event->pos();
    if (m_drawMode == DRAW_SHAPE_DELETE) {
        DeletePressedShape();
        return;
    }
    if (m_pressed[kRect].code == 7)
        emit SigMousePressInDetailPos(m_pressed[kRect].index, mapToGlobal(event->pos()));
    const QPointF p = Normalised(event->pos(), true);
    if (BelowDrawLimit() && !PressToDraw(p))
        return;
    if (m_drawMode == DRAW_SHAPE_NONE) {
        PressToEdit(event);
        return;
    }
    // Drawing grabs nothing.
    for (ShapeSlot& slot : m_pressed)
        slot.code = 0;
    SetPressStartsDrag(true);
}

bool DrawZoomShapeWidget::PressToDraw(QPointF p)
{
    switch (m_drawMode) {
    case DRAW_SHAPE_POINT: {
        PointShape point;
        point.dX = p.x();
        point.dY = p.y();
        AddPoint(point, true, nCurrentEditType);
        break;
    }
    case DRAW_SHAPE_LINE:
        if (!m_lineStartFixed) {
            m_tmpLine.dStartX = p.x();
            m_tmpLine.dStartY = p.y();
        }
        break;
    case DRAW_SHAPE_CIRCLE:
        m_tmpCircle.dCenterX = p.x();
        m_tmpCircle.dCenterY = p.y();
        break;
    case DRAW_SHAPE_ANNULUS:
        m_tmpAnnulus.dCenterX = p.x();
        m_tmpAnnulus.dCenterY = p.y();
        break;
    case DRAW_SHAPE_CIRCLE_ARRAY:
        m_tmpCircleArray.dCenterX = p.x();
        m_tmpCircleArray.dCenterY = p.y();
        break;
    case DRAW_SHAPE_POLYGON: {
        QVector<QPointF>& points = m_tmpPolygon.points;
        points.append(p);
        const QPointF first = points.first();
        if (points.size() > 3 && std::fabs((p.x() - first.x()) * width()) <= 10
            && std::fabs((p.y() - first.y()) * height()) <= 10) {
            points.removeLast();
            m_polygonClosed = true;
            return false; // closed on the first vertex: the press ends here
        }
        if (points.size() == nDrawPolygonMaxPointNum) {
            m_polygonClosed = true;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

float DrawZoomShapeWidget::LimitedRadius(QPointF press, QPointF current, bool keepInside)
{
    const float dx = static_cast<float>(std::fabs(press.x() - current.x()));
    const float dy = static_cast<float>(std::fabs(press.y() - current.y()));
    const float aspect = static_cast<float>(height()) / static_cast<float>(width());
    const float r = std::sqrt(dx * dx + (aspect * dy) * (aspect * dy));
    int w = 0, h = 0;
    GetImageSize(&w, &h);
    if (!keepInside || w < 1 || h < 1)
        return r;
    const double cx = press.x(), cy = press.y();
    double rx = r;
    if (cx + rx > 1)
        rx = 1 - cx;
    if (cx - rx < 0)
        rx = cx;
    double ry = double(r) * w / h;
    if (cy + ry > 1)
        ry = 1 - cy;
    if (cy - ry < 0)
        ry = cy;
    return static_cast<float>(std::min(rx, ry * h / w));
}

void DrawZoomShapeWidget::MoveWhileDrawing(QPointF press, QPointF current)
{
    switch (m_drawMode) {
    case DRAW_SHAPE_LINE:
        if (m_lineStartFixed || m_buttonDown) {
            m_tmpLine.dEndX = current.x();
            m_tmpLine.dEndY = current.y();
        }
        break;
    case DRAW_SHAPE_CIRCLE:
        if (m_buttonDown)
            m_tmpCircle.fRadius = LimitedRadius(press, current, true);
        break;
    case DRAW_SHAPE_ANNULUS:
        if (m_buttonDown) {
            m_tmpAnnulus.fOuterRadius = LimitedRadius(press, current, true);
            m_tmpAnnulus.fInnerRadius = m_tmpAnnulus.fOuterRadius / 2;
        }
        break;
    case DRAW_SHAPE_CIRCLE_ARRAY:
        if (m_buttonDown)
            m_tmpCircleArray.fRadius = LimitedRadius(press, current, false);
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
    case DRAW_SHAPE_SELECT_RECT:
        if (m_buttonDown)
            SpanRect(m_tmpRect, press, current);
        break;
    case DRAW_SHAPE_RECT_ARRAY:
        if (m_buttonDown)
            SpanRect(m_tmpRectArray, press, current);
        break;
    case DRAW_SHAPE_POLYGON:
        m_rubberBand = current;
        break;
    default:
        return;
    }
    update();
}

void DrawZoomShapeWidget::mouseMoveEvent(QMouseEvent* event)
{
    DisplayZoomShapeWidget::mouseMoveEvent(event);
    if (!HasArea())
        return;
    if (BelowDrawLimit())
        MoveWhileDrawing(Normalised(m_pressPos, true), Normalised(event->pos(), true));
    ScanAndEdit(event);
    EmitImagePosition(event->pos());
}

void DrawZoomShapeWidget::EmitImagePosition(QPoint pos)
{
    int w = 0, h = 0;
    GetImageSize(&w, &h);
    if (m_buttonDown || w < 1 || h < 1)
        return;
    const float fx = static_cast<float>(pos.x()) / width();
    const float fy = static_cast<float>(pos.y()) / height();
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1)
        return;
    const int u = static_cast<int>(std::floor(w * fx + 1));
    const int v = static_cast<int>(std::floor(h * fy + 1));
    if (u <= w && v <= h)
        emit SigMouseInImagePosChanged(QPoint(u, v));
}

void DrawZoomShapeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    DisplayZoomShapeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_buttonDown)
        return;
    m_buttonDown = false;
    if (!HasArea())
        return;
    if (m_drawMode == DRAW_SHAPE_SELECT_RECT) {
        FinishSelection(event->pos());
        return;
    }
    if (!(BelowDrawLimit() && ReleaseToStore()))
        ReleaseToSignal(event);
}

bool DrawZoomShapeWidget::ReleaseToStore()
{
    const int id = nCurrentEditType;
    switch (m_drawMode) {
    case DRAW_SHAPE_POINT:
        emit SigShapeChanged(DRAW_SHAPE_POINT, LastIndex(mutexShapes, mapPoints, id));
        return true;
    case DRAW_SHAPE_LINE:
        if (!m_lineStartFixed) {
            m_lineStartFixed = true;
            return false;
        }
        AddLine(m_tmpLine, true, id);
        emit SigShapeChanged(DRAW_SHAPE_LINE, LastIndex(mutexShapes, mapLines, id));
        return true;
    case DRAW_SHAPE_CIRCLE:
        m_tmpCircle.nTag = m_tag;
        AddCircle(m_tmpCircle, true, id);
        emit SigShapeChanged(DRAW_SHAPE_CIRCLE, LastIndex(mutexShapes, mapCircles, id));
        return true;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
        StoreRectangle();
        return true;
    case DRAW_SHAPE_POLYGON:
        if (!m_polygonClosed)
            return false;
        m_tmpPolygon.nTag = m_tag;
        AddPolygon(m_tmpPolygon, true, id);
        m_tmpPolygon.points.clear();
        m_polygonClosed = false;
        emit SigShapeChanged(DRAW_SHAPE_POLYGON, LastIndex(mutexShapes, mapPolygons, id));
        m_drawMode = DRAW_SHAPE_NONE;
        return true;
    case DRAW_SHAPE_ANNULUS:
        m_tmpAnnulus.nTag = m_tag;
        AddAnnulus(m_tmpAnnulus, true, id);
        emit SigShapeChanged(DRAW_SHAPE_ANNULUS, LastIndex(mutexShapes, mapAnnuluses, id));
        return true;
    case DRAW_SHAPE_RECT_ARRAY:
        m_tmpRectArray.nTag = m_tag;
        FlipNegativeSize(m_tmpRectArray);
        AddArrayRect(m_tmpRectArray, true, id);
        emit SigShapeChanged(DRAW_SHAPE_RECT_ARRAY, LastIndex(mutexShapes, mapArrayRects, id));
        return true;
    case DRAW_SHAPE_CIRCLE_ARRAY:
        m_tmpCircleArray.nTag = m_tag;
        AddArrayCircle(m_tmpCircleArray, true, id);
        emit SigShapeChanged(DRAW_SHAPE_CIRCLE_ARRAY, LastIndex(mutexShapes, mapArrayCircles, id));
        return true;
    default:
        return false;
    }
}

void DrawZoomShapeWidget::StoreRectangle()
{
    RectShape& r = m_tmpRect;
    r.nTag = m_tag;
    if (m_drawMode == DRAW_SHAPE_ROTATE_RECT)
        r.bRotatable = true;
    FlipNegativeSize(r);
    if (!(r.dWidth > 0 && r.dHeight > 0)) {
        r.dX = r.dY = r.dWidth = r.dHeight = 0;
        update();
        return;
    }
    int w = 0, h = 0;
    GetImageSize(&w, &h);
    if (w >= 1 && h >= 1) {
        r.dWidth = std::max(r.dWidth, double(r.nMinWidth) / w);
        r.dHeight = std::max(r.dHeight, double(r.nMinHeight) / h);
        if (r.dX + r.dWidth > 1)
            r.dX = 1 - r.dWidth;
        if (r.dY + r.dHeight > 1)
            r.dY = 1 - r.dHeight;
    }
    const int id = nCurrentEditType;
    AddRect(r, true, id, true);
    emit SigDrawROIDone(QRectF(r.dX, r.dY, r.dWidth, r.dHeight), r.fAngle);
    emit SigShapeChanged(m_drawMode, LastIndex(mutexShapes, mapRects, id));
}

void DrawZoomShapeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base delivers the second click as a further press.
    DisplayZoomShapeWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || m_drawMode != DRAW_SHAPE_POLYGON || m_polygonClosed
        || !BelowDrawLimit())
        return;
    QVector<QPointF>& points = m_tmpPolygon.points;
    if (points.size() < 3)
        return;
    const QPointF last = points.at(points.size() - 1), before = points.at(points.size() - 2);
    if (std::fabs(last.x() - before.x()) < 0.01 && std::fabs(last.y() - before.y()) < 0.01)
        points.removeLast();
    if (points.size() >= 3)
        m_polygonClosed = true;
}

void DrawZoomShapeWidget::FinishSelection(QPoint releasePos)
{
    const QRectF selection =
        QRectF(QPointF(double(m_pressPos.x()) / width(), double(m_pressPos.y()) / height()),
               QPointF(double(releasePos.x()) / width(), double(releasePos.y()) / height()))
            .normalized();
    QMap<int, QVector<int>> touched;
    {
        QMutexLocker lock(&mutexShapes);
        const int id = nCurrentEditType;
        touched = SelectTouchedShapes(selection, mapRects[id], mapAnnuluses[id], mapPolygons[id], width(), height());
    }
    emit SigDrawDeleteROIDone(touched);
    m_tmpRect.dX = m_tmpRect.dY = m_tmpRect.dWidth = m_tmpRect.dHeight = 0;
}

void DrawZoomShapeWidget::PaintTemporaryShape()
{
    switch (m_drawMode) {
    case DRAW_SHAPE_LINE:
        if (m_lineStartFixed || m_buttonDown)
            PaintLines({m_tmpLine});
        break;
    case DRAW_SHAPE_CIRCLE:
        PaintCircles({m_tmpCircle});
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
    case DRAW_SHAPE_SELECT_RECT:
        PaintRects({m_tmpRect}, true);
        break;
    case DRAW_SHAPE_POLYGON: {
        PolygonShape banded = m_tmpPolygon;
        banded.points.append(m_rubberBand);
        if (banded.points.size() == 2) {
            LineShape line;
            line.dStartX = banded.points[0].x();
            line.dStartY = banded.points[0].y();
            line.dEndX = banded.points[1].x();
            line.dEndY = banded.points[1].y();
            PaintLines({line});
        } else {
            PaintPolygons({banded});
        }
        break;
    }
    case DRAW_SHAPE_ANNULUS:
        PaintAnnuluses({m_tmpAnnulus});
        break;
    case DRAW_SHAPE_RECT_ARRAY: {
        RectShape outline;
        outline.bFill = false;
        outline.dX = m_tmpRectArray.dX;
        outline.dY = m_tmpRectArray.dY;
        outline.dWidth = m_tmpRectArray.dWidth;
        outline.dHeight = m_tmpRectArray.dHeight;
        PaintRects({outline}, true);
        break;
    }
    case DRAW_SHAPE_CIRCLE_ARRAY: {
        CircleShape outline;
        outline.bFill = false;
        outline.dCenterX = m_tmpCircleArray.dCenterX;
        outline.dCenterY = m_tmpCircleArray.dCenterY;
        outline.fRadius = m_tmpCircleArray.fRadius;
        PaintCircles({outline});
        break;
    }
    default:
        break;
    }
}

void DrawZoomShapeWidget::paintEvent(QPaintEvent* event)
{
    if (IsPaintImageMode())
        return;
    DisplayZoomShapeWidget::paintEvent(event);
    if (BelowDrawLimit())
        PaintTemporaryShape();
    PaintHandles();
    if (m_forceEraser)
        ApplyEraserCursor();
}

void DrawZoomShapeWidget::resizeEvent(QResizeEvent* event)
{
    DisplayZoomShapeWidget::resizeEvent(event);
    m_eraser->resize(size());
    if (m_resultLabel->isVisible()) {
        const QPoint centre(int(m_resultLabelCentre.x() * width()), int(m_resultLabelCentre.y() * height()));
        m_resultLabel->move(centre - QPoint(m_resultLabel->width() / 2, m_resultLabel->height() / 2));
    }
}
