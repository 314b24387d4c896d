#include "device/EditingFunction.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/FilterRules.h"
#include "device/Judgements.h"
#include "device/ModuleFunction.h"
#include "device/ModuleKinds.h"
#include "device/VariableTools.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
// The editors' data of a module lives in its parameters under this key, so
// that it is saved and loaded with the scheme.
constexpr const char* kEditing = kEditingKey;
constexpr const char* kAlgoPrivate = kAlgoPrivateKey;
constexpr const char* kEntered = kEnteredKey;
constexpr const char* kSubscriptions = "Subscriptions";
constexpr const char* kCalibCoord = "LoAlgoCalibCoord";
constexpr const char* kCalibData = "LoAlgoCalibData";
constexpr const char* kSampleMng = "SampleMng";
constexpr const char* kRegExp = "AlgoRegExp";
constexpr const char* kSubscribeSource = "SubscribeSource";
constexpr uint32_t kEditNameSize = 64;
constexpr uint32_t kAbnormalSize = 256;

// The commands that make the current module take its written document, and
// the kind each wants (empty: any module).
const std::pair<const char*, const char*> kEnterCommands[] = {
    {"LogicEnter", "logic"},
    {"LogicJudgeEnter", "logicjudge"},
    {"ConditionJudgeEnter", "conditionjudge"},
    {"CommandFormatEnsure", "format"},
    {"CombinationJudgeEnter", ""},
    {"CalculatorEnter", "calculator"},
    {"ScriptEnterSub", "script"},
    {"ScriptEnterPub", "script"},
};
// The document a calculator or script last took: a refused one is replaced
// by it, so that a re-read shows what the camera uses.
constexpr const char* kTaken = "AlgoPrivateTaken";
constexpr const char* kScriptFile = "ScriptFile";

// Kinds that cannot run before the operator has edited their list (a
// judgement's default list is complete).
bool needsList(const std::string& kind) { return kind == "format"; }

// An IO output that pulses no line on either verdict does nothing yet.
bool ioOutputWithoutLines(const ModuleInstance& m)
{
    const auto off = [&](const char* line) {
        const Json::Value v = m.params.isObject() ? m.params[line] : Json::Value();
        return !v.isIntegral() || v.asInt64() == 0;
    };
    return m.kind == "iomodule" && off("IomoduleOkLine") && off("IomoduleNgLine");
}

ModuleInstance* locateModule(std::vector<ModuleInstance>& top, int id)
{
    for (auto& m : top) {
        if (m.id == id)
            return &m;
        for (auto& s : m.subModules)
            if (s.id == id)
                return &s;
    }
    return nullptr;
}

// The tools in list order (a branch's sub-modules after it), then the
// communication and output modules.
std::vector<const ModuleInstance*> inRunOrder(const std::vector<ModuleInstance>& top)
{
    std::vector<const ModuleInstance*> out;
    for (const bool last : {false, true})
        for (const auto& m : top) {
            if (runsAfterTools(m.kind) != last)
                continue;
            out.push_back(&m);
            for (const auto& s : m.subModules)
                out.push_back(&s);
        }
    return out;
}

// A custom project result without an entered list of results cannot decide.
bool logicWithoutList(const ModuleInstance& m)
{
    if (m.kind != "logic")
        return false;
    const Json::Value type = m.params.isObject() ? m.params["LogicType"] : Json::Value();
    return type.isIntegral() && type.asInt() == kLogicCustom && !m.params[kEditingKey]["Entered"].asBool();
}

std::string compactJson(const Json::Value& v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return Json::writeString(b, v);
}

std::optional<Json::Value> parse(const std::vector<uint8_t>& bytes)
{
    Json::CharReaderBuilder b;
    Json::CharReaderBuilder::strictMode(&b.settings_);
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    Json::Value v;
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    if (!reader->parse(begin, begin + bytes.size(), &v, nullptr))
        return std::nullopt;
    return v;
}

const Json::Value& editing(const ModuleInstance& m, const char* key)
{
    return m.params[kEditing][key];
}

std::vector<uint8_t> bytesOfText(const std::string& text) { return {text.begin(), text.end()}; }

