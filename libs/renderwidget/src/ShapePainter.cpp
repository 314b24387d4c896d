#include "ShapePainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "RectSpan.h"
#include "ShapeGeometry.h"

using ShapeGeometry::ToPixel;
using ShapeGeometry::TruncClamped;

namespace {

// Angles and sizes beyond this are not drawn (they would overflow Qt's sixteenths).
constexpr double kMaxAngle = 1e6;

bool SaneAngle(double a)
{
    return std::isfinite(a) && std::fabs(a) <= kMaxAngle;
}

// The painter state of a fill pass: a solid brush at the fill opacity, the
// default pen and render hints.
void BeginFill(QPainter& painter, const QColor& colour, float opacity)
{
    painter.save();
    painter.setOpacity(opacity);
    painter.setBrush(QBrush(colour));
}

void BeginOutline(QPainter& painter, const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(colour), width, style));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

ShapePainter::ShapePainter(QPainter& painter, const ShapePaintContext& context)
    : m_painter(painter), m_context(context)
{
}

void ShapePainter::Rects(const QVector<RectShape>& shapes, bool drawLabel)
{
    const int W = m_context.width, H = m_context.height;
    for (const RectShape& rect : shapes) {
        if (!HasArea())
            continue;
        int x1, y1, x2, y2;
        if (!ToPixel(rect.dX, W, x1) || !ToPixel(rect.dY, H, y1) || !ToPixel(rect.dX + rect.dWidth, W, x2)
            || !ToPixel(rect.dY + rect.dHeight, H, y2) || !SaneAngle(rect.fAngle)
            || !std::isfinite(rect.fFillOpacity))
            continue;
        const int w = x2 - x1, h = y2 - y1;
        const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        const QColor penColour = rect.bSelected ? rect.clrSelected : rect.clrLine;
        const QColor fillColour = rect.bSelected ? rect.clrSelected : rect.clrFill;
        auto drawBody = [&] {
            if (rect.bRotatable) {
                m_painter.translate(cx, cy);
                m_painter.rotate(rect.fAngle);
                m_painter.drawRect(QRect(-(w / 2), -(h / 2), w, h));
                m_painter.resetTransform();
            } else {
                m_painter.drawRect(QRect(x1, y1, w, h));
            }
        };
        BeginOutline(m_painter, penColour, rect.nLineWidth);
        drawBody();
        m_painter.restore();
        if (rect.bFill) {
            BeginFill(m_painter, fillColour, rect.fFillOpacity);
            drawBody();
            m_painter.restore();
        }

        // Texts and arrows follow the angle whether or not the body is turned.
        const QPointF centre(cx, cy);
        QPointF anchor(x1, y1);
        if (rect.fAngle != 0)
            anchor = RotatePointDeg(centre, anchor, rect.fAngle);
        if ((drawLabel && !rect.strLabel.isEmpty()) || rect.bShowSize) {
            m_painter.save();
            QFont font;
            if (rect.nLabelFontSize > 0)
                font.setPointSize(rect.nLabelFontSize);
            m_painter.setFont(font);
            m_painter.setPen(penColour);
            if (drawLabel && !rect.strLabel.isEmpty())
                m_painter.drawText(anchor + QPointF(5, 15), rect.strLabel);
            if (rect.bShowSize) {
                const int sizeW = TruncClamped(m_context.imageWidth * rect.dWidth + 0.5);
                const int sizeH = TruncClamped(m_context.imageHeight * rect.dHeight + 0.5);
                m_painter.drawText(QPointF(anchor.x() + w / 2 - 10, anchor.y() + 15), QString::number(sizeW));
                m_painter.drawText(QPointF(anchor.x() + 5, anchor.y() + h / 2), QString::number(sizeH));
            }
            m_painter.restore();
        }
        if (rect.nArrowStyle == 1)
            RectArrows(rect, QPoint(x1, y2), QPoint(x2, y2), centre, penColour, ArrowHeadLength(std::abs(h)));
        else if (rect.nArrowStyle == 2)
            RectArrows(rect, QPoint(x2, y1), QPoint(x2, y2), centre, penColour, ArrowHeadLength(std::abs(w)));
    }
}

