#pragma once
// The value of an Integer or a Float: Value or pValue, or a selector table
// (pIndex with ValueIndexed and pValueIndexed entries, ValueDefault or
// pValueDefault for an index no entry names).
#include "ValueRef.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace lotqr::genapi {

class SelectedValue {
public:
    // Constants are read as doubles when real, as integers otherwise. True
    // when the element was one of the value's.
    bool LoadElement(const xml::Child& child, const std::string& node, bool real);
    bool IsSet() const { return value_.IsSet() || index_.IsSet(); }
    void Resolve(const Node& owner, const NodeRegistry& nodes);

    // The value in use; throws OutOfRangeException when the index selects
    // no entry and there is no default.
    ValueRef& Current(const Node& owner);
    // Every value the node may take (writing children) and the index.
    void CollectValues(std::vector<Node*>& out) const;
    void CollectIndex(std::vector<Node*>& out) const;

private:
    ValueRef value_;
    ValueRef index_;
    std::vector<std::pair<int64_t, ValueRef>> indexed_;
    ValueRef default_;
};

} // namespace lotqr::genapi
