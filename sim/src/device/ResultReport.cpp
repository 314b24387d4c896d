#include "device/ResultReport.h"

#include <algorithm>
#include <cmath>

#include "script/ScriptMessages.h"

namespace camsim {

namespace {
// Whole milliseconds: the client reads the times as integers.
Json::Int wholeMs(double ms) { return Json::Int(std::lround(ms)); }

Json::Value moduleObject(const ModuleOutcome& o)
{
    Json::Value m(Json::objectValue);
    m["nStatus"] = o.ran ? 1 : 0;
    m["nModuleID"] = o.id;
    m["fModuleTime"] = wholeMs(o.moduleMs);
    m["fAlgorithmTime"] = wholeMs(o.algorithmMs);
    m["nResultNum"] = o.resultCount;
    m["ModuleName"] = o.kind;
    m["DisplayName"] = o.displayName;
    Json::Value info(Json::arrayValue);
    // The host reads a status of 0 as "no result this time" and shows no
    // value; an NG judgement goes with the parameter status.
    info.append(result::ints("SINGLE_status", "status", {o.ran ? 1 : 0}));
    info.append(result::ints("SINGLE_param_status", "param_status", {o.judged() ? 1 : 0}));
    for (const auto& p : o.params)
        info.append(p);
    m["pInfo"] = info;
    return m;
}

// Cuts every text of `o` longer than kCutResultText; false when none was.
bool cutTexts(ModuleOutcome& o)
{
    bool cut = false;
    for (Json::Value& p : o.params) {
        if (!p.isObject() || !p.isMember("pStringValue") || !p["pStringValue"].isArray())
            continue;
        for (Json::Value& v : p["pStringValue"]) {
            if (!v.isObject() || !v.isMember("strValue") || !v["strValue"].isString())
                continue;
            const std::string text = v["strValue"].asString();
            if (text.size() <= kCutResultText)
                continue;
            v["strValue"] = script::shortened(text, kCutResultText);
            cut = true;
        }
    }
    return cut;
}
} // namespace

std::string fittedResultJson(SchemeRun& run, SolutionCounters& counters, int minItems, size_t room)
{
    std::string json = resultJson(run, counters, minItems);
    if (json.size() <= room)
        return json;
    // What each module's parameters take; a module once tried takes none.
    std::vector<size_t> bytes;
    for (const ModuleOutcome& o : run.modules)
        bytes.push_back(jsonLine(o.params).size() + 1);
    while (json.size() > room) {
        const size_t largest = size_t(std::max_element(bytes.begin(), bytes.end()) - bytes.begin());
        if (largest == bytes.size() || bytes[largest] == 0)
            break;
        bytes[largest] = 0;
        ModuleOutcome& o = run.modules[largest];
        if (!cutTexts(o))
            continue;
        const std::string took = std::to_string(json.size()), fits = std::to_string(room);
        markFailed(o, "the run's results take " + took + " bytes, more than the " + fits +
                          " its frame has room for: this module's texts are cut",
                   "本次运行的结果有 " + took + " 字节，超过了结果帧可容纳的 " + fits + " 字节：本模块的文本已截短");
        if (run.ok)
            ++counters.ng;
        run.ok = false;
        json = resultJson(run, counters, minItems);
    }
    return json;
}

std::string resultJson(const SchemeRun& run, const SolutionCounters& counters, int minItems)
{
    Json::Value doc(Json::objectValue);
    doc["FrameID"] = Json::UInt64(counters.frameId);
    doc["LoDeviceCurrentSolutionName"] = counters.schemeName;
    doc["LoDeviceSolutionTotalNumber"] = Json::Int64(counters.total);
    doc["LoDeviceSolutionNgNumber"] = Json::Int64(counters.ng);
    doc["LoDeviceSolutionRunningResult"] = run.ok ? kRunOk : kRunNg;
    doc["LoDeviceSolutionProcessTime"] = wholeMs(run.processMs);
    Json::Value modules(Json::arrayValue);
    Json::ArrayIndex items = 0;
    for (const auto& o : run.modules) {
        modules.append(moduleObject(o));
        items += modules[modules.size() - 1]["pInfo"].size();
    }
    if (!modules.empty())
        for (int n = 1; items < Json::ArrayIndex(std::max(minItems, 0)); ++n, ++items)
            modules[0]["pInfo"].append(result::floats("ResultItem" + std::to_string(n), "result_item", {n * 0.5}));
    doc["CurrentData"] = modules;
    return jsonLine(doc);
}

std::string jsonLine(const Json::Value& doc)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, doc);
}

} // namespace camsim
