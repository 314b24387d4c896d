#include "CameraJsonReader.h"

#include "MemberNameSet.h"
#include "Utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// As deep as Qt's reader lets a document nest.
constexpr int kMaxDepth = 1024;
constexpr size_t kKeptItems = 1 << 16;

// Every frame's result names go through here; eight bytes at a time where
// the machine has SSE2 (every x86-64 has), the last eight overlapping the
// ones before rather than going byte by byte.
void WidenAscii(const unsigned char* in, size_t size, QChar* out)
{
#ifdef __SSE2__
    if (size >= 8) {
        const __m128i zero = _mm_setzero_si128();
        for (size_t i = 0;; i += 8) {
            i = std::min(i, size - 8);
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
            if (i + 8 == size)
                return;
        }
    }
#endif
    for (size_t i = 0; i < size; ++i)
        out[i] = QChar(in[i]);
}

// Whether UTF-16 text equals the ASCII bytes, eight at a time as above.
bool SameAsAscii(const QChar* text, const unsigned char* in, size_t size)
{
#ifdef __SSE2__
    if (size >= 8) {
        const __m128i zero = _mm_setzero_si128();
        for (size_t i = 0;; i += 8) {
            i = std::min(i, size - 8);
            const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)), zero);
            const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(wide, held)) != 0xFFFF)
                return false;
            if (i + 8 == size)
                return true;
        }
    }
#endif
    for (size_t i = 0; i < size; ++i)
        if (text[i].unicode() != in[i])
            return false;
    return true;
}

bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

// Recursive descent over the text, appending one item per value in document
// order; an array or object item learns where it ends when it closes.
class CameraJsonReader::Parser {
public:
    Parser(CameraJsonReader& reader, size_t length) : r_(reader), text_(reader.text_), length_(length) {}

    bool Document()
    {
        // Qt's reader skips a UTF-8 byte order mark.
        if (length_ >= 3 && text_[0] == 0xEF && text_[1] == 0xBB && text_[2] == 0xBF)
            at_ = 3;
        SkipSpace();
        if (at_ >= length_ || (text_[at_] != '{' && text_[at_] != '['))
            return Fail("the document is no object or array");
        if (!ParseValue(0))
            return false;
        SkipSpace();
        return at_ == length_ || Fail("garbage after the document");
    }

    const char* error = nullptr;

private:
    bool Fail(const char* why)
    {
        if (!error)
            error = why;
        return false;
    }

    void SkipSpace()
    {
        while (at_ < length_ && IsSpace(text_[at_]))
            ++at_;
    }

    bool Literal(const char* word, Item item)
    {
        const size_t size = std::strlen(word);
        if (length_ - at_ < size || std::memcmp(text_ + at_, word, size) != 0)
            return Fail("illegal value");
        at_ += size;
        item.end = uint32_t(r_.items_.size() + 1);
        r_.items_.push_back(item);
        return true;
    }

    bool ParseValue(int depth)
    {
        SkipSpace();
        if (at_ >= length_)
            return Fail("the document ends inside a value");
        Item item;
        switch (text_[at_]) {
        case '{':
            return ParseContainer(depth, true);
        case '[':
            return ParseContainer(depth, false);
        case '"':
            item.type = Type::String;
            if (!ParseString(item, false))
                return false;
            item.end = uint32_t(r_.items_.size() + 1);
            r_.items_.push_back(item);
            return true;
        case 't':
            item.type = Type::Bool;
            item.flag = true;
            return Literal("true", item);
        case 'f':
            item.type = Type::Bool;
            item.flag = false;
            return Literal("false", item);
        case 'n':
            return Literal("null", item);
        default:
            return ParseNumber();
        }
    }

    bool ParseContainer(int depth, bool object)
    {
        if (depth >= kMaxDepth)
            return Fail("the document nests too deeply");
        const size_t self = r_.items_.size();
        Item item;
        item.type = object ? Type::Object : Type::Array;
        item.begin = at_;
        r_.items_.push_back(item);
        ++at_;
        SkipSpace();
        const char close = object ? '}' : ']';
        MemberNameSet::Object names;
        if (at_ < length_ && text_[at_] == close) {
            ++at_;
        } else {
            for (;;) {
                if (object && !ParseMember(uint32_t(self), names, depth))
                    return false;
                if (!object && !ParseValue(depth + 1))
                    return false;
                SkipSpace();
                if (at_ >= length_)
                    return Fail("the document ends inside an object or array");
                if (text_[at_] == close) {
                    ++at_;
                    break;
                }
                if (text_[at_] != ',')
                    return Fail(object ? "a member separator is missing" : "a value separator is missing");
                ++at_;
                SkipSpace();
            }
        }
        Item& done = r_.items_[self];
        done.end = uint32_t(r_.items_.size());
        done.size = at_ - done.begin;
        return true;
    }