// What a module's editor starts from before the operator wrote anything;
// `earlier` are the modules that run before it (id, kind).
std::string defaultDocument(const ModuleInstance& m, const std::vector<std::pair<int, std::string>>& earlier)
{
    if (m.kind == "conditionjudge")
        return compactJson(defaultConditionDocument(earlier));
    if (m.kind == "logicjudge")
        return compactJson(defaultLogicJudgeDocument());
    if (m.kind == "combinationjudge")
        return compactJson(defaultCombinationDocument());
    if (m.kind == "calculator")
        return compactJson(defaultCalculatorDocument(m.id));
    if (m.kind == "script")
        return compactJson(defaultScriptDocument(m.id));
    if (m.kind != "format")
        return std::string();
    // A new output format sends a custom text, which resolves in any scheme:
    // a list the host can read (an empty one reads as none) and a text the
    // camera can build.
    Json::Value doc(Json::objectValue);
    doc["ModuleID"] = m.id;
    doc["ModuleName"] = m.kind;
    Json::Value p(Json::objectValue);
    p["IsCustomEdit"] = 1;
    p["ParamValue"] = "Result";
    p["ShowValue_CN"] = "Result";
    p["ShowValue_EN"] = "Result";
    p["Separator"] = ",";
    p["ResultOKCustom"] = "";
    p["ResultNGCustom"] = "";
    doc["SubParamList"].append(p);
    return compactJson(doc);
}

// The value types a "FilterSubType" names: words separated by ",", none
// for an empty filter or "FILTER_NULL" (every type).
std::set<std::string> filterTypes(const std::string& filter)
{
    std::set<std::string> types;
    if (filter == "FILTER_NULL")
        return types;
    std::string word;
    std::istringstream words(filter);
    while (std::getline(words, word, ',')) {
        const size_t first = word.find_first_not_of(' ');
        const size_t last = word.find_last_not_of(' ');
        if (first != std::string::npos)
            types.insert(word.substr(first, last - first + 1));
    }
    return types;
}

// A calibration point: image x, y, physical x, y and the angle.
using PointRow = std::array<double, 5>;
constexpr const char* kTranslateCount = "MatchcalibTranslateTimes";
constexpr const char* kRotateCount = "MatchcalibRotateTimes";

// One row per line, its five numbers separated by commas or white space; an
// empty line ends the rows. Anything else is no point text.
std::optional<std::vector<PointRow>> parsePointRows(const std::string& text)
{
    std::vector<PointRow> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        for (char& c : line)
            if (c == ',' || c == '\r' || c == '\t')
                c = ' ';
        std::istringstream values(line);
        std::vector<double> numbers;
        std::string word;
        while (values >> word) {
            char* end = nullptr;
            const double v = std::strtod(word.c_str(), &end);
            if (end == word.c_str() || *end != '\0' || !std::isfinite(v))
                return std::nullopt;
            numbers.push_back(v);
        }
        if (numbers.empty())
            break;
        if (numbers.size() != 5)
            return std::nullopt;
        rows.push_back({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]});
    }
    return rows;
}

// The translation and rotation counts of a calibration module.
std::optional<std::pair<int64_t, int64_t>> pointCounts(const ModuleInstance& m)
{
    const ModuleKind* kind = findModuleKind(m.kind);
    if (!kind)
        return std::nullopt;
    const auto count = [&](const char* feature) -> std::optional<int64_t> {
        for (const auto& p : kind->parameters)
            if (p.feature == feature) {
                const Json::Value& v = m.params.isMember(feature) ? m.params[feature] : p.defaultValue;
                return v.isIntegral() ? v.asInt64() : p.defaultValue.asInt64();
            }
        return std::nullopt;
    };
    const auto translate = count(kTranslateCount), rotate = count(kRotateCount);
    if (!translate || !rotate)
        return std::nullopt;
    return std::make_pair(*translate, *rotate);
}

// The camera's point text: one row per point the counts ask for; rows not
// written yet are zero.
std::string pointText(std::vector<PointRow> rows, size_t count)
{
    rows.resize(count, PointRow{});
    std::string text;
    char value[48];
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            std::snprintf(value, sizeof value, "%s%.6f", i ? "," : "", row[i]);
            text += value;
        }
        text += '\n';
    }
    return text;
}

// The calibration file: a tag, the module, the counts and every point as
// little-endian doubles.
std::string calibrationData(int moduleId, int64_t translations, const std::vector<PointRow>& rows)
{
    std::string out = "MCALIB01";
    const auto put = [&out](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    put(uint32_t(moduleId), 4);
    put(uint32_t(translations), 4);
    put(uint32_t(int64_t(rows.size()) - translations), 4);
    for (const auto& row : rows)
        for (double v : row) {
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            put(bits, 8);
        }
    return out;
}
} // namespace

