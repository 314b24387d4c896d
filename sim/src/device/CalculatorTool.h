#pragma once
// The variable calculator's run: each entry of its document
// ("CurrentDataList") is computed from the values the modules before it
// published, and published under its name as an "int" (rounded to whole
// numbers, halves away from zero) or a "float" rounded to its "Accuracy"
// decimals. Its card shows the values; an entry that cannot be computed
// makes the module NG with the reason as its status text.
#include <vector>

#include "device/CurrentScheme.h"
#include "device/SchemeEngine.h"

namespace camsim {

void runCalculator(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o);

// The number a typed reference "<id kind.output(form)>[i]" names among `before`.
std::optional<double> typedReferenceNumber(const std::string& reference, const std::vector<ModuleOutcome>& before);

} // namespace camsim
