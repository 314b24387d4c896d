#pragma once
#include <string>

namespace lotqr::genapi {

class Node;

class NodeRegistry {
public:
    virtual ~NodeRegistry() = default;
    virtual Node* Find(const std::string& name) const = 0;
};

// A link to another node by name, bound once every node exists.
struct NodeRef {
    std::string name;
    Node* node = nullptr;
    bool IsSet() const { return !name.empty(); }
};

} // namespace lotqr::genapi
