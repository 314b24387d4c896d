// The library's exports over its handle table: every query on a tree runs
// under the handle's slot lock, so the selector marks and StructEntry remaps
// a feature query makes are never raced.
#include "OxaPropertyTree.h"

#include "GenICamPropertyTree.h"
#include "oxacamera/HandleTable.h"

namespace {

// One slot's tree; it holds no thread, so there is nothing to stop.
class PropertyTreeSlot {
public:
    explicit PropertyTreeSlot(int /*slot*/) {}
    void Destroy() {}
    GenICamPropertyTree tree;
};

using TreeTable = oxacamera::HandleTable<PropertyTreeSlot, OXA_PROPERTYTREE_MAX_HANDLES>;

TreeTable& TreeHandles()
{
    static TreeTable table(OXA_E_PROPTREE_HANDLE, OXA_E_PROPTREE_RESOURCE);
    return table;
}

template <class Call>
int WithTree(void* h, Call&& call)
{
    return TreeHandles().With(h, [&](PropertyTreeSlot& slot) { return call(slot.tree); });
}

} // namespace

int OXA_PROPERTYTREE_Create(void** phTree, const char* xml, int length)
{
    return TreeHandles().Create(phTree, [&](PropertyTreeSlot& slot) { return slot.tree.Build(xml, length); });
}

int OXA_PROPERTYTREE_GetRootNode(void* h, _OXA_STRUCT_NODE_FEATURE_* root, _OXA_STRUCT_NODE_LIST_* features)
{
    return WithTree(h, [&](GenICamPropertyTree& t) { return t.GetRootNode(root, features); });
}

int OXA_PROPERTYTREE_GetNodeList(void* h, const char* category, _OXA_STRUCT_NODE_LIST_* features)
{
    return WithTree(h, [&](GenICamPropertyTree& t) { return t.GetNodeList(category, features); });
}

int OXA_PROPERTYTREE_GetNodeFeature(void* h, const char* name, _OXA_STRUCT_NODE_FEATURE_* feature)
{
    return WithTree(h, [&](GenICamPropertyTree& t) { return t.GetNodeFeature(name, feature); });
}

int OXA_PROPERTYTREE_GetNodeRelation(void* h, const char* name, _OXA_STRUCT_NODE_RELATION_* relation)
{
    return WithTree(h, [&](GenICamPropertyTree& t) { return t.GetNodeRelation(name, relation); });
}

int OXA_PROPERTYTREE_GetNodeEnumNameValue(void* h, const char* name, _OXA_STRUCT_ENUM_NAME_VALUE_* entries)
{
    return WithTree(h, [&](GenICamPropertyTree& t) { return t.GetNodeEnumNameValue(name, entries); });
}

int OXA_PROPERTYTREE_Destroy(void* h) { return TreeHandles().Destroy(h); }

const char* OXA_PROPERTYTREE_GetVersion(void) { return ""; }
