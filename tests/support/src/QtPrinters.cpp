#include "lotqr/testsupport/QtPrinters.h"

#include <QJsonDocument>

namespace {

// Quotes the text and escapes what would hide a difference: quotes,
// backslashes and control characters.
void PrintQuoted(const QByteArray& utf8, std::ostream* out)
{
    *out << '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': *out << "\\\""; break;
        case '\\': *out << "\\\\"; break;
        case '\n': *out << "\\n"; break;
        case '\r': *out << "\\r"; break;
        case '\t': *out << "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                static const char digits[] = "0123456789abcdef";
                *out << "\\x" << digits[byte >> 4] << digits[byte & 0xf];
            } else {
                *out << c;
            }
        }
    }
    *out << '"';
}

} // namespace

void PrintTo(const QString& text, std::ostream* out)
{
    if (text.isNull()) {
        *out << "null QString";
        return;
    }
    PrintQuoted(text.toUtf8(), out);
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(texts.at(i), out);
    }
    *out << '}';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    // Bytes are usually text on the wire or in a file; escapes show the rest.
    *out << "bytes ";
    PrintQuoted(bytes, out);
}

void PrintTo(const QJsonValue& value, std::ostream* out)
{
    switch (value.type()) {
    case QJsonValue::Null: *out << "null"; return;
    case QJsonValue::Undefined: *out << "undefined"; return;
    case QJsonValue::Bool: *out << (value.toBool() ? "true" : "false"); return;
    case QJsonValue::Double: *out << QByteArray::number(value.toDouble(), 'g', 17).constData(); return;
    case QJsonValue::String: PrintTo(value.toString(), out); return;
    case QJsonValue::Array: PrintTo(value.toArray(), out); return;
    case QJsonValue::Object: PrintTo(value.toObject(), out); return;
    }
}

void PrintTo(const QJsonObject& object, std::ostream* out)
{
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).constData();
}

void PrintTo(const QJsonArray& array, std::ostream* out)
{
    *out << QJsonDocument(array).toJson(QJsonDocument::Compact).constData();
}
