#include "device/ScriptTool.h"

#include <cmath>
#include <set>

#include "device/FormatText.h"
#include "device/Judgements.h"
#include "device/VariableTools.h"

namespace camsim {

namespace {
constexpr const char* kScriptCode = "ScriptFile";

std::string documentText(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// The value of an input bound to "<id> <kind>.<output>", in its declared type.
ScriptValue inputValue(const std::string& type, const std::string& source, const std::vector<ModuleOutcome>& before)
{
    ScriptValue v;
    v.type = type;
    if (type == "string") {
        const size_t blank = source.find(' ');
        const size_t dot = source.find('.', blank == std::string::npos ? 0 : blank);
        v.absent = true;
        if (blank == std::string::npos || dot == std::string::npos)
            return v;
        const std::string id = source.substr(0, blank);
        for (const ModuleOutcome& o : before) {
            if (std::to_string(o.id) != id || o.kind != source.substr(blank + 1, dot - blank - 1))
                continue;
            const auto values = publishedValues(o, source.substr(dot + 1));
            if (values && !values->empty()) {
                v.absent = false;
                v.text = (*values)[0].isText ? (*values)[0].text : formatValue((*values)[0], std::string());
            }
        }
        return v;
    }
    const std::optional<double> number = referencedNumber(source, before);
    v.absent = !number || !std::isfinite(*number);
    if (v.absent)
        return v;
    if (type == "int")
        v.integer = static_cast<int64_t>(std::llround(std::max(-9.2e18, std::min(9.2e18, *number))));
    v.number = *number;
    return v;
}

std::string pairs(const std::vector<ScriptVariable>& variables, bool withValues)
{
    std::string text;
    for (const ScriptVariable& v : variables)
        text += (text.empty() ? "" : "$$") + v.name + "$" + (withValues ? v.value.shown() : std::string());
    return text;
}
} // namespace

void ScriptStates::run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o)
{
    const Json::Value doc = variableDocument(m);
    std::vector<ScriptVariable> inputs, outputs;
    std::set<std::string> names;
    for (const Json::Value& v : doc["InputList"]) {
        const std::string name = documentText(v["VariableName"]);
        if (!name.empty() && names.insert(name).second)
            inputs.push_back({name, inputValue(documentText(v["DataType"]), documentText(v["ParamValue"]), before)});
    }
    for (const Json::Value& v : doc["OutputList"]) {
        const std::string name = documentText(v["VariableName"]);
        if (name.empty() || reservedVariableName(name) || !names.insert(name).second)
            continue;
        ScriptVariable out;
        out.name = name;
        out.value.type = documentText(v["DataType"]);
        outputs.push_back(out);
    }
    const Json::Value& code = m.params[kEditingKey][kScriptCode];
    const std::string text = code.isString() ? code.asString() : std::string();
    std::string message;
    bool ran = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::unique_ptr<State>& state = m_states[m.id];
        if (!state || state->code != text || !state->sandbox.loaded()) {
            state = std::make_unique<State>();
            state->code = text;
            ran = state->sandbox.load(text, &message);
        } else {
            ran = true;
        }
        ran = ran && state->sandbox.run(inputs, outputs, &message);
    }
    o.resultCount = 1;
    o.params.append(result::strings("InputResult", "input_result", {pairs(inputs, true)}));
    o.params.append(result::strings("OutputResult", "output_result", {pairs(outputs, ran)}));
    if (ran) {
        for (const ScriptVariable& out : outputs) {
            if (out.value.type == "int")
                o.params.append(result::ints(out.name, "variable", {out.value.integer}));
            else if (out.value.type == "float")
                o.params.append(result::floats(out.name, "variable", {out.value.number}));
            else
                o.params.append(result::strings(out.name, "variable", {out.value.text}));
            o.variables.push_back(out.name);
        }
    }
    o.ok = ran;
    std::string shown = ran ? std::string() : message;
    for (const ScriptVariable& out : outputs)
        if (ran)
            shown += (shown.empty() ? "" : " ") + out.name + "=" + out.value.shown();
    result::existence(o, "script_state", ran, ran ? 1 : 0, ran ? 0 : 1, "script_text", shown, shown);
}

void ScriptStates::keepOnly(const std::vector<ModuleInstance>& modules)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_states.begin(); it != m_states.end();)
        it = findModule(modules, it->first) && findModule(modules, it->first)->kind == "script" ? std::next(it)
                                                                                                : m_states.erase(it);
}

} // namespace camsim
