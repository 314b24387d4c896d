#include "ValueRef.h"

#include "Node.h"
#include "Numbers.h"
#include "genapi/Exceptions.h"

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace lotqr::genapi {

namespace {

// What `compute` gives, kept in `slot` of the node's memo for the rest of
// the session (unless a write inside `compute` started a new one).
template <class T, class Compute>
T Remembered(const Node& node, std::optional<T> Node::Memo::*slot, Compute&& compute)
{
    Node::Memo& memo = node.SessionMemo();
    if (memo.*slot)
        return *(memo.*slot);
    const uint64_t session = memo.session;
    T value = compute();
    if (Node::Memo& after = node.SessionMemo(); after.session == session)
        after.*slot = value;
    return value;
}

} // namespace

void ValueRef::SetConstant(int64_t value)
{
    kind_ = Kind::Integer;
    integer_ = value;
}

void ValueRef::SetConstant(double value)
{
    kind_ = Kind::Float;
    real_ = value;
}

void ValueRef::SetNodeName(std::string name)
{
    kind_ = Kind::Node;
    ref_.name = std::move(name);
}

void ValueRef::Resolve(const Node& owner, const NodeRegistry& nodes)
{
    if (kind_ != Kind::Node)
        return;
    ref_.node = nodes.Find(ref_.name);
    if (!ref_.node)
        throw PropertyException("Node '" + owner.GetName() + "' refers to unknown node '" + ref_.name + "'");
    asInteger_ = dynamic_cast<IInteger*>(ref_.node);
    asFloat_ = dynamic_cast<IFloat*>(ref_.node);
    asEnumeration_ = dynamic_cast<IEnumeration*>(ref_.node);
    asBoolean_ = dynamic_cast<IBoolean*>(ref_.node);
    if (!asInteger_ && !asFloat_ && !asEnumeration_ && !asBoolean_)
        throw PropertyException("Node '" + owner.GetName() + "' needs a number from '" + ref_.name + "', a " +
                                NodeKindName(ref_.node->GetKind()));
}

int64_t ValueRef::GetInteger(bool ignoreCache) const
{
    switch (kind_) {
    case Kind::None: return 0;
    case Kind::Integer: return integer_;
    case Kind::Float: return RoundToInteger(real_);
    case Kind::Node: break;
    }
    Node::Guard guard(*ref_.node, Node::Facet::Value);
    return Remembered(*ref_.node, &Node::Memo::integer, [&]() -> int64_t {
        if (asInteger_)
            return asInteger_->GetValue(false, ignoreCache);
        if (asFloat_)
            return RoundToInteger(asFloat_->GetValue(false, ignoreCache));
        if (asEnumeration_)
            return asEnumeration_->GetIntValue(false, ignoreCache);
        return asBoolean_->GetValue(false, ignoreCache) ? 1 : 0;
    });
}

double ValueRef::GetFloat(bool ignoreCache) const
{
    switch (kind_) {
    case Kind::None: return 0;
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Float: return real_;
    case Kind::Node: break;
    }
    if (asFloat_) {
        Node::Guard guard(*ref_.node, Node::Facet::Value);
        return Remembered(*ref_.node, &Node::Memo::real, [&] { return asFloat_->GetValue(false, ignoreCache); });
    }
    return static_cast<double>(GetInteger(ignoreCache));
}

void ValueRef::SetInteger(int64_t value, bool verify)
{
    switch (kind_) {
    case Kind::None:
    case Kind::Integer: kind_ = Kind::Integer; integer_ = value; return;
    case Kind::Float: real_ = static_cast<double>(value); return;
    case Kind::Node: break;
    }
    Node::Guard guard(*ref_.node, Node::Facet::Value);
    if (asInteger_)
        asInteger_->SetValue(value, verify);
    else if (asFloat_)
        asFloat_->SetValue(static_cast<double>(value), verify);
    else if (asEnumeration_)
        asEnumeration_->SetIntValue(value, verify);
    else
        asBoolean_->SetValue(value != 0, verify);
}

void ValueRef::SetFloat(double value, bool verify)
{
    switch (kind_) {
    case Kind::None:
    case Kind::Float: kind_ = Kind::Float; real_ = value; return;
    case Kind::Integer: integer_ = RoundToInteger(value); return;
    case Kind::Node: break;
    }
    if (asFloat_) {
        Node::Guard guard(*ref_.node, Node::Facet::Value);
        asFloat_->SetValue(value, verify);
        return;
    }
    SetInteger(RoundToInteger(value), verify);
}

AccessMode ValueRef::GetAccessMode() const
{
    return kind_ == Kind::Node ? ref_.node->GetAccessMode() : AccessMode::RW;
}

bool ValueRef::IntegerRange(int64_t& min, int64_t& max) const
{
    if (kind_ != Kind::Node || (!asInteger_ && !asFloat_))
        return false;
    Node::Guard guard(*ref_.node, Node::Facet::Range);
    std::tie(min, max) = Remembered(*ref_.node, &Node::Memo::integerRange, [&] {
        if (asInteger_)
            return std::make_pair(asInteger_->GetMin(), asInteger_->GetMax());
        return std::make_pair(RoundToInteger(asFloat_->GetMin()), RoundToInteger(asFloat_->GetMax()));
    });
    return true;
}

bool ValueRef::FloatRange(double& min, double& max) const
{
    if (kind_ != Kind::Node || (!asInteger_ && !asFloat_))
        return false;
    Node::Guard guard(*ref_.node, Node::Facet::Range);
    std::tie(min, max) = Remembered(*ref_.node, &Node::Memo::floatRange, [&] {
        if (asFloat_)
            return std::make_pair(asFloat_->GetMin(), asFloat_->GetMax());
        return std::make_pair(static_cast<double>(asInteger_->GetMin()), static_cast<double>(asInteger_->GetMax()));
    });
    return true;
}

} // namespace lotqr::genapi
