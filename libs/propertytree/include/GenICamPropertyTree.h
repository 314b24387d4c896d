#pragma once
// Reader of a GenICam device description XML: builds lookup tables once and
// answers questions about categories, features, their registers, relations
// and enumeration entries in fixed-size records. It never talks to a camera.
#include "OxaPropertyTreeDefine.h"

#include <memory>
#include <string>

namespace proptree {
struct NodeTables;
}

class GenICamPropertyTree {
public:
    GenICamPropertyTree();
    ~GenICamPropertyTree();
    GenICamPropertyTree(const GenICamPropertyTree&) = delete;
    GenICamPropertyTree& operator=(const GenICamPropertyTree&) = delete;

    // Parses length bytes of XML and makes the tables; 0, or
    // OXA_E_PROPTREE_PARAMETER / OXA_E_PROPTREE_NOT_FOUND.
    int Build(const char* xml, int length);
    bool IsBuilt() const { return m_built; }

    int GetRootNode(OXA_STRUCT_NODE_FEATURE* root, OXA_STRUCT_NODE_LIST* features);
    int GetNodeList(const char* category, OXA_STRUCT_NODE_LIST* features);
    // May mark selectors and remap StructEntry names, so later answers can differ.
    int GetNodeFeature(const char* name, OXA_STRUCT_NODE_FEATURE* feature);
    int GetNodeRelation(const char* name, OXA_STRUCT_NODE_RELATION* relation);
    int GetNodeEnumNameValue(const char* name, OXA_STRUCT_ENUM_NAME_VALUE* entries);

    // Element-level look-ups by node name. Empty when the node is unknown.
    std::string ElementName(const char* name) const;
    // False when the node or its child is missing.
    bool ChildText(const char* name, const char* child, std::string* text) const;

private:
    bool m_built = false;
    std::unique_ptr<proptree::NodeTables> m_tables;
};
