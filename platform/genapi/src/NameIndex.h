#pragma once
// Nodes by name: an open-addressing table of node pointers and their names'
// hashes, keyed on the names the nodes hold themselves. A description's tens
// of thousands of nodes cost one flat array here, not an allocation per node,
// and a lookup reads one slot and one name.
#include <cstddef>
#include <string_view>
#include <vector>

namespace lotqr::genapi {

class Node;

class NameIndex {
public:
    // False when a node of that name is already there (nothing is added).
    bool Insert(Node* node);
    Node* Find(std::string_view name) const;
    size_t Size() const { return size_; }

private:
    struct Slot {
        size_t hash = 0;
        Node* node = nullptr;
    };
    void Grow();
    // Where the name is, or the empty slot where it would go.
    size_t Probe(std::string_view name, size_t hash) const;

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

} // namespace lotqr::genapi
