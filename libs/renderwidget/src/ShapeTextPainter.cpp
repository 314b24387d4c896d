// Text overlays: size follows the zoom, lines stack under the anchor and stay
// inside the target, and a line cut at the right edge keeps its full text
// as a tool-tip area.
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStringList>

#include <cmath>

#include "DisplayZoomShapeWidget.h"
#include "ShapeGeometry.h"
#include "ShapePainter.h"

using ShapeGeometry::ToPixel;
using ShapeGeometry::TruncClamped;

namespace {

// How dark a text's shadow is, for an opaque text.
constexpr int kShadowAlpha = 170;

bool FiniteRect(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height())
        && std::fabs(r.x()) + std::fabs(r.width()) < ShapeGeometry::kMaxPixelCoord
        && std::fabs(r.y()) + std::fabs(r.height()) < ShapeGeometry::kMaxPixelCoord;
}

// Measuring a line shapes it: live frames bring the same texts in the same
// fonts again and again, so their sizes are kept, per thread (saved pictures
// are painted on the recording thread), for a bounded number of lines.
class TightSizes {
public:
    TightSizes(const QFont& font, const QPaintDevice* device)
        : m_metrics(font, device),
          m_prefix(QString::number(device ? device->logicalDpiY() : 0) + QLatin1Char('|') + font.key()
                   + QLatin1Char('|'))
    {
    }
    const QFontMetrics& Metrics() const { return m_metrics; }
    QSize Of(const QString& text)
    {
        static constexpr int kKept = 1024;
        thread_local QHash<QString, QSize> kept;
        const QString key = m_prefix + text;
        const auto found = kept.constFind(key);
        if (found != kept.constEnd())
            return *found;
        const QRect box = m_metrics.tightBoundingRect(text);
        const QSize size(box.right() - box.left() + 1, box.bottom() - box.top() + 1);
        if (kept.size() >= kKept)
            kept.clear();
        kept.insert(key, size);
        return size;
    }

private:
    QFontMetrics m_metrics;
    QString m_prefix;
};

} // namespace

void ShapePainter::Strings(const QVector<StringShape>& shapes, QList<TipArea>& tips)
{
    tips.clear();
    const int W = m_context.width, H = m_context.height;
    const float gx = m_context.fitMode ? 1.0f : m_context.zoomX;
    const float gy = m_context.fitMode ? 1.0f : m_context.zoomY;
    const float m = std::max(gx, gy);
    const int offset = TextZoomOffset(m);

    for (const StringShape& shape : shapes) {
        if (!FiniteRect(shape.rcPixmap) || !std::isfinite(shape.ptText.x()) || !std::isfinite(shape.ptText.y())
            || !std::isfinite(shape.fAngle))
            continue;
        QPointF anchor = shape.ptText;
        QRect pixmapRect = shape.rcPixmap.toRect();
        int pixelSize = shape.font.pixelSize() + offset;
        if (!shape.bPixelCoord) {
            anchor = QPointF(W * shape.ptText.x(), H * shape.ptText.y());
            int x, y, w, h;
            if (!ToPixel(shape.rcPixmap.x(), W, x) || !ToPixel(shape.rcPixmap.y(), H, y)
                || !ToPixel(shape.rcPixmap.width(), W, w) || !ToPixel(shape.rcPixmap.height(), H, h))
                continue;
            pixmapRect = QRect(x, y, w, h);
        }
        if (std::fabs(anchor.x()) > ShapeGeometry::kMaxPixelCoord
            || std::fabs(anchor.y()) > ShapeGeometry::kMaxPixelCoord)
            continue;

        m_painter.save();
        if (!shape.pixmap.isNull()) {
            const QRect target(TruncClamped(pixmapRect.left() * gx), TruncClamped(pixmapRect.top() * gy),
                               TruncClamped(pixmapRect.width() * gx), TruncClamped(pixmapRect.height() * gy));
            if (shape.bPixelCoord) {
                anchor = QPointF(anchor.x() * gx, anchor.y() * gy);
                pixelSize = TruncClamped(shape.font.pixelSize() * m);
            }
            m_painter.drawPixmap(QRectF(target), shape.pixmap, QRectF(pixmapRect));
        }
        QFont font = shape.font;
        font.setPixelSize(pixelSize < 2 ? 2 : std::min(pixelSize, 4096));
        m_painter.setFont(font);
        QPen pen;
        pen.setBrush(QBrush(shape.clrText));
        m_painter.setPen(pen);
        TightSizes sizes(font, m_painter.device());
        const QFontMetrics& metrics = sizes.Metrics();

        int leadingBreaks = 0;
        while (leadingBreaks < shape.strText.size() && shape.strText.at(leadingBreaks) == QLatin1Char('\n'))
            ++leadingBreaks;
        const QStringList lines = shape.strText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        const int ax = qRound(anchor.x()), ay = qRound(anchor.y());
        int offsetDown = 0;
        for (int i = 0; i < leadingBreaks; ++i) {
            const QSize size = sizes.Of(QStringLiteral("lg"));
            const QPoint p = PlaceTextLine(QPoint(ax, ay + offsetDown), size.width(), size.height(), shape.fAngle, W, H);
            offsetDown = p.y() + size.height() - ay;
        }
        for (const QString& line : lines) {
            const QSize size = sizes.Of(line);
            const QPoint p = PlaceTextLine(QPoint(ax, ay + offsetDown), size.width(), size.height(), shape.fAngle, W, H);
            m_painter.save();
            m_painter.translate(p);
            m_painter.rotate(shape.fAngle);
            QString text = line;
            if (p.x() + size.width() >= W) {
                text = metrics.elidedText(line, Qt::ElideRight, W - p.x());
                tips.append(TipArea{QRect(p.x(), p.y() - size.height(), size.width(), size.height()), line});
            }
            // A dark shadow keeps a text in the result colours readable
            // on any picture.
            m_painter.setPen(QColor(0, 0, 0, kShadowAlpha * shape.clrText.alpha() / 255));
            m_painter.drawText(1, 1, text);
            m_painter.setPen(pen);
            m_painter.drawText(0, 0, text);
            m_painter.restore();
            offsetDown = p.y() + size.height() - ay;
        }
        m_painter.restore();
    }
}