EditingFunction::EditingFunction(DeviceServices& services)
    : m_services(services), m_table(reg::EditingFunctionBlock, reg::FunctionBlockSize)
{
    for (const auto& [command, kind] : kEnterCommands) {
        const std::string wanted = kind;
        const std::string name = command;
        m_table.command(command, [this, wanted, name](const Requester&) { return enter(wanted, name); });
    }
    const auto textFeature = [this](const char* name, uint32_t size, std::string* value) {
        m_table.text(
            name, size,
            [this, value] {
                std::lock_guard<std::mutex> lock(m_mutex);
                return *value;
            },
            [this, value, size](const Requester&, const std::string& v) {
                if (v.size() >= size)
                    return uint16_t(gvcp::InvalidParameter);
                std::lock_guard<std::mutex> lock(m_mutex);
                *value = v;
                return uint16_t(gvcp::Success);
            });
    };
    const auto integerFeature = [this](const char* name, int64_t* value) {
        m_table.integer(
            name,
            [this, value] {
                std::lock_guard<std::mutex> lock(m_mutex);
                return *value;
            },
            [this, value](const Requester&, int64_t v) {
                std::lock_guard<std::mutex> lock(m_mutex);
                *value = v;
                return uint16_t(gvcp::Success);
            },
            -1, 0x7FFFFFFF);
    };
    textFeature("FilterSubType", kEditNameSize, &m_filter);
    m_table.command("CommandSubscribeSource", [this](const Requester&) {
        const std::string doc = subscribeSource();
        if (doc.empty())
            return uint16_t(gvcp::ModuleNotSelected);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sourceSnapshot = doc;
        return uint16_t(gvcp::Success);
    });
    integerFeature("SubModuleID", &m_subId);
    textFeature("SubModuleName", kEditNameSize, &m_subName);
    integerFeature("PubModuleID", &m_pubId);
    textFeature("PubModuleName", kEditNameSize, &m_pubName);
    m_table.command("CommandSubscription", [this](const Requester&) { return subscribe(); });
    m_table.enumeration(
        "LoModuleIntegrityState", {{"Complete", 0}, {"Incomplete", 1}},
        [this] {
            const auto m = current();
            return int64_t(m && ((needsList(m->kind) && !editing(*m, kEntered).asBool()) || ioOutputWithoutLines(*m) ||
                                 logicWithoutList(*m))
                               ? 1
                               : 0);
        },
        nullptr);
    m_table.guard("LoModuleIntegrityState",
                  [this] { return current() ? uint16_t(gvcp::Success) : uint16_t(gvcp::ModuleNotSelected); });
    m_table.boolean(
        "FormatAbnormalEnable",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return int64_t(m_abnormalEnable);
        },
        [this](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_abnormalEnable = v != 0;
            return uint16_t(gvcp::Success);
        });
    textFeature("FormatAbnormalString", kAbnormalSize, &m_abnormalText);
    // Uploading computes the calibration from the points written last;
    // clearing drops it.
    m_table.boolean(
        "MatchCalibUploadCoord", [] { return int64_t(0); },
        [this](const Requester&, int64_t v) { return v ? calibrate() : uint16_t(gvcp::Success); });
    m_table.boolean(
        "MatchCalibClearCoord", [] { return int64_t(0); },
        [this](const Requester&, int64_t v) { return v ? keep(kCalibData, std::string()) : uint16_t(gvcp::Success); });
}

uint16_t EditingFunction::calibrate()
{
    const auto m = current();
    if (!m)
        return gvcp::ModuleNotSelected;
    const Json::Value& text = editing(*m, kCalibCoord);
    const auto rows = text.isString() ? parsePointRows(text.asString()) : std::nullopt;
    const auto counts = pointCounts(*m);
    if (!rows || rows->empty() || (counts && rows->size() != size_t(counts->first + counts->second)))
        return gvcp::InvalidParameter;
    return keep(kCalibData, calibrationData(m->id, counts ? counts->first : int64_t(rows->size()), *rows));
}

void EditingFunction::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

std::optional<ModuleInstance> EditingFunction::current() const
{
    const auto* modules = m_services.find<ModuleFunction>();
    return m_services.scheme.module(modules ? modules->currentModule() : -1);
}

uint16_t EditingFunction::keep(const std::string& key, const std::string& text)
{
    const auto* modules = m_services.find<ModuleFunction>();
    const int id = modules ? modules->currentModule() : -1;
    uint16_t status = gvcp::ModuleNotSelected;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        if (ModuleInstance* m = locateModule(top, id)) {
            m->params[kEditing][key] = text;
            if (key == kAlgoPrivate)
                m->params[kEditing][kEntered] = false;
            status = gvcp::Success;
        }
    });
    return status;
}

