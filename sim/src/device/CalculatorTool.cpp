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

// `value` to `decimals` (0 to 6) places, halves away from zero, decided on
// the double itself: 0.0045 is a little less than 0.0045 and goes to 0.004,
// though the product 0.0045 * 1000 rounds to 4.5. The product's rounding
// error (exact by fma) settles what it hid.
double roundedToDecimals(double value, int decimals)
{
    static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double scale = kScales[decimals];
    const double magnitude = std::fabs(value);
    const double product = magnitude * scale;
    if (!(product < 0x1p52)) // whole already at that scale, or not finite
        return value;
    const double error = std::fma(magnitude, scale, -product);
    const double whole = std::floor(product);
    const double beyondHalf = (product - whole) - 0.5; // exact below 2^52
    const bool up = beyondHalf > 0 || (beyondHalf == 0 && error >= 0);
    return std::copysign((whole + (up ? 1 : 0)) / scale, value);
}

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
    v.number = roundedToDecimals(value, v.decimals);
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
        // A member of any other type would throw when indexed by name.
        const std::string name = entry.isObject() ? entryText(entry["ParamName"]) : std::string();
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
