#pragma once
// The variable calculator's and the script's documents: the camera's
// defaults, the checks the camera makes when a module takes one
// ("CalculatorEnter", "ScriptEnterSub", "ScriptEnterPub") and the values
// each publishes by its document (CalculatorTool.h and ScriptTool.h
// compute them).
#include <json/json.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/ModuleKinds.h"
#include "script/ScriptMessages.h"

namespace camsim {

// A module that runs before the one checked, with what it publishes beyond
// its kind's outputs (a calculator's or a script's variables).
struct EarlierModule {
    EarlierModule(int id, std::string kind, std::vector<ModuleOutput> variables = {})
        : id(id), kind(std::move(kind)), variables(std::move(variables))
    {
    }
    int id;
    std::string kind;
    std::vector<ModuleOutput> variables;
};
// In run order.
using EarlierModules = std::vector<EarlierModule>;

inline constexpr int kCalculatorMaxItems = 8;
inline constexpr size_t kScriptFileLimit = script::kCodeLimit;

Json::Value defaultCalculatorDocument(int moduleId);
Json::Value defaultScriptDocument(int moduleId);

// At most kCalculatorMaxItems entries, names unique without regard to case,
// each expression of numbers, "+-*/()." and blanks and references
// "<id kind.output(format)>[k]" to an int or float output of an earlier tool.
bool calculatorDocumentHolds(const Json::Value& doc, const EarlierModules& earlier);
// Each input names "<id> <kind>.<output>", an output of its type of an earlier tool.
bool scriptInputsHold(const Json::Value& doc, const EarlierModules& earlier);
// Output names are identifiers, unique, and none of the names the module's
// results carry already.
bool scriptOutputsHold(const Json::Value& doc);

// What `m` publishes: its kind's outputs and, for a calculator or a script,
// the variables of its document (names and types, in its order).
std::vector<ModuleOutput> publishedOutputs(const ModuleInstance& m);
// The variable names a calculator or script may not take: its results carry them.
bool reservedVariableName(const std::string& name);
// The calculator's or script's document: the one written, else the default.
Json::Value variableDocument(const ModuleInstance& m);

// The type of `output` of module `id` among `earlier`; empty when none.
std::string earlierOutputType(int id, const std::string& kind, const std::string& output,
                              const EarlierModules& earlier);

} // namespace camsim
