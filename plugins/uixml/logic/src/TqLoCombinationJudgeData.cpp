#include "TqLoCombinationJudgeData.h"

#include <QJsonArray>

namespace {
const QString kModuleName = QStringLiteral("ModuleName");
const QString kModuleDispName = QStringLiteral("ModuleDispName");
const QString kSubSourceList = QStringLiteral("SubSourceList");
const QString kJudgeList = QStringLiteral("JudgeList");
const QString kParamValue = QStringLiteral("ParamValue");
const QString kShowValueCn = QStringLiteral("ShowValue_CN");
const QString kShowValueEn = QStringLiteral("ShowValue_EN");
const QString kDataType = QStringLiteral("DataType");
const QString kResult = QStringLiteral("Result");
const QString kRange = QStringLiteral("Range");
const QString kLowRange = QStringLiteral("LowRange");
const QString kHighRange = QStringLiteral("HighRange");

// A missing member or one that is no string reads as empty.
QString TextOf(const QJsonObject& o, const QString& key)
{
    return o.value(key).toString();
}
} // namespace

bool CombinationJudgeData::FromJson(const QJsonObject& doc)
{
    if (doc.isEmpty())
        return false;
    *this = CombinationJudgeData();
    moduleName = TextOf(doc, kModuleName);
    moduleDispName = TextOf(doc, kModuleDispName);
    for (auto it = doc.constBegin(); it != doc.constEnd(); ++it)
        if (it.key() != kModuleName && it.key() != kModuleDispName && it.key() != kSubSourceList &&
            it.key() != kJudgeList)
            otherMembers.insert(it.key(), it.value());

    const QJsonValue sources = doc.value(kSubSourceList);
    if (!sources.isArray())
        return false;
    for (const QJsonValue& element : sources.toArray()) {
        if (!element.isObject())
            return false;
        const QJsonObject o = element.toObject();
        if (subSources.size() < kMaxConditions)
            subSources.append(
                {TextOf(o, kParamValue), TextOf(o, kShowValueCn), TextOf(o, kShowValueEn), TextOf(o, kDataType)});
    }
    if (sources.toArray().size() > kMaxConditions)
        qWarning("Combination judgement: %d conditions, the first %d kept", int(sources.toArray().size()),
                 kMaxConditions);

    const QJsonValue entries = doc.value(kJudgeList);
    if (!entries.isArray())
        return false;
    for (const QJsonValue& element : entries.toArray()) {
        if (!element.isObject())
            return false;
        const QJsonObject o = element.toObject();
        RangeAndResult entry;
        entry.result = TextOf(o, kResult);
        const QJsonValue ranges = o.value(kRange);
        if (!ranges.isArray())
            return false;
        for (const QJsonValue& pair : ranges.toArray()) {
            if (!pair.isObject())
                return false;
            if (entry.ranges.size() < kMaxConditions)
                entry.ranges.append({TextOf(pair.toObject(), kLowRange), TextOf(pair.toObject(), kHighRange)});
        }
        if (ranges.toArray().size() > kMaxConditions)
            qWarning("Combination judgement: an entry of %d ranges, the first %d kept", int(ranges.toArray().size()),
                     kMaxConditions);
        if (rangeAndResults.size() < kMaxEntries)
            rangeAndResults.append(entry);
    }
    if (entries.toArray().size() > kMaxEntries)
        qWarning("Combination judgement: %d entries, the first %d kept", int(entries.toArray().size()), kMaxEntries);
    return true;
}

QJsonObject CombinationJudgeData::ToJson() const
{
    QJsonObject doc = otherMembers;
    doc.insert(kModuleName, moduleName);
    doc.insert(kModuleDispName, moduleDispName);
    QJsonArray sources;
    for (const SubSourceItem& s : subSources)
        sources.append(QJsonObject{{kParamValue, s.paramValue},
                                   {kShowValueCn, s.showValueCn},
                                   {kShowValueEn, s.showValueEn},
                                   {kDataType, s.dataType}});
    doc.insert(kSubSourceList, sources);
    QJsonArray entries;
    for (const RangeAndResult& e : rangeAndResults) {
        QJsonArray ranges;
        for (const RangeCondition& r : e.ranges)
            ranges.append(QJsonObject{{kLowRange, r.lowRange}, {kHighRange, r.highRange}});
        entries.append(QJsonObject{{kResult, e.result}, {kRange, ranges}});
    }
    doc.insert(kJudgeList, entries);
    return doc;
}
