#pragma once
// The script tool's run: its code ("ScriptFile") runs in the module's own
// runner (ScriptProcess.h), kept from run to run while the code stays the
// same and started afresh after a failure. Its input variables take the
// values their sources published this run (nil for a source without one),
// its output variables are published under their names in their declared
// types; "InputResult" and "OutputResult" carry both as "name$value$$..."
// texts. The card shows the outputs, or the failure's message. A run past
// the time bound, a stop, or a variable over its bound (ScriptMessages.h)
// makes it NG with the reason.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/SchemeEngine.h"
#include "device/ScriptProcess.h"

namespace camsim {

class ScriptStates {
public:
    explicit ScriptStates(ScriptSettings settings = {});
    void run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o);
    // Forgets the states of modules no longer in `modules`.
    void keepOnly(const std::vector<ModuleInstance>& modules);
    // Ends the run under way at once, from any thread: it is NG, and the
    // module's next run starts afresh.
    void interrupt();

    // Bytes of a value in "InputResult" and "OutputResult", and of the
    // card's text: what a person reads there.
    static constexpr size_t kShownValueBytes = 128;
    static constexpr size_t kShownTextBytes = 1024;

private:
    struct State {
        std::string code;
        std::unique_ptr<ScriptProcess> process;
    };
    script::Outcome runLocked(const ModuleInstance& m, const std::string& code,
                              const std::vector<script::ScriptVariable>& inputs,
                              const std::vector<script::ScriptVariable>& outputs);

    const ScriptSettings m_settings;
    std::mutex m_mutex; // one run at a time
    std::map<int, std::unique_ptr<State>> m_states;
    std::mutex m_runningMutex;
    ScriptProcess* m_running = nullptr; // under m_runningMutex
};

} // namespace camsim
