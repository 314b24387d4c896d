#include "device/VariableTools.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "device/Judgements.h"
#include "device/ModuleKinds.h"

namespace camsim {

namespace {
std::string lowered(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A calculator's variable name that references to it can carry.
bool referableName(const std::string& s)
{
    return !s.empty() && s.find_first_of("<>[]()$ ") == std::string::npos;
}

// "<id> <kind>.<output>" split; false when it has another form.
bool splitReference(const std::string& ref, int* id, std::string* kind, std::string* output)
{
    const size_t blank = ref.find(' ');
    const size_t dot = ref.find('.', blank == std::string::npos ? 0 : blank);
    if (blank == std::string::npos || blank == 0 || dot == std::string::npos)
        return false;
    const std::string idText = ref.substr(0, blank);
    if (!std::all_of(idText.begin(), idText.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    *id = std::atoi(idText.c_str());
    *kind = ref.substr(blank + 1, dot - blank - 1);
    *output = ref.substr(dot + 1);
    return !kind->empty() && !output->empty();
}

// A typed reference "<id kind.output(format)>[k]" at `pos`; its end, or npos.
size_t typedReferenceEnd(const std::string& text, size_t pos, const EarlierModules& earlier)
{
    const size_t close = text.find('>', pos);
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '[')
        return std::string::npos;
    const size_t bracket = text.find(']', close + 2);
    if (bracket == std::string::npos || bracket == close + 2)
        return std::string::npos;
    for (size_t i = close + 2; i < bracket; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::string::npos;
    std::string inner = text.substr(pos + 1, close - pos - 1);
    const size_t format = inner.find('(');
    if (format == std::string::npos || inner.back() != ')')
        return std::string::npos;
    inner.resize(format);
    int id = 0;
    std::string kind, output;
    if (!splitReference(inner, &id, &kind, &output))
        return std::string::npos;
    const std::string type = earlierOutputType(id, kind, output, earlier);
    return type == "int" || type == "float" ? bracket + 1 : std::string::npos;
}

bool expressionHolds(const std::string& text, const EarlierModules& earlier)
{
    static const std::string allowed = "0123456789+-*/(). ";
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t end = typedReferenceEnd(text, i, earlier);
            if (end == std::string::npos)
                return false;
            i = end;
        } else if (allowed.find(text[i]) != std::string::npos) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

Json::Value calculatorEntry(const char* name)
{
    Json::Value e(Json::objectValue);
    e["ParamName"] = name;
    e["ParamValue"] = "0";
    e["ShowValue_CN"] = "0";
    e["ShowValue_EN"] = "0";
    e["InitValue"] = 0;
    e["OutputType"] = 1;
    e["Initial"] = 0;
    e["Accuracy"] = 2;
    return e;
}
} // namespace

std::string earlierOutputType(int id, const std::string& kind, const std::string& output, const EarlierModules& earlier)
{
    for (const EarlierModule& e : earlier) {
        if (e.id != id || e.kind != kind)
            continue;
        const ModuleKind* k = findModuleKind(kind);
        if (!k || k->classfy != 2)
            return std::string();
        for (const ModuleOutput& o : moduleOutputs(kind))
            if (o.name == output)
                return o.type;
        for (const ModuleOutput& o : e.variables)
            if (o.name == output)
                return o.type;
    }
    return std::string();
}

bool reservedVariableName(const std::string& name)
{
    static const char* const reserved[] = {"ModuleStatus", "InputResult", "OutputResult"};
    if (name.rfind("SINGLE_", 0) == 0)
        return true;
    for (const char* r : reserved)
        if (name == r)
            return true;
    return false;
}

Json::Value variableDocument(const ModuleInstance& m)
{
    if (auto doc = writtenDocument(m))
        return *doc;
    return m.kind == "calculator" ? defaultCalculatorDocument(m.id) : defaultScriptDocument(m.id);
}

std::vector<ModuleOutput> publishedOutputs(const ModuleInstance& m)
{
    std::vector<ModuleOutput> outputs = moduleOutputs(m.kind);
    if (m.kind != "calculator" && m.kind != "script")
        return outputs;
    const Json::Value doc = variableDocument(m);
    const bool calculator = m.kind == "calculator";
    const Json::Value& list = doc[calculator ? "CurrentDataList" : "OutputList"];
    if (!list.isArray())
        return outputs;
    std::set<std::string> names;
    for (const Json::Value& v : list) {
        const Json::Value& name = v[calculator ? "ParamName" : "VariableName"];
        if (!name.isString() || !(calculator ? referableName(name.asString()) : isIdentifier(name.asString())) ||
            reservedVariableName(name.asString()) || !names.insert(name.asString()).second)
            continue;
        std::string type;
        if (calculator)
            type = v["OutputType"].isIntegral() && v["OutputType"].asInt() == 0 ? "int" : "float";
        else
            type = v["DataType"].isString() ? v["DataType"].asString() : std::string();
        if (type == "int" || type == "float" || type == "string")
            outputs.push_back({name.asString(), type, name.asString(), name.asString()});
    }
    return outputs;
}

Json::Value defaultCalculatorDocument(int moduleId)
{
    Json::Value doc(Json::objectValue);
    doc["ModuleID"] = moduleId;
    doc["MaxDataListNum"] = kCalculatorMaxItems;
    doc["MaxChildDataSubNum"] = 4;
    doc["MaxChildDataLen"] = 256;
    doc["DefaultDataList"].append(calculatorEntry("var"));
    doc["CurrentDataList"].append(calculatorEntry("var0"));
    return doc;
}

Json::Value defaultScriptDocument(int moduleId)
{
    Json::Value doc(Json::objectValue);
    doc["ModuleID"] = moduleId;
    doc["InputList"] = Json::Value(Json::arrayValue);
    doc["OutputList"] = Json::Value(Json::arrayValue);
    return doc;
}

bool calculatorDocumentHolds(const Json::Value& doc, const EarlierModules& earlier)
{
    const Json::Value& items = doc["CurrentDataList"];
    if (!items.isArray() || items.size() > Json::ArrayIndex(kCalculatorMaxItems))
        return false;
    std::set<std::string> names;
    for (const Json::Value& item : items) {
        if (!item.isObject() || !item["ParamName"].isString() || !item["ParamValue"].isString())
            return false;
        if (!names.insert(lowered(item["ParamName"].asString())).second ||
            !referableName(item["ParamName"].asString()) || reservedVariableName(item["ParamName"].asString()))
            return false;
        if (!expressionHolds(item["ParamValue"].asString(), earlier))
            return false;
    }
    return true;
}

bool scriptInputsHold(const Json::Value& doc, const EarlierModules& earlier)
{
    const Json::Value& inputs = doc["InputList"];
    if (!inputs.isArray())
        return false;
    for (const Json::Value& v : inputs) {
        if (!v.isObject() || !v["ParamValue"].isString() || !v["DataType"].isString())
            return false;
        int id = 0;
        std::string kind, output;
        if (!splitReference(v["ParamValue"].asString(), &id, &kind, &output) ||
            earlierOutputType(id, kind, output, earlier) != v["DataType"].asString())
            return false;
    }
    return true;
}

bool scriptOutputsHold(const Json::Value& doc)
{
    const Json::Value& outputs = doc["OutputList"];
    if (!outputs.isArray())
        return false;
    std::set<std::string> names;
    for (const Json::Value& v : outputs)
        if (!v.isObject() || !v["VariableName"].isString() || !isIdentifier(v["VariableName"].asString()) ||
            reservedVariableName(v["VariableName"].asString()) || !names.insert(v["VariableName"].asString()).second)
            return false;
    return true;
}

} // namespace camsim
