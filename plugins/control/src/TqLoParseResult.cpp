#include "TqLoParseResult.h"
#include "CameraJsonReader.h"


#include <algorithm>
#include <string_view>
#include <vector>

#include "OxaLog.h"

// Result JSON of one frame. Missing keys and values of another type read as
// 0 or empty; the value count of a parameter is kept as sent, but only the
// values actually present are ever read.

namespace {

using JsonValue = CameraJsonReader::Value;

int IntOf(const JsonValue& o, std::string_view key)
{
    return o[key].ToInt();
}

QString ResultTextOf(const JsonValue& o, std::string_view key)
{
    return o[key].ToString();
}

// One reader per thread: the render thread and the recording thread parse
// frames at once, and each keeps its reader's buffers from frame to frame.
CameraJsonReader& ThreadReader()
{
    thread_local CameraJsonReader reader;
    return reader;
}

// Parameter records kept from frame to frame, per thread as the reader.
constexpr size_t kKeptParams = 1024;

std::vector<RESULT_PARAM>& ThreadParams()
{
    thread_local std::vector<RESULT_PARAM> params;
    return params;
}

int FirstInt(const RESULT_PARAM& p)
{
    return p.vecValues.isEmpty() ? 0 : p.vecValues.first().nIntValue;
}

float FirstFloat(const RESULT_PARAM& p)
{
    return p.vecValues.isEmpty() ? 0.0f : p.vecValues.first().fFloatValue;
}

QString FirstString(const RESULT_PARAM& p)
{
    return p.vecValues.isEmpty() ? QString() : p.vecValues.first().strValue;
}

// Group values count only when the sent count matches the group size.
template <typename T>
void AppendGroup(const RESULT_PARAM& p, int64_t groupSize, QVector<T>* out)
{
    if (p.nValueNum <= 0 || p.nValueNum != groupSize)
        return;
    for (const RESULT_VALUE& v : p.vecValues)
        out->append(T(v.nIntValue));
}

enum class Group { None, X, Y };

Group GroupOf(const QString& name)
{
    if (name == QLatin1String("SINGLE_rst_group_value_x"))
        return Group::X;
    if (name == QLatin1String("SINGLE_rst_group_value_y"))
        return Group::Y;
    return Group::None;
}

void ParseExistence(const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    if (p.nValueNum != 1)
        return;
    const QString& name = p.strParamName;
    if (name == QLatin1String("SINGLE_rst_ok_num"))
        d->nOkNum = FirstInt(p);
    else if (name == QLatin1String("SINGLE_rst_ng_num"))
        d->nNgNum = FirstInt(p);
    else if (name == QLatin1String("SINGLE_rst_exist_state"))
        d->nExistState = FirstInt(p);
    else if (name == QLatin1String("SINGLE_rst_revert"))
        d->nRevert = FirstInt(p);
    else if (name == QLatin1String("SINGLE_rst_string_cn"))
        d->strExistTextCn = FirstString(p);
    else if (name == QLatin1String("SINGLE_rst_string_en"))
        d->strExistTextEn = FirstString(p);
}

void ParseCount(const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    const QString& name = p.strParamName;
    const Group group = GroupOf(name);
    if (group != Group::None) {
        AppendGroup(p, d->nCountGroupNum, group == Group::X ? &d->vecCountX : &d->vecCountY);
        return;
    }
    if (p.nValueNum != 1)
        return;
    const int64_t value = FirstInt(p);
    if (name == QLatin1String("SINGLE_rst_num"))
        d->nCountNum = value;
    else if (name == QLatin1String("SINGLE_rst_num_limit_l"))
        d->nCountLimitLow = value;
    else if (name == QLatin1String("SINGLE_rst_num_limit_h"))
        d->nCountLimitHigh = value;
    else if (name == QLatin1String("SINGLE_rst_group_num"))
        d->nCountGroupNum = value;
}

void ParseSimilarity(const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    const QString& name = p.strParamName;
    const Group group = GroupOf(name);
    if (group != Group::None) {
        AppendGroup(p, d->nSimilarityGroupNum, group == Group::X ? &d->vecSimilarityX : &d->vecSimilarityY);
        return;
    }
    if (p.nValueNum != 1)
        return;
    if (name == QLatin1String("SINGLE_rst_similarity_float")) {
        d->strSimilarityValueType = QStringLiteral("FLOAT");
        d->fSimilarity = FirstFloat(p);
    } else if (name == QLatin1String("SINGLE_rst_similarity")) {
        d->strSimilarityValueType = QStringLiteral("int");
        d->nSimilarity = FirstInt(p);
    } else if (name == QLatin1String("SINGLE_rst_similarity_limit_l")) {
        d->nSimilarityLimitLow = FirstInt(p);
    } else if (name == QLatin1String("SINGLE_rst_similarity_limit_h")) {
        d->nSimilarityLimitHigh = FirstInt(p);
    } else if (name == QLatin1String("SINGLE_rst_group_num")) {
        d->nSimilarityGroupNum = FirstInt(p);
    }
}

void ParseMeasurement(const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    const QString& name = p.strParamName;
    const Group group = GroupOf(name);
    if (group != Group::None) {
        AppendGroup(p, d->nMeasureGroupNum, group == Group::X ? &d->vecMeasureX : &d->vecMeasureY);
        return;
    }
    if (p.nValueNum != 1)
        return;
    if (name == QLatin1String("SINGLE_rst_measure"))
        d->fMeasure = FirstFloat(p);
    else if (name == QLatin1String("SINGLE_rst_measure_limit_l"))
        d->fMeasureLimitLow = FirstFloat(p);
    else if (name == QLatin1String("SINGLE_rst_measure_limit_h"))
        d->fMeasureLimitHigh = FirstFloat(p);
    else if (name == QLatin1String("SINGLE_rst_group_num"))
        d->nMeasureGroupNum = FirstInt(p);
}

} // namespace

