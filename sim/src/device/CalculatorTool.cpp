#include "device/CalculatorTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "device/CalculatorExpression.h"
#include "device/FormatText.h"
#include "device/VariableTools.h"

namespace camsim {

namespace {
std::string entryText(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }
} // namespace

std::optional<double> typedReferenceNumber(const std::string& reference, const std::vector<ModuleOutcome>& before)
{
    const auto r = parseFormatReference(reference);
    if (!r || !r->index)
        return std::nullopt;
    for (const ModuleOutcome& o : before) {
        if (o.id != r->moduleId)
            continue;
        if (o.kind != r->kind)
            return std::nullopt;
        const auto values = publishedValues(o, r->output);
        if (!values || *r->index >= values->size() || (*values)[*r->index].isText)
            return std::nullopt;
        return (*values)[*r->index].number;
    }
    return std::nullopt;
}

namespace {
// One entry's value in its output type: the int rounded, halves away from
// zero, the float to its decimals; none when that is out of range.
struct EntryValue {
    bool integer = false;
    int64_t whole = 0;
    double number = 0;
    int decimals = 0;
};

std::optional<EntryValue> typedValue(const Json::Value& entry, double value)
{
    EntryValue v;
    v.integer = entry["OutputType"].isIntegral() && entry["OutputType"].asInt() == 0;
    if (v.integer) {
        const double rounded = std::round(value);
        if (!(std::fabs(rounded) < 9.2e18))
            return std::nullopt;
        v.whole = static_cast<int64_t>(rounded);
        return v;
    }
    v.decimals = entry["Accuracy"].isIntegral() ? std::max(0, std::min(6, entry["Accuracy"].asInt())) : 2;
    const double scale = std::pow(10.0, v.decimals);
    v.number = std::round(value * scale) / scale;
    if (!std::isfinite(v.number))
        return std::nullopt;
    return v;
}
} // namespace

void runCalculator(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, ModuleOutcome& o)
{
    const Json::Value doc = variableDocument(m);
    const Json::Value& entries = doc["CurrentDataList"];
    const ReferenceResolver resolve = [&before](const std::string& reference) {
        return typedReferenceNumber(reference, before);
    };
    std::string shown, failureEn, failureCn;
    int good = 0, bad = 0;
    std::set<std::string> names;
    const auto failed = [&](const std::string& en, const std::string& cn) {
        ++bad;
        if (failureEn.empty()) {
            failureEn = en;
            failureCn = cn;
        }
    };
    for (Json::ArrayIndex i = 0; entries.isArray() && i < entries.size() && i < Json::ArrayIndex(kCalculatorMaxItems); ++i) {
        const Json::Value& entry = entries[i];
        const std::string name = entryText(entry["ParamName"]);
        if (name.empty() || reservedVariableName(name) || !names.insert(name).second) {
            failed("entry " + std::to_string(i + 1) + " has no name of its own",
                   "第" + std::to_string(i + 1) + "项没有可用的名称");
            continue;
        }
        const ExpressionResult r = evaluateExpression(entryText(entry["ParamValue"]), resolve);
        const std::optional<EntryValue> value = r.ok() ? typedValue(entry, r.value) : std::nullopt;
        if (!value) {
            failed(name + ": " + (r.ok() ? "the result is out of range" : expressionErrorText(r, false)),
                   name + "：" + (r.ok() ? "结果超出数值范围" : expressionErrorText(r, true)));
            continue;
        }
        ++good;
        char text[64];
        if (value->integer) {
            o.params.append(result::ints(name, "variable", {value->whole}));
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value->whole));
        } else {
            o.params.append(result::floats(name, "variable", {value->number}));
            std::snprintf(text, sizeof text, "%.*f", value->decimals, value->number);
        }
        o.variables.push_back(name);
        shown += (shown.empty() ? "" : " ") + name + "=" + text;
    }
    o.ok = bad == 0;
    o.resultCount = good;
    result::existence(o, "calc_state", o.ok, good, bad, "calc_text", o.ok ? shown : failureEn,
                      o.ok ? shown : failureCn);
}

} // namespace camsim
