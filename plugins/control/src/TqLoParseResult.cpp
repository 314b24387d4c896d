#include "TqLoParseResult.h"
#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

#include "OxaLog.h"

// Result JSON of one frame. Missing keys and values of another type read as
// 0 or empty; the value count of a parameter is kept as sent, but only the
// values actually present are ever read.

namespace {

int IntOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toInt();
}

QString ResultTextOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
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
    QString error;
    const QJsonDocument doc = ReadCameraJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(buffer->pData), int(std::min<uint32_t>(length, INT32_MAX))),
        &error);
    if (doc.isNull() || !doc.isObject()) {
        LOTQR_LOG(5, "Parse Result Json Failed %s", error.toLocal8Bit().constData());
        return false;
    }
    const QJsonObject root = doc.object();
    if (root.isEmpty()) {
        LOTQR_LOG(5, "jsonResultObj is Empty");
        return false;
    }
    out->strSolutionName = ResultTextOf(root, "LoDeviceCurrentSolutionName");
    out->nTotalNum = IntOf(root, "LoDeviceSolutionTotalNumber");
    out->nNgNum = IntOf(root, "LoDeviceSolutionNgNumber");
    out->nRunningResult = IntOf(root, "LoDeviceSolutionRunningResult");
    out->nProcessTime = IntOf(root, "LoDeviceSolutionProcessTime");

    const QJsonValue current = root.value(QLatin1String("CurrentData"));
    if (!current.isArray()) {
        LOTQR_LOG(5, "jsonCurrentDataValue is Null or not Array");
        return false;
    }
    const QJsonArray modules = current.toArray();
    if (modules.isEmpty()) {
        LOTQR_LOG(5, "jsonCurrentDataValue is Empty");
        return false;
    }
    for (const QJsonValue& element : modules) {
        if (!element.isObject())
            continue;
        const QJsonObject m = element.toObject();
        MODULE_RESULT module;
        module.nStatus = IntOf(m, "nStatus");
        module.nModuleID = m.contains(QLatin1String("nModuleID")) ? IntOf(m, "nModuleID") : -1;
        module.strModuleName = ResultTextOf(m, "ModuleName");
        module.strDisplayName = ResultTextOf(m, "DisplayName");
        module.nModuleTime = IntOf(m, "fModuleTime");
        module.nAlgorithmTime = IntOf(m, "fAlgorithmTime");
        module.nResultNum = IntOf(m, "nResultNum");
        module.vecDisplayItem = GetModuleDisplayItems(module.strModuleName);

        bool singleStatusSeen = false;
        bool paramStatusSeen = false;
        for (const QJsonValue& info : m.value(QLatin1String("pInfo")).toArray()) {
            if (!info.isObject())
                continue;
            RESULT_PARAM param;
            ParseResultParam(info.toObject(), &param);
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

bool TqLoParseResult::ParseResultParam(const QJsonObject& object, RESULT_PARAM* out)
{
    out->nValueStatus = IntOf(object, "nValueStatus");
    out->nParamType = IntOf(object, "nParamType");
    out->nValueNum = IntOf(object, "nValueNum");
    out->strParamName = ResultTextOf(object, "strParamName");
    out->strResultTypeName = ResultTextOf(object, "strResultTypeName");
    out->strEnName = ResultTextOf(object, "strEnName");
    const char* key = out->nParamType == 1   ? "pIntValue"
                      : out->nParamType == 2 ? "pFloatValue"
                      : out->nParamType == 3 ? "pStringValue"
                                             : nullptr;
    if (!key)
        return true;
    for (const QJsonValue& element : object.value(QLatin1String(key)).toArray()) {
        if (element.isUndefined())
            continue;
        RESULT_VALUE value;
        value.nType = out->nParamType;
        if (value.nType == 1) {
            value.nIntValue = element.toInt();
        } else if (value.nType == 2) {
            value.fFloatValue = float(element.toDouble());
        } else {
            const QJsonObject text = element.toObject();
            value.nLength = IntOf(text, "nLen");
            value.strValue = ResultTextOf(text, "strValue");
        }
        out->vecValues.append(value);
    }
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
