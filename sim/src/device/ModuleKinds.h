#pragma once
// The tool modules this camera offers: their names, classes, texts and
// parameters. A parameter is a device feature named after the module kind
// with its first letter upper-cased ("blobcount" -> "BlobcountThreshold");
// it acts on the current module ("ModuleID"). Class 1 is the image source,
// 2 the inspection tools, 3 communication, 4 logic; class 0 is a description
// only (not offered in the ability list). "conditionjudge" holds sub-modules
// (the tools whose results it judges), as does the branch tool "ifmodule"
// (the tools it runs); a module that holds others never goes inside one.
#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace camsim {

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

const std::vector<ModuleKind>& moduleKinds();
const ModuleKind* findModuleKind(const std::string& name);
// "blobcount" -> "Blobcount"
std::string featurePrefix(const std::string& kindName);
// The default value of every parameter of the kind.
Json::Value defaultParameters(const ModuleKind& kind);

} // namespace camsim
