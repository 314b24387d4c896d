#include "nodes/FormulaNodes.h"

#include "Numbers.h"
#include "XmlValues.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <type_traits>

namespace lotqr::genapi {

// FormulaScope

bool FormulaScope::LoadElement(const xml::Child& child, const std::string& owner)
{
    const tinyxml2::XMLElement& e = child.element;
    const std::string name = xml::Attribute(e, "Name");
    if (child.Is("pVariable")) {
        ValueRef ref;
        ref.SetNodeName(xml::Text(e));
        variables_.emplace_back(name, std::move(ref));
    } else if (child.Is("Constant")) {
        constants_.emplace_back(name, xml::Float(e, owner));
    } else if (child.Is("Expression")) {
        expressionTexts_.emplace_back(name, xml::Text(e));
    } else {
        return false;
    }
    if (name.empty())
        throw PropertyException("Node '" + owner + "': <" + e.Name() + "> without a Name");
    return true;
}

Formula::Lookup FormulaScope::Lookup(const std::string& ownName, size_t expressionsVisible) const
{
    return [this, ownName, expressionsVisible](const std::string& name) -> std::optional<size_t> {
        if (!ownName.empty() && name == ownName)
            return kOwn;
        size_t index = 0;
        for (const auto& v : variables_) {
            if (v.first == name)
                return index;
            ++index;
        }
        for (const auto& c : constants_) {
            if (c.first == name)
                return index;
            ++index;
        }
        for (size_t i = 0; i < expressionsVisible; ++i, ++index)
            if (expressions_[i].first == name)
                return index;
        return std::nullopt;
    };
}

Formula FormulaScope::Parse(const std::string& text, const std::string& ownName) const
{
    return Formula::Parse(text, arithmetic_, Lookup(ownName, expressions_.size()));
}

void FormulaScope::Resolve(const Node& owner, const NodeRegistry& nodes)
{
    for (auto& v : variables_)
        v.second.Resolve(owner, nodes);
    // An expression sees the names before it, so expressions cannot loop.
    for (const auto& [name, text] : expressionTexts_)
        expressions_.emplace_back(name, Formula::Parse(text, arithmetic_, Lookup({}, expressions_.size())));
    expressionTexts_.clear();
}

void FormulaScope::CollectNodes(std::vector<Node*>& out) const
{
    for (const auto& v : variables_)
        out.push_back(v.second.GetNode());
}

template <class T>
T FormulaScope::Evaluate(const Formula& formula, T own, bool ignoreCache, Overflow overflow) const
{
    constexpr bool kReal = std::is_same_v<T, double>;
    std::vector<T> expressionValues;
    auto read = [&](size_t index) -> T {
        if (index == kOwn)
            return own;
        if (index < variables_.size()) {
            const ValueRef& ref = variables_[index].second;
            if constexpr (kReal)
                return ref.GetFloat(ignoreCache);
            else
                return ref.GetInteger(ignoreCache);
        }
        index -= variables_.size();
        if (index < constants_.size()) {
            const double constant = constants_[index].second;
            if constexpr (kReal)
                return constant;
            else
                return FormulaNumber::Constant(SaturatingInteger(constant), constant);
        }
        return expressionValues.at(index - constants_.size());
    };
    // Expressions are computed in order; each reads only those before it.
    for (const auto& expression : expressions_) {
        if constexpr (kReal)
            expressionValues.push_back(expression.second.EvaluateFloat(read));
        else
            expressionValues.push_back(expression.second.EvaluateNumber(read, overflow));
    }
    if constexpr (kReal)
        return formula.EvaluateFloat(read);
    else
        return formula.EvaluateNumber(read, overflow);
}

int64_t FormulaScope::EvaluateInteger(const Formula& formula, int64_t own, bool ignoreCache, Overflow overflow) const
{
    return Evaluate<FormulaNumber>(formula, own, ignoreCache, overflow).ToInteger();
}

double FormulaScope::EvaluateFloat(const Formula& formula, double own, bool ignoreCache) const
{
    return Evaluate<double>(formula, own, ignoreCache, Overflow::Wrap);
}

namespace {

std::string RequireFormula(const std::string& text, const std::string& node, const char* element)
{
    if (text.empty())
        throw PropertyException("Node '" + node + "' has no <" + element + ">");
    return text;
}

} // namespace

// Swiss knives

bool SwissKnifeBase::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is("Formula")) {
        text_ = xml::Text(e);
        return true;
    }
    return scope_.LoadElement(child, GetName());
}

