#include "nodes/ValueNodes.h"

#include "XmlValues.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

#include <cfloat>
#include <cstring>
#include <limits>

namespace lotqr::genapi {

namespace {

// Value/pValue, Min/pMin and the like: the constant or the node form.
bool LoadPair(const xml::Child& child, const char* name, ValueRef& ref, const std::string& node, bool real)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is(name)) {
        if (real)
            ref.SetConstant(xml::Float(e, node));
        else
            ref.SetConstant(xml::Integer(e, node));
        return true;
    }
    if (child.name[0] == 'p' && std::strcmp(child.name + 1, name) == 0) {
        ref.SetNodeName(xml::Text(e));
        return true;
    }
    return false;
}

bool LoadIntegerPair(const xml::Child& child, const char* name, ValueRef& ref, const std::string& node)
{
    return LoadPair(child, name, ref, node, false);
}

bool LoadFloatPair(const xml::Child& child, const char* name, ValueRef& ref, const std::string& node)
{
    return LoadPair(child, name, ref, node, true);
}

void AddNode(std::vector<Node*>& out, const ValueRef& ref)
{
    if (ref.IsNode())
        out.push_back(ref.GetNode());
}

[[noreturn]] void NoValue(const std::string& node)
{
    throw PropertyException("Node '" + node + "' has no <Value> or <pValue>");
}

} // namespace

// Integer

bool IntegerNode::LoadElement(const xml::Child& child)
{
    const std::string& name = GetName();
    return value_.LoadElement(child, name, false) || LoadIntegerPair(child, "Min", min_, name)
           || LoadIntegerPair(child, "Max", max_, name) || LoadIntegerPair(child, "Inc", inc_, name);
}

void IntegerNode::CheckLoaded() const
{
    if (!value_.IsSet())
        NoValue(GetName());
}

void IntegerNode::ResolveOwn(const NodeRegistry& nodes)
{
    value_.Resolve(*this, nodes);
    for (ValueRef* ref : {&min_, &max_, &inc_})
        ref->Resolve(*this, nodes);
}

AccessMode IntegerNode::OwnAccessMode() const
{
    return Current().GetAccessMode();
}

void IntegerNode::CollectReading(std::vector<Node*>& out) const
{
    CollectWriting(out);
    value_.CollectIndex(out);
    for (const ValueRef* ref : {&min_, &max_, &inc_})
        AddNode(out, *ref);
}

void IntegerNode::CollectWriting(std::vector<Node*>& out) const
{
    value_.CollectValues(out);
}

int64_t IntegerNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return Current().GetInteger(ignoreCache);
}

void IntegerNode::SetValue(int64_t value, bool verify)
{
    RequireWritable();
    if (verify) {
        const int64_t min = GetMin();
        const int64_t max = GetMax();
        if (value < min || value > max)
            ThrowOutOfRange("value " + std::to_string(value) + " outside [" + std::to_string(min) + ", " +
                            std::to_string(max) + "]");
        const int64_t inc = GetInc();
        if (inc > 1 && (static_cast<uint64_t>(value) - static_cast<uint64_t>(min)) % static_cast<uint64_t>(inc) != 0)
            ThrowOutOfRange("value " + std::to_string(value) + " is not min " + std::to_string(min) + " plus a multiple of " +
                            std::to_string(inc));
    }
    ValueRef& target = Current();
    target.SetInteger(value, verify);
    if (!target.IsNode())
        NotifyChanged();
}

int64_t IntegerNode::GetMin()
{
    if (min_.IsSet())
        return min_.GetInteger();
    int64_t min, max;
    return Current().IntegerRange(min, max) ? min : std::numeric_limits<int64_t>::min();
}

int64_t IntegerNode::GetMax()
{
    if (max_.IsSet())
        return max_.GetInteger();
    int64_t min, max;
    return Current().IntegerRange(min, max) ? max : std::numeric_limits<int64_t>::max();
}

int64_t IntegerNode::GetInc()
{
    return inc_.IsSet() ? inc_.GetInteger() : 1;
}

// Float

bool FloatNode::LoadElement(const xml::Child& child)
{
    const std::string& name = GetName();
    return value_.LoadElement(child, name, true) || LoadFloatPair(child, "Min", min_, name)
           || LoadFloatPair(child, "Max", max_, name) || LoadFloatPair(child, "Inc", inc_, name);
}

void FloatNode::CheckLoaded() const
{
    if (!value_.IsSet())
        NoValue(GetName());
}

void FloatNode::ResolveOwn(const NodeRegistry& nodes)
{
    value_.Resolve(*this, nodes);
    for (ValueRef* ref : {&min_, &max_, &inc_})
        ref->Resolve(*this, nodes);
}

AccessMode FloatNode::OwnAccessMode() const
{
    return Current().GetAccessMode();
}

void FloatNode::CollectReading(std::vector<Node*>& out) const
{
    CollectWriting(out);
    value_.CollectIndex(out);
    for (const ValueRef* ref : {&min_, &max_, &inc_})
        AddNode(out, *ref);
}

void FloatNode::CollectWriting(std::vector<Node*>& out) const
{
    value_.CollectValues(out);
}

double FloatNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return Current().GetFloat(ignoreCache);
}

