#include "ShapeHitTest.h"

#include <QVector>

#include <algorithm>
#include <cmath>

#include "ShapeGeometry.h"

namespace {

bool InBox(QPointF centre, double size, QPointF p)
{
    return std::fabs(p.x() - centre.x()) <= size / 2 && std::fabs(p.y() - centre.y()) <= size / 2;
}

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Distance of p from the line through a and b.
double DistanceFromLine(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return Distance(p, a);
    return std::fabs(dy * (p.x() - a.x()) - dx * (p.y() - a.y())) / length;
}

QRectF Box(QPointF topLeft, QPointF size)
{
    return QRectF(topLeft.x(), topLeft.y(), size.x(), size.y());
}

// QRectF::contains, borders included, for a box of any sign.
bool Contains(const QRectF& box, QPointF p)
{
    const QRectF n = box.normalized();
    return p.x() >= n.left() && p.x() <= n.right() && p.y() >= n.top() && p.y() <= n.bottom();
}

} // namespace

QPointF PointOnCirclePx(QPointF centre, double radius, double angle)
{
    return RotatePointDeg(centre, QPointF(centre.x() + radius, centre.y()), static_cast<float>(-angle));
}

void RectCornersPx(const RectShape& rect, int W, int H, QPointF out[4])
{
    const double x = rect.dX * W, y = rect.dY * H, w = rect.dWidth * W, h = rect.dHeight * H;
    const QPointF centre(x + w / 2, y + h / 2);
    const QPointF corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i)
        out[i] = RotatePointDeg(centre, corners[i], rect.fAngle);
}

QRectF RectDetailBoxPx(const RectShape& rect, int W, int H, QPointF* tickFrom, QPointF* tickTo)
{
    QPointF c[4];
    RectCornersPx(rect, W, H, c);
    // The two corners with the largest x, and the two with the smallest.
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&c](int a, int b) { return c[a].x() < c[b].x(); });
    const QPointF rightMid = (c[order[2]] + c[order[3]]) / 2;
    const QPointF leftMid = (c[order[0]] + c[order[1]]) / 2;
    QPointF from, to;
    QRectF box;
    if (W - rightMid.x() >= 26) {
        from = rightMid;
        to = rightMid + QPointF(10, 0);
        box = QRectF(to.x(), to.y() - 8, 16, 16);
    } else {
        from = leftMid;
        to = leftMid - QPointF(10, 0);
        box = QRectF(to.x() - 16, to.y() - 8, 16, 16);
    }
    if (tickFrom)
        *tickFrom = from;
    if (tickTo)
        *tickTo = to;
    return box;
}

RectHit HitTestRect(const RectShape& rect, int W, int H, QPointF cursor)
{
    RectHit hit;
    const double x = rect.dX * W, y = rect.dY * H, w = rect.dWidth * W, h = rect.dHeight * H;
    const QPointF centre(x + w / 2, y + h / 2);
    QPointF corners[4];
    RectCornersPx(rect, W, H, corners);
    for (int i = 0; i < 4; ++i) {
        if (!InBox(corners[i], 10, cursor))
            continue;
        const bool left = centre.x() > corners[i].x();
        const bool above = centre.y() > corners[i].y();
        hit.code = above ? (left ? 1 : 2) : (left ? 4 : 3);
        hit.opposite = corners[(i + 2) % 4];
        hit.next = corners[(i + 1) % 4];
        hit.secondOrFourth = i == 1 || i == 3;
        return hit;
    }
    if (rect.bRotatable) {
        const std::pair<QPointF, int> knobs[3] = {
            {{x + w / 2, y - 15}, 6}, {{x, y + h / 2}, 12}, {{x + w, y + h / 2}, 13}};
        for (const auto& knob : knobs) {
            if (InBox(RotatePointDeg(centre, knob.first, rect.fAngle), 20, cursor)) {
                hit.code = knob.second;
                return hit;
            }
        }
    }
    if (rect.fAngle != 0) {
        if (IsPointInPolygon(cursor, {corners[0], corners[1], corners[2], corners[3]})) {
            hit.code = 5;
            return hit;
        }
    } else {
        const QRectF strips[4] = {Box({x - 5, y}, {10, h}), Box({x, y - 5}, {w, 10}), Box({x + w - 5, y}, {10, h}),
                                  Box({x, y + h - 5}, {w, 10})};
        for (int i = 0; i < 4; ++i) {
            if (Contains(strips[i], cursor)) {
                hit.code = 8 + i;
                return hit;
            }
        }
        if (Contains(QRectF(x, y, w, h), cursor)) {
            hit.code = 5;
            return hit;
        }
    }
    if (rect.bDetail && Contains(RectDetailBoxPx(rect, W, H), cursor))
        hit.code = 7;
    return hit;
}