TqLoParseResult::TqLoParseResult(TqLoDisplaySource* owner) : m_owner(owner) {}

bool TqLoParseResult::ParseResult(const RESULT_BUFFER* buffer, SOLUTION_RESULT* out)
{
    if (!buffer || !out)
        return false;
    const uint32_t length = buffer->pData ? std::min(buffer->nLength, buffer->nCapacity) : 0;
    CameraJsonReader& reader = ThreadReader();
    QString error;
    if (!reader.Read(reinterpret_cast<const char*>(buffer->pData), length, &error) || !reader.Root().IsObject()) {
        LOTQR_LOG(5, "Parse Result Json Failed %s", error.toLocal8Bit().constData());
        return false;
    }
    const JsonValue root = reader.Root();
    if (root.Elements().Empty()) {
        LOTQR_LOG(5, "jsonResultObj is Empty");
        return false;
    }
    out->strSolutionName = ResultTextOf(root, "LoDeviceCurrentSolutionName");
    out->nTotalNum = IntOf(root, "LoDeviceSolutionTotalNumber");
    out->nNgNum = IntOf(root, "LoDeviceSolutionNgNumber");
    out->nRunningResult = IntOf(root, "LoDeviceSolutionRunningResult");
    out->nProcessTime = IntOf(root, "LoDeviceSolutionProcessTime");

    const JsonValue modules = root["CurrentData"];
    if (!modules.IsArray()) {
        LOTQR_LOG(5, "jsonCurrentDataValue is Null or not Array");
        return false;
    }
    if (modules.Elements().Empty()) {
        LOTQR_LOG(5, "jsonCurrentDataValue is Empty");
        return false;
    }
    // One parameter record per place in the frame, refilled frame after
    // frame: a scheme sends the same parameters each time, so the names are
    // mostly there already.
    std::vector<RESULT_PARAM>& params = ThreadParams();
    size_t place = 0;
    for (const JsonValue& m : modules.Elements()) {
        if (!m.IsObject())
            continue;
        MODULE_RESULT module;
        module.nStatus = IntOf(m, "nStatus");
        module.nModuleID = m.Contains("nModuleID") ? IntOf(m, "nModuleID") : -1;
        module.strModuleName = ResultTextOf(m, "ModuleName");
        module.strDisplayName = ResultTextOf(m, "DisplayName");
        module.nModuleTime = IntOf(m, "fModuleTime");
        module.nAlgorithmTime = IntOf(m, "fAlgorithmTime");
        module.nResultNum = IntOf(m, "nResultNum");
        module.vecDisplayItem = GetModuleDisplayItems(module.strModuleName);

        bool singleStatusSeen = false;
        bool paramStatusSeen = false;
        const JsonValue infos = m["pInfo"];
        for (const JsonValue& info : infos.IsArray() ? infos.Elements() : JsonValue().Elements()) {
            if (!info.IsObject())
                continue;
            if (place == params.size() && place < kKeptParams)
                params.emplace_back();
            RESULT_PARAM& param = params[std::min(place++, kKeptParams - 1)];
            ParseResultParam(info, &param);
            const QString& name = param.strParamName;
            if (name == QLatin1String("SINGLE_status") && param.nValueNum == 1) {
                module.nSingleStatus = FirstInt(param);
                singleStatusSeen = true;
            } else if (name == QLatin1String("SINGLE_param_status") && param.nValueNum == 1) {
                module.nParamStatus = FirstInt(param);
                paramStatusSeen = true;
            } else if (name == QLatin1String("SINGLE_test_run_pos") && param.nValueNum == 1) {
                module.nTestRunPos = FirstInt(param);
            } else {
                ParseTypedResult(param, &module.resultData);
                FillFeatureResults(param, &module.vecDisplayItem);
            }
        }
        if (singleStatusSeen && paramStatusSeen)
            module.nResultStatus = module.nStatus != 0 && module.nSingleStatus != 0 && module.nParamStatus != 0;
        out->vecModuleResult.append(module);
    }
    return true;
}