    bool ParseMember(uint32_t object, MemberNameSet::Object& names, int depth)
    {
        if (at_ >= length_ || text_[at_] != '"')
            return Fail("an object member has no name");
        Item name;
        name.type = Type::String;
        if (!ParseString(name, true))
            return false;
        name.end = uint32_t(r_.items_.size() + 1);
        r_.items_.push_back(name);
        MemberNameSet::Name key;
        key.object = object;
        key.plain = name.plain;
        key.begin = name.begin;
        key.size = name.size;
        // Qt's reader compares names only up to a raw zero byte.
        if (!name.plain && rawZeroAt_ != std::u16string::npos)
            key.size = rawZeroAt_ - name.begin;
        if (!r_.names_->Insert(names, key))
            return Fail("a member name repeats in one object");
        SkipSpace();
        if (at_ >= length_ || text_[at_] != ':')
            return Fail("a name separator is missing");
        ++at_;
        return ParseValue(depth + 1);
    }

    // A string at text_[at_] (a quote). Plain ASCII stays in the text;
    // anything else is decoded to UTF-16, refusing what Qt's reader refuses.
    bool ParseString(Item& item, bool name)
    {
        const size_t start = ++at_;
        size_t end = start;
        while (end < length_ && text_[end] != '"' && text_[end] != '\\' && text_[end] != 0 && text_[end] < 0x80)
            ++end;
        if (end < length_ && text_[end] == '"') {
            item.plain = true;
            item.begin = start;
            item.size = end - start;
            at_ = end + 1;
            return true;
        }
        std::u16string& out = r_.decoded_;
        item.plain = false;
        item.begin = out.size();
        rawZeroAt_ = std::u16string::npos;
        for (at_ = start; at_ < length_;) {
            const unsigned char c = text_[at_];
            if (c == '"') {
                ++at_;
                item.size = out.size() - item.begin;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out))
                    return false;
                continue;
            }
            if (c < 0x80) {
                if (c == 0 && name && rawZeroAt_ == std::u16string::npos)
                    rawZeroAt_ = out.size();
                out += char16_t(c);
                ++at_;
                continue;
            }
            if (!Utf8(out))
                return Fail("a string is no valid UTF-8");
        }
        return Fail("a string never ends");
    }

    bool Escape(std::u16string& out)
    {
        if (at_ + 1 >= length_)
            return Fail("a string never ends");
        const unsigned char c = text_[at_ + 1];
        at_ += 2;
        switch (c) {
        case 'b': out += u'\b'; return true;
        case 'f': out += u'\f'; return true;
        case 'n': out += u'\n'; return true;
        case 'r': out += u'\r'; return true;
        case 't': out += u'\t'; return true;
        case 'u': break;
        default:
            // Qt's reader takes any other escaped byte for itself; before a
            // byte of 0x80 or above it reads garbage, refused as ReadCameraJson does.
            if (c >= 0x80)
                return Fail("an escape sequence is illegal");
            out += char16_t(c);
            return true;
        }
        if (length_ - at_ < 4)
            return Fail("an escape sequence is cut short");
        const char* digits = reinterpret_cast<const char*>(text_ + at_);
        uint16_t unit = 0;
        const auto [end, error] = std::from_chars(digits, digits + 4, unit, 16);
        if (error != std::errc() || end != digits + 4)
            return Fail("an escape sequence is illegal");
        at_ += 4;
        out += char16_t(unit);
        return true;
    }

    // One UTF-8 sequence of two to four bytes; overlong forms, surrogates and
    // points past U+10FFFF are refused.
    bool Utf8(std::u16string& out)
    {
        const unsigned char lead = text_[at_];
        const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (size == 0 || lead > 0xF4 || length_ - at_ < size)
            return false;
        char32_t point = lead & (size == 2 ? 0x1F : size == 3 ? 0x0F : 0x07);
        for (size_t i = 1; i < size; ++i) {
            const unsigned char next = text_[at_ + i];
            if ((next & 0xC0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3F);
        }
        static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[size] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        AppendUtf16(point, out);
        at_ += size;
        return true;
    }

    // Qt's grammar: a sign, then a single zero or any digits, a fraction
    // and an exponent each with any digits; what the conversion then takes.
    bool ParseNumber()
    {
        const size_t start = at_;
        bool integral = true;
        auto digits = [this] {
            while (at_ < length_ && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
        };
        if (at_ < length_ && text_[at_] == '-')
            ++at_;
        if (at_ < length_ && text_[at_] == '0')
            ++at_;
        else
            digits();
        if (at_ < length_ && text_[at_] == '.') {
            integral = false;
            ++at_;
            digits();
        }
        if (at_ < length_ && (text_[at_] == 'e' || text_[at_] == 'E')) {
            integral = false;
            ++at_;
            if (at_ < length_ && (text_[at_] == '-' || text_[at_] == '+'))
                ++at_;
            digits();
        }
        if (at_ == start)
            return Fail("illegal value");
        const char* first = reinterpret_cast<const char*>(text_ + start);
        const char* last = reinterpret_cast<const char*>(text_ + at_);
        Item item;
        item.end = uint32_t(r_.items_.size() + 1);
        if (integral) {
            int64_t n = 0;
            const auto [end, error] = std::from_chars(first, last, n);
            if (error == std::errc() && end == last) {
                item.type = Type::Integer;
                item.integer = n;
                r_.items_.push_back(item);
                return true;
            }
        }
        double d = 0;
        const auto [end, error] = std::from_chars(first, last, d);
        if (error != std::errc() || end != last || !std::isfinite(d))
            return Fail("illegal number");
        item.type = Type::Double;
        item.real = d;
        r_.items_.push_back(item);
        return true;
    }

    CameraJsonReader& r_;
    const unsigned char* text_;
    size_t length_;
    size_t at_ = 0;
    size_t rawZeroAt_ = std::u16string::npos;
};

CameraJsonReader::CameraJsonReader() : names_(std::make_unique<MemberNameSet>()) {}

CameraJsonReader::~CameraJsonReader() = default;

bool CameraJsonReader::Read(const char* text, size_t length, QString* error)
{
    text_ = reinterpret_cast<const unsigned char*>(text);
    items_.clear();
    decoded_.clear();
    names_->Reset(text_, &decoded_);
    Parser parser(*this, text ? length : 0);
    ok_ = text && parser.Document();
    if (error)
        *error = ok_ ? QString() : QString::fromLatin1(parser.error ? parser.error : "no text");
    // A rare huge document must not keep its buffers for the reader's life.
    names_->Trim();
    if (items_.capacity() > kKeptItems && items_.size() < kKeptItems / 4) {
        items_.shrink_to_fit();
        decoded_.shrink_to_fit();
    }
    return ok_;
}

CameraJsonReader::Children CameraJsonReader::Value::Elements() const
{
    if (!IsObject() && !IsArray())
        return {reader_, 0, 0, false};
    const auto& item = reader_->items_[index_];
    return {reader_, index_ + 1, item.end, item.type == Type::Object};
}

int CameraJsonReader::Value::ToIntFromAny(int defaultValue) const
{
    if (!reader_)
        return defaultValue;
    const Item& item = reader_->items_[index_];
    if (item.type == Type::Integer)
        return item.integer >= std::numeric_limits<int>::min() && item.integer <= std::numeric_limits<int>::max()
                   ? int(item.integer)
                   : defaultValue;
    if (item.type == Type::Double) {
        const double d = item.real;
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() && d == std::trunc(d))
            return int(d);
    }
    return defaultValue;
}

