#include "ShapeDrag.h"

#include <algorithm>
#include <cmath>

#include "RectSpan.h"
#include "ShapeGeometry.h"

namespace {

constexpr double kDegPerRad = 57.295784;

bool HasImage(const DragFrame& f)
{
    return f.imageWidth >= 1 && f.imageHeight >= 1;
}

// A distance in normalised units: y scaled to the width's units.
double NormalisedDistance(QPointF a, QPointF b, const DragFrame& f)
{
    const double dx = a.x() - b.x();
    const double dy = (a.y() - b.y()) * f.viewHeight / f.viewWidth;
    return std::sqrt(dx * dx + dy * dy);
}

void KeepCentreInside(double& cx, double& cy, double r, const DragFrame& f)
{
    if (!HasImage(f))
        return;
    const double ry = r * f.imageWidth / f.imageHeight;
    if (cx < r)
        cx = r;
    if (cx > 1 - r)
        cx = 1 - r;
    if (cy < ry)
        cy = ry;
    if (cy > 1 - ry)
        cy = 1 - ry;
}

double KeepRadiusInside(double r, double cx, double cy, const DragFrame& f)
{
    if (!HasImage(f))
        return r;
    const double w = f.imageWidth, h = f.imageHeight;
    return std::min(std::min({r, 1 - cx, cx}), std::min({r * w / h, 1 - cy, cy}) * h / w);
}

template <class T>
bool Outside(const T& shape, float angle, const DragFrame& f)
{
    RectShape r;
    r.dX = shape.dX;
    r.dY = shape.dY;
    r.dWidth = shape.dWidth;
    r.dHeight = shape.dHeight;
    return IsRectOutsideImage(r, angle, f.viewWidth, f.viewHeight);
}

// Back inside at the image edge that a corner crossed, the far edges staying
// where they were before this move.
template <class T>
void ClipCorner(T& shape, const T& before)
{
    if (shape.dX < 0) {
        shape.dWidth = before.dX + before.dWidth;
        shape.dX = 0;
    }
    if (shape.dY < 0) {
        shape.dHeight = before.dY + before.dHeight;
        shape.dY = 0;
    }
    if (shape.dX + shape.dWidth > 1)
        shape.dWidth = 1 - shape.dX;
    if (shape.dY + shape.dHeight > 1)
        shape.dHeight = 1 - shape.dY;
}

// Moved by the drag, then back inside with its size.
template <class T>
void MoveBody(T& shape, const T& atPress, const DragFrame& f, bool moveBack)
{
    const QPointF d = f.current - f.press;
    shape.dX = atPress.dX + d.x();
    shape.dY = atPress.dY + d.y();
    if (!moveBack)
        return;
    if (shape.dX < 0)
        shape.dX = 0;
    if (shape.dY < 0)
        shape.dY = 0;
    if (shape.dX + shape.dWidth > 1)
        shape.dX = 1 - shape.dWidth;
    if (shape.dY + shape.dHeight > 1)
        shape.dY = 1 - shape.dHeight;
}

// The centre moved by the drag, kept a radius away from the image border.
template <class T>
void MoveCentre(T& shape, QPointF centreAtPress, double radius, const DragFrame& f)
{
    const QPointF c = centreAtPress + (f.current - f.press);
    double cx = c.x(), cy = c.y();
    KeepCentreInside(cx, cy, radius, f);
    shape.dCenterX = cx;
    shape.dCenterY = cy;
}

void SetEdges(RectArrayShape& a, double left, double top, double right, double bottom)
{
    a.dX = left;
    a.dY = top;
    a.dWidth = right - left;
    a.dHeight = bottom - top;
}

} // namespace

double SweptAngle(QPointF a, QPointF centre, QPointF b)
{
    const QPointF u = b - centre, v = a - centre;
    if ((u.x() == 0 && u.y() == 0) || (v.x() == 0 && v.y() == 0))
        return 0;
    // With y pointing down a positive cross product turns clockwise on screen.
    return std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
}

