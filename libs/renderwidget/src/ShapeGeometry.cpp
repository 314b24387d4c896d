#include "ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kDegPerRad = 57.295784f;
constexpr float kPiSingle = 3.14159265358979f;

// trunc toward zero, with non-finite values as 0 and the rest kept within range.
int TruncSafe(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::max(-ShapeGeometry::kMaxPixelCoord, std::min(ShapeGeometry::kMaxPixelCoord, v));
    return static_cast<int>(v);
}

bool Finite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

namespace ShapeGeometry {

int TruncClamped(double v)
{
    return TruncSafe(v);
}

bool ToPixel(double normalised, double scale, int& out)
{
    const double v = scale * normalised;
    if (!std::isfinite(v) || std::fabs(v) > kMaxPixelCoord)
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace ShapeGeometry

QPointF RotatePointDeg(QPointF centre, QPointF p, float angle)
{
    if (angle == 0)
        return p;
    const float rad = angle / kDegPerRad;
    const float dx = static_cast<float>(p.x() - centre.x());
    const float dy = static_cast<float>(p.y() - centre.y());
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return QPointF(static_cast<float>(dx * cs - dy * sn + centre.x()),
                   static_cast<float>(dx * sn + dy * cs + centre.y()));
}

double PointAngleDeg(QPoint centre, QPoint p)
{
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        return 0; // no direction: the arc end lies on the centre
    const double t = std::acos(dx / len) * 180.0 / static_cast<double>(kPiSingle);
    return dy > 0 ? 360.0 - t : t;
}

QRect NormalizedRectToPixel(QRectF r, int width, int height)
{
    const int x = TruncSafe(width * r.x());
    const int y = TruncSafe(height * r.y());
    return QRect(QPoint(x, y),
                 QPoint(x + TruncSafe(width * r.width()) - 1, y + TruncSafe(height * r.height()) - 1));
}

QRectF PixelRectToNormalized(QRectF r, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QRectF(0, 0, 0, 0);
    return QRectF(r.x() / width, r.y() / height, r.width() / width, r.height() / height);
}

QRectF ArcHandleRect(QPointF centre, float radius, float angle, int width, int height)
{
    const QPointF p = RotatePointDeg(centre, QPointF(centre.x() + radius, centre.y()), -angle);
    return QRectF(p.x() - width / 2, p.y() - height / 2, width, height);
}

void ArrayRectCornerHandles(const RectArrayShape& array, int width, int height, QVector<QRectF>& out)
{
    const QPointF corners[4] = {{array.dX, array.dY},
                                {array.dX + array.dWidth, array.dY},
                                {array.dX + array.dWidth, array.dY + array.dHeight},
                                {array.dX, array.dY + array.dHeight}};
    for (const QPointF& c : corners) {
        if (width < 1 || height < 1) {
            out.append(QRectF(0, 0, 0, 0));
            continue;
        }
        const float w = 10.0f / width;
        const float h = 10.0f / height;
        out.append(QRectF(c.x() - w / 2, c.y() - h / 2, w, h));
    }
}

namespace {

// Cell size and count along one axis of a rect array, in image pixels.
void ArrayAxis(int64_t box, int64_t count, int64_t gap, int64_t& cell, int64_t& cells)
{
    cell = (box - (count - 1) * gap) / count;
    if (cell <= 0)
        cell = box;
    cells = (cell + gap == 0) ? 1 : (box - cell) / (cell + gap) + 1;
}

} // namespace

void ArrayRectCells(const RectArrayShape& array, int imageWidth, int imageHeight, QVector<QRectF>& out)
{
    if (imageWidth <= 0 || imageHeight <= 0 || array.nColumns <= 0 || array.nRows <= 0)
        return;
    int x0, y0, bw, bh;
    if (!ShapeGeometry::ToPixel(array.dX, imageWidth, x0) || !ShapeGeometry::ToPixel(array.dY, imageHeight, y0)
        || !ShapeGeometry::ToPixel(array.dWidth, imageWidth, bw)
        || !ShapeGeometry::ToPixel(array.dHeight, imageHeight, bh))
        return;
    if (bw < 1 || bh < 1)
        return;
    int64_t cw, columns, ch, rows;
    ArrayAxis(bw, array.nColumns, array.nGapX, cw, columns);
    ArrayAxis(bh, array.nRows, array.nGapY, ch, rows);
    if (columns <= 0 || rows <= 0 || columns * rows > ShapeGeometry::kMaxArrayItems)
        return;
    for (int64_t i = 0; i < columns; ++i)
        for (int64_t j = 0; j < rows; ++j)
            out.append(QRectF(array.dX + double(i * (cw + array.nGapX)) / imageWidth,
                              array.dY + double(j * (ch + array.nGapY)) / imageHeight,
                              double(cw) / imageWidth, double(ch) / imageHeight));
}

void ArrayCircleItemRects(const CircleArrayShape& array, int width, int height, QVector<QRectF>& out)
{
    if (width <= 0 || height <= 0 || array.nItemWidth <= 0 || array.nItemHeight <= 0 || array.nItemCount <= 0
        || array.nItemCount > ShapeGeometry::kMaxArrayItems)
        return;
    if (!Finite(array.dCenterX, array.dCenterY, array.fStartAngle, array.fEndAngle) || !std::isfinite(array.fRadius))
        return;
    const int n = array.nItemCount;
    const float s = array.fStartAngle / kDegPerRad;
    float step = n == 1 ? 0.0f : (array.fEndAngle / kDegPerRad - s) / (n - 1);
    const float span = array.fEndAngle - array.fStartAngle;
    if (n > 1 && std::fabs(span) > 3.1415925f && std::fabs(span) < 2147483520.0f) {
        const int k = static_cast<int>(span);
        const int m = k % 360;
        if (!(k != 0 && m == 0))
            step = static_cast<float>(m) / (n - 1) / kDegPerRad;
    }
    const float r = width * array.fRadius;
    for (int i = 0; i < n; ++i) {
        const float t = -(s + i * step);
        out.append(QRectF((std::cos(t) * r + width * array.dCenterX - array.nItemWidth / 2) / width,
                          (std::sin(t) * r + height * array.dCenterY - array.nItemHeight / 2) / height,
                          double(array.nItemWidth) / width, double(array.nItemHeight) / height));
    }
}

bool IsRectOutsideImage(const RectShape& rect, float angle, int width, int height)
{
    if (width < 1 || height < 1)
        return false;
    const double x = rect.dX * width, y = rect.dY * height;
    const double w = rect.dWidth * width, h = rect.dHeight * height;
    const QPointF centre(width * (rect.dX + rect.dWidth / 2), height * (rect.dY + rect.dHeight / 2));
    const QPointF corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (QPointF c : corners) {
        if (angle != 0)
            c = RotatePointDeg(centre, c, angle);
        for (double v : {c.x() / width, c.y() / height})
            if (!std::isfinite(v) || v + 0.0001 < 0 || v - 0.0001 > 1)
                return true;
    }
    return false;
}

bool ClipLineToImage(LineShape& line)
{
    if (!Finite(line.dStartX, line.dStartY, line.dEndX, line.dEndY))
        return false;
    float x1 = line.dStartX, y1 = line.dStartY, x2 = line.dEndX, y2 = line.dEndY;
    if ((x1 < 0 && x2 < 0) || (x1 > 1 && x2 > 1) || (y1 < 0 && y2 < 0) || (y1 > 1 && y2 > 1))
        return false;
    auto clamp01 = [](float v) { return std::max(0.0f, std::min(1.0f, v)); };
    if (std::fabs(x1 - x2) < 0.0001f) {
        if (x1 < 0 || x1 > 1)
            return false;
        y1 = clamp01(y1);
        y2 = clamp01(y2);
    } else if (std::fabs(y1 - y2) < 0.0001f) {
        if (y1 < 0 || y1 > 1)
            return false;
        x1 = clamp01(x1);
        x2 = clamp01(x2);
    } else {
        const float ax = x1, ay = y1, bx = x2, by = y2;
        auto clip = [&](float& x, float& y) {
            if (x < 0 || x > 1) {
                x = x < 0 ? 0.0f : 1.0f;
                y = ay + (x - ax) * (by - ay) / (bx - ax);
            }
            if (y < 0 || y > 1) {
                y = y < 0 ? 0.0f : 1.0f;
                x = ax + (y - ay) * (bx - ax) / (by - ay);
            }
        };
        clip(x1, y1);
        clip(x2, y2);
    }
    line.dStartX = x1;
    line.dStartY = y1;
    line.dEndX = x2;
    line.dEndY = y2;
    return true;
}

bool ExtendLineToImage(LineShape& line)
{
    const float x1 = line.dStartX, y1 = line.dStartY, x2 = line.dEndX, y2 = line.dEndY;
    for (float c : {x1, y1, x2, y2})
        if (!std::isfinite(c) || c + 0.0001f < 0 || c - 0.0001f > 1)
            return false;
    QPointF start, end;
    if (x1 == x2) {
        start = {x1, 0};
        end = {x1, 1};
    } else if (y1 == y2) {
        start = {0, y1};
        end = {1, y1};
    } else {
        const float k = (y1 - y2) / (x1 - x2);
        const float b = y1 - k * x1;
        const float e = b + k;
        if (k == 0) {
            start = {0, b};
            end = {1, e};
        } else {
            start = b < 0 ? QPointF(-b / k, 0) : b > 1 ? QPointF((1 - b) / k, 1) : QPointF(0, b);
            end = e < 0 ? QPointF(-b / k, 0) : e > 1 ? QPointF((1 - b) / k, 1) : QPointF(1, e);
        }
    }
    line.dStartX = static_cast<float>(start.x());
    line.dStartY = static_cast<float>(start.y());
    line.dEndX = static_cast<float>(end.x());
    line.dEndY = static_cast<float>(end.y());
    return true;
}

int ArrowHeadLength(int drawnLength)
{
    return std::min(std::max(drawnLength / 3, 8), 20);
}

QVector<ArrowHead> LineArrowHeads(QPoint a, QPoint b, int arrowFlags, bool filled)
{
    QVector<ArrowHead> heads;
    if (arrowFlags == 0)
        return heads;
    const bool aFirst = a.x() != b.x() ? a.x() < b.x() : a.y() <= b.y();
    const QPoint p = aFirst ? a : b;
    const QPoint q = aFirst ? b : a;
    const double dx = double(q.x()) - p.x(), dy = double(q.y()) - p.y();
    const int len = TruncSafe(std::sqrt(dx * dx + dy * dy));
    const int l = ArrowHeadLength(len);
    const float half = filled ? 30.0f : 20.0f;
    ArrowHead atP{p, p, p}, atQ{q, q, q};
    if (dx == 0) {
        const int h = l / 2;
        const float v = h * 1.732f;
        atP.wing1 = QPoint(TruncSafe(double(p.x()) + h), TruncSafe(p.y() + v));
        atP.wing2 = QPoint(TruncSafe(double(p.x()) - h), TruncSafe(p.y() + v));
        atQ.wing1 = QPoint(TruncSafe(double(q.x()) + h), TruncSafe(q.y() - v));
        atQ.wing2 = QPoint(TruncSafe(double(q.x()) - h), TruncSafe(q.y() - v));
    } else {
        const float theta = std::atan(static_cast<float>(dy) / static_cast<float>(dx)) * kDegPerRad;
        auto wing = [l](QPoint tip, float phi) {
            const QPointF r = RotatePointDeg(QPointF(0, 0), QPointF(l, 0), phi);
            return QPoint(TruncSafe(tip.x() + r.x()), TruncSafe(tip.y() + r.y()));
        };
        atP.wing1 = wing(p, theta + half);
        atP.wing2 = wing(p, theta - half);
        atQ.wing1 = wing(q, theta + 180 + half);
        atQ.wing2 = wing(q, theta + 180 - half);
    }
    const ArrowHead& atA = aFirst ? atP : atQ;
    const ArrowHead& atB = aFirst ? atQ : atP;
    if (arrowFlags & 1)
        heads.append(atA);
    if (arrowFlags & 2)
        heads.append(atB);
    return heads;
}

int TextZoomOffset(float relativeZoom)
{
    if (!std::isfinite(relativeZoom) || relativeZoom <= 0)
        return relativeZoom > 0 ? 0 : -8;
    if (relativeZoom > 1)
        return TruncSafe(std::floor((relativeZoom - 1) * 3 + 0.5));
    return std::max(-TruncSafe(std::floor((1 / relativeZoom - 1) * 3 + 0.5)), -8);
}

QPoint PlaceTextLine(QPoint anchor, int w, int h, float angle, int targetWidth, int targetHeight)
{
    const int degrees = std::isfinite(angle) ? TruncSafe(angle) % 360 : 0;
    const float rad = degrees * 0.017453292f;
    const float s = std::sin(rad), c = std::cos(rad);
    const int hs = static_cast<int>(h * s), hc = static_cast<int>(h * c);
    const int ws = static_cast<int>(w * s * 0.5f), wc = static_cast<int>(w * c * 0.5f);
    const int mx = std::abs(hs) + 3, my = std::abs(hc) + 3;
    const int maxX = targetWidth - mx, maxY = targetHeight - my;
    const int cx = anchor.x() + hs / 2 + wc;
    const int cy = anchor.y() + hc / 2 + ws;
    int x = cx > maxX ? maxX - 2 * wc : cx < mx ? mx + std::abs(2 * wc) : cx - 2 * wc;
    int y = cy > maxY ? maxY - 2 * ws : cy < my ? my + std::abs(2 * ws) : cy - 2 * ws;
    x = std::min(std::max(x, mx), maxX);
    y = std::min(std::max(y, my), maxY);
    return QPoint(x, y);
}

bool IsPointInPolygon(QPointF p, const QVector<QPointF>& vertices)
{
    bool inside = false;
    const int n = vertices.size();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = vertices[i];
        const QPointF& b = vertices[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double crossX = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (crossX < p.x())
                inside = !inside;
        }
    }
    return inside;
}

bool SegmentsIntersect(QPointF a1, QPointF a2, QPointF b1, QPointF b2)
{
    const double d1x = a2.x() - a1.x(), d1y = a2.y() - a1.y();
    const double d2x = b2.x() - b1.x(), d2y = b2.y() - b1.y();
    const double den = d1x * d2y - d1y * d2x;
    if (den == 0 || !std::isfinite(den))
        return false;
    const double t = ((b1.x() - a1.x()) * d2y - (b1.y() - a1.y()) * d2x) / den;
    const QPointF x(a1.x() + t * d1x, a1.y() + t * d1y);
    auto within = [](QPointF p, QPointF s, QPointF e) {
        constexpr double eps = 1e-12;
        return p.x() >= std::min(s.x(), e.x()) - eps && p.x() <= std::max(s.x(), e.x()) + eps
            && p.y() >= std::min(s.y(), e.y()) - eps && p.y() <= std::max(s.y(), e.y()) + eps;
    };
    return within(x, a1, a2) && within(x, b1, b2);
}
