#include "device/FilterRules.h"

#include <QRegExp>
#include <QString>
#include <QXmlStreamReader>

namespace camsim {

std::optional<std::vector<std::string>> parseFilterRules(const std::string& text)
{
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    std::vector<std::string> expressions;
    int depth = 0;
    bool inRule = false, hasExpression = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("Rule")) {
                if (expressions.size() + (inRule ? 1 : 0) >= kMaxFilterRules)
                    return std::nullopt;
                inRule = true;
                hasExpression = false;
            } else if (depth == 3 && inRule && !hasExpression && xml.name() == QLatin1String("RegularExpression")) {
                const QString expression = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
                if (xml.hasError() || !QRegExp(expression, Qt::CaseSensitive, QRegExp::RegExp).isValid())
                    return std::nullopt;
                expressions.push_back(expression.toStdString());
                hasExpression = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2 && inRule) {
                if (!hasExpression)
                    return std::nullopt;
                inRule = false;
            }
            --depth;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return expressions;
}

bool passesFilterRules(const std::vector<std::string>& expressions, const std::string& code)
{
    if (expressions.empty())
        return true;
    const QString text = QString::fromStdString(code);
    for (const std::string& e : expressions)
        if (QRegExp(QString::fromStdString(e), Qt::CaseSensitive, QRegExp::RegExp).exactMatch(text))
            return true;
    return false;
}

} // namespace camsim
