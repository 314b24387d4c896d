#pragma once
// Integer evaluation of a GenICam formula (the Formula of an IntSwissKnife):
// C-like operators with "=" and "<>" as comparisons, "**" as power, the
// "?:" choice, decimal and 0x numbers, and the variables given.
#include <cstdint>
#include <map>
#include <string>

namespace proptree {

// False for a formula that does not parse, names an unknown variable or
// divides by zero; *value is then untouched.
bool EvaluateFormula(const std::string& formula, const std::map<std::string, int64_t>& variables, int64_t* value);

} // namespace proptree
