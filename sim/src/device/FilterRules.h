#pragma once
// The code-reading tool's filter rules, its "AlgoRegExp": an XML document
// whose "Rule" elements each hold a "Name" and a "RegularExpression" in the
// client's expression syntax. With rules a read code passes only when it
// matches one of them as a whole.
#include <optional>
#include <string>
#include <vector>

namespace camsim {

constexpr size_t kMaxFilterRules = 10;

// The expressions in document order; nothing when the text is not
// well-formed XML, holds more than kMaxFilterRules rules, or a rule lacks a
// valid expression.
std::optional<std::vector<std::string>> parseFilterRules(const std::string& text);

// True without rules.
bool passesFilterRules(const std::vector<std::string>& expressions, const std::string& code);

} // namespace camsim
