// Picking and editing shapes of the current draw ID: hover scans, cursor,
// handles, grabbing at a press, dragging, release signals and deleting.
// Every use of a slot's index is checked against its list at that moment,
// under mutexShapes: a caller may replace a list between press and drag.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>

#include "DrawMaskEraserImageWidget.h"
#include "DrawZoomShapeWidget.h"
#include "ShapeDrag.h"
#include "ShapeGeometry.h"
#include "ZevToolsImages.h"

namespace {

template <class T>
bool Valid(const QVector<T>& list, int index)
{
    return index >= 0 && index < list.size();
}

// The largest eraser cursor drawn; a deep zoom would make it huge.
constexpr int kMaxEraserCursor = 256;

} // namespace

int DrawZoomShapeWidget::EditKindOf(DrawZoomShape kind)
{
    switch (kind) {
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
        return kRect;
    case DRAW_SHAPE_RECT_ARRAY:
        return kRectArray;
    case DRAW_SHAPE_CIRCLE:
        return kCircle;
    case DRAW_SHAPE_CIRCLE_ARRAY:
        return kCircleArray;
    case DRAW_SHAPE_POLYGON:
        return kPolygon;
    case DRAW_SHAPE_ANNULUS:
        return kAnnulus;
    case DRAW_SHAPE_LINE:
        return kLine;
    default:
        return -1;
    }
}

void DrawZoomShapeWidget::SetAdjustShapeAvailable(bool bEnable, DrawZoomShape kind)
{
    if (kind == DRAW_SHAPE_NONE) {
        std::fill(std::begin(m_adjust), std::end(m_adjust), bEnable);
        return;
    }
    const int edit = EditKindOf(kind);
    if (edit >= 0)
        m_adjust[edit] = bEnable;
}

bool DrawZoomShapeWidget::IsAdjustShapeAvailable(DrawZoomShape kind) const
{
    if (kind == DRAW_SHAPE_NONE)
        return std::all_of(std::begin(m_adjust), std::end(m_adjust), [](bool on) { return on; });
    const int edit = EditKindOf(kind);
    return edit >= 0 && m_adjust[edit];
}

void DrawZoomShapeWidget::SetAdjustRectEnable(bool bEnable)
{
    m_adjust[kRect] = bEnable;
}

void DrawZoomShapeWidget::SetAdjustArrayRectEnable(bool bEnable)
{
    m_adjust[kRectArray] = bEnable;
}

void DrawZoomShapeWidget::SetAdjustAnnulusEnable(bool bEnable)
{
    m_adjust[kAnnulus] = bEnable;
}

bool DrawZoomShapeWidget::IsHoverShape()
{
    for (EditKind kind : {kPolygon, kRect, kCircle, kAnnulus, kLine})
        if (m_pressed[kind].code != 0)
            return true;
    return false;
}

void DrawZoomShapeWidget::SetMouseCursorTypeFilePath(_MOUSE_CURSOR_TYPE_ type, const QString& path)
{
    m_cursorPaths[type] = path;
}

void DrawZoomShapeWidget::SetForceEraserCursor(bool force)
{
    m_forceEraser = force;
}

void DrawZoomShapeWidget::SetEraserBorderWidth(int width)
{
    m_eraserBorderWidth = width;
}

void DrawZoomShapeWidget::SetEraserColor(const QColor& fill, const QColor& border)
{
    m_eraserFill = fill;
    m_eraserBorder = border;
}

// --- hover ---

template <class T, class Hit>
void DrawZoomShapeWidget::ScanKind(EditKind kind, QMap<int, QVector<T>>& store, int bodyCode, bool firstHitEnds,
                                   Hit hit)
{
    if (m_buttonDown || !m_adjust[kind])
        return;
    m_hover[kind] = ShapeSlot();
    {
        QMutexLocker lock(&mutexShapes);
        const QVector<T>& list = store[nCurrentEditType];
        for (int i = 0; i < list.size(); ++i) {
            const int code = hit(list[i], i);
            if (code == 0)
                continue;
            m_hover[kind] = ShapeSlot{i, code};
            if (firstHitEnds || code != bodyCode)
                break;
        }
    }
    update();
}

