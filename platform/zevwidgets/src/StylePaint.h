#pragma once
// Style value texts turned into what QPainter needs.
#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <QString>

class QLinearGradient;

namespace zev {

// "#RGB", "#RRGGBB", "#AARRGGBB", "rgb(r,g,b)", "rgba(r,g,b,a)", colour names,
// "transparent". Invalid when the text is none of these.
QColor parseColor(const QString& text);
// A colour or a "qlineargradient(...)" text; gradients span the painted
// shape (0..1 in both directions). Qt::NoBrush when the text is empty or bad.
QBrush parseBrush(const QString& text);
bool parseGradient(const QString& text, QLinearGradient* gradient);
QString colorToString(const QColor& color);
// A picture from a file or resource (SVG rendered at the requested size).
QPixmap loadPixmap(const QString& path, const QSize& size);

} // namespace zev
