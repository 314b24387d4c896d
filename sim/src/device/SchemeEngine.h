#pragma once
// Runs a scheme's modules on one picture with real pixel work (Inspection.h)
// and reports, per module, whether it ran, its OK/NG judgement, its times
// and its result parameters in the camera's result form ("pInfo").
#include <QImage>
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/ScriptProcess.h"

namespace camsim {

// A module's mask image as the mask chunk carries it.
struct ModuleMask {
    int moduleId = 0;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> jpeg;
};

struct ModuleOutcome {
    int id = -1;
    std::string kind;
    std::string displayName;
    bool ran = false;         // "nStatus" and "SINGLE_status"
    bool ok = false;          // with paramsValid, "SINGLE_param_status"
    bool paramsValid = false;
    double moduleMs = 0, algorithmMs = 0;
    int resultCount = 0;
    Json::Value params{Json::arrayValue}; // "pInfo" without the two status parameters
    // Values a calculator or a script published under their own names (in
    // `params`), besides what its kind publishes.
    std::vector<std::string> variables;
    std::optional<ModuleMask> mask;
    bool judged() const { return ran && ok && paramsValid; }
};

struct SchemeRun {
    std::vector<ModuleOutcome> modules; // in run order: the tools, then outputs and communication
    bool ok = false;
    double processMs = 0;
    bool storePicture = false; // an image saving output asks to keep the run's picture
    bool storeAsBmp = false;
    // A stop gave part of it up (interruptScripts()): not the picture's own
    // result, not to be kept for it.
    bool abandoned = false;
};

class ScriptStates;

class SchemeEngine {
public:
    // `scripts`: where the script tools' runner is and their time bound.
    explicit SchemeEngine(ScriptSettings scripts = {});
    ~SchemeEngine();

    // Runs `modules` on `picture` (any format): the tools in list order,
    // then the output and communication modules. With `onlyModule` set, only
    // that module is reported besides the image sources before it (a
    // branch's sub-module too); the top-level tools before it run
    // unreported, so that its inputs (a judgement's, a script's) hold this
    // picture's values. An output or communication module run alone runs
    // after every tool. The verdict follows the "logic" module's "LogicType"
    // when there is one, else the last condition judgement, else every tool
    // being OK. The image source reports `testRunPos`: the
    // test image's 1-based place in the list, 0 for a camera picture. A
    // branch runs its sub-modules when its condition holds; otherwise they
    // report that they did not run. Matching tools compare their region
    // with the same region of `reference` (none: the picture itself).
    // `scriptStops`: scriptStops() when the frame began (none: now).
    SchemeRun run(const std::vector<ModuleInstance>& modules, const QImage& picture,
                  std::optional<int> onlyModule = std::nullopt, int testRunPos = 0,
                  const QImage& reference = QImage(), std::optional<uint64_t> scriptStops = std::nullopt) const;

    // One module on a picture (grey is quickest); `before` are the outcomes
    // of the modules that ran before it (the judgement reads them).
    ModuleOutcome runModule(const ModuleInstance& module, const QImage& picture,
                            const std::vector<ModuleOutcome>& before, const QImage& reference = QImage(),
                            std::optional<uint64_t> scriptStops = std::nullopt) const;

    // Gives up the frames under way: the script tool's run under way ends
    // at once, and so does every later one of a frame that began before
    // (NG, "stopped"); their runs are abandoned.
    void interruptScripts() const;
    // What a frame notes when it begins, for run().
    uint64_t scriptStops() const;

private:
    // The script modules' runners, kept from run to run (copies of the
    // engine share them).
    std::shared_ptr<ScriptStates> m_scripts;
};

// Makes `o` NG and gives it a status text that says why (the existence
// block's texts, "SINGLE_rst_string_en" and "SINGLE_rst_string_cn").
void markFailed(ModuleOutcome& o, const std::string& en, const std::string& cn);

// Builders of one "pInfo" parameter object.
namespace result {
Json::Value ints(const std::string& name, const std::string& typeName, const std::vector<int64_t>& values);
Json::Value floats(const std::string& name, const std::string& typeName, const std::vector<double>& values);
Json::Value strings(const std::string& name, const std::string& typeName, const std::vector<std::string>& values);
// The existence block ("SINGLE_rst_module_type" 1): a state, OK and NG
// numbers and a text in two languages, which a run card shows.
void existence(ModuleOutcome& o, const std::string& stateName, bool state, int good, int bad,
               const std::string& prefix, const std::string& en, const std::string& cn);
} // namespace result

} // namespace camsim