void DrawZoomShapeWidget::ScanRects(QPointF cursor)
{
    if (m_buttonDown || !m_adjust[kRect])
        return;
    m_hover[kRect] = ShapeSlot();
    {
        QMutexLocker lock(&mutexShapes);
        const QVector<RectShape>& list = mapRects[nCurrentEditType];
        for (int i = 0; i < list.size(); ++i) {
            if (!list[i].bEditable)
                continue;
            const RectHit hit = HitTestRect(list[i], width(), height(), cursor);
            if (hit.code == 0)
                continue;
            m_hover[kRect] = ShapeSlot{i, hit.code};
            m_rectHoverHit = hit;
            if (hit.code != 5)
                break;
        }
    }
    update();
}

void DrawZoomShapeWidget::ScanAndEdit(QMouseEvent* event)
{
    const QPointF cursor = event->pos();
    const int W = width(), H = height();
    DragFrame frame;
    frame.press = Normalised(m_pressPos, true);
    frame.current = Normalised(event->pos(), true);
    frame.pressPx = m_pressPos;
    frame.currentPx = event->pos();
    frame.viewWidth = W;
    frame.viewHeight = H;
    GetImageSize(&frame.imageWidth, &frame.imageHeight);
    const bool dragging = m_buttonDown;

    ScanRects(cursor);
    ScanKind(kRectArray, mapArrayRects, 5, false,
             [&](const RectArrayShape& a, int) { return HitTestRectArray(a, W, H, cursor); });
    UpdateCursor();
    if (dragging) {
        EditRect(frame);
        EditRectArray(frame);
    }
    ScanKind(kCircle, mapCircles, 1, false, [&](const CircleShape& c, int) { return HitTestCircle(c, W, H, cursor); });
    if (dragging)
        EditRoundKinds(frame, kCircle);
    ScanKind(kCircleArray, mapArrayCircles, 1, true,
             [&](const CircleArrayShape& a, int) { return HitTestCircleArray(a, W, H, cursor); });
    if (dragging)
        EditRoundKinds(frame, kCircleArray);
    if (HasArea()) {
        ScanKind(kPolygon, mapPolygons, 1, false, [&](const PolygonShape& p, int) {
            const PolygonHit hit = HitTestPolygon(p, W, H, cursor);
            if (hit.code != 0) {
                m_polygonHoverVertex = hit.vertex;
                m_polygonInsertEdge = hit.edge;
            }
            return hit.code;
        });
    }
    if (dragging)
        EditPolygonAndLine(frame, kPolygon);
    ScanKind(kAnnulus, mapAnnuluses, 1, true,
             [&](const AnnulusShape& a, int) { return HitTestAnnulus(a, W, H, cursor); });
    if (dragging)
        EditRoundKinds(frame, kAnnulus);
    if (HasArea())
        ScanKind(kLine, mapLines, 3, true, [&](const LineShape& l, int) { return HitTestLine(l, W, H, cursor); });
    if (dragging)
        EditPolygonAndLine(frame, kLine);
}

// --- cursor ---

