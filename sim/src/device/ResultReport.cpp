#include "device/ResultReport.h"

#include <cmath>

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
} // namespace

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