bool DragRect(RectShape& rect, const RectShape& atPress, const RectHit& grab, int code, const DragFrame& f)
{
    const RectShape before = rect;
    const double W = f.viewWidth, H = f.viewHeight;
    const QPointF m = f.currentPx;
    const QPointF pressCentre((atPress.dX + atPress.dWidth / 2) * W, (atPress.dY + atPress.dHeight / 2) * H);
    if (code >= 1 && code <= 4) {
        const double length = std::hypot(m.x() - grab.opposite.x(), m.y() - grab.opposite.y());
        const double theta = SweptAngle(grab.next, grab.opposite, m);
        double sizeW = length * std::sin(theta), sizeH = length * std::cos(theta);
        if (grab.secondOrFourth)
            std::swap(sizeW, sizeH);
        if (HasImage(f)) {
            sizeW = std::max(sizeW, double(rect.nMinWidth) * W / f.imageWidth);
            sizeH = std::max(sizeH, double(rect.nMinHeight) * H / f.imageHeight);
        }
        const QPointF centre = (m + grab.opposite) / 2;
        rect.dWidth = sizeW / W;
        rect.dHeight = sizeH / H;
        rect.dX = centre.x() / W - rect.dWidth / 2;
        rect.dY = centre.y() / H - rect.dHeight / 2;
        if (rect.fAngle == 0 && Outside(rect, rect.fAngle, f))
            ClipCorner(rect, before);
    } else if (code == 5) {
        MoveBody(rect, atPress, f, false);
        if (rect.fAngle == 0 && Outside(rect, rect.fAngle, f)) {
            rect.dWidth = atPress.dWidth;
            rect.dHeight = atPress.dHeight;
            MoveBody(rect, atPress, f, true);
        }
    } else if (code == 6 || code == 12 || code == 13) {
        QPointF pivot = pressCentre;
        if (code != 6) {
            const double x = atPress.dX * W, y = atPress.dY * H, w = atPress.dWidth * W, h = atPress.dHeight * H;
            const QPointF sideMiddle = code == 12 ? QPointF(x + w, y + h / 2) : QPointF(x, y + h / 2);
            pivot = RotatePointDeg(pressCentre, sideMiddle, atPress.fAngle);
        }
        const double theta = SweptAngle(m, pivot, f.pressPx);
        if (code != 6) {
            const QPointF centre = RotatePointDeg(pivot, pressCentre, static_cast<float>(theta * kDegPerRad));
            rect.dX = centre.x() / W - rect.dWidth / 2;
            rect.dY = centre.y() / H - rect.dHeight / 2;
        }
        double angle = atPress.fAngle + theta * kDegPerRad;
        angle = std::fmod(angle, 360.0);
        if (angle > 180)
            angle -= 360;
        if (angle < -180)
            angle += 360;
        rect.fAngle = static_cast<float>(angle);
    } else if (code >= 8 && code <= 11 && HasImage(f)) {
        const double minW = double(rect.nMinWidth) / f.imageWidth, minH = double(rect.nMinHeight) / f.imageHeight;
        const double right = rect.dX + rect.dWidth, bottom = rect.dY + rect.dHeight;
        if (code == 8) {
            rect.dX = std::min(f.current.x(), right - minW);
            rect.dWidth = right - rect.dX;
        } else if (code == 9) {
            rect.dY = std::min(f.current.y(), bottom - minH);
            rect.dHeight = bottom - rect.dY;
        } else if (code == 10) {
            rect.dWidth = std::max(f.current.x(), rect.dX + minW) - rect.dX;
        } else {
            rect.dHeight = std::max(f.current.y(), rect.dY + minH) - rect.dY;
        }
    }
    if (Outside(rect, rect.fAngle, f)) {
        rect = before;
        return false;
    }
    FlipNegativeSize(rect);
    return true;
}

bool DragRectArray(RectArrayShape& array, const RectArrayShape& atPress, int code, const DragFrame& f)
{
    const RectArrayShape before = array;
    const QPointF d = f.current - f.press;
    const double left = atPress.dX, top = atPress.dY;
    const double right = atPress.dX + atPress.dWidth, bottom = atPress.dY + atPress.dHeight;
    switch (code) {
    case 1:
        SetEdges(array, left + d.x(), top + d.y(), right, bottom);
        break;
    case 2:
        SetEdges(array, left, top + d.y(), right + d.x(), bottom);
        break;
    case 3:
        SetEdges(array, left, top, right + d.x(), bottom + d.y());
        break;
    case 4:
        SetEdges(array, left + d.x(), top, right, bottom + d.y());
        break;
    case 5:
        MoveBody(array, atPress, f, false);
        if (Outside(array, 0, f))
            MoveBody(array, atPress, f, true);
        break;
    case 8:
        SetEdges(array, f.current.x(), array.dY, array.dX + array.dWidth, array.dY + array.dHeight);
        break;
    case 9:
        SetEdges(array, array.dX, f.current.y(), array.dX + array.dWidth, array.dY + array.dHeight);
        break;
    case 10:
        array.dWidth = f.current.x() - array.dX;
        break;
    case 11:
        array.dHeight = f.current.y() - array.dY;
        break;
    default:
        break;
    }
    if (code >= 1 && code <= 4 && Outside(array, 0, f))
        ClipCorner(array, before);
    if (Outside(array, 0, f)) {
        array = before;
        return false;
    }
    FlipNegativeSize(array);
    return true;
}

