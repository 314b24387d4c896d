#include "nodes/EnumerationNodes.h"

#include "XmlValues.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

namespace lotqr::genapi {

EnumEntryNode::EnumEntryNode(const std::string& enumeration, std::string symbolic)
    : Node(NodeKind::EnumEntry, "EnumEntry_" + enumeration + "_" + symbolic), symbolic_(std::move(symbolic))
{
}

bool EnumEntryNode::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is("Value")) {
        value_ = xml::Integer(e, GetName());
        hasValue_ = true;
    } else if (child.Is("NumericValue")) {
        numeric_ = xml::Float(e, GetName());
        hasNumeric_ = true;
    } else if (child.Is("Symbolic")) {
        symbolic_ = xml::Text(e);
    } else if (child.Is("IsSelfClearing")) {
        selfClearing_ = xml::Text(e) == "Yes";
    } else {
        return false;
    }
    return true;
}

void EnumEntryNode::CheckLoaded() const
{
    if (!hasValue_)
        throw PropertyException("EnumEntry '" + GetName() + "' has no <Value>");
}

bool EnumerationNode::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is("EnumEntry")) {
        const std::string symbolic = xml::Attribute(e, "Name");
        if (symbolic.empty())
            throw PropertyException("Enumeration '" + GetName() + "' has an EnumEntry without a Name");
        auto entry = std::make_unique<EnumEntryNode>(GetName(), symbolic);
        entry->Load(e);
        entries_.push_back(std::move(entry));
        return true;
    }
    if (child.Is("Value")) {
        value_.SetConstant(xml::Integer(e, GetName()));
        return true;
    }
    if (child.Is("pValue")) {
        value_.SetNodeName(xml::Text(e));
        return true;
    }
    return false;
}

void EnumerationNode::CheckLoaded() const
{
    if (!value_.IsSet())
        throw PropertyException("Node '" + GetName() + "' has no <Value> or <pValue>");
}

void EnumerationNode::ResolveOwn(const NodeRegistry& nodes)
{
    value_.Resolve(*this, nodes);
}

void EnumerationNode::CollectWriting(std::vector<Node*>& out) const
{
    if (value_.IsNode())
        out.push_back(value_.GetNode());
}

std::vector<Node*> EnumerationNode::EntryNodes() const
{
    std::vector<Node*> nodes;
    for (const auto& entry : entries_)
        nodes.push_back(entry.get());
    return nodes;
}

bool EnumerationNode::IsListed(const EnumEntryNode& entry)
{
    const AccessMode mode = entry.GetAccessMode();
    return mode != AccessMode::NI && mode != AccessMode::NA;
}

int64_t EnumerationNode::GetIntValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return value_.GetInteger(ignoreCache);
}

void EnumerationNode::SetIntValue(int64_t value, bool verify)
{
    RequireWritable();
    if (verify) {
        bool found = false;
        for (const auto& entry : entries_)
            if (entry->GetValue() == value && IsListed(*entry))
                found = true;
        if (!found)
            ThrowOutOfRange("value " + std::to_string(value) + " is not an available entry");
    }
    value_.SetInteger(value, verify);
    if (!value_.IsNode())
        NotifyChanged();
}

std::vector<std::string> EnumerationNode::GetSymbolics()
{
    std::vector<std::string> symbolics;
    for (const auto& entry : entries_)
        if (IsListed(*entry))
            symbolics.push_back(entry->GetSymbolic());
    return symbolics;
}

std::vector<IEnumEntry*> EnumerationNode::GetEntries()
{
    std::vector<IEnumEntry*> entries;
    for (const auto& entry : entries_)
        entries.push_back(entry.get());
    return entries;
}

IEnumEntry* EnumerationNode::GetEntryByName(const std::string& symbolic)
{
    for (const auto& entry : entries_)
        if (entry->GetSymbolic() == symbolic)
            return entry.get();
    return nullptr;
}

IEnumEntry* EnumerationNode::GetCurrentEntry(bool verify, bool ignoreCache)
{
    const int64_t value = GetIntValue(verify, ignoreCache);
    for (const auto& entry : entries_)
        if (entry->GetValue() == value)
            return entry.get();
    return nullptr;
}

} // namespace lotqr::genapi
