#pragma once
// Turns the text of a GenICam description into nodes: one node per node
// element, Group elements looked through, each StructReg expanded into one
// MaskedIntReg per StructEntry, enum entries listed after their enumeration,
// unknown elements skipped.
#include "NameIndex.h"
#include "Node.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lotqr::genapi {

// The module of the node map's log lines.
inline constexpr const char* kGenApiLogModule = "GENAPI";

struct NodeStore : NodeRegistry {
    std::vector<std::unique_ptr<Node>> owned;
    std::vector<Node*> ordered;  // description order, entries included
    NameIndex byName;
    std::map<std::string, std::string> rootAttributes;

    Node* Find(const std::string& name) const override;
};

// Fills store from the text, binds every reference and rejects cycles of
// pValue links. Nodes that break the schema in a way only they pay for
// (see Node::Slips) load, named in one warning. Throws RuntimeException for
// text that is no description, PropertyException for nodes that are
// malformed or name unknown nodes, LogicalErrorException for a cycle.
void LoadDescription(const char* text, size_t length, NodeStore& store);

} // namespace lotqr::genapi
