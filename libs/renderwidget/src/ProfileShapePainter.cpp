#include "ProfileShapePainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "PlotMapping.h"
#include "RectSpan.h"
#include "ShapeGeometry.h"

using ShapeGeometry::TruncClamped;

namespace {

constexpr float kDegPerRad = 57.29578f;
// Angles beyond this are not drawn (they would overflow Qt's sixteenths).
constexpr double kMaxAngle = 1e6;

bool Sane(double v, double limit = ShapeGeometry::kMaxPixelCoord)
{
    return std::isfinite(v) && std::fabs(v) <= limit;
}

void Outline(QPainter& painter, const QColor& colour, int width)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QBrush(colour), width));
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(1);
}

// The fill pass: a solid brush at the fill opacity, the painter's default
// pen, no antialiasing.
void Fill(QPainter& painter, const QColor& colour, float opacity)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen());
    painter.setBrush(QBrush(colour));
    painter.setOpacity(opacity);
}

QPoint Whole(QPointF p)
{
    return QPoint(TruncClamped(p.x()), TruncClamped(p.y()));
}

QVector<QPoint> ArrowHeadAt(QPointF tip, float thetaDeg, float a1, float a2)
{
    auto wing = [&](float deg) {
        const float rad = (thetaDeg + deg) / kDegPerRad;
        return QPoint(TruncClamped(tip.x() + 20 * std::cos(rad)), TruncClamped(tip.y() + 20 * std::sin(rad)));
    };
    return {Whole(tip), wing(a1), wing(a2)};
}

} // namespace

ProfileShapePainter::ProfileShapePainter(QPaintDevice* device, const PlotMapping& mapping)
    : m_device(device), m_mapping(mapping)
{
}

void ProfileShapePainter::Strings(const QVector<StringShape>& shapes)
{
    if (!m_mapping.IsValid() || shapes.isEmpty())
        return;
    QPainter painter(m_device);
    for (const StringShape& s : shapes) {
        QPointF p;
        if (!m_mapping.DataToPixel(s.ptText, p) || !Sane(s.fAngle, kMaxAngle))
            continue;
        if (!s.pixmap.isNull() && Sane(s.rcPixmap.x()) && Sane(s.rcPixmap.y()) && Sane(s.rcPixmap.width())
            && Sane(s.rcPixmap.height()))
            painter.drawPixmap(QRect(TruncClamped(s.rcPixmap.x()), TruncClamped(s.rcPixmap.y()),
                                     TruncClamped(s.rcPixmap.width()), TruncClamped(s.rcPixmap.height())),
                               s.pixmap);
        painter.save();
        painter.setFont(s.font);
        painter.setPen(s.clrText);
        painter.translate(p);
        painter.rotate(s.fAngle);
        painter.drawText(QPointF(0, 0), s.strText);
        painter.restore();
    }
}

void ProfileShapePainter::Points(const QVector<PointShape>& shapes)
{
    if (!m_mapping.IsValid() || shapes.isEmpty())
        return;
    QPainter painter(m_device);
    for (const PointShape& s : shapes) {
        QPointF p;
        if (!m_mapping.DataToPixel(QPointF(s.dX, s.dY), p) || !Sane(s.fSize))
            continue;
        const int dot = s.fSize > 0 ? TruncClamped(s.fSize) : TruncClamped(2 * s.fSize);
        Outline(painter, s.clrPoint, dot);
        painter.drawPoint(p);
        painter.setPen(QPen(QBrush(s.clrPoint), s.nLineWidth));
        const double L = s.nCrossHalfLength;
        painter.drawLine(QPoint(TruncClamped(p.x() - L), TruncClamped(p.y())),
                         QPoint(TruncClamped(p.x() + L), TruncClamped(p.y())));
        painter.drawLine(QPoint(TruncClamped(p.x()), TruncClamped(p.y() - L)),
                         QPoint(TruncClamped(p.x()), TruncClamped(p.y() + L)));
    }
}

