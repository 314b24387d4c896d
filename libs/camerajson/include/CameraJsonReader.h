#pragma once
// A camera's JSON document read in one pass into a flat list of values that
// is kept and refilled for the next document: the result road reads one per
// frame, and once the list has grown to a frame's size that costs no
// allocation. It accepts and refuses texts as Qt's reader does, and refuses,
// like ReadCameraJson, an object that names a member twice. Values convert
// as QJsonValue's do; a missing member or a value of another type reads as
// the default.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MemberNameSet;

class CameraJsonReader {
    enum class Type : uint8_t { Null, Bool, Integer, Double, String, Array, Object };

public:
    class Value;

    // Members of an object (name, value) or elements of an array, in order.
    class Children {
    public:
        class Iterator {
        public:
            Value operator*() const;
            // A member's name, a string value to compare with Is; undefined
            // for an array's element. Names do not repeat in one object, so
            // one walk over the members can stand for a look-up of each.
            Value Name() const;
            Iterator& operator++();
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            friend class Children;
            Iterator(const CameraJsonReader* reader, uint32_t at, bool members)
                : reader_(reader), at_(at), members_(members) {}
            const CameraJsonReader* reader_;
            uint32_t at_;
            bool members_;
        };
        bool Empty() const { return first_ == end_; }
        Iterator begin() const { return {reader_, first_, members_}; }
        Iterator end() const { return {reader_, end_, members_}; }

    private:
        friend class Value;
        Children(const CameraJsonReader* reader, uint32_t first, uint32_t end, bool members)
            : reader_(reader), first_(first), end_(end), members_(members) {}
        const CameraJsonReader* reader_;
        uint32_t first_, end_;
        bool members_;
    };

    // A value of the document read last; valid until the next Read.
    class Value {
    public:
        Value() = default; // undefined
        bool IsUndefined() const { return !reader_; }
        bool IsObject() const { return IsA(Type::Object); }
        bool IsArray() const { return IsA(Type::Array); }
        bool IsString() const { return IsA(Type::String); }
        // The member of that name; undefined for a missing one or a non-object.
        // Inline, as the result road looks up members in every frame; a name
        // given as a literal is measured when compiled.
        Value operator[](std::string_view name) const;
        bool Contains(std::string_view name) const { return !(*this)[name].IsUndefined(); }
        // Elements of an array, values of an object's members; none otherwise.
        Children Elements() const;
        // Inline for a whole number within int's range and for ToDouble: the
        // result road reads a few for each parameter of every frame.
        int ToInt(int defaultValue = 0) const;
        double ToDouble(double defaultValue = 0) const;
        bool ToBool(bool defaultValue = false) const;
        QString ToString() const;
        // The same into `into`, whose room is reused unless another string shares it.
        void ToString(QString* into) const;
        // A string value equal to the ASCII text.
        bool Is(std::string_view ascii) const
        {
            return IsString() && reader_->Equals(reader_->items_[index_], ascii);
        }
        // Which of the ASCII texts a string value equals, or -1: one walk
        // over an object's members then stands for a look-up of each name.
        template <size_t N>
        int OneOf(const std::string_view (&texts)[N]) const;
        // A string value's text where the document holds it as plain ASCII,
        // for callers that compare texts by their bytes; empty for any other
        // value, and for a string written with escapes or other characters.
        std::string_view AsciiText() const;
        // An object's or array's bytes as the document holds them, from its
        // opening to its closing bracket, for callers that keep what they
        // read of it while the bytes stay the same; empty for any other value.
        std::string_view SourceText() const;
        // Where this value stands within `container`, an object or array
        // holding it: the container's AtPlace gives it back, also in a later
        // document whose bytes up to this value are the same.
        uint32_t PlaceIn(const Value& container) const { return index_ - container.index_; }
        // The value at that place within this object or array; undefined
        // beyond its end.
        Value AtPlace(uint32_t place) const;
        // Calls visit(name, nameText, value) for each member of an object,
        // in order, nameText being the name's AsciiText: one walk over the
        // members that a caller dispatching on names runs for every frame.
        template <typename Visit>
        void ForEachMember(Visit&& visit) const;
        // Calls visit(element) for each element of an array, in order.
        template <typename Visit>
        void ForEachElement(Visit&& visit) const;

    private:
        friend class CameraJsonReader;
        Value(const CameraJsonReader* reader, uint32_t index) : reader_(reader), index_(index) {}
        int ToIntFromAny(int defaultValue) const;
        bool IsA(Type type) const;
        const CameraJsonReader* reader_ = nullptr;
        uint32_t index_ = 0;
    };

    CameraJsonReader();
    ~CameraJsonReader();
    CameraJsonReader(const CameraJsonReader&) = delete;
    CameraJsonReader& operator=(const CameraJsonReader&) = delete;

    // False, with the reason in `error` when given, for a text that is no
    // JSON object or array or that repeats a member name in one object.
    bool Read(const char* text, size_t length, QString* error = nullptr);
    // The document's object or array; undefined after a failed read.
    Value Root() const { return ok_ ? Value(this, 0) : Value(); }

private:
    struct Item {
        Type type = Type::Null;
        bool plain = false; // a string's bytes are ASCII in the text, else UTF-16 in decoded_
        uint32_t end = 0;   // index after this value and all it holds
        size_t begin = 0;   // a string's, object's or array's place and size
        size_t size = 0;
        union {
            bool flag;
            int64_t integer;
            double real = 0;
        };
    };
    class Parser;
    friend class Parser;