QCursor DrawZoomShapeWidget::PictureCursor(_MOUSE_CURSOR_TYPE_ type)
{
    const QString path = m_cursorPaths.value(type);
    if (path.isEmpty())
        return QCursor(Qt::ArrowCursor);
    auto found = m_cursorPictures.find(path);
    if (found == m_cursorPictures.end())
        found = m_cursorPictures.insert(path, TQRInterface::loadedPixmap(path));
    if (found->isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(*found); // hot spot in the centre
}

void DrawZoomShapeWidget::ApplyEraserCursor()
{
    int imageWidth = 0, imageHeight = 0;
    GetImageSize(&imageWidth, &imageHeight);
    if (!m_forceEraser || !IsDragImageAvailable() || !m_eraser || imageWidth < 1)
        return;
    const double side = double(m_eraser->GetDrawRadius()) * width() / imageWidth;
    const int d = static_cast<int>(std::min<double>(std::max(side, 0.0), kMaxEraserCursor));
    if (d < 1)
        return;
    QPixmap picture(d, d);
    picture.fill(m_eraserBorder);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int border = std::max(m_eraserBorderWidth, 0);
    if (d > 2 * border)
        painter.fillRect(border, border, d - 2 * border, d - 2 * border, m_eraserFill);
    painter.end();
    setCursor(QCursor(picture));
}

void DrawZoomShapeWidget::UpdateCursor()
{
    if (!IsDragImageAvailable()) {
        setCursor(Qt::CrossCursor);
        return;
    }
    if (m_buttonDown)
        return;
    if (m_forceEraser) {
        ApplyEraserCursor();
        return;
    }
    const int rectCode = m_hover[kRect].code != 0 ? m_hover[kRect].code : m_hover[kRectArray].code;
    switch (rectCode) {
    case 1:
    case 3:
        setCursor(Qt::SizeFDiagCursor);
        return;
    case 2:
    case 4:
        setCursor(Qt::SizeBDiagCursor);
        return;
    case 5:
        setCursor(Qt::SizeAllCursor);
        return;
    case 8:
    case 10:
        setCursor(Qt::SizeHorCursor);
        return;
    case 9:
    case 11:
        setCursor(Qt::SizeVerCursor);
        return;
    case 6:
    case 12:
    case 13:
        setCursor(PictureCursor(MOUSE_CURSOR_ROTATE));
        return;
    case 0:
        break;
    default:
        setCursor(Qt::ArrowCursor);
        return;
    }
    const int roundCode = m_hover[kCircle].code != 0 ? m_hover[kCircle].code : m_hover[kCircleArray].code;
    int moveOrCorner = roundCode;
    if (moveOrCorner == 0)
        moveOrCorner = m_hover[kPolygon].code;
    if (moveOrCorner == 0)
        moveOrCorner = m_hover[kAnnulus].code;
    if (moveOrCorner == 0)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(PictureCursor(moveOrCorner == 1 ? MOUSE_CURSOR_MOVE : MOUSE_CURSOR_CORNER));
}

// --- press ---

void DrawZoomShapeWidget::CopyHoverToPressed()
{
    std::copy(std::begin(m_hover), std::end(m_hover), std::begin(m_pressed));
    m_rectPressHit = m_rectHoverHit;
    m_polygonPressVertex = m_polygonHoverVertex;
}

bool DrawZoomShapeWidget::AnyPressed() const
{
    return std::any_of(std::begin(m_pressed), std::end(m_pressed), [](const ShapeSlot& s) { return s.code != 0; });
}

void DrawZoomShapeWidget::PressToEdit(QMouseEvent* event)
{
    // The first kind in this order that was hit keeps the grab.
    bool grabbed = false;
    for (EditKind kind : {kRect, kRectArray, kCircle, kCircleArray, kPolygon, kAnnulus, kLine}) {
        if (grabbed)
            m_pressed[kind].code = 0;
        else if (m_pressed[kind].code != 0)
            grabbed = true;
    }
    RememberPressedGeometry();
    SetPressStartsDrag(!AnyPressed());
    (void)event;
}

void DrawZoomShapeWidget::RememberPressedGeometry()
{
    QMutexLocker lock(&mutexShapes);
    const int id = nCurrentEditType;
    if (Valid(mapRects[id], m_pressed[kRect].index))
        m_rectAtPress = mapRects[id][m_pressed[kRect].index];
    if (Valid(mapArrayRects[id], m_pressed[kRectArray].index))
        m_arrayAtPress = mapArrayRects[id][m_pressed[kRectArray].index];
    if (Valid(mapCircles[id], m_pressed[kCircle].index)) {
        const CircleShape& c = mapCircles[id][m_pressed[kCircle].index];
        m_circleCentreAtPress = QPointF(c.dCenterX, c.dCenterY);
    }
    if (Valid(mapArrayCircles[id], m_pressed[kCircleArray].index))
        m_circleArrayAtPress = mapArrayCircles[id][m_pressed[kCircleArray].index];
    if (Valid(mapAnnuluses[id], m_pressed[kAnnulus].index)) {
        const AnnulusShape& a = mapAnnuluses[id][m_pressed[kAnnulus].index];
        m_annulusCentreAtPress = QPointF(a.dCenterX, a.dCenterY);
    }
    if (Valid(mapPolygons[id], m_pressed[kPolygon].index))
        m_polygonAtPress = mapPolygons[id][m_pressed[kPolygon].index].points;
    if (Valid(mapLines[id], m_pressed[kLine].index))
        m_lineAtPress = mapLines[id][m_pressed[kLine].index];
}

void DrawZoomShapeWidget::RightPressToEdit(QMouseEvent* event)
{
    bool changed = false;
    {
        QMutexLocker lock(&mutexShapes);
        QVector<PolygonShape>& list = mapPolygons[nCurrentEditType];
        const ShapeSlot hover = m_hover[kPolygon];
        if (Valid(list, hover.index) && list[hover.index].bVertexEditable) {
            QVector<QPointF>& points = list[hover.index].points;
            if (hover.code == 2 && points.size() > 3 && m_polygonHoverVertex >= 0
                && m_polygonHoverVertex < points.size()) {
                points.remove(m_polygonHoverVertex);
                changed = true;
            } else if (hover.code == 1 && points.size() < nDrawPolygonMaxPointNum && m_polygonInsertEdge >= 0
                       && m_polygonInsertEdge < points.size()) {
                points.insert(m_polygonInsertEdge + 1, Normalised(event->pos(), false));
                changed = true;
            }
        }
    }
    if (changed)
        update();
    if (m_drawMode == DRAW_SHAPE_NONE)
        CopyHoverToPressed();
}

// --- drag ---

void DrawZoomShapeWidget::EditRect(const DragFrame& frame)
{
    const ShapeSlot slot = m_pressed[kRect];
    if (!IsDragImageAvailable() || slot.code == 0)
        return;
    bool undone = false, rotatable = false;
    {
        QMutexLocker lock(&mutexShapes);
        QVector<RectShape>& list = mapRects[nCurrentEditType];
        if (!Valid(list, slot.index))
            return;
        undone = !DragRect(list[slot.index], m_rectAtPress, m_rectPressHit, slot.code, frame);
        rotatable = list[slot.index].bRotatable;
    }
    if (undone) {
        m_pressed[kRect].index = -1; // the rest of this drag does nothing
        setCursor(Qt::ArrowCursor);
        emit SigShapeChanged(rotatable ? DRAW_SHAPE_ROTATE_RECT : DRAW_SHAPE_RECT, slot.index);
    }
    update();
}

void DrawZoomShapeWidget::EditRectArray(const DragFrame& frame)
{
    const ShapeSlot slot = m_pressed[kRectArray];
    if (!IsDragImageAvailable() || slot.code == 0)
        return;
    bool undone = false;
    {
        QMutexLocker lock(&mutexShapes);
        QVector<RectArrayShape>& list = mapArrayRects[nCurrentEditType];
        if (!Valid(list, slot.index))
            return;
        undone = !DragRectArray(list[slot.index], m_arrayAtPress, slot.code, frame);
    }
    if (undone) {
        m_pressed[kRectArray].index = -1;
        setCursor(Qt::ArrowCursor);
    }
    update();
}

void DrawZoomShapeWidget::EditRoundKinds(const DragFrame& frame, EditKind kind)
{
    const ShapeSlot slot = m_pressed[kind];
    if (slot.code == 0)
        return;
    bool changed = true;
    {
        QMutexLocker lock(&mutexShapes);
        const int id = nCurrentEditType;
        if (kind == kCircle && Valid(mapCircles[id], slot.index))
            DragCircle(mapCircles[id][slot.index], m_circleCentreAtPress, slot.code, frame);
        else if (kind == kCircleArray && Valid(mapArrayCircles[id], slot.index))
            DragCircleArray(mapArrayCircles[id][slot.index], m_circleArrayAtPress, slot.code, frame);
        else if (kind == kAnnulus && Valid(mapAnnuluses[id], slot.index))
            changed = DragAnnulus(mapAnnuluses[id][slot.index], m_annulusCentreAtPress, slot.code, frame);
        else
            return;
    }
    if (changed)
        update();
}

void DrawZoomShapeWidget::EditPolygonAndLine(const DragFrame& frame, EditKind kind)
{
    const ShapeSlot slot = m_pressed[kind];
    if (slot.code == 0)
        return;
    {
        QMutexLocker lock(&mutexShapes);
        const int id = nCurrentEditType;
        if (kind == kPolygon && Valid(mapPolygons[id], slot.index))
            DragPolygon(mapPolygons[id][slot.index], m_polygonAtPress, m_polygonPressVertex, slot.code, frame);
        else if (kind == kLine && Valid(mapLines[id], slot.index))
            DragLine(mapLines[id][slot.index], m_lineAtPress, slot.code, frame);
        else
            return;
    }
    update();
}

// --- release ---

void DrawZoomShapeWidget::ReleaseToSignal(QMouseEvent* event)
{
    if (event->pos() == m_pressPos)
        return;
    int rectKind = DRAW_SHAPE_RECT;
    {
        QMutexLocker lock(&mutexShapes);
        const QVector<RectShape>& rects = mapRects[nCurrentEditType];
        if (Valid(rects, m_pressed[kRect].index) && rects[m_pressed[kRect].index].bRotatable)
            rectKind = DRAW_SHAPE_ROTATE_RECT;
    }
    const std::pair<EditKind, int> order[] = {{kRectArray, DRAW_SHAPE_RECT_ARRAY}, {kPolygon, DRAW_SHAPE_POLYGON},
                                              {kCircle, DRAW_SHAPE_CIRCLE},       {kCircleArray, DRAW_SHAPE_CIRCLE_ARRAY},
                                              {kAnnulus, DRAW_SHAPE_ANNULUS},     {kLine, DRAW_SHAPE_LINE}};
    if (m_pressed[kRect].code != 0 && m_pressed[kRect].index >= 0) {
        emit SigShapeChanged(rectKind, m_pressed[kRect].index);
    } else {
        for (const auto& kind : order) {
            if (m_pressed[kind.first].code != 0) {
                emit SigShapeChanged(kind.second, m_pressed[kind.first].index);
                break;
            }
        }
    }
    if (m_pressed[kRect].code != 0)
        emit SigRectPosChanged();
    if (m_pressed[kAnnulus].code != 0)
        emit SigAnnulusPosChanged();
}

// --- delete ---

void DrawZoomShapeWidget::DeletePressedShape()
{
    const std::pair<EditKind, int> order[] = {{kPolygon, DRAW_SHAPE_POLYGON}, {kRect, DRAW_SHAPE_RECT},
                                              {kCircle, DRAW_SHAPE_CIRCLE},   {kAnnulus, DRAW_SHAPE_ANNULUS},
                                              {kLine, DRAW_SHAPE_LINE}};
    for (const auto& kind : order) {
        const ShapeSlot slot = m_pressed[kind.first];
        if (slot.code == 0)
            continue;
        bool removed = false;
        {
            QMutexLocker lock(&mutexShapes);
            const int id = nCurrentEditType;
            auto removeFrom = [&](auto& list) {
                if (Valid(list, slot.index)) {
                    list.remove(slot.index);
                    removed = true;
                }
            };
            switch (kind.first) {
            case kPolygon:
                removeFrom(mapPolygons[id]);
                break;
            case kRect:
                removeFrom(mapRects[id]);
                break;
            case kCircle:
                removeFrom(mapCircles[id]);
                break;
            case kAnnulus:
                removeFrom(mapAnnuluses[id]);
                break;
            default:
                removeFrom(mapLines[id]);
                break;
            }
        }
        if (removed) {
            update();
            emit SigShapeChanged(kind.second, slot.index);
        }
        return;
    }
}

void DrawZoomShapeWidget::DeleteShapeAfterBtnRightClick()
{
    m_buttonDown = false;
    DeletePressedShape();
}

template <class Take>
void DrawZoomShapeWidget::ForEachKeyDeletable(Take take)
{
    const int id = nCurrentEditType;
    // A rotatable rectangle reports itself as one.
    QVector<RectShape>& rects = mapRects[id];
    const bool rotatable = Valid(rects, m_pressed[kRect].index) && rects[m_pressed[kRect].index].bRotatable;
    take(rects, kRect, rotatable ? DRAW_SHAPE_ROTATE_RECT : DRAW_SHAPE_RECT);
    take(mapArrayRects[id], kRectArray, DRAW_SHAPE_RECT_ARRAY);
    take(mapCircles[id], kCircle, DRAW_SHAPE_CIRCLE);
    take(mapArrayCircles[id], kCircleArray, DRAW_SHAPE_CIRCLE_ARRAY);
    take(mapAnnuluses[id], kAnnulus, DRAW_SHAPE_ANNULUS);
    take(mapPolygons[id], kPolygon, DRAW_SHAPE_POLYGON);
    take(mapLines[id], kLine, DRAW_SHAPE_LINE);
}

bool DrawZoomShapeWidget::PressedShapeStored()
{
    QMutexLocker lock(&mutexShapes);
    bool any = false;
    ForEachKeyDeletable([&](auto& list, EditKind kind, int) { any = any || Valid(list, m_pressed[kind].index); });
    return any;
}

void DrawZoomShapeWidget::DeleteWithKey()
{
    int reportKind = DRAW_SHAPE_NONE, reportIndex = 0;
    {
        QMutexLocker lock(&mutexShapes);
        ForEachKeyDeletable([&](auto& list, EditKind kind, int shapeKind) {
            const int index = m_pressed[kind].index;
            if (!Valid(list, index))
                return;
            list.remove(index);
            reportKind = shapeKind;
            reportIndex = index;
        });
    }
    emit SigShapeChanged(reportKind, reportIndex);
    update();
}

bool DrawZoomShapeWidget::HandOn(QKeyEvent* event)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target || target == this)
        return false;
    QCoreApplication::sendEvent(target, event);
    // Handled or not, it went its way from there: the view's parents must
    // not get it a second time.
    event->accept();
    return true;
}

