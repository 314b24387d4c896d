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
    // One cast, for the one interface the node's kind has: failing casts
    // through the node's virtual base are what a large description's load
    // would otherwise spend its time on.
    Node* node = ref_.node;
    switch (node->GetKind()) {
    case NodeKind::Integer:
    case NodeKind::IntReg:
    case NodeKind::MaskedIntReg:
    case NodeKind::IntSwissKnife:
    case NodeKind::IntConverter:
        asInteger_ = dynamic_cast<IInteger*>(node);
        target_ = asInteger_ ? Target::Integer : Target::None;
        break;
    case NodeKind::Float:
    case NodeKind::FloatReg:
    case NodeKind::SwissKnife:
    case NodeKind::Converter:
        asFloat_ = dynamic_cast<IFloat*>(node);
        target_ = asFloat_ ? Target::Float : Target::None;
        break;
    case NodeKind::Enumeration:
        asEnumeration_ = dynamic_cast<IEnumeration*>(node);
        target_ = asEnumeration_ ? Target::Enumeration : Target::None;
        break;
    case NodeKind::Boolean:
        asBoolean_ = dynamic_cast<IBoolean*>(node);
        target_ = asBoolean_ ? Target::Boolean : Target::None;
        break;
    default:
        target_ = Target::None;
        break;
    }
    if (target_ == Target::None)
        throw PropertyException("Node '" + owner.GetName() + "' needs a number from '" + ref_.name + "', a " +
                                NodeKindName(node->GetKind()));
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
        switch (target_) {
        case Target::Integer: return asInteger_->GetValue(false, ignoreCache);
        case Target::Float: return RoundToInteger(asFloat_->GetValue(false, ignoreCache));
        case Target::Enumeration: return asEnumeration_->GetIntValue(false, ignoreCache);
        case Target::Boolean: return asBoolean_->GetValue(false, ignoreCache) ? int64_t{1} : int64_t{0};
        case Target::None: break;
        }
        return int64_t{0};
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
    if (target_ == Target::Float) {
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
    switch (target_) {
    case Target::Integer: asInteger_->SetValue(value, verify); break;
    case Target::Float: asFloat_->SetValue(static_cast<double>(value), verify); break;
    case Target::Enumeration: asEnumeration_->SetIntValue(value, verify); break;
    case Target::Boolean: asBoolean_->SetValue(value != 0, verify); break;
    case Target::None: break;
    }
}

void ValueRef::SetFloat(double value, bool verify)
{
    switch (kind_) {
    case Kind::None:
    case Kind::Float: kind_ = Kind::Float; real_ = value; return;
    case Kind::Integer: integer_ = RoundToInteger(value); return;
    case Kind::Node: break;
    }
    if (target_ == Target::Float) {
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
    if (kind_ != Kind::Node || (target_ != Target::Integer && target_ != Target::Float))
        return false;
    Node::Guard guard(*ref_.node, Node::Facet::Range);
    std::tie(min, max) = Remembered(*ref_.node, &Node::Memo::integerRange, [&] {
        if (target_ == Target::Integer)
            return std::make_pair(asInteger_->GetMin(), asInteger_->GetMax());
        return std::make_pair(RoundToInteger(asFloat_->GetMin()), RoundToInteger(asFloat_->GetMax()));
    });
    return true;
}

bool ValueRef::FloatRange(double& min, double& max) const
{
    if (kind_ != Kind::Node || (target_ != Target::Integer && target_ != Target::Float))
        return false;
    Node::Guard guard(*ref_.node, Node::Facet::Range);
    std::tie(min, max) = Remembered(*ref_.node, &Node::Memo::floatRange, [&] {
        if (target_ == Target::Float)
            return std::make_pair(asFloat_->GetMin(), asFloat_->GetMax());
        return std::make_pair(static_cast<double>(asInteger_->GetMin()), static_cast<double>(asInteger_->GetMax()));
    });
    return true;
}

} // namespace lotqr::genapi
