#include "device/ScriptTool.h"

#include <OxaLog.h>

#include <cmath>
#include <optional>
#include <set>

#include "SimLog.h"
#include "device/FormatText.h"
#include "device/OutputSending.h"
#include "device/Judgements.h"
#include "device/VariableTools.h"

namespace camsim {

namespace {
using script::ScriptValue;
using script::ScriptVariable;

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
        text += (text.empty() ? "" : "$$") + v.name + "$" +
                (withValues ? script::shortened(v.value.shown(), ScriptStates::kShownValueBytes) : std::string());
    return text;
}

// The first bound the code or the variables break, as the failure that
// names it; none when they hold.
std::optional<script::Outcome> overBound(const std::string& code, const std::vector<ScriptVariable>& inputs,
                                         const std::vector<ScriptVariable>& outputs)
{
    script::Outcome o;
    const std::string count = std::to_string(script::kVariableLimit);
    const std::string bytes = std::to_string(script::kTextLimit);
    if (code.size() > script::kCodeLimit) {
        const std::string size = std::to_string(code.size()), bound = std::to_string(script::kCodeLimit);
        o.en = "the code has " + size + " bytes, more than the " + bound + " a script may have";
        o.cn = "脚本代码有 " + size + " 字节，超过了最多的 " + bound + " 字节";
    } else if (inputs.size() > script::kVariableLimit) {
        o.en = "the input " + inputs[script::kVariableLimit].name + " is past the " + count + " inputs a script may have";
        o.cn = "输入 " + inputs[script::kVariableLimit].name + " 超出了脚本最多 " + count + " 个输入的限制";
    } else if (outputs.size() > script::kVariableLimit) {
        o.en = "the output " + outputs[script::kVariableLimit].name + " is past the " + count +
               " outputs a script may have";
        o.cn = "输出 " + outputs[script::kVariableLimit].name + " 超出了脚本最多 " + count + " 个输出的限制";
    } else {
        for (const ScriptVariable& v : inputs)
            if (v.value.text.size() > script::kTextLimit) {
                const std::string size = std::to_string(v.value.text.size());
                o.en = "the input " + v.name + " holds " + size + " bytes, more than the " + bytes +
                       " a string input may hold";
                o.cn = "输入 " + v.name + " 有 " + size + " 字节，超过了字符串输入最多的 " + bytes + " 字节";
                break;
            }
    }
    if (o.en.empty())
        return std::nullopt;
    o.en = script::shortened(o.en, script::kMessageLimit);
    o.cn = script::shortened(o.cn, script::kMessageLimit);
    return o;
}
} // namespace

ScriptStates::ScriptStates(ScriptSettings settings) : m_settings(std::move(settings)) {}

void ScriptStates::run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o)
{
    run(m, before, o, stops());
}

void ScriptStates::run(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o,
                       uint64_t since)
{
    const Json::Value doc = variableDocument(m);
    std::vector<ScriptVariable> inputs, outputs;
    std::set<std::string> names;
    for (const Json::Value& v : doc["InputList"]) {
        if (!v.isObject())
            continue; // a member of any other type would throw when indexed by name
        const std::string name = documentText(v["VariableName"]);
        if (!name.empty() && names.insert(name).second)
            inputs.push_back({name, inputValue(documentText(v["DataType"]), documentText(v["ParamValue"]), before)});
    }
    for (const Json::Value& v : doc["OutputList"]) {
        if (!v.isObject())
            continue;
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
    std::optional<script::Outcome> outcome = overBound(text, inputs, outputs);
    if (!outcome) {
        std::lock_guard<std::mutex> lock(m_mutex);
        outcome = runLocked(m, text, inputs, outputs, since);
    }
    const bool ran = outcome->ok;
    if (ran)
        outputs = std::move(outcome->outputs);
    o.resultCount = 1;
    o.params.append(result::strings("InputResult", "input_result", {pairs(inputs, true)}));
    o.params.append(result::strings("OutputResult", "output_result", {pairs(outputs, ran)}));
    std::string shown;
    if (ran) {
        for (const ScriptVariable& out : outputs) {
            if (out.value.type == "int")
                o.params.append(result::ints(out.name, "variable", {out.value.integer}));
            else if (out.value.type == "float")
                o.params.append(result::floats(out.name, "variable", {out.value.number}));
            else
                o.params.append(result::strings(out.name, "variable", {out.value.text}));
            o.variables.push_back(out.name);
            shown += (shown.empty() ? "" : " ") + out.name + "=" +
                     script::shortened(out.value.shown(), kShownValueBytes);
        }
        shown = script::shortened(shown, kShownTextBytes);
    }
    o.ok = ran;
    result::existence(o, "script_state", ran, ran ? 1 : 0, ran ? 0 : 1, "script_text", ran ? shown : outcome->en,
                      ran ? shown : outcome->cn);
}

script::Outcome ScriptStates::runLocked(const ModuleInstance& m, const std::string& code,
                                        const std::vector<ScriptVariable>& inputs,
                                        const std::vector<ScriptVariable>& outputs, uint64_t since)
{
    // The bound holds for the whole run: a runner started afresh and its
    // compilation spend from it too.
    const auto deadline = ScriptProcess::Clock::now() + m_settings.timeLimit;
    std::unique_ptr<State>& state = m_states[m.id];
    const bool fresh = !state || state->code != code || !state->process->loaded();
    if (fresh) {
        const int id = m.id;
        state = std::make_unique<State>();
        state->code = code;
        state->process = std::make_unique<ScriptProcess>(m_settings, [id](const std::string& line) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "script %d %s", id, printableText(line).c_str());
        });
    }
    ScriptProcess& process = *state->process;
    {
        std::lock_guard<std::mutex> lock(m_runningMutex);
        if (m_stops != since)
            return ScriptProcess::stopped(); // its frame was given up
        process.resume();
        m_running = &process;
    }
    script::Outcome outcome = fresh ? process.load(code, deadline) : script::Outcome{true, true, {}, {}, {}};
    if (outcome.ok)
        outcome = process.run(inputs, outputs, deadline);
    std::lock_guard<std::mutex> lock(m_runningMutex);
    m_running = nullptr;
    return outcome;
}

void ScriptStates::interrupt()
{
    std::lock_guard<std::mutex> lock(m_runningMutex);
    ++m_stops;
    if (m_running)
        m_running->stop();
}

uint64_t ScriptStates::stops()
{
    std::lock_guard<std::mutex> lock(m_runningMutex);
    return m_stops;
}

void ScriptStates::keepOnly(const std::vector<ModuleInstance>& modules)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_states.begin(); it != m_states.end();)
        it = findModule(modules, it->first) && findModule(modules, it->first)->kind == "script" ? std::next(it)
                                                                                                : m_states.erase(it);
}

} // namespace camsim
