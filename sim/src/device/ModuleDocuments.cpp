#include "device/ModuleDocuments.h"

#include <memory>

namespace camsim {

namespace {
std::string compactDocument(const Json::Value& v)
{
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    w["emitUTF8"] = true;
    return Json::writeString(w, v);
}

// The writer sorts keys; the lists keep "status" first as the camera sends them.
std::string listDocument(const Json::Value& data)
{
    return R"({"status":"Success","data":)" + compactDocument(data) + "}";
}

Json::Value moduleEntry(const ModuleInstance& m, bool withSubModules, const std::set<int>& booleanDraw)
{
    const ModuleKind* kind = findModuleKind(m.kind);
    Json::Value v(Json::objectValue);
    v["ModuleID"] = m.id;
    v["ModuleName"] = m.kind;
    v["DisplayName"] = kind ? kind->displayName : m.kind;
    v["DisplayName_cn"] = kind ? kind->displayNameCn : std::string();
    v["ModuleCustomName"] = m.customName;
    v["ModuleResultDrawEnable"] = booleanDraw.count(m.id) ? Json::Value(m.resultDraw) : Json::Value(m.resultDraw ? 1 : 0);
    if (withSubModules) {
        Json::Value subs(Json::arrayValue);
        for (const auto& s : m.subModules)
            subs.append(moduleEntry(s, false, booleanDraw));
        v["SubModuleList"] = subs;
    }
    return v;
}

void collectDrawFlags(const Json::Value& list, std::map<int, DrawFlag>& flags)
{
    for (const auto& e : list) {
        if (!e.isObject() || !e["ModuleID"].isInt())
            continue;
        const Json::Value& draw = e["ModuleResultDrawEnable"];
        if (draw.isBool())
            flags[e["ModuleID"].asInt()] = {draw.asBool(), true};
        else if (draw.isNumeric())
            flags[e["ModuleID"].asInt()] = {draw.asDouble() > 0, false};
        if (e["SubModuleList"].isArray())
            collectDrawFlags(e["SubModuleList"], flags);
    }
}

const char* typeName(ParameterSpec::Type t)
{
    switch (t) {
    case ParameterSpec::Integer: return "Integer";
    case ParameterSpec::Float: return "Float";
    case ParameterSpec::Boolean: return "Boolean";
    case ParameterSpec::Enumeration: return "Enumeration";
    case ParameterSpec::Text: return "String";
    }
    return "";
}

// The editor the client shows a parameter with. Floats have none: the
// spin box is for integers, and without a display type a float gets a
// line edit.
std::string displayType(const ParameterSpec& p)
{
    if (!p.displayType.empty())
        return p.displayType;
    switch (p.type) {
    case ParameterSpec::Integer: return p.max - p.min <= 255 ? "slider_spinbox" : "spinbox";
    case ParameterSpec::Float: return "";
    case ParameterSpec::Boolean: return "checkbox";
    case ParameterSpec::Enumeration: return "combobox";
    case ParameterSpec::Text: return "lineedit";
    }
    return "";
}

Json::Value parameterEntry(const ParameterSpec& p)
{
    Json::Value v(Json::objectValue);
    const std::string display = displayType(p);
    if (!display.empty())
        v["DisplayType"] = display;
    v["DisplayName"] = p.displayName;
    v["DisplayName_cn"] = p.displayNameCn;
    if (!p.uiAttributes.empty()) {
        Json::Value attributes(Json::objectValue);
        for (const auto& [key, text] : p.uiAttributes)
            attributes[key] = text;
        v["Attributes"] = attributes;
    }
    if (!p.subParameters.empty()) {
        Json::Value subs(Json::arrayValue);
        for (const auto& sub : p.subParameters)
            subs.append(parameterEntry(sub));
        v["SubParams"] = subs;
    }
    if (!p.relations.empty()) {
        Json::Value relations(Json::arrayValue);
        for (const auto& r : p.relations)
            relations.append(r);
        v["Relations"] = relations;
    }
    // A row without a feature only shows its sub-parameters.
    if (p.feature.empty())
        return v;
    v["Name"] = p.feature;
    v["Type"] = typeName(p.type);
    v["Default"] = p.defaultValue;
    if (p.polling)
        v["Polling"] = 1;
    if (p.type == ParameterSpec::Integer || p.type == ParameterSpec::Float) {
        v["Min"] = p.min;
        v["Max"] = p.max;
    } else if (p.type == ParameterSpec::Text) {
        v["MaxLength"] = int(p.max);
    }
    if (p.type == ParameterSpec::Enumeration) {
        Json::Value entries(Json::arrayValue);
        for (const auto& [name, value] : p.entries) {
            Json::Value e(Json::objectValue);
            e["Name"] = name;
            e["Value"] = Json::Int64(value);
            e["DisplayName"] = name;
            entries.append(e);
        }
        v["Entries"] = entries;
    }
    return v;
}

Json::Value group(const char* name, const char* en, const char* cn)
{
    Json::Value g(Json::objectValue);
    g["Name"] = name;
    g["DisplayName"] = en;
    g["DisplayName_cn"] = cn;
    g["Advanced"] = 0;
    g["Params"] = Json::Value(Json::arrayValue);
    return g;
}
} // namespace

std::string moduleListDocument(const std::vector<ModuleInstance>& modules, const std::set<int>& booleanDraw)
{
    Json::Value data(Json::arrayValue);
    for (const auto& m : modules)
        data.append(moduleEntry(m, true, booleanDraw));
    return listDocument(data);
}

std::optional<std::map<int, DrawFlag>> drawFlagsOf(const std::string& moduleList)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string error;
    if (!reader->parse(moduleList.data(), moduleList.data() + moduleList.size(), &doc, &error) || !doc.isObject() ||
        !doc["data"].isArray())
        return std::nullopt;
    std::map<int, DrawFlag> flags;
    collectDrawFlags(doc["data"], flags);
    return flags;
}