bool DrawZoomShapeWidget::KeepKeyboardFor(QKeyEvent* event)
{
    if (QWidget::keyboardGrabber() != this || rect().contains(mapFromGlobal(QCursor::pos())))
        return true;
    releaseKeyboard();
    HandOn(event);
    return false;
}

bool DrawZoomShapeWidget::event(QEvent* event)
{
    // Held keys skip the widget's own Tab handling: the focus widget decides.
    if (event->type() == QEvent::KeyPress && QWidget::keyboardGrabber() == this) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return DisplayZoomShapeWidget::event(event);
}

void DrawZoomShapeWidget::keyPressEvent(QKeyEvent* event)
{
    if (!KeepKeyboardFor(event))
        return;
    const bool deletes = event->key() == Qt::Key_Delete && !m_buttonDown && m_drawMode == DRAW_SHAPE_NONE;
    if (QWidget::keyboardGrabber() == this) {
        m_keptKey = deletes && PressedShapeStored() ? event->key() : 0;
        if (!m_keptKey && HandOn(event))
            return;
    }
    if (deletes) {
        DeleteWithKey();
        return;
    }
    update();
    DisplayZoomShapeWidget::keyPressEvent(event);
}

void DrawZoomShapeWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (!KeepKeyboardFor(event))
        return;
    if (QWidget::keyboardGrabber() == this && event->key() != m_keptKey && HandOn(event))
        return;
    if (!event->isAutoRepeat())
        m_keptKey = 0;
    DisplayZoomShapeWidget::keyReleaseEvent(event);
}

