#include "TqLoScriptResultText.h"

#include <QStringList>

QMap<QString, QString> ParseScriptResultText(const QString& text)
{
    QMap<QString, QString> out;
    for (const QString& pair : text.split(QStringLiteral("$$"), Qt::SkipEmptyParts)) {
        const QStringList pieces = pair.split(QLatin1Char('$'), Qt::SkipEmptyParts);
        if (pieces.size() >= 2)
            out.insert(pieces.at(0).trimmed(), pieces.at(1).trimmed());
    }
    return out;
}