void ShapePainter::RectArrows(const RectShape& rect, QPoint p1, QPoint p2, QPointF centre, const QColor& colour,
                              int length)
{
    const bool down = rect.nArrowStyle == 1;
    const float wing1 = rect.fAngle + (down ? 290.0f : 200.0f);
    const float wing2 = rect.fAngle + (down ? 250.0f : 160.0f);
    const QPoint a = RotatePointDeg(QPointF(0, 0), QPointF(length, 0), wing1).toPoint();
    const QPoint b = RotatePointDeg(QPointF(0, 0), QPointF(length, 0), wing2).toPoint();
    m_painter.save();
    m_painter.setPen(QPen(colour, 2));
    for (QPoint tip : {p1, p2}) {
        const QPoint t = rect.fAngle != 0 ? RotatePointDeg(centre, tip, rect.fAngle).toPoint() : tip;
        m_painter.drawLine(t + a, t);
        m_painter.drawLine(t + b, t);
    }
    m_painter.restore();
}

void ShapePainter::ArrayRects(const QVector<RectArrayShape>& shapes)
{
    RectShape working;
    working.bFill = false;
    working.bRotatable = false;
    QVector<RectShape> rects;
    for (const RectArrayShape& array : shapes) {
        if (!(array.dWidth > 0) || !(array.dHeight > 0))
            continue;
        working.clrLine = array.clrLine;
        working.nLineWidth = array.nLineWidth;
        working = WithGeometry(working, QRectF(array.dX, array.dY, array.dWidth, array.dHeight));
        rects.append(working);

        QVector<QRectF> parts;
        ArrayRectCornerHandles(array, m_context.width, m_context.height, parts);
        working.bFill = true;
        for (const QRectF& handle : qAsConst(parts))
            rects.append(WithGeometry(working, handle));
        parts.clear();
        ArrayRectCells(array, m_context.imageWidth, m_context.imageHeight, parts);
        working.bFill = false;
        for (const QRectF& cell : qAsConst(parts))
            rects.append(WithGeometry(working, cell));
    }
    Rects(rects, true);
}

void ShapePainter::Circles(const QVector<CircleShape>& shapes)
{
    const int W = m_context.width, H = m_context.height;
    for (const CircleShape& circle : shapes) {
        if (!HasArea())
            continue;
        int cx, cy, r;
        if (!ToPixel(circle.dCenterX, W, cx) || !ToPixel(circle.dCenterY, H, cy)
            || !ToPixel(static_cast<float>(W * circle.fRadius), 1, r) || !std::isfinite(circle.fFillOpacity))
            continue;
        const QPoint c(cx, cy);
        if (circle.bFullCircle) {
            BeginOutline(m_painter, circle.clrLine, circle.nLineWidth);
            m_painter.drawEllipse(c, r, r);
            m_painter.restore();
            if (circle.bFill) {
                BeginFill(m_painter, circle.clrFill, circle.fFillOpacity);
                m_painter.drawEllipse(c, r, r);
                m_painter.restore();
            }
            continue;
        }
        int sx, sy, ex, ey;
        if (!ToPixel(circle.ptArcStart.x(), W, sx) || !ToPixel(circle.ptArcStart.y(), H, sy)
            || !ToPixel(circle.ptArcEnd.x(), W, ex) || !ToPixel(circle.ptArcEnd.y(), H, ey))
            continue;
        const int a = static_cast<int>(PointAngleDeg(c, QPoint(sx, sy)));
        const int b = static_cast<int>(PointAngleDeg(c, QPoint(ex, ey)));
        const int lo = std::min(a, b), hi = std::max(a, b), d = hi - lo;
        // From lo the arc runs d degrees, from hi 360 - d; a tie takes lo.
        const bool fromLo = circle.bMajorArc ? d >= 180 : d <= 180;
        const int start = fromLo ? lo : hi;
        const int span = fromLo ? d : 360 - d;
        BeginOutline(m_painter, circle.clrLine, circle.nLineWidth);
        m_painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start * 16, span * 16);
        m_painter.restore();
    }
}