void DrawZoomShapeWidget::enterEvent(QEvent* event)
{
    DisplayZoomShapeWidget::enterEvent(event);
    // Never under a modal dialog or a menu: their keys are theirs.
    const QWidget* modal = QApplication::activeModalWidget();
    if (isActiveWindow() && !QApplication::activePopupWidget() && (!modal || modal == window()))
        grabKeyboard();
}

void DrawZoomShapeWidget::leaveEvent(QEvent* event)
{
    DisplayZoomShapeWidget::leaveEvent(event);
    for (ShapeSlot& slot : m_hover)
        slot.code = 0;
    if (QWidget::keyboardGrabber() == this)
        releaseKeyboard();
}

void DrawZoomShapeWidget::hideEvent(QHideEvent* event)
{
    if (QWidget::keyboardGrabber() == this)
        releaseKeyboard();
    DisplayZoomShapeWidget::hideEvent(event);
}

// --- handles ---

namespace {

RectShape SquareHandle(QPointF centrePx, int side, int W, int H, const QColor& line, const QColor& fill)
{
    RectShape handle;
    handle.dX = (centrePx.x() - side / 2.0) / W;
    handle.dY = (centrePx.y() - side / 2.0) / H;
    handle.dWidth = double(side) / W;
    handle.dHeight = double(side) / H;
    handle.clrLine = line;
    handle.clrFill = fill;
    return handle;
}

} // namespace

