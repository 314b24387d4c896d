#pragma once
// One line of text shaped once and drawn from its glyph runs for as long as
// its text, font, resolution and direction stay the same. It paints the
// pixels QPainter::drawText paints at the same baseline, without laying the
// text out again on every paint. Text with underline, overline or strike
// out is drawn by drawText itself.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

class QPainter;

class ShapedText {
public:
    // Draws text with the painter's pen and font, its baseline starting at
    // baseline.
    void Draw(QPainter& painter, QPoint baseline, const QString& text);

private:
    void Shape(QPainter& painter, const QString& text);

    QString m_text;
    QFont m_font;
    int m_dpi = 0;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
    bool m_shaped = false;
    QList<QGlyphRun> m_runs;
    qreal m_ascent = 0;
};

// A text's advance in a font, measured again only when either changes. The
// font is told apart by its metrics, which differ across resolutions too.
class TextAdvance {
public:
    int Of(const QFontMetrics& metrics, const QString& text);

private:
    std::optional<QFontMetrics> m_metrics;
    QString m_text;
    int m_advance = 0;
};