void ShapePainter::ArrayCircles(const QVector<CircleArrayShape>& shapes)
{
    if (!HasArea())
        return;
    const int W = m_context.width, H = m_context.height;
    QVector<LineShape> lines;
    QVector<RectShape> rects;
    LineShape line;
    RectShape working;
    working.bFill = false;
    working.bRotatable = false;
    auto appendRect = [&](const QRectF& r) { rects.append(WithGeometry(working, r)); };
    for (const CircleArrayShape& array : shapes) {
        const QPointF c(W * array.dCenterX, H * array.dCenterY);
        const float radius = W * array.fRadius;
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(radius)
            || !SaneAngle(array.fStartAngle) || !SaneAngle(array.fEndAngle))
            continue;
        line.dStartX = array.dCenterX;
        line.dStartY = array.dCenterY;
        for (float angle : {array.fStartAngle, array.fEndAngle}) {
            const QPointF end = RotatePointDeg(c, QPointF(c.x() + radius, c.y()), -angle);
            line.dEndX = end.x() / W;
            line.dEndY = end.y() / H;
            lines.append(line);
        }
        for (float angle : {array.fStartAngle, array.fEndAngle}) {
            const QRectF handle = ArcHandleRect(c, radius, angle, 20, 20);
            appendRect(QRectF(handle.x() / W, handle.y() / H, handle.width() / W, handle.height() / H));
        }
        QVector<QRectF> items;
        ArrayCircleItemRects(array, W, H, items);
        for (const QRectF& item : items)
            appendRect(item);
    }
    Lines(lines);
    Rects(rects, true);
}

void ShapePainter::Annuluses(const QVector<AnnulusShape>& shapes)
{
    const int W = m_context.width, H = m_context.height;
    for (const AnnulusShape& annulus : shapes) {
        if (!HasArea())
            continue;
        int cx, cy, ri, ro;
        if (!ToPixel(annulus.dCenterX, W, cx) || !ToPixel(annulus.dCenterY, H, cy)
            || !ToPixel(static_cast<float>(W * annulus.fInnerRadius), 1, ri)
            || !ToPixel(static_cast<float>(W * annulus.fOuterRadius), 1, ro) || !SaneAngle(annulus.fStartAngle)
            || !SaneAngle(annulus.fEndAngle) || !std::isfinite(annulus.fFillOpacity))
            continue;
        const QPointF c(cx, cy);
        float span = annulus.fEndAngle - annulus.fStartAngle;
        if (span < 0)
            span += 360;
        const QRectF outer(c.x() - ro, c.y() - ro, 2 * ro, 2 * ro);
        const QRectF inner(c.x() - ri, c.y() - ri, 2 * ri, 2 * ri);
        const QColor penColour = annulus.bSelected ? annulus.clrSelected : annulus.clrLine;
        const QColor fillColour = annulus.bSelected ? annulus.clrSelected : annulus.clrFill;
        BeginOutline(m_painter, penColour, annulus.nLineWidth);
        const int start16 = static_cast<int>(16 * annulus.fStartAngle);
        const int span16 = static_cast<int>(16 * span);
        m_painter.drawArc(outer, start16, span16);
        m_painter.drawArc(inner, start16, span16);
        m_painter.restore();
        if (annulus.bFill) {
            QPainterPath ring;
            ring.moveTo(c);
            ring.arcTo(outer, annulus.fStartAngle, span);
            QPainterPath hole;
            hole.moveTo(c);
            hole.arcTo(inner, annulus.fStartAngle, span);
            BeginFill(m_painter, fillColour, annulus.fFillOpacity);
            m_painter.setPen(Qt::NoPen);
            m_painter.drawPath(ring.subtracted(hole));
            m_painter.restore();
        }
        if (annulus.bShowDirection) {
            LineShape direction;
            const QPointF from = RotatePointDeg(c, QPointF(c.x() + W * annulus.fInnerRadius, c.y()), -annulus.fStartAngle);
            const QPointF to = RotatePointDeg(c, QPointF(c.x() + W * annulus.fOuterRadius, c.y()), -annulus.fStartAngle);
            direction.dStartX = from.x() / W;
            direction.dStartY = from.y() / H;
            direction.dEndX = to.x() / W;
            direction.dEndY = to.y() / H;
            direction.clrLine = annulus.clrLine;
            direction.nArrowFlags = 2;
            direction.bFilledArrow = false;
            Lines({direction});
        }
    }
}

