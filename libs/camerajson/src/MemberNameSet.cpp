#include "MemberNameSet.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kFirstSlots = 64;
constexpr size_t kKeptEntries = 1 << 14;
} // namespace

void MemberNameSet::Reset(const unsigned char* text, const std::u16string* decoded)
{
    text_ = text;
    decoded_ = decoded;
    entries_.clear();
    // The table keeps the size the last document needed: documents of one
    // kind come one after another, and growing it again costs rehashes.
    if (slots_.empty())
        slots_.assign(kFirstSlots, 0);
    else
        std::fill(slots_.begin(), slots_.end(), 0);
}

void MemberNameSet::Trim()
{
    if (entries_.capacity() > kKeptEntries) {
        entries_ = {};
        slots_ = {};
    } else if (slots_.size() > 8 * std::max(kFirstSlots, 2 * entries_.size())) {
        // Far larger than this document needed: every later Reset would
        // clear it whole.
        slots_.assign(kFirstSlots, 0);
    }
}

char16_t MemberNameSet::Unit(const Name& name, size_t i) const
{
    return name.plain ? char16_t(text_[name.begin + i]) : (*decoded_)[name.begin + i];
}

size_t MemberNameSet::HashOf(const Name& name) const
{
    // FNV-1a over the UTF-16 units, so that both spellings of a name agree.
    uint64_t hash = 14695981039346656037ull;
    if (name.plain) {
        for (const unsigned char* c = text_ + name.begin; c != text_ + name.begin + name.size; ++c)
            hash = (hash ^ *c) * 1099511628211ull;
    } else {
        for (size_t i = 0; i < name.size; ++i)
            hash = (hash ^ (*decoded_)[name.begin + i]) * 1099511628211ull;
    }
    return size_t(hash ^ (uint64_t(name.object) * 0x9E3779B97F4A7C15ull));
}

bool MemberNameSet::Equal(const Name& a, const Name& b) const
{
    if (a.size != b.size)
        return false;
    if (a.plain && b.plain)
        return std::memcmp(text_ + a.begin, text_ + b.begin, a.size) == 0;
    for (size_t i = 0; i < a.size; ++i)
        if (Unit(a, i) != Unit(b, i))
            return false;
    return true;
}

bool MemberNameSet::Same(const Entry& a, const Entry& b) const
{
    return a.hash == b.hash && a.name.object == b.name.object && Equal(a.name, b.name);
}

bool MemberNameSet::Insert(Object& object, const Name& name)
{
    if (object.count < Object::kFew) {
        for (int i = 0; i < object.count; ++i)
            if (Equal(object.few[i], name))
                return false;
        object.few[object.count++] = name;
        return true;
    }
    // The object outgrew a few names: they and all after them go to the table.
    if (object.count == Object::kFew) {
        for (const Name& first : object.few)
            Insert(first);
        ++object.count;
    }
    return Insert(name);
}

bool MemberNameSet::Insert(const Name& name)
{
    // At most half full, so every probe meets a free slot soon.
    if (2 * (entries_.size() + 1) > slots_.size())
        Rehash(2 * slots_.size());
    const Entry entry{HashOf(name), name};
    const size_t mask = slots_.size() - 1;
    size_t i = entry.hash & mask;
    for (; slots_[i] != 0; i = (i + 1) & mask)
        if (Same(entries_[slots_[i] - 1], entry))
            return false;
    entries_.push_back(entry);
    slots_[i] = uint32_t(entries_.size());
    return true;
}

void MemberNameSet::Rehash(size_t size)
{
    slots_.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t n = 0; n < entries_.size(); ++n) {
        size_t i = entries_[n].hash & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = uint32_t(n + 1);
    }
}
