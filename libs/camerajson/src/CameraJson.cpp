#include "CameraJson.h"
#include "MemberNameSet.h"
#include "Utf16.h"

#include <QJsonParseError>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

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
    AppendUtf16(point, out);
    return size;
}

// The string that starts at text[at] (a quote), its escapes undone; `at`
// ends after the closing quote. False for a string that never closes, and
// for a backslash before a byte of 0x80 or above (`highByteEscaped` set).
bool ReadString(const unsigned char* text, size_t length, size_t& at, std::u16string& out, bool& highByteEscaped)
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
        if (static_cast<unsigned char>(escape) >= 0x80) {
            // Qt's reader takes the byte alone as a Latin-1 character and the
            // rest of its sequence as new characters: what it compares is not
            // what was written. Such a text is refused.
            highByteEscaped = true;
            return false;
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

// Finds a member name that one object holds twice. Plain ASCII names are
// compared where they stand in the text; only names with escapes or other
// bytes are decoded, into one buffer. The buffers live as long as the
// thread, so a frame's result costs no allocation once they are sized.
enum class NameScanOutcome { Clean, RepeatedName, HighByteEscaped };

class NameScan {
public:
    NameScanOutcome Run(const unsigned char* text, size_t length)
    {
        text_ = text;
        scopes_.clear();
        decoded_.clear();
        highByteEscaped_ = false;
        names_.Reset(text, &decoded_);
        const bool repeat = Scan(length);
        // A rare huge document must not keep its buffers for the thread's life.
        names_.Trim();
        if (decoded_.capacity() > kKeptUnits || scopes_.capacity() > kKeptUnits) {
            decoded_ = {};
            scopes_ = {};
        }
        return highByteEscaped_ ? NameScanOutcome::HighByteEscaped
               : repeat         ? NameScanOutcome::RepeatedName
                                : NameScanOutcome::Clean;
    }

private:
    static constexpr size_t kKeptUnits = 1 << 17;

    // One open object or array; names of an object carry its serial.
    struct Scope {
        bool object;
        bool expectName;
        uint32_t serial;
        MemberNameSet::Object names;
    };

    bool Scan(size_t length)
    {
        uint32_t serial = 0;
        for (size_t at = 0; at < length;) {
            switch (text_[at]) {
            case '{':
            case '[':
                scopes_.push_back({text_[at] == '{', text_[at] == '{', ++serial, {}});
                ++at;
                break;
            case '}':
            case ']':
                if (scopes_.empty())
                    return false;
                scopes_.pop_back();
                ++at;
                break;
            case ',':
                if (!scopes_.empty() && scopes_.back().object)
                    scopes_.back().expectName = true;
                ++at;
                break;
            case '"': {
                const bool isName = !scopes_.empty() && scopes_.back().expectName;
                MemberNameSet::Name name{};
                if (!ReadName(length, at, name))
                    return false;
                if (!isName) {
                    decoded_.resize(name.plain ? decoded_.size() : name.begin);
                    break;
                }
                scopes_.back().expectName = false;
                name.object = scopes_.back().serial;
                if (!names_.Insert(scopes_.back().names, name))
                    return true;
                break;
            }
            default:
                ++at;
                break;
            }
        }
        return false;
    }

    // The string at text_[at] (a quote); `at` ends after its closing quote.
    bool ReadName(size_t length, size_t& at, MemberNameSet::Name& name)
    {
        size_t end = at + 1;
        while (end < length && text_[end] != '"' && text_[end] != '\\' && text_[end] != 0 && text_[end] < 0x80)
            ++end;
        if (end < length && text_[end] == '"') {
            name.plain = true;
            name.begin = at + 1;
            name.size = end - at - 1;
            at = end + 1;
            return true;
        }
        name.plain = false;
        name.begin = decoded_.size();
        if (!ReadString(text_, length, at, decoded_, highByteEscaped_))
            return false;
        name.size = decoded_.size() - name.begin;
        return true;
    }

    const unsigned char* text_ = nullptr;
    std::vector<Scope> scopes_;
    std::u16string decoded_;
    MemberNameSet names_;
    bool highByteEscaped_ = false;
};

NameScanOutcome ScanNames(const char* text, size_t length)
{
    thread_local NameScan scan;
    return scan.Run(reinterpret_cast<const unsigned char*>(text), length);
}

} // namespace

bool HasRepeatedMemberName(const char* text, size_t length)
{
    return ScanNames(text, length) == NameScanOutcome::RepeatedName;
}

QJsonDocument ReadCameraJson(const QByteArray& text, QString* error)
{
    switch (ScanNames(text.constData(), size_t(text.size()))) {
    case NameScanOutcome::RepeatedName:
        if (error)
            *error = QStringLiteral("a member name repeats in one object");
        return {};
    case NameScanOutcome::HighByteEscaped:
        if (error)
            *error = QStringLiteral("an escape sequence is illegal");
        return {};
    case NameScanOutcome::Clean:
        break;
    }
    QJsonParseError parseError{};
    QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (error)
        *error = document.isNull() ? parseError.errorString() : QString();
    return document;
}
