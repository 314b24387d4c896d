#pragma once
// The script tool's run: its code ("ScriptFile") runs in the module's own
// Lua state (LuaSandbox.h), kept from run to run while the code stays the
// same and made afresh after a failure. Its input variables take the values
// their sources published this run (nil for a source without one), its
// output variables are published under their names in their declared types;
// "InputResult" and "OutputResult" carry both as "name$value$$..." texts.
// The card shows the outputs, or the failure's message.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/LuaSandbox.h"
#include "device/SchemeEngine.h"

namespace camsim {

class ScriptStates {
public:
    void run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o);
    // Forgets the states of modules no longer in `modules`.
    void keepOnly(const std::vector<ModuleInstance>& modules);

private:
    struct State {
        std::string code;
        LuaSandbox sandbox;
    };
    std::mutex m_mutex;
    std::map<int, std::unique_ptr<State>> m_states;
};

} // namespace camsim