void ProfileShapePainter::Lines(const QVector<LineShape>& shapes)
{
    if (!m_mapping.IsValid() || shapes.isEmpty())
        return;
    QVector<QPair<QVector<QPoint>, QColor>> heads;
    {
        QPainter painter(m_device);
        for (const LineShape& s : shapes) {
            QPointF a, b;
            if (!m_mapping.DataToPixel(QPointF(s.dStartX, s.dStartY), a)
                || !m_mapping.DataToPixel(QPointF(s.dEndX, s.dEndY), b))
                continue;
            Outline(painter, s.clrLine, s.nLineWidth);
            painter.drawLine(a, b);
            const int flags = s.bInfinite ? 0 : s.nArrowFlags;
            if ((flags & 3) == 0)
                continue;
            // A is the left end (the upper one on a vertical line).
            const bool swapped = a.x() > b.x() || (a.x() == b.x() && a.y() > b.y());
            const QPointF left = swapped ? b : a, right = swapped ? a : b;
            const bool headLeft = (flags & (swapped ? 2 : 1)) != 0;
            const bool headRight = (flags & (swapped ? 1 : 2)) != 0;
            const int dx = static_cast<int>(right.x() - left.x());
            if (dx != 0) {
                const float theta = std::atan(float(int(right.y() - left.y())) / float(dx)) * kDegPerRad;
                if (headLeft)
                    heads.append({ArrowHeadAt(left, theta, 30, -30), s.clrLine});
                if (headRight)
                    heads.append({ArrowHeadAt(right, theta, 210, 150), s.clrLine});
            } else {
                if (headLeft)
                    heads.append({{Whole(left), Whole(left + QPointF(10, 17.32)), Whole(left + QPointF(-10, 17.32))},
                                  s.clrLine});
                if (headRight)
                    heads.append({{Whole(right), Whole(right + QPointF(10, -17.32)),
                                   Whole(right + QPointF(-10, -17.32))},
                                  s.clrLine});
            }
        }
    }
    if (heads.isEmpty())
        return;
    QPainter painter(m_device);
    for (const auto& head : heads) {
        painter.setBrush(QBrush(head.second));
        painter.drawPolygon(head.first.constData(), head.first.size());
    }
}

void ProfileShapePainter::Circles(const QVector<CircleShape>& shapes)
{
    int W = 0, H = 0;
    if (shapes.isEmpty() || !m_mapping.AxisSpans(W, H) || W < 1 || H < 1)
        return;
    QPainter painter(m_device);
    for (const CircleShape& s : shapes) {
        QPointF c;
        const double rx = s.fRadius * W / m_mapping.XRangeSize();
        const double ry = s.fRadius * H / m_mapping.YRangeSize();
        if (!m_mapping.DataToPixel(QPointF(s.dCenterX, s.dCenterY), c) || !Sane(rx) || !Sane(ry)
            || !std::isfinite(s.fFillOpacity))
            continue;
        Outline(painter, s.clrLine, s.nLineWidth);
        painter.drawEllipse(c, rx, ry);
        if (s.bFill) {
            Fill(painter, s.clrFill, s.fFillOpacity);
            painter.drawEllipse(c, rx, ry);
        }
    }
}

void ProfileShapePainter::ArrayCircles(const QVector<CircleArrayShape>& shapes)
{
    QVector<LineShape> lines;
    QVector<RectShape> rects;
    for (const CircleArrayShape& s : shapes) {
        const float cx = s.dCenterX, cy = s.dCenterY, r = s.fRadius;
        const float ts = -s.fStartAngle / kDegPerRad, te = -s.fEndAngle / kDegPerRad;
        const QPointF ends[2] = {{cx + r * std::cos(ts), cy + r * std::sin(ts)},
                                 {cx + r * std::cos(te), cy + r * std::sin(te)}};
        for (const QPointF& e : ends) {
            LineShape line;
            line.dStartX = s.dCenterX;
            line.dStartY = s.dCenterY;
            line.dEndX = e.x();
            line.dEndY = e.y();
            lines.append(line);
        }
        RectShape outline;
        outline.bFill = false;
        for (const QPointF& e : ends)
            rects.append(WithGeometry(outline, QRectF(e.x() - 10, e.y() - 10, 20, 20)));
        QVector<QRectF> items;
        ArrayCircleItemRects(s, 1, 1, items);
        for (const QRectF& item : items)
            rects.append(WithGeometry(outline, item));
    }
    Lines(lines);
    Rects(rects, true);
}

