#include "CameraJson.h"

#include <QJsonParseError>

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// One open object or array; an object remembers the names it has seen.
struct Scope {
    bool object = false;
    bool expectName = false;
    std::unordered_set<std::u16string> names;
};

// One UTF-8 sequence at text[at] appended as UTF-16 units; a byte that
// starts no valid sequence stands for itself.
size_t AppendUtf8(const unsigned char* text, size_t length, size_t at, std::u16string& out)
{
    const unsigned char lead = text[at];
    const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t point = size == 4 ? lead & 0x07 : size == 3 ? lead & 0x0F : lead & 0x1F;
    if (size == 1 || at + size > length) {
        out += char16_t(lead);
        return 1;
    }
    for (size_t i = 1; i < size; ++i) {
        if ((text[at + i] & 0xC0) != 0x80) {
            out += char16_t(lead);
            return 1;
        }
        point = point << 6 | (text[at + i] & 0x3F);
    }
    if (point > 0xFFFF) {
        point -= 0x10000;
        out += char16_t(0xD800 + (point >> 10));
        out += char16_t(0xDC00 + (point & 0x3FF));
    } else {
        out += char16_t(point);
    }
    return size;
}

// The string that starts at text[at] (a quote), its escapes undone; `at`
// ends after the closing quote. False for a string that never closes.
bool ReadString(const unsigned char* text, size_t length, size_t& at, std::u16string& out)
{
    // Names with a raw zero byte (no valid document has one; an escaped one
    // is kept) are compared by Qt's reader only up to it: "a<0>b" and
    // "a<0>c" are one name to it. Here the rest is read, not kept.
    size_t rawZeroAt = std::u16string::npos;
    for (++at; at < length;) {
        const unsigned char c = text[at];
        if (c == '"') {
            ++at;
            if (rawZeroAt != std::u16string::npos)
                out.resize(rawZeroAt);
            return true;
        }
        if (c == 0 && rawZeroAt == std::u16string::npos)
            rawZeroAt = out.size();
        if (c >= 0x80) {
            at += AppendUtf8(text, length, at, out);
            continue;
        }
        if (c != '\\') {
            out += char16_t(c);
            ++at;
            continue;
        }
        if (at + 1 >= length)
            return false;
        const char escape = char(text[at + 1]);
        static const std::string kSimple = "\"\\/bfnrt";
        static const std::u16string kMeaning = u"\"\\/\b\f\n\r\t";
        if (const size_t which = kSimple.find(escape); which != std::string::npos) {
            out += kMeaning[which];
            at += 2;
            continue;
        }
        if (escape != 'u') {
            // Qt's reader takes an escape it does not know for the byte escaped.
            out += char16_t(static_cast<unsigned char>(escape));
            at += 2;
            continue;
        }
        if (at + 6 > length)
            return false;
        const std::string hex(reinterpret_cast<const char*>(text + at + 2), 4);
        if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
            return false;
        out += char16_t(std::stoul(hex, nullptr, 16));
        at += 6;
    }
    return false;
}

} // namespace

bool HasRepeatedMemberName(const char* text, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::vector<Scope> scopes;
    for (size_t at = 0; at < length;) {
        switch (bytes[at]) {
        case '{':
        case '[':
            scopes.push_back({bytes[at] == '{', bytes[at] == '{', {}});
            ++at;
            break;
        case '}':
        case ']':
            if (scopes.empty())
                return false;
            scopes.pop_back();
            ++at;
            break;
        case ',':
            if (!scopes.empty() && scopes.back().object)
                scopes.back().expectName = true;
            ++at;
            break;
        case '"': {
            std::u16string name;
            if (!ReadString(bytes, length, at, name))
                return false;
            if (!scopes.empty() && scopes.back().expectName) {
                scopes.back().expectName = false;
                if (!scopes.back().names.insert(std::move(name)).second)
                    return true;
            }
            break;
        }
        default:
            ++at;
            break;
        }
    }
    return false;
}

QJsonDocument ReadCameraJson(const QByteArray& text, QString* error)
{
    if (HasRepeatedMemberName(text.constData(), size_t(text.size()))) {
        if (error)
            *error = QStringLiteral("a member name repeats in one object");
        return {};
    }
    QJsonParseError parseError{};
    QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (error)
        *error = document.isNull() ? parseError.errorString() : QString();
    return document;
}
