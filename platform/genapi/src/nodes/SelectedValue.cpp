#include "nodes/SelectedValue.h"

#include "Node.h"
#include "XmlValues.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

namespace lotqr::genapi {

namespace {

void LoadConstant(ValueRef& ref, const tinyxml2::XMLElement& e, const std::string& node, bool real)
{
    if (real)
        ref.SetConstant(xml::Float(e, node));
    else
        ref.SetConstant(xml::Integer(e, node));
}

void AddNodeOf(std::vector<Node*>& out, const ValueRef& ref)
{
    if (ref.IsNode())
        out.push_back(ref.GetNode());
}

} // namespace

bool SelectedValue::LoadElement(const xml::Child& child, const std::string& node, bool real)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is("Value")) {
        LoadConstant(value_, e, node, real);
    } else if (child.Is("pValue")) {
        value_.SetNodeName(xml::Text(e));
    } else if (child.Is("pIndex")) {
        index_.SetNodeName(xml::Text(e));
    } else if (child.Is("ValueDefault")) {
        LoadConstant(default_, e, node, real);
    } else if (child.Is("pValueDefault")) {
        default_.SetNodeName(xml::Text(e));
    } else if (child.Is("ValueIndexed") || child.Is("pValueIndexed")) {
        const int64_t index = xml::IntegerText(e.Attribute("Index"), node, "Index");
        ValueRef ref;
        if (child.Is("ValueIndexed"))
            LoadConstant(ref, e, node, real);
        else
            ref.SetNodeName(xml::Text(e));
        indexed_.emplace_back(index, std::move(ref));
    } else {
        return false;
    }
    return true;
}

void SelectedValue::Resolve(const Node& owner, const NodeRegistry& nodes)
{
    for (ValueRef* ref : {&value_, &index_, &default_})
        ref->Resolve(owner, nodes);
    for (auto& entry : indexed_)
        entry.second.Resolve(owner, nodes);
}

ValueRef& SelectedValue::Current(const Node& owner)
{
    if (!index_.IsSet())
        return value_;
    const int64_t index = index_.GetInteger();
    for (auto& entry : indexed_)
        if (entry.first == index)
            return entry.second;
    if (!default_.IsSet())
        throw OutOfRangeException("Node '" + owner.GetName() + "': no value for index " + std::to_string(index));
    return default_;
}

void SelectedValue::CollectValues(std::vector<Node*>& out) const
{
    AddNodeOf(out, value_);
    for (const auto& entry : indexed_)
        AddNodeOf(out, entry.second);
    AddNodeOf(out, default_);
}

void SelectedValue::CollectIndex(std::vector<Node*>& out) const
{
    AddNodeOf(out, index_);
}

} // namespace lotqr::genapi