void DragCircle(CircleShape& circle, QPointF centreAtPress, int code, const DragFrame& f)
{
    if (code == 1) {
        MoveCentre(circle, centreAtPress, circle.fRadius, f);
    } else if (code == 2) {
        const double r = NormalisedDistance(centreAtPress, f.current, f);
        circle.fRadius = static_cast<float>(KeepRadiusInside(r, circle.dCenterX, circle.dCenterY, f));
    }
}

void DragCircleArray(CircleArrayShape& array, const CircleArrayShape& atPress, int code, const DragFrame& f)
{
    const QPointF centreAtPress(atPress.dCenterX, atPress.dCenterY);
    if (code == 1) {
        MoveCentre(array, centreAtPress, array.fRadius, f);
        return;
    }
    if (code != 3 && code != 4)
        return;
    const double r = NormalisedDistance(centreAtPress, f.current, f);
    array.fRadius = static_cast<float>(KeepRadiusInside(r, array.dCenterX, array.dCenterY, f));
    const QPointF centrePx(array.dCenterX * f.viewWidth, array.dCenterY * f.viewHeight);
    const double theta = SweptAngle(f.currentPx, centrePx, f.pressPx) * kDegPerRad;
    if (code == 3)
        array.fStartAngle = static_cast<float>(atPress.fStartAngle - theta);
    else
        array.fEndAngle = static_cast<float>(atPress.fEndAngle - theta);
    while (array.fStartAngle > array.fEndAngle && array.fEndAngle + 360.0f != array.fEndAngle)
        array.fEndAngle += 360.0f;
}

bool DragAnnulus(AnnulusShape& annulus, QPointF centreAtPress, int code, const DragFrame& f)
{
    if (code == 1) {
        MoveCentre(annulus, centreAtPress, annulus.fOuterRadius, f);
        return true;
    }
    const double r = NormalisedDistance(centreAtPress, f.current, f);
    if (code == 2 || code == 3) {
        if (!(r < annulus.fOuterRadius))
            return false;
        annulus.fInnerRadius = static_cast<float>(r);
        return true;
    }
    if (code == 4 || code == 5) {
        if (!(r > annulus.fInnerRadius))
            return false;
        annulus.fOuterRadius =
            static_cast<float>(KeepRadiusInside(r, annulus.dCenterX, annulus.dCenterY, f));
        return true;
    }
    return false;
}

void DragPolygon(PolygonShape& polygon, const QVector<QPointF>& atPress, int vertex, int code, const DragFrame& f)
{
    const QVector<QPointF> before = polygon.points;
    const QPointF d = f.current - f.press;
    if (code == 1 && atPress.size() == polygon.points.size()) {
        for (int i = 0; i < atPress.size(); ++i)
            polygon.points[i] = atPress[i] + d;
    } else if (code == 2 && vertex >= 0 && vertex < atPress.size() && vertex < polygon.points.size()) {
        polygon.points[vertex] = atPress[vertex] + d;
    }
    for (const QPointF& p : qAsConst(polygon.points)) {
        if (p.x() < 1e-4 || p.x() > 1 - 1e-4 || p.y() < 1e-4 || p.y() > 1 - 1e-4) {
            polygon.points = before;
            return;
        }
    }
}

void DragLine(LineShape& line, const LineShape& atPress, int code, const DragFrame& f)
{
    const QPointF d = f.current - f.press;
    if (code == 1) {
        line.dStartX = atPress.dStartX + d.x();
        line.dStartY = atPress.dStartY + d.y();
    } else if (code == 2) {
        line.dEndX = atPress.dEndX + d.x();
        line.dEndY = atPress.dEndY + d.y();
    }
}