void FloatNode::SetValue(double value, bool verify)
{
    RequireWritable();
    if (verify) {
        const double min = GetMin();
        const double max = GetMax();
        if (!(value >= min && value <= max))
            ThrowOutOfRange("value " + std::to_string(value) + " outside [" + std::to_string(min) + ", " +
                            std::to_string(max) + "]");
    }
    ValueRef& target = Current();
    target.SetFloat(value, verify);
    if (!target.IsNode())
        NotifyChanged();
}

double FloatNode::GetMin()
{
    if (min_.IsSet())
        return min_.GetFloat();
    double min, max;
    return Current().FloatRange(min, max) ? min : -DBL_MAX;
}

double FloatNode::GetMax()
{
    if (max_.IsSet())
        return max_.GetFloat();
    double min, max;
    return Current().FloatRange(min, max) ? max : DBL_MAX;
}

// Boolean

bool BooleanNode::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    const std::string& name = GetName();
    if (LoadIntegerPair(child, "Value", value_, name))
        return true;
    if (child.Is("OnValue"))
        on_ = xml::Integer(e, name);
    else if (child.Is("OffValue"))
        off_ = xml::Integer(e, name);
    else
        return false;
    return true;
}

void BooleanNode::CheckLoaded() const
{
    if (!value_.IsSet())
        NoValue(GetName());
}

void BooleanNode::ResolveOwn(const NodeRegistry& nodes)
{
    value_.Resolve(*this, nodes);
}

AccessMode BooleanNode::OwnAccessMode() const
{
    return value_.GetAccessMode();
}

void BooleanNode::CollectWriting(std::vector<Node*>& out) const
{
    AddNode(out, value_);
}

bool BooleanNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    const int64_t value = value_.GetInteger(ignoreCache);
    if (value == on_)
        return true;
    if (value == off_)
        return false;
    ThrowOutOfRange("value " + std::to_string(value) + " is neither OnValue nor OffValue");
}

void BooleanNode::SetValue(bool value, bool verify)
{
    RequireWritable();
    value_.SetInteger(value ? on_ : off_, verify);
    if (!value_.IsNode())
        NotifyChanged();
}

// Command

bool CommandNode::LoadElement(const xml::Child& child)
{
    const std::string& name = GetName();
    return LoadIntegerPair(child, "Value", value_, name) || LoadIntegerPair(child, "CommandValue", commandValue_, name);
}

void CommandNode::CheckLoaded() const
{
    if (!value_.IsSet())
        NoValue(GetName());
    if (!commandValue_.IsSet())
        throw PropertyException("Command '" + GetName() + "' has no <CommandValue> or <pCommandValue>");
}

void CommandNode::ResolveOwn(const NodeRegistry& nodes)
{
    value_.Resolve(*this, nodes);
    commandValue_.Resolve(*this, nodes);
}

AccessMode CommandNode::OwnAccessMode() const
{
    return value_.GetAccessMode();
}

void CommandNode::CollectReading(std::vector<Node*>& out) const
{
    AddNode(out, value_);
    AddNode(out, commandValue_);
}

void CommandNode::CollectWriting(std::vector<Node*>& out) const
{
    AddNode(out, value_);
}

void CommandNode::Execute(bool verify)
{
    RequireWritable();
    value_.SetInteger(commandValue_.GetInteger(), verify);
    if (!value_.IsNode())
        NotifyChanged();
}

bool CommandNode::IsDone(bool verify)
{
    if (!IsReadable(GetAccessMode()))
        return true;
    return value_.GetInteger(true) != commandValue_.GetInteger();
}

// String

bool StringNode::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is("Value")) {
        const char* text = e.GetText();
        value_ = text ? text : "";
    } else if (child.Is("pValue")) {
        pValue_.name = xml::NodeName(e, GetName());
    } else {
        return false;
    }
    return true;
}

void StringNode::CheckLoaded() const
{
    if (!value_ && !pValue_.IsSet())
        NoValue(GetName());
}

void StringNode::ResolveOwn(const NodeRegistry& nodes)
{
    Bind(pValue_, nodes);
    if (pValue_.node) {
        target_ = dynamic_cast<IString*>(pValue_.node);
        if (!target_)
            throw PropertyException("String '" + GetName() + "': <pValue> '" + pValue_.name + "' is not a string");
    }
}

AccessMode StringNode::OwnAccessMode() const
{
    return pValue_.node ? pValue_.node->GetAccessMode() : AccessMode::RW;
}

void StringNode::CollectWriting(std::vector<Node*>& out) const
{
    if (pValue_.node)
        out.push_back(pValue_.node);
}

std::string StringNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    if (!target_)
        return *value_;
    Node::Guard guard(*pValue_.node, Facet::Value);
    return target_->GetValue(verify, ignoreCache);
}

void StringNode::SetValue(const std::string& value, bool verify)
{
    RequireWritable();
    if (!target_) {
        value_ = value;
        NotifyChanged();
        return;
    }
    Node::Guard guard(*pValue_.node, Facet::Value);
    target_->SetValue(value, verify);
}

int64_t StringNode::GetMaxLength()
{
    if (!target_)
        return std::numeric_limits<int32_t>::max();
    Node::Guard guard(*pValue_.node, Facet::Range);
    return target_->GetMaxLength();
}

} // namespace lotqr::genapi
