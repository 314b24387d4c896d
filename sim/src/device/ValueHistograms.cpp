#include "device/ValueHistograms.h"

#include <cmath>
#include <optional>

namespace camsim {

namespace {

const Json::Value* named(const ModuleOutcome& o, const char* name)
{
    for (const auto& p : o.params)
        if (p["strParamName"].asString() == name)
            return &p;
    return nullptr;
}

std::optional<double> first(const ModuleOutcome& o, const char* name)
{
    const Json::Value* p = named(o, name);
    if (!p)
        return std::nullopt;
    for (const char* values : {"pIntValue", "pFloatValue"})
        if ((*p)[values].isArray() && !(*p)[values].empty())
            return (*p)[values][0].asDouble();
    return std::nullopt;
}

// The value a module's statistic counts, by "SINGLE_rst_module_type".
std::optional<int64_t> valueOf(const ModuleOutcome& o)
{
    const std::optional<double> type = first(o, "SINGLE_rst_module_type");
    if (!type)
        return std::nullopt;
    std::optional<double> value;
    if (*type == 2)
        value = first(o, "SINGLE_rst_num");
    else if (*type == 3)
        value = named(o, "SINGLE_rst_similarity_float") ? first(o, "SINGLE_rst_similarity_float")
                                                        : first(o, "SINGLE_rst_similarity");
    else if (*type == 4)
        value = first(o, "SINGLE_rst_measure");
    if (!value)
        return std::nullopt;
    return int64_t(std::llround(*value));
}

void replace(ModuleOutcome& o, const Json::Value& param)
{
    for (auto& p : o.params)
        if (p["strParamName"] == param["strParamName"]) {
            p = param;
            return;
        }
    o.params.append(param);
}

} // namespace

void ValueHistograms::record(SchemeRun& run, const std::string& schemeName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (schemeName != m_scheme) {
        m_counts.clear();
        m_scheme = schemeName;
    }
    for (auto& o : run.modules) {
        const std::optional<int64_t> value = o.ran ? valueOf(o) : std::nullopt;
        if (!value)
            continue;
        std::map<int64_t, int64_t>& counts = m_counts[o.id];
        // A new value past the last pair the report holds is not counted.
        if (counts.count(*value) || counts.size() < kMaxPairs)
            ++counts[*value];
        std::vector<int64_t> xs;
        std::vector<int64_t> ys;
        for (const auto& [x, y] : counts) {
            xs.push_back(x);
            ys.push_back(y);
        }
        replace(o, result::ints("SINGLE_rst_group_num", "group_num", {int64_t(xs.size())}));
        replace(o, result::ints("SINGLE_rst_group_value_x", "group_value_x", xs));
        replace(o, result::ints("SINGLE_rst_group_value_y", "group_value_y", ys));
    }
}

void ValueHistograms::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counts.clear();
}

} // namespace camsim
