#include "NodeEvaluator.h"

#include "NumberText.h"
#include "SwissKnifeFormula.h"
#include "XmlText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace proptree {
namespace {

constexpr size_t kMaxEvaluationNesting = 64;
// A description must not make one value explode into huge candidate lists.
constexpr size_t kMaxCandidates = 4096;

bool IsRegister(const XMLElement* e)
{
    return Is(e, "Register") || Is(e, "IntReg") || Is(e, "MaskedIntReg") || Is(e, "StructReg") || Is(e, "StringReg");
}

int32_t TruncateToInt32(float value)
{
    if (!(value > static_cast<float>(INT32_MIN)))
        return INT32_MIN;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

} // namespace

class NodeEvaluator::Nesting {
public:
    Nesting(NodeEvaluator& evaluator, const XMLElement* element) : m_stack(evaluator.m_evaluating)
    {
        m_entered = m_stack.size() < kMaxEvaluationNesting && std::find(m_stack.begin(), m_stack.end(), element) == m_stack.end();
        if (m_entered) {
            m_stack.push_back(element);
            evaluator.m_deepest = std::max(evaluator.m_deepest, m_stack.size());
        } else {
            evaluator.m_refused = true;
        }
    }
    ~Nesting()
    {
        if (m_entered)
            m_stack.pop_back();
    }
    bool Entered() const { return m_entered; }

private:
    std::vector<const XMLElement*>& m_stack;
    bool m_entered;
};

template <class Evaluate>
Candidates NodeEvaluator::Remembered(Rule rule, const XMLElement* element, Evaluate&& evaluate)
{
    const auto key = std::make_pair(rule, element);
    const size_t level = m_evaluating.size();
    if (const auto known = m_known.find(key); known != m_known.end() && level + known->second.nesting <= kMaxEvaluationNesting)
        return known->second.values;
    const bool outerRefused = std::exchange(m_refused, false);
    const size_t outerDeepest = std::exchange(m_deepest, level);
    Candidates values = evaluate();
    if (!m_refused)
        m_known[key] = {values, m_deepest - level};
    m_refused = m_refused || outerRefused;
    m_deepest = std::max(m_deepest, outerDeepest);
    return values;
}

void NodeEvaluator::MarkSelectors(const std::string& name)
{
    for (const auto& selection : m_tables.selections) {
        if (std::find(selection.second.begin(), selection.second.end(), name) == selection.second.end())
            continue;
        const XMLElement* selector = m_tables.Find(selection.first);
        if (!Is(selector, "Enumeration") && !Is(selector, "Integer"))
            continue;
        const XMLElement* value = Child(selector, "pValue");
        m_tables.marks.insert(value != nullptr ? Text(value) : selection.first);
    }
}

const XMLElement* NodeEvaluator::FindRegister(const XMLElement* element)
{
    std::set<const XMLElement*> visited;
    const XMLElement* current = element;
    while (current != nullptr && visited.insert(current).second) {
        if (IsRegister(current))
            return current;
        std::string next;
        if (Is(current, "StructEntry")) {
            next = NameOf(current);
        } else {
            const XMLElement* value = Child(current, "pValue");
            if (value == nullptr)
                return nullptr;
            next = Text(value);
        }
        const XMLElement* target = m_tables.Find(next);
        if (Is(target, "StructEntry")) {
            const tinyxml2::XMLNode* parent = target->Parent();
            const XMLElement* structReg = parent != nullptr ? parent->ToElement() : nullptr;
            if (!Is(structReg, "StructReg"))
                return nullptr;
            m_tables.names[next] = structReg;
            return structReg;
        }
        current = target;
    }
    return nullptr;
}

bool NodeEvaluator::RegisterLength(const XMLElement* reg, uint32_t* length)
{
    int64_t value = 0;
    if (const XMLElement* fixed = Child(reg, "Length")) {
        const std::string text = Text(fixed);
        if (text.empty() || !IsNumberText(text))
            return false;
        value = NumberTextValue(text);
    } else if (const XMLElement* pointer = Child(reg, "pLength")) {
        const std::string text = Text(pointer);
        Candidates values;
        if (text.empty() || !TextValues(text, &values))
            return false;
        value = TruncateToInt32(values.front());
    } else {
        return false;
    }
    if (value <= 0)
        return false;
    *length = static_cast<uint32_t>(value);
    return true;
}

bool NodeEvaluator::RegisterAddress(const XMLElement* reg, int64_t* address)
{
    std::vector<Candidates> lists;
    for (const XMLElement* c = reg->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (!Is(c, "Address") && !Is(c, "pAddress"))
            continue;
        Candidates values;
        if (!TextValues(Text(c), &values))
            return false;
        lists.push_back(values);
    }
    const auto base = std::find_if(lists.begin(), lists.end(), [](const Candidates& l) { return l.size() == 1; });
    if (base == lists.end())
        return false;
    size_t count = 0;
    bool first = true;
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        if (it == base)
            continue;
        if (!first && it->size() != count)
            return false;
        count = it->size();
        first = false;
    }
    float sum = base->front();
    if (count > 0) {
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            if (it != base)
                sum += it->front();
        }
    }
    *address = TruncateToInt32(sum);
    return true;
}

