#pragma once
// The tool modules this camera offers: their names, classes, texts and
// parameters. A parameter is a device feature named after the module kind
// with its first letter upper-cased ("blobcount" -> "BlobcountThreshold");
// it acts on the current module ("ModuleID"); a communication module's
// switch "<kind>_enable" alone breaks the rule, as the client reads it so.
// Class 1 is the image source, 2 the inspection tools and the judgements,
// 3 communication and 5 output ("format", "logic", "iomodule",
// "saveimage"): both run after every tool, wherever they stand in the
// list, and publish nothing; class 0 is a description only (not offered in
// the ability list). An output module's switch ("FormatEnable",
// "<kind>_enable") breaks the prefix rule too.
// The branch tool "ifmodule" holds sub-modules (the tools it runs); a module
// that holds others never goes inside one.
//
// Besides its value a parameter says how the client shows it: the display
// type, the "ui_" attributes of its UI XML row, the sub-parameters its row
// edits, the nodes that say whether it is implemented, available or locked,
// and what the client re-reads after writing it. A parameter without a
// feature is a row that only shows its sub-parameters. A derived parameter
// is a read-only value the camera computes.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "device/CurrentScheme.h"

namespace camsim {

struct ModuleOutcome;

struct ParameterSpec {
    enum Type { Integer, Float, Boolean, Enumeration, Text };
    std::string feature;
    Type type = Integer;
    std::string displayName;
    std::string displayNameCn;
    double min = 0;
    double max = 0;
    Json::Value defaultValue;
    std::vector<std::pair<std::string, int64_t>> entries; // enumerations
    bool judgement = false; // a limit of the result judgement, not a working parameter

    bool advanced = false;   // in the group the client shows folded
    std::string displayType; // "DisplayType"; empty: the type's usual editor
    int64_t increment = 1;   // integers: valid values are min plus whole steps
    std::vector<ParameterSpec> subParameters;
    std::map<std::string, std::string> uiAttributes;
    // Feature nodes: implemented, available, locked (empty: always so / never).
    std::string implementedNode;
    std::string availableNode;
    std::string lockedNode;
    std::map<std::string, std::string> entryAvailable; // entry name -> its availability node
    bool polling = false;                               // the client re-reads it periodically
    std::vector<std::string> relations;                 // re-read by the client after a write
    bool hidden = false;                                // a node only, not a row of the panel
    bool modelSetting = false;                          // in the "model_setting" group
    // A read-only value computed from the module's parameters and its last run.
    std::function<int64_t(const Json::Value& params, const ModuleOutcome* lastRun)> derive;
};

struct ModuleKind {
    std::string name;
    int classfy = 0;
    std::string displayName;
    std::string displayNameCn;
    std::string subClassfyName;
    std::string subClassfyNameCn;
    std::string subClassfyFeature;
    std::string subClassfyFeatureCn;
    std::string description;
    std::string descriptionCn;
    std::vector<ParameterSpec> parameters;
    bool holdsSubModules = false;
};

// How an enumeration entry of the kinds or of the light reads, by entry
// name; null for an entry without texts of its own.
struct EntryText {
    std::string displayName;
    std::string displayNameCn;
};
const EntryText* entryText(const std::string& entryName);

// One value a module publishes for others to subscribe to; its type is a
// subscription filter word ("int", "float", "string").
struct ModuleOutput {
    std::string name;
    std::string type;
    std::string displayName;
    std::string displayNameCn;
};
// What a module of the kind publishes: every module its status, tools their
// measured value and their verdict as a text ("SINGLE_param_status_string")
// as well.
std::vector<ModuleOutput> moduleOutputs(const std::string& kindName);

// "LogicType" of the "logic" output: how the scheme's verdict is decided.
constexpr int kLogicAllTools = 1;
constexpr int kLogicLastJudgement = 2;
constexpr int kLogicCustom = 3;

// Communication and output modules (classes 3 and 5): they run after every
// tool and publish nothing.
bool runsAfterTools(const std::string& kindName);

const std::vector<ModuleKind>& moduleKinds();
const ModuleKind* findModuleKind(const std::string& name);
// "blobcount" -> "Blobcount"
std::string featurePrefix(const std::string& kindName);
// Every parameter of the kind that is a feature, sub-parameters included,
// depth first in order.
std::vector<const ParameterSpec*> featureParameters(const ModuleKind& kind);
// The value of `feature` in `m`, or the kind's default when the scheme has none.
Json::Value parameterValue(const ModuleInstance& m, const ModuleKind& kind, const std::string& feature);
// The default value of every stored parameter of the kind.
Json::Value defaultParameters(const ModuleKind& kind);
// What every scheme starts with: the image source as module 0 and the base
// image as module 1, the ids the client's scheme editor selects, and the IO
// output as module 2 (the host reads the IO settings with it selected).
std::vector<ModuleInstance> standardModules();

} // namespace camsim