bool CameraJsonReader::Value::ToBool(bool defaultValue) const
{
    if (!reader_)
        return defaultValue;
    const Item& item = reader_->items_[index_];
    return item.type == Type::Bool ? item.flag : defaultValue;
}

QString CameraJsonReader::Value::ToString() const
{
    if (!IsString())
        return {};
    const Item& item = reader_->items_[index_];
    if (item.plain)
        return QString::fromLatin1(reinterpret_cast<const char*>(reader_->text_ + item.begin), int(item.size));
    return QString(reinterpret_cast<const QChar*>(reader_->decoded_.data() + item.begin), int(item.size));
}

void CameraJsonReader::Value::ToString(QString* into) const
{
    const Item* item = IsString() ? &reader_->items_[index_] : nullptr;
    const int size = item ? int(item->size) : 0;
    // A string that already holds the text is left alone, shared or not: a
    // record refilled frame after frame mostly gets the same names again.
    if (size > 0 && into->size() == size &&
        (item->plain ? SameAsAscii(into->constData(), reader_->text_ + item->begin, size_t(size))
                     : std::memcmp(into->constData(), reader_->decoded_.data() + item->begin,
                                   size_t(size) * sizeof(char16_t)) == 0))
        return;
    // Keeps an unshared string of the same size where it stands.
    into->resize(size);
    if (size == 0)
        return;
    QChar* out = into->data();
    if (item->plain) {
        WidenAscii(reader_->text_ + item->begin, size_t(size), out);
    } else {
        std::memcpy(static_cast<void*>(out), reader_->decoded_.data() + item->begin, size_t(size) * sizeof(char16_t));
    }
}

bool CameraJsonReader::EqualsDecoded(const Item& item, std::string_view ascii) const
{
    for (size_t i = 0; i < ascii.size(); ++i)
        if (decoded_[item.begin + i] != char16_t(static_cast<unsigned char>(ascii[i])))
            return false;
    return true;
}