int HitTestRectArray(const RectArrayShape& array, int W, int H, QPointF cursor)
{
    RectShape rect;
    rect.dX = array.dX;
    rect.dY = array.dY;
    rect.dWidth = array.dWidth;
    rect.dHeight = array.dHeight;
    return HitTestRect(rect, W, H, cursor).code;
}

int HitTestCircle(const CircleShape& circle, int W, int H, QPointF cursor)
{
    const QPointF centre(circle.dCenterX * W, circle.dCenterY * H);
    const double r = double(circle.fRadius) * W;
    if (InBox(centre + QPointF(r, 0), 20, cursor))
        return 2;
    return Distance(cursor, centre) <= r ? 1 : 0;
}

int HitTestCircleArray(const CircleArrayShape& array, int W, int H, QPointF cursor)
{
    const QPointF centre(array.dCenterX * W, array.dCenterY * H);
    const double r = double(array.fRadius) * W;
    if (InBox(PointOnCirclePx(centre, r, array.fStartAngle), 20, cursor))
        return 3;
    if (InBox(PointOnCirclePx(centre, r, array.fEndAngle), 20, cursor))
        return 4;
    return Distance(cursor, centre) <= r ? 1 : 0;
}

void AnnulusHandlesPx(const AnnulusShape& annulus, int W, int H, QPointF out[4])
{
    const QPointF centre(annulus.dCenterX * W, annulus.dCenterY * H);
    const double inner = double(annulus.fInnerRadius) * W, outer = double(annulus.fOuterRadius) * W;
    out[0] = PointOnCirclePx(centre, inner, annulus.fStartAngle);
    out[1] = PointOnCirclePx(centre, inner, annulus.fEndAngle);
    out[2] = PointOnCirclePx(centre, outer, annulus.fStartAngle);
    out[3] = PointOnCirclePx(centre, outer, annulus.fEndAngle);
}

int HitTestAnnulus(const AnnulusShape& annulus, int W, int H, QPointF cursor)
{
    QPointF handles[4];
    AnnulusHandlesPx(annulus, W, H, handles);
    // Tested inner start, outer start, inner end, outer end.
    const std::pair<int, int> order[4] = {{0, 2}, {2, 4}, {1, 3}, {3, 5}};
    for (const auto& handle : order)
        if (InBox(handles[handle.first], 20, cursor))
            return handle.second;
    const QPointF centre(annulus.dCenterX * W, annulus.dCenterY * H);
    return Distance(cursor, centre) <= double(annulus.fOuterRadius) * W ? 1 : 0;
}

PolygonHit HitTestPolygon(const PolygonShape& polygon, int W, int H, QPointF cursor)
{
    PolygonHit hit;
    QVector<QPointF> v;
    v.reserve(polygon.points.size());
    for (const QPointF& p : polygon.points)
        v.append(QPointF(p.x() * W, p.y() * H));
    for (int i = 0; i < v.size(); ++i) {
        if (InBox(v[i], 20, cursor)) {
            hit.code = 2;
            hit.vertex = i;
            return hit;
        }
    }
    if (!IsPointInPolygon(cursor, v))
        return hit;
    hit.code = 1;
    hit.edge = 0;
    double nearest = -1;
    for (int i = 0; i < v.size(); ++i) {
        const QPointF a = v[i], b = v[(i + 1) % v.size()];
        if (a.x() == b.x() || !Contains(QRectF(a, b), cursor))
            continue;
        const double d = DistanceFromLine(cursor, a, b);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            hit.edge = i;
        }
    }
    return hit;
}

int HitTestLine(const LineShape& line, int W, int H, QPointF cursor)
{
    const QPointF s(line.dStartX * W, line.dStartY * H), e(line.dEndX * W, line.dEndY * H);
    if (InBox(s, 20, cursor))
        return 1;
    if (InBox(e, 20, cursor))
        return 2;
    const QRectF widened = QRectF(s, e).normalized().adjusted(-10, -10, 10, 10);
    const double squared = (e.x() - s.x()) * (e.x() - s.x()) + (e.y() - s.y()) * (e.y() - s.y());
    if (Contains(widened, cursor) && squared > 1e-4 && DistanceFromLine(cursor, s, e) <= 10)
        return 3;
    return 0;
}
