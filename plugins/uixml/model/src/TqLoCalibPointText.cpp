#include "TqLoCalibPointText.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace TqLoParseUIXml {

namespace {
const QLatin1Char kPlaceholder('*');
} // namespace

QString DefaultCalibPointLine()
{
    return QStringLiteral("*    *    *      *      *     \r");
}

QList<QStringList> ParseCalibPointRows(const QString& text, QString* lineTemplate)
{
    static const QRegularExpression number(QStringLiteral("(-?\\d+)(\\.\\d+)?"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lineTemplate) {
        // A first line without a number would write every value away.
        QString pattern = lines.first();
        pattern.replace(number, QString(kPlaceholder));
        *lineTemplate = pattern.contains(kPlaceholder) ? pattern : DefaultCalibPointLine();
    }
    QList<QStringList> rows;
    for (const QString& raw : lines) {
        if (raw.isEmpty())
            break;
        const QString line = raw.trimmed();
        if (line.contains(QLatin1Char(',')))
            rows << line.split(QLatin1Char(','));
        else if (line.contains(QLatin1Char(' ')))
            rows << line.split(spaces);
    }
    return rows;
}

QString BuildCalibPointText(const QList<QStringList>& rows, const QString& lineTemplate)
{
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        line.reserve(lineTemplate.size() + 16 * row.size());
        int next = 0;
        for (const QChar c : lineTemplate) {
            if (c != kPlaceholder) {
                line += c;
                continue;
            }
            line += next < row.size() ? row.at(next) : QStringLiteral("0.000000");
            ++next;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

bool IsPlainFileName(const QString& path)
{
    static const QRegularExpression allowed(QStringLiteral("^[0-9a-zA-Z_]{0,}$"));
    return allowed.match(QFileInfo(path).baseName()).hasMatch();
}

} // namespace TqLoParseUIXml
