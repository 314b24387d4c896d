#include "NameIndex.h"

#include "Node.h"

#include <functional>

namespace lotqr::genapi {

namespace {

size_t HashOf(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

} // namespace

size_t NameIndex::Probe(std::string_view name, size_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.node || (slot.hash == hash && slot.node->GetName() == name))
            return i;
    }
}

bool NameIndex::Insert(Node* node)
{
    // At most half full, so every probe meets an empty slot soon.
    if (2 * (size_ + 1) > slots_.size())
        Grow();
    const size_t hash = HashOf(node->GetName());
    Slot& slot = slots_[Probe(node->GetName(), hash)];
    if (slot.node)
        return false;
    slot = {hash, node};
    ++size_;
    return true;
}

Node* NameIndex::Find(std::string_view name) const
{
    if (slots_.empty())
        return nullptr;
    return slots_[Probe(name, HashOf(name))].node;
}

void NameIndex::Grow()
{
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.node)
            continue;
        size_t i = slot.hash & mask;
        while (slots_[i].node)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

} // namespace lotqr::genapi