    // A string item equal to the ASCII text of that size.
    bool Equals(const Item& item, std::string_view ascii) const
    {
        return item.size == ascii.size() &&
               (item.plain ? SameBytes(text_ + item.begin, ascii.data(), ascii.size()) : EqualsDecoded(item, ascii));
    }
    bool EqualsDecoded(const Item& item, std::string_view ascii) const;
    // Member names are mostly 4 to 16 bytes: two overlapping words from each
    // side compare them without a library call.
    static bool SameBytes(const unsigned char* a, const char* b, size_t n)
    {
        if (n > 16)
            return std::memcmp(a, b, n) == 0;
        if (n >= 8)
            return SameEnds<uint64_t>(a, b, n);
        if (n >= 4)
            return SameEnds<uint32_t>(a, b, n);
        for (size_t i = 0; i < n; ++i)
            if (a[i] != static_cast<unsigned char>(b[i]))
                return false;
        return true;
    }
    // The first and the last word of each side; n is one to two words long.
    template <typename Word>
    static bool SameEnds(const unsigned char* a, const char* b, size_t n)
    {
        Word a0, a1, b0, b1;
        std::memcpy(&a0, a, sizeof(Word));
        std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
        std::memcpy(&b0, b, sizeof(Word));
        std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }

    const unsigned char* text_ = nullptr;
    std::vector<Item> items_;
    std::u16string decoded_;
    std::unique_ptr<MemberNameSet> names_;
    bool ok_ = false;
};

inline bool CameraJsonReader::Value::IsA(Type type) const
{
    return reader_ && reader_->items_[index_].type == type;
}

inline int CameraJsonReader::Value::ToInt(int defaultValue) const
{
    if (reader_) {
        const Item& item = reader_->items_[index_];
        if (item.type == Type::Integer && item.integer >= INT32_MIN && item.integer <= INT32_MAX)
            return int(item.integer);
    }
    return ToIntFromAny(defaultValue);
}

inline double CameraJsonReader::Value::ToDouble(double defaultValue) const
{
    if (!reader_)
        return defaultValue;
    const Item& item = reader_->items_[index_];
    if (item.type == Type::Integer)
        return double(item.integer);
    return item.type == Type::Double ? item.real : defaultValue;
}

inline std::string_view CameraJsonReader::Value::AsciiText() const
{
    if (!IsString())
        return {};
    const Item& item = reader_->items_[index_];
    return item.plain ? std::string_view(reinterpret_cast<const char*>(reader_->text_ + item.begin), item.size)
                      : std::string_view();
}

inline std::string_view CameraJsonReader::Value::SourceText() const
{
    if (!IsObject() && !IsArray())
        return {};
    const Item& item = reader_->items_[index_];
    return std::string_view(reinterpret_cast<const char*>(reader_->text_ + item.begin), item.size);
}

template <typename Visit>
void CameraJsonReader::Value::ForEachMember(Visit&& visit) const
{
    if (!IsObject())
        return;
    const Item* items = reader_->items_.data();
    const char* text = reinterpret_cast<const char*>(reader_->text_);
    const uint32_t end = items[index_].end;
    // A member is its name's item, then its value's items.
    for (uint32_t at = index_ + 1; at < end; at = items[at + 1].end) {
        const Item& name = items[at];
        visit(Value(reader_, at), name.plain ? std::string_view(text + name.begin, name.size) : std::string_view(),
              Value(reader_, at + 1));
    }
}

template <typename Visit>
void CameraJsonReader::Value::ForEachElement(Visit&& visit) const
{
    if (!IsArray())
        return;
    const Item* items = reader_->items_.data();
    const uint32_t end = items[index_].end;
    for (uint32_t at = index_ + 1; at < end; at = items[at].end)
        visit(Value(reader_, at));
}

inline CameraJsonReader::Value CameraJsonReader::Value::AtPlace(uint32_t place) const
{
    if (!IsObject() && !IsArray())
        return {};
    return place > 0 && place < reader_->items_[index_].end - index_ ? Value(reader_, index_ + place) : Value();
}

inline CameraJsonReader::Value CameraJsonReader::Value::operator[](std::string_view name) const
{
    if (!IsObject())
        return {};
    const auto& items = reader_->items_;
    const uint32_t end = items[index_].end;
    // A member is its name's item, then its value's items.
    for (uint32_t at = index_ + 1; at < end; at = items[at + 1].end)
        if (reader_->Equals(items[at], name))
            return {reader_, at + 1};
    return {};
}

inline CameraJsonReader::Value CameraJsonReader::Children::Iterator::operator*() const
{
    return {reader_, members_ ? at_ + 1 : at_};
}

inline CameraJsonReader::Children::Iterator& CameraJsonReader::Children::Iterator::operator++()
{
    const auto& items = reader_->items_;
    // A member is its name's item, then its value's items.
    at_ = members_ ? items[at_ + 1].end : items[at_].end;
    return *this;
}

inline CameraJsonReader::Value CameraJsonReader::Children::Iterator::Name() const
{
    return members_ ? Value(reader_, at_) : Value();
}

template <size_t N>
int CameraJsonReader::Value::OneOf(const std::string_view (&texts)[N]) const
{
    if (!IsString())
        return -1;
    const Item& item = reader_->items_[index_];
    for (size_t i = 0; i < N; ++i)
        if (reader_->Equals(item, texts[i]))
            return int(i);
    return -1;
}
