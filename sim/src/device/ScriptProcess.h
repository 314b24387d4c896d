#pragma once
// The camera's side of one script module's runner: the program
// camsim-script (script/RunnerMain.cpp) in a process of its own, started for
// the module's code and kept from run to run while its state lasts (so the
// script's globals last). A load or run that reaches its deadline, or that a
// stop ends, kills the runner at once (SIGKILL); the next run starts another
// with the whole bound. The runner is started with posix_spawn, never a
// fork of the camera's threads.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "script/ScriptMessages.h"

namespace camsim {

// Where the runner is and how long one run of a script may take (its start,
// its code's compilation and its run together).
struct ScriptSettings {
    std::string runner; // empty: defaultScriptRunner()
    std::chrono::milliseconds timeLimit{1000};
};

// camsim-script beside the library that holds the camera (the camera
// program's own folder in the application directory).
std::string defaultScriptRunner();

class ScriptProcess {
public:
    using Clock = std::chrono::steady_clock;
    // Takes each line the runner has for the log (a printed line, a count).
    using LogSink = std::function<void(const std::string& line)>;

    ScriptProcess(ScriptSettings settings, LogSink log);
    ~ScriptProcess();
    ScriptProcess(const ScriptProcess&) = delete;
    ScriptProcess& operator=(const ScriptProcess&) = delete;

    // Starts a runner and has it compile `code`, all before `deadline`.
    script::Outcome load(const std::string& code, Clock::time_point deadline);
    // One run of the loaded code; the outputs named with their declared
    // types come back with their values.
    script::Outcome run(const std::vector<script::ScriptVariable>& inputs,
                        const std::vector<script::ScriptVariable>& outputs, Clock::time_point deadline);
    // The runner holds the compiled code and its state for the next run.
    bool loaded() const { return m_socket >= 0 && m_loaded; }
    // Ends the load or run in progress at once, from any thread, and every
    // one after it until resume(): their outcome says they were stopped.
    void stop();
    // Lets loads and runs go ahead again after a stop().
    void resume();
    // The outcome of a load or run that a stop ended.
    static script::Outcome stopped();

private:
    bool start(std::string* error);
    // Sends `request` and takes the answer; stop() ends only this.
    script::Outcome exchange(const std::string& request, Clock::time_point deadline);
    script::Outcome talk(const std::string& request, Clock::time_point deadline);
    // Kills and reaps the runner; its wait status, or -1.
    int end();
    static script::Outcome failure(const std::string& en, const std::string& cn);
    // Ends the runner: a failure that says why (`en` and `cn`; empty: how it
    // ended by itself), or that it was stopped.
    script::Outcome ended(const std::string& en = {}, const std::string& cn = {});

    const ScriptSettings m_settings;
    const LogSink m_log;
    int m_socket = -1; // the camera's end of the runner's standard input and output
    bool m_loaded = false;
    std::mutex m_mutex; // what stop() uses
    pid_t m_pid = -1;
    bool m_busy = false;    // a request is under way
    bool m_stopped = false; // stop() came, and no resume() since
};

} // namespace camsim