bool NodeEvaluator::TextValues(const std::string& text, Candidates* values)
{
    if (IsNumberText(text)) {
        *values = {static_cast<float>(NumberTextValue(text))};
        return true;
    }
    const XMLElement* target = m_tables.Find(text);
    if (target == nullptr)
        return false;
    *values = Values(target);
    return !values->empty();
}

Candidates NodeEvaluator::Values(const XMLElement* element)
{
    if (Is(element, "IntSwissKnife"))
        return Combine(element);
    if (Is(element, "Integer"))
        return IntegerRule(element);
    return {};
}

Candidates NodeEvaluator::IntegerRule(const XMLElement* element)
{
    // A knife follows the combination rule; entering the nesting guard here
    // first would make the combination meet the knife there as a cycle.
    if (Is(element, "IntSwissKnife"))
        return Combine(element);
    return Remembered(Rule::Integer, element, [&] { return IntegerRuleNow(element); });
}

Candidates NodeEvaluator::IntegerRuleNow(const XMLElement* element)
{
    Nesting nesting(*this, element);
    if (!nesting.Entered() || Is(element, "StructEntry") || Is(element, "MaskedIntReg"))
        return {};
    if (const XMLElement* value = Child(element, "Value")) {
        const std::string name = NameOf(element);
        const std::string text = Text(value);
        if (name.empty() || m_tables.marks.count(name) != 0 || value->NextSiblingElement("pSelected") != nullptr ||
            !IsNumberText(text))
            return {};
        return {static_cast<float>(NumberTextValue(text))};
    }
    if (FindRegister(element) != nullptr)
        return {};
    const XMLElement* pointer = Child(element, "pValue");
    const std::string text = Text(pointer);
    Candidates values;
    if (text.empty() || !TextValues(text, &values))
        return {};
    return values;
}

Candidates NodeEvaluator::Combine(const XMLElement* swissKnife)
{
    return Remembered(Rule::Combine, swissKnife, [&] { return CombineNow(swissKnife); });
}

Candidates NodeEvaluator::CombineNow(const XMLElement* swissKnife)
{
    Nesting nesting(*this, swissKnife);
    if (!nesting.Entered())
        return {};
    std::map<std::string, Candidates> variables; // ascending byte order of their names
    std::string formula;
    bool hasFormula = false;
    for (const XMLElement* c = swissKnife->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (Is(c, "pVariable")) {
            const std::string node = Text(c);
            const std::string variable = NameOf(c);
            const XMLElement* target = m_tables.Find(node);
            if (node.empty() || variable.empty() || target == nullptr)
                return {};
            Candidates values = IntegerRule(target);
            if (values.empty())
                return {};
            variables[variable] = values;
        } else if (Is(c, "Formula") && c->GetText() != nullptr) {
            formula = c->GetText();
            hasFormula = true;
        }
    }
    if (!hasFormula || variables.empty())
        return {};

    size_t combinations = 1;
    for (const auto& v : variables) {
        combinations *= v.second.size();
        if (combinations > kMaxCandidates)
            return {};
    }
    Candidates results;
    for (size_t index = 0; index < combinations; ++index) {
        // The last variable varies fastest.
        std::map<std::string, int64_t> values;
        size_t rest = index;
        for (auto it = variables.rbegin(); it != variables.rend(); ++it) {
            values[it->first] = static_cast<int64_t>(it->second[rest % it->second.size()]);
            rest /= it->second.size();
        }
        // Each name must still occur once the earlier ones were written in.
        std::string text = formula;
        bool complete = true;
        for (const auto& v : values) {
            const size_t at = text.find(v.first);
            if (at == std::string::npos) {
                complete = false;
                break;
            }
            text.replace(at, v.first.size(), std::to_string(v.second));
        }
        int64_t result = 0;
        if (complete && EvaluateFormula(formula, values, &result))
            results.push_back(static_cast<float>(result));
    }
    return results;
}

} // namespace proptree
