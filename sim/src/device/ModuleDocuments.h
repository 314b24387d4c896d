#pragma once
// The JSON documents the camera gives about its modules: the scheme's module
// list, the ability list of the kinds it offers and each kind's parameter
// description (which the client turns into its panel's UI XML).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/ModuleKinds.h"

namespace camsim {

// {"status":"Success","data":[module, ...]}; each top-level module carries a
// "SubModuleList" of the same form. The draw flag is a number, or a boolean
// for the ids in `booleanDraw` (the host wrote it so; the camera keeps the form).
std::string moduleListDocument(const std::vector<ModuleInstance>& modules, const std::set<int>& booleanDraw = {});

struct DrawFlag {
    bool draw = true;
    bool asBoolean = false;
};
// The draw flags of a module list the host wrote back, by module id; a flag
// may be a number or a boolean. Nothing when the text is not a module list.
std::optional<std::map<int, DrawFlag>> drawFlagsOf(const std::string& moduleList);
// {"status":"Success","data":[ability, ...]}: the kinds of classes 1 to 5.
std::string abilityListDocument();
// {"ModuleName":..,"Groups":[{"Name":..,"Params":[..]}]}: the working
// parameters in one group, the judgement limits in "result_judgment".
std::string moduleDescriptionDocument(const ModuleKind& kind);

} // namespace camsim