void ShapePainter::Lines(const QVector<LineShape>& shapes)
{
    const int W = m_context.width, H = m_context.height;
    for (LineShape line : shapes) {
        if (line.bInfinite) {
            if (!ExtendLineToImage(line))
                continue;
            line.nArrowFlags = 0;
        } else if (!ClipLineToImage(line)) {
            continue;
        }
        if (!HasArea())
            continue;
        int ax, ay, bx, by;
        if (!ToPixel(line.dStartX, W, ax) || !ToPixel(line.dStartY, H, ay) || !ToPixel(line.dEndX, W, bx)
            || !ToPixel(line.dEndY, H, by))
            continue;
        const QPoint a(ax, ay), b(bx, by);
        const QVector<ArrowHead> heads = LineArrowHeads(a, b, line.nArrowFlags, line.bFilledArrow);
        BeginOutline(m_painter, line.clrLine, line.nLineWidth, line.bDotted ? Qt::DotLine : Qt::SolidLine);
        m_painter.drawLine(a, b);
        if (!line.bFilledArrow) {
            for (const ArrowHead& head : heads) {
                m_painter.drawLine(head.tip, head.wing1);
                m_painter.drawLine(head.tip, head.wing2);
            }
        }
        m_painter.restore();
        if (line.bFilledArrow) {
            for (const ArrowHead& head : heads) {
                m_painter.save();
                m_painter.setBrush(QBrush(line.clrLine));
                const QPoint triangle[3] = {head.tip, head.wing1, head.wing2};
                m_painter.drawPolygon(triangle, 3, Qt::OddEvenFill);
                m_painter.restore();
            }
        }
    }
}

void ShapePainter::Points(const QVector<PointShape>& shapes)
{
    const int W = m_context.width, H = m_context.height;
    const double z = m_context.fitRatio > 0 ? std::sqrt(std::max(m_context.zoomX, m_context.zoomY)) : 1.0;
    for (const PointShape& point : shapes) {
        if (!HasArea())
            continue;
        int x, y;
        if (!ToPixel(point.dX, W, x) || !ToPixel(point.dY, H, y) || !std::isfinite(point.fSize))
            continue;
        const int m = TruncClamped(2.0 * point.fSize);
        int penWidth, cross;
        if (point.bScaleWithZoom && std::isfinite(z)) {
            penWidth = TruncClamped(std::floor((z > 1 ? m * std::sqrt(z) : m * z) + 0.5));
            cross = TruncClamped(std::floor(point.nCrossHalfLength * z + 0.5));
            penWidth = penWidth < 2 ? 1 : penWidth;
            cross = cross < 2 ? 1 : cross;
        } else {
            penWidth = m < 2 ? 1 : m;
            cross = point.nCrossHalfLength;
        }
        BeginOutline(m_painter, point.clrPoint, penWidth);
        m_painter.drawPoint(x, y);
        m_painter.drawLine(QPoint(x - cross, y), QPoint(x + cross, y));
        m_painter.drawLine(QPoint(x, y - cross), QPoint(x, y + cross));
        m_painter.restore();
    }
}

void ShapePainter::Polygons(const QVector<PolygonShape>& shapes)
{
    const int W = m_context.width, H = m_context.height;
    for (const PolygonShape& polygon : shapes) {
        if (!HasArea() || !std::isfinite(polygon.fFillOpacity))
            continue;
        QPolygon points;
        points.reserve(polygon.points.size());
        bool mapped = true;
        for (const QPointF& p : polygon.points) {
            int x, y;
            if (!ToPixel(p.x(), W, x) || !ToPixel(p.y(), H, y)) {
                mapped = false;
                break;
            }
            points.append(QPoint(x, y));
        }
        if (!mapped)
            continue;
        const QColor penColour = polygon.bSelected ? polygon.clrSelected : polygon.clrLine;
        const QColor fillColour = polygon.bSelected ? polygon.clrSelected : polygon.clrFill;
        BeginOutline(m_painter, penColour, polygon.nLineWidth);
        if (polygon.bClosed)
            m_painter.drawPolygon(points, Qt::WindingFill);
        else
            for (int i = 0; i + 1 < points.size(); ++i)
                m_painter.drawLine(points[i], points[i + 1]);
        m_painter.restore();
        if (polygon.bClosed && polygon.bFill) {
            BeginFill(m_painter, fillColour, polygon.fFillOpacity);
            m_painter.drawPolygon(points, Qt::OddEvenFill);
            m_painter.restore();
        }
        if (polygon.bShowIndex) {
            m_painter.save();
            QFont font;
            font.setPointSize(16);
            m_painter.setFont(font);
            m_painter.setPen(penColour);
            const int n = points.size();
            for (int i = 0; i + 1 < n; ++i)
                m_painter.drawText((points[i] + points[i + 1]) / 2, QString::number(i + 1));
            if (polygon.bClosed && n > 2)
                m_painter.drawText((points[0] + points[n - 1]) / 2, QString::number(n));
            m_painter.restore();
        }
    }
}
