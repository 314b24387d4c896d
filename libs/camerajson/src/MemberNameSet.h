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
    struct Name {
        uint32_t object = 0; // which object of the document holds it
        bool plain = false;  // in the text, else in the decoded buffer
        size_t begin = 0;
        size_t size = 0;
    };

    // Empties the set for a document whose names lie in text or decoded.
    void Reset(const unsigned char* text, const std::u16string* decoded);
    // False when the name's object already has it.
    bool Insert(const Name& name);
    // Frees what a rare large document made the set keep.
    void Trim();

private:
    struct Entry {
        size_t hash;
        Name name;
    };
    char16_t Unit(const Name& name, size_t i) const;
    size_t HashOf(const Name& name) const;
    bool Same(const Entry& a, const Entry& b) const;
    void Rehash(size_t size);

    const unsigned char* text_ = nullptr;
    const std::u16string* decoded_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_; // entry index + 1, 0 for free
};
