#pragma once
// Values, registers, lengths and addresses of nodes, as far as the
// description alone tells them. Values are lists of single-precision
// candidates (one per combination of their variables).
#include "NodeTables.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace proptree {

using Candidates = std::vector<float>;

class NodeEvaluator {
public:
    explicit NodeEvaluator(NodeTables& tables) : m_tables(tables) {}

    // Marks the value nodes of the selectors that list the node.
    void MarkSelectors(const std::string& name);
    // The register behind a node, or null. Remaps a StructEntry's name to
    // its StructReg once met.
    const tinyxml2::XMLElement* FindRegister(const tinyxml2::XMLElement* element);
    // Length in bytes; false for no register data.
    bool RegisterLength(const tinyxml2::XMLElement* reg, uint32_t* length);
    // First address value; false when it cannot be evaluated.
    bool RegisterAddress(const tinyxml2::XMLElement* reg, int64_t* address);
    // The value of a node, taken by its element.
    Candidates Values(const tinyxml2::XMLElement* element);

private:
    Candidates IntegerRule(const tinyxml2::XMLElement* element);
    Candidates IntegerRuleNow(const tinyxml2::XMLElement* element);
    Candidates Combine(const tinyxml2::XMLElement* swissKnife);
    Candidates CombineNow(const tinyxml2::XMLElement* swissKnife);
    // A number text gives its value, a node name that node's values.
    bool TextValues(const std::string& text, Candidates* values);

    // What an element's rule gave during this evaluator's life. A value is
    // kept only when no look-up below it was refused, and reused only where
    // the nesting it took still fits, so that it is what working it out
    // again would give; a formula chain whose links name the next link
    // twice then costs its length instead of two to the power of it.
    enum class Rule { Integer, Combine };
    struct Known {
        Candidates values;
        size_t nesting; // levels the evaluation went below its own
    };
    template <class Evaluate>
    Candidates Remembered(Rule rule, const tinyxml2::XMLElement* element, Evaluate&& evaluate);

    // Guards the recursion of value look-ups against cycles and deep chains.
    class Nesting;
    NodeTables& m_tables;
    std::vector<const tinyxml2::XMLElement*> m_evaluating;
    std::map<std::pair<Rule, const tinyxml2::XMLElement*>, Known> m_known;
    bool m_refused = false;     // a look-up below the running rule was refused
    size_t m_deepest = 0;       // the deepest nesting below the running rule
};

} // namespace proptree