bool TqLoParseResult::ParseResultParam(const CameraJsonReader::Value& object, RESULT_PARAM* out)
{
    // One walk over the members instead of a look-up for each field: this
    // runs for every parameter of every frame. A missing member stays
    // undefined and reads as 0 or empty.
    enum Field { ValueStatus, ParamType, ValueNum, ParamName, TypeName, EnName, Ints, Floats, Strings, FieldCount };
    static constexpr std::string_view kNames[FieldCount] = {
        "nValueStatus", "nParamType", "nValueNum",   "strParamName", "strResultTypeName",
        "strEnName",    "pIntValue",  "pFloatValue", "pStringValue"};
    JsonValue fields[FieldCount];
    const auto members = object.Elements();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const int field = it.Name().OneOf(kNames);
        if (field >= 0)
            fields[field] = *it;
    }
    out->nValueStatus = fields[ValueStatus].ToInt();
    out->nParamType = fields[ParamType].ToInt();
    out->nValueNum = fields[ValueNum].ToInt();
    fields[ParamName].ToString(&out->strParamName);
    fields[TypeName].ToString(&out->strResultTypeName);
    fields[EnName].ToString(&out->strEnName);
    const int type = out->nParamType;
    const JsonValue values = type == 1 ? fields[Ints] : type == 2 ? fields[Floats] : type == 3 ? fields[Strings]
                                                                                       : JsonValue();
    // The values are written over in place; each has only its type's member set.
    int count = 0;
    for (const JsonValue& element : values.IsArray() ? values.Elements() : JsonValue().Elements()) {
        if (count == out->vecValues.size())
            out->vecValues.append(RESULT_VALUE());
        RESULT_VALUE& value = out->vecValues[count++];
        value.nType = type;
        value.nIntValue = type == 1 ? element.ToInt() : 0;
        value.fFloatValue = type == 2 ? float(element.ToDouble()) : 0.0f;
        if (type == 3) {
            value.nLength = IntOf(element, "nLen");
            element["strValue"].ToString(&value.strValue);
        } else {
            value.nLength = 0;
            value.strValue.clear();
        }
    }
    out->vecValues.resize(count);
    return true;
}

void TqLoParseResult::ParseTypedResult(const RESULT_PARAM& param, MODULE_RESULT_DATA* data)
{
    if (param.strParamName == QLatin1String("SINGLE_rst_module_type") && param.nValueNum == 1) {
        data->nModuleType = FirstInt(param);
        return;
    }
    switch (data->nModuleType) {
    case 1:
        ParseExistence(param, data);
        break;
    case 2:
        ParseCount(param, data);
        break;
    case 3:
        ParseSimilarity(param, data);
        break;
    case 4:
        ParseMeasurement(param, data);
        break;
    default:
        break;
    }
}
