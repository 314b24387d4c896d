#include "ShapedText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

void ShapedText::Draw(QPainter& painter, QPoint baseline, const QString& text)
{
    // Glyph runs end their underline and the other lines at other pixels.
    const QFont& font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut()) {
        painter.drawText(baseline, text);
        return;
    }
    if (!m_shaped || text != m_text || font != m_font || painter.device()->logicalDpiY() != m_dpi ||
        painter.layoutDirection() != m_direction)
        Shape(painter, text);
    const QPointF origin(baseline.x(), baseline.y() - m_ascent);
    for (const QGlyphRun& run : qAsConst(m_runs))
        painter.drawGlyphRun(origin, run);
}

void ShapedText::Shape(QPainter& painter, const QString& text)
{
    m_text = text;
    m_font = painter.font();
    m_dpi = painter.device()->logicalDpiY();
    m_direction = painter.layoutDirection();
    // Laid out for the painter's device, as drawText lays out with the
    // painter's font, in one unbroken line.
    QTextLayout layout(text, m_font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The line's metrics are known once it is laid out.
    m_ascent = line.isValid() ? line.ascent() : 0;
    m_runs = layout.glyphRuns();
    m_shaped = true;
}

int TextAdvance::Of(const QFontMetrics& metrics, const QString& text)
{
    if (!m_metrics || text != m_text || metrics != *m_metrics) {
        m_metrics = metrics;
        m_text = text;
        m_advance = metrics.horizontalAdvance(text);
    }
    return m_advance;
}
