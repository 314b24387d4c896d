#include "device/Judgements.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "device/ModuleKinds.h"

namespace camsim {

namespace {
// What an output's number is published as in the module's results.
const std::pair<const char*, const char*> kOutputResults[] = {
    {"BlobCount", "SINGLE_rst_num"},         {"EdgePosition", "SINGLE_rst_measure"},
    {"MeanGray", "SINGLE_rst_measure"},      {"Similarity", "SINGLE_rst_similarity"},
    {"ColorArea", "SINGLE_rst_color_area"},  {"LogicResult", "LogicResult"},
};

// Limits are texts; one that is no number counts as 0.
double numberOf(const Json::Value& v)
{
    if (v.isNumeric())
        return v.asDouble();
    if (!v.isString())
        return 0;
    const std::string text = v.asString();
    return std::strtod(text.c_str(), nullptr);
}

std::string textOf(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// The first number of the result parameter `name`; none when it has no number.
std::optional<double> firstNumberOf(const ModuleOutcome& o, const std::string& name)
{
    for (const auto& p : o.params) {
        if (p["strParamName"].asString() != name)
            continue;
        if (!p["pIntValue"].empty())
            return p["pIntValue"][0].asDouble();
        if (!p["pFloatValue"].empty())
            return p["pFloatValue"][0].asDouble();
    }
    return std::nullopt;
}

bool within(const std::optional<double>& value, const Json::Value& low, const Json::Value& high)
{
    return value && *value >= numberOf(low) && *value <= numberOf(high);
}
} // namespace

std::optional<Json::Value> writtenDocument(const ModuleInstance& m)
{
    const Json::Value& text = m.params[kEditingKey][kAlgoPrivateKey];
    if (!text.isString())
        return std::nullopt;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    Json::Value doc;
    const std::string s = text.asString();
    if (!reader->parse(s.data(), s.data() + s.size(), &doc, nullptr) || !doc.isObject())
        return std::nullopt;
    return doc;
}

std::optional<double> publishedNumber(const ModuleOutcome& o, const std::string& output)
{
    if (!o.ran)
        return std::nullopt;
    if (output == "ModuleStatus")
        return o.judged() ? 1 : 0;
    // A calculator's or a script's own value, under its name; a text is no number.
    if (std::find(o.variables.begin(), o.variables.end(), output) != o.variables.end())
        return firstNumberOf(o, output);
    const char* resultName = nullptr;
    for (const auto& [name, result] : kOutputResults)
        if (output == name)
            resultName = result;
    if (!resultName)
        return std::nullopt;
    return firstNumberOf(o, resultName).value_or(double(o.resultCount));
}

std::optional<double> referencedNumber(const std::string& reference, const std::vector<ModuleOutcome>& before)
{
    const size_t blank = reference.find(' ');
    const size_t dot = reference.find('.', blank == std::string::npos ? 0 : blank);
    if (blank == std::string::npos || dot == std::string::npos || blank == 0)
        return std::nullopt;
    char* end = nullptr;
    const std::string idText = reference.substr(0, blank);
    const long id = std::strtol(idText.c_str(), &end, 10);
    if (*end != '\0')
        return std::nullopt;
    for (const auto& o : before)
        if (o.id == id)
            return publishedNumber(o, reference.substr(dot + 1));
    return std::nullopt;
}

bool logicalModeHolds(int mode, const std::vector<std::string>& references, const std::vector<ModuleOutcome>& before)
{
    size_t trues = 0;
    for (const auto& r : references) {
        const auto v = referencedNumber(r, before);
        trues += v && *v != 0 ? 1 : 0;
    }
    switch (mode) {
    case 1: return trues == references.size();
    case 2: return trues > 0;
    case 3: return trues == 0;
    case 4: return trues < references.size();
    default: return false;
    }
}

Json::Value defaultConditionDocument(const std::vector<std::pair<int, std::string>>& earlier)
{
    Json::Value doc(Json::objectValue);
    doc["ModuleName"] = "conditionjudge";
    doc["ModuleDispName"] = "Condition Judge";
    doc["JudgeMode"] = "1";
    Json::Value& rows = doc["ConditionList"] = Json::Value(Json::arrayValue);
    for (const auto& [id, kindName] : earlier) {
        const ModuleKind* kind = findModuleKind(kindName);
        if (!kind || kind->classfy != 2)
            continue;
        const std::string prefix = std::to_string(id) + " ";
        Json::Value row(Json::objectValue);
        row["ShowValue_CN"] = prefix + kind->displayNameCn + ".状态";
        row["ShowValue_EN"] = prefix + kind->displayName + ".Status";
        row["ParamValue"] = prefix + kindName + ".ModuleStatus";
        row["DataType"] = "int";
        row["LowRange"] = "1";
        row["HighRange"] = "1";
        rows.append(row);
    }
    return doc;
}

Json::Value defaultLogicJudgeDocument()
{
    Json::Value doc(Json::objectValue);
    doc["ModuleName"] = "logicjudge";
    doc["ModuleDispName"] = "Logic Judge";
    doc["LogicalMode"] = "1";
    doc["LogicParamList"] = Json::Value(Json::arrayValue);
    return doc;
}

Json::Value defaultCombinationDocument()
{
    Json::Value doc(Json::objectValue);
    doc["ModuleName"] = "combinationjudge";
    doc["ModuleDispName"] = "Combination Judge";
    doc["SubSourceList"] = Json::Value(Json::arrayValue);
    doc["JudgeList"] = Json::Value(Json::arrayValue);
    return doc;
}

void countConditionRows(const Json::Value& doc, const std::vector<ModuleOutcome>& before, int* holding, int* failing)
{
    *holding = *failing = 0;
    const Json::Value& rows = doc["ConditionList"];
    if (!rows.isArray())
        return;
    for (const auto& row : rows) {
        const bool holds = row.isObject() && within(referencedNumber(textOf(row["ParamValue"]), before),
                                                    row["LowRange"], row["HighRange"]);
        (holds ? *holding : *failing) += 1;
    }
}

int matchingCombinationEntry(const Json::Value& doc, const std::vector<ModuleOutcome>& before)
{
    const Json::Value& conditions = doc["SubSourceList"];
    const Json::Value& entries = doc["JudgeList"];
    if (!conditions.isArray() || !entries.isArray())
        return -1;
    std::vector<std::optional<double>> values;
    for (const auto& c : conditions)
        values.push_back(c.isObject() ? referencedNumber(textOf(c["ParamValue"]), before) : std::nullopt);
    for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
        if (!entries[i].isObject() || !entries[i]["Range"].isArray())
            continue;
        const Json::Value& ranges = entries[i]["Range"];
        const size_t pairs = std::min(values.size(), size_t(ranges.size()));
        bool holds = pairs > 0;
        for (size_t k = 0; holds && k < pairs; ++k) {
            const Json::Value& range = ranges[Json::ArrayIndex(k)];
            holds = range.isObject() && within(values[k], range["LowRange"], range["HighRange"]);
        }
        if (holds)
            return int(i);
    }
    return -1;
}

} // namespace camsim