void DrawZoomShapeWidget::PaintRectHandles(const RectShape& rect)
{
    const int W = width(), H = height();
    QPointF corners[4];
    RectCornersPx(rect, W, H, corners);
    QVector<RectShape> squares;
    for (const QPointF& corner : corners) {
        RectShape square = rect; // the rectangle's own look, unfilled
        square.bFill = false;
        square.strLabel.clear();
        square.bShowSize = false;
        square.nArrowStyle = 0;
        square.dX = (corner.x() - 5) / W;
        square.dY = (corner.y() - 5) / H;
        square.dWidth = 10.0 / W;
        square.dHeight = 10.0 / H;
        squares.append(square);
    }
    const double x = rect.dX * W, y = rect.dY * H, w = rect.dWidth * W, h = rect.dHeight * H;
    const QPointF centre(x + w / 2, y + h / 2);
    auto turned = [&](QPointF p) { return RotatePointDeg(centre, p, rect.fAngle); };
    QVector<CircleShape> knobs;
    QVector<LineShape> lines;
    auto knob = [&](QPointF p) {
        CircleShape c;
        c.bFill = false;
        c.clrLine = rect.clrLine;
        c.dCenterX = p.x() / W;
        c.dCenterY = p.y() / H;
        c.fRadius = 5.0f / W;
        knobs.append(c);
    };
    auto line = [&](QPointF from, QPointF to) {
        LineShape l;
        l.clrLine = rect.clrLine;
        l.nLineWidth = 1;
        l.dStartX = from.x() / W;
        l.dStartY = from.y() / H;
        l.dEndX = to.x() / W;
        l.dEndY = to.y() / H;
        lines.append(l);
    };
    if (rect.bRotatable) {
        knob(turned({x + w / 2, y - 13}));
        line(turned({x + w / 2, y}), turned({x + w / 2, y - 8}));
        knob(turned({x, y + h / 2}));
        knob(turned({x + w, y + h / 2}));
    }
    if (rect.bDetail) {
        QPointF from, to;
        const QRectF box = RectDetailBoxPx(rect, W, H, &from, &to);
        line(from, to);
        squares.append(SquareHandle(box.center(), 16, W, H, rect.clrLine, rect.clrFill));
    }
    PaintRects(squares, false);
    PaintCircles(knobs);
    PaintLines(lines);
}

