#pragma once
// How the camera's judgements judge: references "<id> <kind>.<output>" to
// what the modules that ran before publish, the "LogicalMode" over such
// references (the logic judgement's and the "logic" output module's), the
// condition judgement's rows and the combination judgement's table. The
// documents are the modules' "AlgoPrivate" as the operator wrote them, or
// the camera's default before that.
#include <json/json.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/SchemeEngine.h"

namespace camsim {

// Where a module keeps the documents its editors wrote (saved with the scheme).
inline constexpr const char* kEditingKey = "Editing";
inline constexpr const char* kAlgoPrivateKey = "AlgoPrivate";
// Set beside it once the module took its written document (its enter command).
inline constexpr const char* kEnteredKey = "Entered";

// The "AlgoPrivate" document the operator last wrote, when it is an object.
std::optional<Json::Value> writtenDocument(const ModuleInstance& m);

// The number a module publishes under `output` (its status 1 or 0, its
// count, measure or score); none for a module that did not run or a text.
std::optional<double> publishedNumber(const ModuleOutcome& o, const std::string& output);
// The number `reference` names among `before`; none when it names nothing.
std::optional<double> referencedNumber(const std::string& reference, const std::vector<ModuleOutcome>& before);

// "LogicalMode" over the references' values, a non-zero value being true:
// 1 all, 2 any, 3 none, 4 not all. A reference that names nothing counts
// as zero; another mode never holds.
bool logicalModeHolds(int mode, const std::vector<std::string>& references, const std::vector<ModuleOutcome>& before);

// The default documents of the judgements. A condition judgement lists the
// status of each earlier tool (`earlier`: id and kind, in run order) as a
// row that holds when the tool is OK, so that a new one judges them all.
Json::Value defaultConditionDocument(const std::vector<std::pair<int, std::string>>& earlier);
Json::Value defaultLogicJudgeDocument();
Json::Value defaultCombinationDocument();

// A condition judgement's rows against `before`: how many hold and how many not.
void countConditionRows(const Json::Value& doc, const std::vector<ModuleOutcome>& before, int* holding, int* failing);
// The first entry of a combination table whose every range holds; -1 for none.
int matchingCombinationEntry(const Json::Value& doc, const std::vector<ModuleOutcome>& before);

} // namespace camsim
