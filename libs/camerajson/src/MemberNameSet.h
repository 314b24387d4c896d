#pragma once
// The member names of one JSON document, to find a name that one object
// holds twice. A name is compared as UTF-16 units: plain ASCII names where
// they stand in the text, others as decoded into the caller's buffer. The
// set keeps its storage from one document to the next.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MemberNameSet {
public:
    // Left uninitialised by default: an open object keeps a few of these.
    struct Name {
        uint32_t object; // which object of the document holds it
        bool plain;      // in the text, else in the decoded buffer
        size_t begin;
        size_t size;
    };

    // The first names of one object, compared one by one: most objects have
    // a handful of members, and that is cheaper than hashing them. The caller
    // keeps one per open object.
    struct Object {
        static constexpr int kFew = 8;
        Name few[kFew];
        int count = 0;
    };

    // Empties the set for a document whose names lie in text or decoded.
    void Reset(const unsigned char* text, const std::u16string* decoded);
    // False when the object already has the name (name.object names it).
    bool Insert(Object& object, const Name& name);
    // After a document: frees what a rare large one made the set keep.
    void Trim();

private:
    struct Entry {
        size_t hash;
        Name name;
    };
    bool Insert(const Name& name);
    bool Equal(const Name& a, const Name& b) const;
    char16_t Unit(const Name& name, size_t i) const;
    size_t HashOf(const Name& name) const;
    bool Same(const Entry& a, const Entry& b) const;
    void Rehash(size_t size);

    const unsigned char* text_ = nullptr;
    const std::u16string* decoded_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_; // entry index + 1, 0 for free
};