void SwissKnifeBase::CheckLoaded() const
{
    RequireFormula(text_, GetName(), "Formula");
}

void SwissKnifeBase::ResolveOwn(const NodeRegistry& nodes)
{
    scope_.Resolve(*this, nodes);
    formula_ = scope_.Parse(text_, {});
}

void SwissKnifeBase::RefuseWrite() const
{
    throw AccessException(std::string(NodeKindName(GetKind())) + " '" + GetName() + "' is read only");
}

double SwissKnifeNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return scope_.EvaluateFloat(formula_, 0, ignoreCache);
}

double SwissKnifeNode::GetMin() { return -DBL_MAX; }
double SwissKnifeNode::GetMax() { return DBL_MAX; }

int64_t IntSwissKnifeNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return scope_.EvaluateInteger(formula_, 0, ignoreCache);
}

int64_t IntSwissKnifeNode::GetMin() { return std::numeric_limits<int64_t>::min(); }
int64_t IntSwissKnifeNode::GetMax() { return std::numeric_limits<int64_t>::max(); }

// Converters

bool ConverterBase::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    if (child.Is("FormulaTo"))
        toText_ = xml::Text(e);
    else if (child.Is("FormulaFrom"))
        fromText_ = xml::Text(e);
    else if (child.Is("pValue"))
        value_.SetNodeName(xml::Text(e));
    else
        return scope_.LoadElement(child, GetName());
    return true;
}

void ConverterBase::CheckLoaded() const
{
    RequireFormula(toText_, GetName(), "FormulaTo");
    RequireFormula(fromText_, GetName(), "FormulaFrom");
    if (!value_.IsSet())
        throw PropertyException("Node '" + GetName() + "' has no <pValue>");
}

void ConverterBase::ResolveOwn(const NodeRegistry& nodes)
{
    value_.Resolve(*this, nodes);
    scope_.Resolve(*this, nodes);
    to_ = scope_.Parse(toText_, "FROM");
    from_ = scope_.Parse(fromText_, "TO");
}

void ConverterBase::CollectReading(std::vector<Node*>& out) const
{
    out.push_back(value_.GetNode());
    scope_.CollectNodes(out);
}

void ConverterBase::CollectWriting(std::vector<Node*>& out) const
{
    out.push_back(value_.GetNode());
}

double ConverterNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return scope_.EvaluateFloat(from_, value_.GetFloat(ignoreCache), ignoreCache);
}

void ConverterNode::SetValue(double value, bool verify)
{
    RequireWritable();
    if (verify && !(value >= GetMin() && value <= GetMax()))
        ThrowOutOfRange("value " + std::to_string(value) + " out of range");
    value_.SetFloat(scope_.EvaluateFloat(to_, value, false), verify);
}

double ConverterNode::GetMin()
{
    double min = -DBL_MAX, max = DBL_MAX;
    if (!value_.FloatRange(min, max))
        return -DBL_MAX;
    return std::min(scope_.EvaluateFloat(from_, min, false), scope_.EvaluateFloat(from_, max, false));
}

double ConverterNode::GetMax()
{
    double min = -DBL_MAX, max = DBL_MAX;
    if (!value_.FloatRange(min, max))
        return DBL_MAX;
    return std::max(scope_.EvaluateFloat(from_, min, false), scope_.EvaluateFloat(from_, max, false));
}

int64_t IntConverterNode::GetValue(bool verify, bool ignoreCache)
{
    RequireReadable();
    return scope_.EvaluateInteger(from_, value_.GetInteger(ignoreCache), ignoreCache);
}

void IntConverterNode::SetValue(int64_t value, bool verify)
{
    RequireWritable();
    if (verify && (value < GetMin() || value > GetMax()))
        ThrowOutOfRange("value " + std::to_string(value) + " out of range");
    value_.SetInteger(scope_.EvaluateInteger(to_, value, false), verify);
}

std::pair<int64_t, int64_t> IntConverterNode::Range()
{
    int64_t min, max;
    if (!value_.IntegerRange(min, max))
        return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    // Saturating: an unbounded value's extremes through the formula must
    // not wrap into a range that leaves out the value itself.
    const int64_t a = scope_.EvaluateInteger(from_, min, false, Overflow::Saturate);
    const int64_t b = scope_.EvaluateInteger(from_, max, false, Overflow::Saturate);
    return a <= b ? std::make_pair(a, b) : std::make_pair(b, a);
}

int64_t IntConverterNode::GetMin()
{
    return Range().first;
}

int64_t IntConverterNode::GetMax()
{
    return Range().second;
}

} // namespace lotqr::genapi