void DrawZoomShapeWidget::PaintHandles()
{
    const int W = width(), H = height();
    if (W < 1 || H < 1)
        return;
    auto shown = [this](EditKind kind) {
        if (!m_adjust[kind])
            return -1;
        if (m_buttonDown && m_pressed[kind].code != 0)
            return m_pressed[kind].index;
        return m_hover[kind].code != 0 ? m_hover[kind].index : -1;
    };
    QVector<RectShape> rect;
    QVector<RectShape> squares;
    {
        QMutexLocker lock(&mutexShapes);
        const int id = nCurrentEditType;
        int i = shown(kRect);
        if (Valid(mapRects[id], i))
            rect.append(mapRects[id][i]);
        i = shown(kCircle);
        if (Valid(mapCircles[id], i)) {
            const CircleShape& c = mapCircles[id][i];
            const QPointF handle(c.dCenterX * W + double(c.fRadius) * W, c.dCenterY * H);
            squares.append(SquareHandle(handle, 20, W, H, c.clrLine, c.clrFill));
        }
        i = shown(kPolygon);
        if (Valid(mapPolygons[id], i)) {
            const PolygonShape& p = mapPolygons[id][i];
            for (const QPointF& v : p.points)
                squares.append(SquareHandle(QPointF(v.x() * W, v.y() * H), 20, W, H, p.clrLine, p.clrFill));
        }
        i = shown(kAnnulus);
        if (Valid(mapAnnuluses[id], i)) {
            const AnnulusShape& a = mapAnnuluses[id][i];
            QPointF handles[4];
            AnnulusHandlesPx(a, W, H, handles);
            for (const QPointF& h : handles)
                squares.append(SquareHandle(h, 20, W, H, a.clrLine, a.clrFill));
        }
        i = shown(kLine);
        if (Valid(mapLines[id], i)) {
            const LineShape& l = mapLines[id][i];
            for (QPointF end : {QPointF(l.dStartX * W, l.dStartY * H), QPointF(l.dEndX * W, l.dEndY * H)})
                squares.append(SquareHandle(end, 20, W, H, l.clrLine, l.clrLine));
        }
    }
    if (!rect.isEmpty())
        PaintRectHandles(rect.first());
    PaintRects(squares, false);
}