std::string abilityListDocument()
{
    Json::Value data(Json::arrayValue);
    for (const auto& k : moduleKinds()) {
        if (k.classfy < 1 || k.classfy > 5)
            continue;
        Json::Value a(Json::objectValue);
        a["Classfy"] = k.classfy;
        a["ModuleName"] = k.name;
        a["DisplayName"] = k.displayName;
        a["DisplayName_cn"] = k.displayNameCn;
        a["SubClassfyName"] = k.subClassfyName;
        a["SubClassfyName_cn"] = k.subClassfyNameCn;
        a["SubClassfyFeature"] = k.subClassfyFeature;
        a["SubClassfyFeature_cn"] = k.subClassfyFeatureCn;
        a["Description"] = k.description;
        a["Description_cn"] = k.descriptionCn;
        data.append(a);
    }
    return listDocument(data);
}

std::string moduleDescriptionDocument(const ModuleKind& kind)
{
    Json::Value working = group("basic_param", "Parameters", "参数");
    Json::Value folded = group("advanced_param", "Advanced", "高级参数");
    folded["Advanced"] = 1;
    Json::Value judgement = group("result_judgment", "Result judgement", "结果判断");
    Json::Value model = group("model_setting", "Model", "模型");
    for (const auto& p : kind.parameters) {
        if (p.hidden)
            continue;
        Json::Value& g = p.modelSetting ? model : p.judgement ? judgement : p.advanced ? folded : working;
        g["Params"].append(parameterEntry(p));
    }
    Json::Value doc(Json::objectValue);
    doc["ModuleName"] = kind.name;
    doc["DisplayName"] = kind.displayName;
    doc["DisplayName_cn"] = kind.displayNameCn;
    doc["Groups"] = Json::Value(Json::arrayValue);
    for (Json::Value* g : {&model, &working, &judgement, &folded})
        if (!(*g)["Params"].empty())
            doc["Groups"].append(*g);
    return compactDocument(doc);
}

} // namespace camsim
