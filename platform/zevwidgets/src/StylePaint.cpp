#include "StylePaint.h"

#include <QIcon>
#include <QLinearGradient>
#include <QRegularExpression>

#include "ZevToolsImages.h"

namespace zev {

namespace {

int channel(const QString& text)
{
    const QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        return qBound(0, qRound(t.chopped(1).toDouble() * 2.55), 255);
    return qBound(0, t.toInt(), 255);
}

int alphaChannel(const QString& text)
{
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('.')))
        return qBound(0, qRound(t.toDouble() * 255.0), 255);
    return channel(t);
}

} // namespace

QColor parseColor(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QColor();
    static const QRegularExpression rgbRe(
        QStringLiteral("^rgba?\\(\\s*([^,]+),([^,]+),([^,\\)]+)(?:,([^\\)]+))?\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Most colours are "#RRGGBB" or a name: the expression only for rgb forms.
    const QRegularExpressionMatch m =
        t.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive) ? rgbRe.match(t) : QRegularExpressionMatch();
    if (m.hasMatch()) {
        QColor c(channel(m.captured(1)), channel(m.captured(2)), channel(m.captured(3)));
        if (!m.captured(4).isEmpty())
            c.setAlpha(alphaChannel(m.captured(4)));
        return c;
    }
    QColor c(t);
    return c.isValid() ? c : QColor();
}

bool parseGradient(const QString& text, QLinearGradient* gradient)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("qlineargradient("), Qt::CaseInsensitive) || !t.endsWith(QLatin1Char(')')))
        return false;
    const QString body = t.mid(16, t.size() - 17);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QGradientStops stops;
    // Stops hold colours with commas inside "rgba(...)", so split at top level only.
    QStringList parts;
    int depth = 0, start = 0;
    for (int i = 0; i < body.size(); ++i) {
        const QChar ch = body.at(i);
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        else if (ch == QLatin1Char(',') && depth == 0) {
            parts << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << body.mid(start).trimmed();
    for (const QString& part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        const QString key = part.left(colon).trimmed();
        const QString value = part.mid(colon + 1).trimmed();
        if (key == QLatin1String("x1")) x1 = value.toDouble();
        else if (key == QLatin1String("y1")) y1 = value.toDouble();
        else if (key == QLatin1String("x2")) x2 = value.toDouble();
        else if (key == QLatin1String("y2")) y2 = value.toDouble();
        else if (key == QLatin1String("stop")) {
            const int space = value.indexOf(QLatin1Char(' '));
            if (space < 0)
                return false;
            bool ok = false;
            const double pos = value.left(space).toDouble(&ok);
            const QColor c = parseColor(value.mid(space + 1));
            if (!ok || !c.isValid() || pos < 0.0 || pos > 1.0)
                return false;
            stops << QGradientStop(pos, c);
        } else if (key != QLatin1String("spread")) {
            return false;
        }
    }
    if (stops.isEmpty())
        return false;
    *gradient = QLinearGradient(x1, y1, x2, y2);
    gradient->setStops(stops);
    gradient->setCoordinateMode(QGradient::ObjectMode);
    return true;
}

QBrush parseBrush(const QString& text)
{
    QLinearGradient g;
    if (parseGradient(text, &g))
        return QBrush(g);
    const QColor c = parseColor(text);
    return c.isValid() ? QBrush(c) : QBrush();
}

QString colorToString(const QColor& color)
{
    if (!color.isValid())
        return QString();
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QPixmap loadPixmap(const QString& path, const QSize& size)
{
    if (path.isEmpty())
        return QPixmap();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QIcon(path).pixmap(size);
    if (!path.startsWith(QLatin1Char(':')))
        return TQRInterface::loadedPixmap(path);
    return TQRInterface::builtInPixmap(path);
}

} // namespace zev