uint16_t EditingFunction::enter(const std::string& kind, const std::string& command)
{
    const auto m = current();
    if (!m)
        return gvcp::ModuleNotSelected;
    if (!kind.empty() && m->kind != kind)
        return gvcp::ModuleKindMismatch;
    if (!editing(*m, kAlgoPrivate).isString())
        return gvcp::InvalidParameter;
    const bool checked = kind == "calculator" || kind == "script";
    if (checked && !variableDocumentHolds(*m, command)) {
        // The camera goes on with the document it took last.
        m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
            if (ModuleInstance* target = locateModule(top, m->id)) {
                Json::Value& kept = target->params[kEditing];
                if (kept[kTaken].isString())
                    kept[kAlgoPrivate] = kept[kTaken];
                else
                    kept.removeMember(kAlgoPrivate);
            }
        });
        return gvcp::InvalidParameter;
    }
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        if (ModuleInstance* target = locateModule(top, m->id)) {
            target->params[kEditing][kEntered] = true;
            if (checked)
                target->params[kEditing][kTaken] = target->params[kEditing][kAlgoPrivate];
        }
    });
    return gvcp::Success;
}

bool EditingFunction::variableDocumentHolds(const ModuleInstance& m, const std::string& command) const
{
    const auto doc = writtenDocument(m);
    if (!doc)
        return false;
    EarlierModules earlier;
    const auto all = m_services.scheme.modules();
    for (const ModuleInstance* before : inRunOrder(all)) {
        if (before->id == m.id)
            break;
        earlier.emplace_back(before->id, before->kind, publishedOutputs(*before));
    }
    if (command == "CalculatorEnter")
        return calculatorDocumentHolds(*doc, earlier);
    if (command == "ScriptEnterSub")
        return scriptInputsHold(*doc, earlier);
    return scriptOutputsHold(*doc);
}

std::pair<bool, std::string> EditingFunction::formatAbnormal() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_abnormalEnable, m_abnormalText};
}

std::string EditingFunction::subscribeSource() const
{
    const auto m = current();
    if (!m)
        return std::string();
    std::string filter;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        filter = m_filter;
    }
    // A module subscribes to the values of the ones that run before it; the
    // filter names the value types.
    const std::set<std::string> types = filterTypes(filter);
    Json::Value data(Json::arrayValue);
    const auto all = m_services.scheme.modules();
    for (const ModuleInstance* source : inRunOrder(all)) {
        if (source->id == m->id)
            break;
        Json::Value values(Json::arrayValue);
        for (const ModuleOutput& o : publishedOutputs(*source)) {
            if (!types.empty() && !types.count(o.type))
                continue;
            Json::Value v(Json::objectValue);
            v["PubName"] = o.name;
            v["PubNameType"] = o.type;
            values.append(v);
        }
        if (values.empty())
            continue;
        Json::Value s(Json::objectValue);
        s["ModuleID"] = source->id;
        s["ModuleName"] = source->kind;
        s["SubObject"] = values;
        data.append(s);
    }
    Json::Value doc(Json::objectValue);
    doc["data"] = data;
    const Json::Value& subscribed = editing(*m, kSubscriptions);
    doc[kSubscriptions] = subscribed.isArray() ? subscribed : Json::Value(Json::arrayValue);
    return compactJson(doc);
}

uint16_t EditingFunction::subscribe()
{
    int64_t subId, pubId;
    std::string subName, pubName;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        subId = m_subId;
        pubId = m_pubId;
        subName = m_subName;
        pubName = m_pubName;
    }
    uint16_t status = gvcp::ModuleNotFound;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        ModuleInstance* sub = locateModule(top, int(subId));
        const ModuleInstance* pub = locateModule(top, int(pubId));
        if (!sub || !pub)
            return;
        // The publisher runs first and publishes that value; the subscriber
        // names the parameter that takes it.
        bool runsBefore = false;
        for (const ModuleInstance* m : inRunOrder(top)) {
            if (m == sub)
                break;
            runsBefore = runsBefore || m == pub;
        }
        bool publishes = false;
        for (const ModuleOutput& o : publishedOutputs(*pub))
            publishes = publishes || o.name == pubName;
        if (!runsBefore || !publishes || subName.empty()) {
            status = gvcp::InvalidParameter;
            return;
        }
        Json::Value& list = sub->params[kEditing][kSubscriptions];
        if (!list.isArray())
            list = Json::Value(Json::arrayValue);
        Json::Value entry(Json::objectValue);
        entry["SubName"] = subName;
        entry["PubModuleID"] = Json::Int64(pubId);
        entry["PubModuleName"] = pubName;
        status = gvcp::Success;
        for (const auto& e : list)
            if (e == entry)
                return;
        list.append(entry);
    });
    return status;
}