void ProfileShapePainter::Rects(const QVector<RectShape>& shapes, bool drawLabel)
{
    if (!m_mapping.IsValid() || shapes.isEmpty())
        return;
    QPainter painter(m_device);
    for (const RectShape& s : shapes) {
        QPointF p1, p2;
        if (!m_mapping.DataToPixel(QPointF(s.dX, s.dY), p1)
            || !m_mapping.DataToPixel(QPointF(s.dX + s.dWidth, s.dY + s.dHeight), p2) || !Sane(s.fAngle, kMaxAngle)
            || !std::isfinite(s.fFillOpacity))
            continue;
        const int W = static_cast<int>(p2.x() - p1.x()), H = static_cast<int>(p2.y() - p1.y());
        const QPoint C(static_cast<int>((p1.x() + p2.x()) * 0.5), static_cast<int>((p1.y() + p2.y()) * 0.5));
        auto body = [&] {
            if (s.bRotatable) {
                painter.translate(C);
                painter.rotate(s.fAngle);
                painter.drawRect(QRect(-(W / 2), -(H / 2), W, H));
                painter.resetTransform();
            } else {
                painter.drawRect(QRect(static_cast<int>(p1.x()), static_cast<int>(p1.y()), W, H));
            }
        };
        Outline(painter, s.clrLine, s.nLineWidth);
        body();
        if (s.bFill) {
            Fill(painter, s.clrFill, s.fFillOpacity);
            body();
        }
        if (drawLabel && !s.strLabel.isEmpty()) {
            QPointF at = p1;
            if (s.fAngle != 0) {
                const float rad = s.fAngle / kDegPerRad;
                const float dx = p1.x() - C.x(), dy = p1.y() - C.y();
                at = QPointF(C.x() + (dx * std::cos(rad) - dy * std::sin(rad)),
                             C.y() + (dx * std::sin(rad) + dy * std::cos(rad)));
            }
            QFont font = painter.font();
            if (s.nLabelFontSize > 0)
                font.setPointSize(s.nLabelFontSize);
            painter.setFont(font);
            painter.setOpacity(1);
            painter.setPen(s.clrLine);
            painter.drawText(at + QPointF(5, 15), s.strLabel);
        }
    }
}

void ProfileShapePainter::ArrayRects(const QVector<RectArrayShape>& shapes)
{
    QVector<RectShape> rects;
    for (const RectArrayShape& s : shapes) {
        if (!(s.dWidth > 0) || !(s.dHeight > 0))
            continue;
        RectShape filled;
        filled.clrLine = s.clrLine;
        filled.nLineWidth = s.nLineWidth;
        RectShape outline = filled;
        outline.bFill = false;
        rects.append(WithGeometry(outline, QRectF(s.dX, s.dY, s.dWidth, s.dHeight)));
        QVector<QRectF> parts;
        ArrayRectCornerHandles(s, 1, 1, parts);
        for (const QRectF& r : parts)
            rects.append(WithGeometry(filled, r));
        parts.clear();
        ArrayRectCells(s, 1, 1, parts);
        for (const QRectF& r : parts)
            rects.append(WithGeometry(outline, r));
    }
    Rects(rects, true);
}

void ProfileShapePainter::Polygons(const QVector<PolygonShape>& shapes)
{
    if (!m_mapping.IsValid() || shapes.isEmpty())
        return;
    QPainter painter(m_device);
    for (const PolygonShape& s : shapes) {
        QPolygonF pixels;
        bool mapped = true;
        for (const QPointF& v : s.points) {
            QPointF p;
            mapped = mapped && m_mapping.DataToPixel(v, p);
            pixels.append(p);
        }
        if (!mapped || pixels.isEmpty() || !std::isfinite(s.fFillOpacity))
            continue;
        Outline(painter, s.clrLine, s.nLineWidth);
        painter.drawPolygon(pixels);
        if (s.bFill) {
            Fill(painter, s.clrFill, s.fFillOpacity);
            painter.drawPolygon(pixels);
        }
    }
}

void ProfileShapePainter::Annuluses(const QVector<AnnulusShape>& shapes)
{
    if (!m_mapping.IsValid() || shapes.isEmpty())
        return;
    QPainter painter(m_device);
    for (const AnnulusShape& s : shapes) {
        QPointF c;
        if (!m_mapping.DataToPixel(QPointF(s.dCenterX, s.dCenterY), c) || !Sane(s.fOuterRadius)
            || !Sane(s.fInnerRadius) || !Sane(s.fStartAngle, kMaxAngle) || !Sane(s.fEndAngle, kMaxAngle)
            || !std::isfinite(s.fFillOpacity))
            continue;
        const int R = static_cast<int>(s.fOuterRadius), r = static_cast<int>(s.fInnerRadius);
        float span = s.fEndAngle - s.fStartAngle;
        if (span < 0)
            span += 360;
        const QRectF outer(c.x() - R, c.y() - R, 2 * R, 2 * R), inner(c.x() - r, c.y() - r, 2 * r, 2 * r);
        Outline(painter, s.clrLine, s.nLineWidth);
        painter.drawArc(outer, static_cast<int>(s.fStartAngle * 16), static_cast<int>(span * 16));
        painter.drawArc(inner, static_cast<int>(s.fStartAngle * 16), static_cast<int>(span * 16));
        if (s.bFill) {
            QPainterPath ring(c);
            ring.arcTo(outer, s.fStartAngle, span);
            ring.closeSubpath();
            QPainterPath hole(c);
            hole.arcTo(inner, s.fStartAngle, span);
            hole.closeSubpath();
            Fill(painter, s.clrFill, s.fFillOpacity);
            painter.setPen(Qt::NoPen);
            painter.drawPath(ring.subtracted(hole));
        }
    }
}
