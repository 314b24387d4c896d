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
#include <cstdint>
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
    // One run of the script module `m` for a frame that began when
    // stops() was `since` (by default: now).
    void run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o);
    void run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o, uint64_t since);
    // Forgets the states of modules no longer in `modules`.
    void keepOnly(const std::vector<ModuleInstance>& modules);
    // Ends the run under way at once, from any thread, and every later run
    // of a frame that began before: they are NG ("stopped"). A module whose
    // run was ended starts afresh next time.
    void interrupt();
    // The interrupt() calls so far: what a frame notes when it begins.
    uint64_t stops();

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
                              const std::vector<script::ScriptVariable>& outputs, uint64_t since);

    const ScriptSettings m_settings;
    std::mutex m_mutex; // one run at a time
    std::map<int, std::unique_ptr<State>> m_states;
    std::mutex m_runningMutex;
    ScriptProcess* m_running = nullptr; // under m_runningMutex
    uint64_t m_stops = 0;               // under m_runningMutex
};

} // namespace camsim
