#include "device/ModuleParams.h"

#include "device/CurrentScheme.h"
#include "device/ModuleFunction.h"

namespace camsim {

namespace {
ModuleInstance* findIn(std::vector<ModuleInstance>& modules, int id)
{
    for (auto& m : modules) {
        if (m.id == id)
            return &m;
        if (ModuleInstance* sub = findIn(m.subModules, id))
            return sub;
    }
    return nullptr;
}

void flatten(const std::vector<ModuleInstance>& modules, std::vector<CurrentModule>* out)
{
    for (const auto& m : modules) {
        out->push_back({m.id, m.kind, m.params, m.subModules.size()});
        flatten(m.subModules, out);
    }
}
} // namespace

std::vector<CurrentModule> schemeModules(const DeviceServices& services)
{
    std::vector<CurrentModule> out;
    flatten(services.scheme.modules(), &out);
    return out;
}

std::optional<CurrentModule> currentModule(const DeviceServices& services)
{
    auto* modules = services.find<ModuleFunction>();
    const int id = modules ? modules->currentModule() : -1;
    for (auto& m : schemeModules(services))
        if (m.id == id)
            return m;
    return std::nullopt;
}

bool setModuleParam(DeviceServices& services, int id, const std::string& key, const Json::Value& value)
{
    bool found = false;
    services.scheme.edit([&](std::vector<ModuleInstance>& modules) {
        if (ModuleInstance* m = findIn(modules, id)) {
            m->params[key] = value;
            found = true;
        }
    });
    return found;
}

} // namespace camsim