std::optional<std::vector<uint8_t>> EditingFunction::produceFile(const DeviceFileKind& kind, const std::string&)
{
    const std::string name = kind.name;
    if (name == kSubscribeSource) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return bytesOfText(m_sourceSnapshot);
    }
    if (name == kScriptFile) {
        // A script module's own code; without one the file is the camera's scratch file.
        const auto m = current();
        if (!m || m->kind != "script")
            return std::nullopt;
        const Json::Value& code = editing(*m, kScriptFile);
        return bytesOfText(code.isString() ? code.asString() : std::string());
    }
    if (name != kAlgoPrivate && name != kCalibCoord && name != kCalibData && name != kSampleMng && name != kRegExp)
        return std::nullopt;
    // Each module has its own: without a current module the file is empty.
    const auto m = current();
    if (!m)
        return std::vector<uint8_t>();
    const Json::Value& kept = editing(*m, name.c_str());
    if (name == kCalibCoord) {
        // A calibration module shows as many rows as its counts ask for.
        if (const auto counts = pointCounts(*m)) {
            const auto rows = kept.isString() ? parsePointRows(kept.asString()) : std::nullopt;
            return bytesOfText(pointText(rows.value_or(std::vector<PointRow>()), size_t(counts->first + counts->second)));
        }
    }
    if (kept.isString())
        return bytesOfText(kept.asString());
    if (name == kAlgoPrivate) {
        std::vector<std::pair<int, std::string>> earlier;
        const auto all = m_services.scheme.modules();
        for (const ModuleInstance* before : inRunOrder(all)) {
            if (before->id == m->id)
                break;
            earlier.emplace_back(before->id, before->kind);
        }
        return bytesOfText(defaultDocument(*m, earlier));
    }
    if (name == kSampleMng) {
        // A module without colour templates: the training document, empty.
        Json::Value labels(Json::objectValue);
        labels["ModuleID"] = m->id;
        labels["max_label_num"] = 0;
        labels["max_sample_num_in_label"] = 0;
        labels["sample_file_type"] = "jpg";
        labels["sample_file_path"] = "";
        labels["img_file_path"] = "";
        labels["label_list"] = Json::Value(Json::arrayValue);
        labels["img_list"] = Json::Value(Json::arrayValue);
        return bytesOfText(compactJson(labels));
    }
    return std::vector<uint8_t>();
}

std::string filterRulesText(const ModuleInstance& m)
{
    const Json::Value& kept = editing(m, kRegExp);
    return kept.isString() ? kept.asString() : std::string();
}

uint16_t EditingFunction::takeFile(const DeviceFileKind& kind, const std::string&, const std::vector<uint8_t>& bytes)
{
    const std::string name = kind.name;
    if (name == kScriptFile) {
        const auto m = current();
        if (!m || m->kind != "script")
            return gvcp::Success;
        if (bytes.size() > kScriptFileLimit)
            return gvcp::InvalidParameter;
        return keep(name, std::string(bytes.begin(), bytes.end()));
    }
    if (name != kAlgoPrivate && name != kCalibCoord && name != kCalibData && name != kSampleMng && name != kRegExp)
        return gvcp::Success;
    const auto m = current();
    if (!m)
        return gvcp::ModuleNotSelected;
    if (name == kAlgoPrivate || name == kSampleMng) {
        // The module's own documents: a JSON object, of this module when it says.
        const auto doc = parse(bytes);
        if (!doc || !doc->isObject())
            return gvcp::InvalidParameter;
        if ((*doc)["ModuleID"].isIntegral() && (*doc)["ModuleID"].asInt64() != m->id)
            return gvcp::InvalidParameter;
    }
    if (name == kRegExp && !parseFilterRules(std::string(bytes.begin(), bytes.end())))
        return gvcp::InvalidParameter;
    if (name == kCalibCoord) {
        // Points the camera could not calibrate from never replace the ones it has.
        const auto rows = parsePointRows(std::string(bytes.begin(), bytes.end()));
        const auto counts = pointCounts(*m);
        if (!rows || (counts && !rows->empty() && rows->size() != size_t(counts->first + counts->second)))
            return gvcp::InvalidParameter;
    }
    // Kept as written, byte for byte.
    return keep(name, std::string(bytes.begin(), bytes.end()));
}

} // namespace camsim
