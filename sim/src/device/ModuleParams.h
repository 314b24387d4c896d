#pragma once
// The current module's own values in the running scheme, for the functions
// that keep a module's region, documents or subscriptions in its parameters
// (`ModuleInstance::params`). The current module is the one "ModuleID" chose.
#include <json/json.h>

#include <optional>
#include <string>

#include "device/DeviceFunction.h"

namespace camsim {

struct CurrentModule {
    int id = -1;
    std::string kind;
    Json::Value params;
    size_t subModules = 0;
};

// The current module, nothing when none is chosen or it left the scheme.
std::optional<CurrentModule> currentModule(const DeviceServices& services);
// Sets one parameter of the module `id`; false when it is gone.
bool setModuleParam(DeviceServices& services, int id, const std::string& key, const Json::Value& value);
// The scheme's modules in run order (sub-modules after their owner).
std::vector<CurrentModule> schemeModules(const DeviceServices& services);

} // namespace camsim
