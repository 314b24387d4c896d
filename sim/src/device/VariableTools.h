#pragma once
// The variable calculator's and the script's documents: the camera's
// defaults and the checks the camera makes when a module takes one
// ("CalculatorEnter", "ScriptEnterSub", "ScriptEnterPub"). The camera does
// not evaluate the arithmetic nor run the script.
#include <json/json.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace camsim {

// The modules that run before the one checked: id and kind, in run order.
using EarlierModules = std::vector<std::pair<int, std::string>>;

inline constexpr int kCalculatorMaxItems = 8;
inline constexpr size_t kScriptFileLimit = 64 * 1024;

Json::Value defaultCalculatorDocument(int moduleId);
Json::Value defaultScriptDocument(int moduleId);

// At most kCalculatorMaxItems entries, names unique without regard to case,
// each expression of numbers, "+-*/()." and blanks and references
// "<id kind.output(format)>[k]" to an int or float output of an earlier tool.
bool calculatorDocumentHolds(const Json::Value& doc, const EarlierModules& earlier);
// Each input names "<id> <kind>.<output>", an output of its type of an earlier tool.
bool scriptInputsHold(const Json::Value& doc, const EarlierModules& earlier);
// Output names are identifiers, unique.
bool scriptOutputsHold(const Json::Value& doc);

// The type of `output` of module `id` among `earlier`; empty when none.
std::string earlierOutputType(int id, const std::string& kind, const std::string& output,
                              const EarlierModules& earlier);

} // namespace camsim
