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
#include <memory>
#include <string>
#include <vector>

class MemberNameSet;

class CameraJsonReader {
public:
    class Value;

    // Members of an object (name, value) or elements of an array, in order.
    class Children {
    public:
        class Iterator {
        public:
            Value operator*() const;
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
        bool IsObject() const;
        bool IsArray() const;
        bool IsString() const;
        // The member of that name; undefined for a missing one or a non-object.
        Value operator[](const char* name) const;
        bool Contains(const char* name) const { return !(*this)[name].IsUndefined(); }
        // Elements of an array, values of an object's members; none otherwise.
        Children Elements() const;
        int ToInt(int defaultValue = 0) const;
        double ToDouble(double defaultValue = 0) const;
        bool ToBool(bool defaultValue = false) const;
        QString ToString() const;
        // The same into `into`, whose room is reused unless another string shares it.
        void ToString(QString* into) const;
        // A string value equal to the ASCII text.
        bool Is(const char* ascii) const;

    private:
        friend class CameraJsonReader;
        Value(const CameraJsonReader* reader, uint32_t index) : reader_(reader), index_(index) {}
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
    enum class Type : uint8_t { Null, Bool, Integer, Double, String, Array, Object };
    struct Item {
        Type type = Type::Null;
        bool plain = false; // a string's bytes are ASCII in the text, else UTF-16 in decoded_
        uint32_t end = 0;   // index after this value and all it holds
        size_t begin = 0;   // a string's place and size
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
    bool Equals(const Item& item, const char* ascii, size_t size) const;

    const unsigned char* text_ = nullptr;
    std::vector<Item> items_;
    std::u16string decoded_;
    std::unique_ptr<MemberNameSet> names_;
    bool ok_ = false;
};
