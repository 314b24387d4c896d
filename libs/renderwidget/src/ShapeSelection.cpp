#include "ShapeSelection.h"

#include <cmath>

#include "ShapeGeometry.h"

namespace {

bool TouchesRect(const RectShape& rect, const QRectF& s)
{
    const QRectF box(rect.dX, rect.dY, rect.dWidth, rect.dHeight);
    const QRectF overlap = box.normalized().intersected(s);
    return overlap.width() > 0 && overlap.height() > 0;
}

bool TouchesAnnulus(const AnnulusShape& annulus, const QRectF& s, int width, int height)
{
    const double r = annulus.fOuterRadius;
    const double ry = r * width / height;
    const double cx = annulus.dCenterX, cy = annulus.dCenterY;
    const double x = s.x(), y = s.y(), w = s.width(), h = s.height();
    const bool nearSideX = std::fabs(cx - x) <= r || std::fabs(cx - (x + w)) <= r;
    const bool nearSideY = std::fabs(cy - y) <= ry || std::fabs(cy - (y + h)) <= ry;
    if (nearSideX && nearSideY)
        return true;
    if (s.contains(QPointF(cx, cy)))
        return true;
    if (r <= cx - x && r <= x + w - cx && nearSideY)
        return true;
    return ry <= cy - y && ry <= y + h - cy && nearSideX;
}

bool TouchesPolygon(const PolygonShape& polygon, const QRectF& s, int width, int height)
{
    const QVector<QPointF>& v = polygon.points;
    const int n = v.size();
    const QPointF corners[4] = {s.topLeft(), s.topRight(), s.bottomRight(), s.bottomLeft()};
    for (int i = 0; i < n; ++i) {
        const QPointF a = v[i], b = v[(i + 1) % n];
        for (int k = 0; k < 4; ++k)
            if (SegmentsIntersect(a, b, corners[k], corners[(k + 1) % 4]))
                return true;
    }
    for (const QPointF& p : v)
        if (p.x() >= s.left() && p.x() <= s.right() && p.y() >= s.top() && p.y() <= s.bottom())
            return true;
    QVector<QPointF> pixels;
    pixels.reserve(n);
    for (const QPointF& p : v)
        pixels.append(QPointF(p.x() * width, p.y() * height));
    for (const QPointF& c : corners)
        if (IsPointInPolygon(QPointF(c.x() * width, c.y() * height), pixels))
            return true;
    return false;
}

template <class T, class Test>
void Select(QVector<T>& shapes, int kind, QMap<int, QVector<int>>& touched, Test test)
{
    for (int i = 0; i < shapes.size(); ++i) {
        shapes[i].bSelected = test(shapes[i]);
        if (shapes[i].bSelected)
            touched[kind].append(i);
    }
}

} // namespace

QMap<int, QVector<int>> SelectTouchedShapes(const QRectF& selection, QVector<RectShape>& rects,
                                            QVector<AnnulusShape>& annuluses, QVector<PolygonShape>& polygons,
                                            int width, int height)
{
    QMap<int, QVector<int>> touched;
    if (width < 1 || height < 1)
        return touched;
    Select(rects, DRAW_SHAPE_RECT, touched, [&](const RectShape& r) { return TouchesRect(r, selection); });
    Select(annuluses, DRAW_SHAPE_ANNULUS, touched,
           [&](const AnnulusShape& a) { return TouchesAnnulus(a, selection, width, height); });
    Select(polygons, DRAW_SHAPE_POLYGON, touched,
           [&](const PolygonShape& p) { return TouchesPolygon(p, selection, width, height); });
    return touched;
}
