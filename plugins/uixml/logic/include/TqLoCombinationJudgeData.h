#pragma once
// The table of a combination judgement: up to five conditions (outputs of
// earlier tools) and up to sixteen entries, each a range per condition and
// the result text that combination gives. The camera keeps it as the
// module's "AlgoPrivate" JSON document, every value a string. Plain values,
// no widgets: the editor, its dialog and the fuzz target share them.
#include <QJsonObject>
#include <QList>
#include <QString>

struct SubSourceItem {
    QString paramValue;  // "ParamValue": the reference the camera resolves
    QString showValueCn; // "ShowValue_CN"
    QString showValueEn; // "ShowValue_EN"
    QString dataType;    // "DataType": exactly "float" is a decimal output

    bool operator==(const SubSourceItem& o) const
    {
        return paramValue == o.paramValue && showValueCn == o.showValueCn && showValueEn == o.showValueEn &&
               dataType == o.dataType;
    }
};

struct RangeCondition {
    QString lowRange;  // "LowRange"
    QString highRange; // "HighRange"

    bool operator==(const RangeCondition& o) const { return lowRange == o.lowRange && highRange == o.highRange; }
};

struct RangeAndResult {
    QString result;              // "Result"
    QList<RangeCondition> ranges; // "Range": the k-th pair belongs to the k-th condition

    bool operator==(const RangeAndResult& o) const { return result == o.result && ranges == o.ranges; }
};

class CombinationJudgeData
{
public:
    static constexpr int kMaxConditions = 5;
    static constexpr int kMaxEntries = 16;

    // Replaces the record from a camera document. False for an empty object
    // (the record unchanged) and for a document it could not read whole;
    // then the record keeps what was read up to the fault. Conditions,
    // entries and an entry's ranges beyond what the dialog offers
    // (kMaxConditions, kMaxEntries) are left out, with a log line.
    bool FromJson(const QJsonObject& doc);
    // The document of the record, with every member the last document read
    // held beyond the four written back unchanged.
    QJsonObject ToJson() const;

    // The text an entry keeps for a limit that is no number: 0.
    static double LimitValue(const QString& text) { return text.toDouble(); }

    QString moduleName;
    QString moduleDispName;
    QList<SubSourceItem> subSources;
    QList<RangeAndResult> rangeAndResults;
    QJsonObject otherMembers; // top-level members of the camera's document beyond the four

    bool operator==(const CombinationJudgeData& o) const
    {
        return moduleName == o.moduleName && moduleDispName == o.moduleDispName && subSources == o.subSources &&
               rangeAndResults == o.rangeAndResults && otherMembers == o.otherMembers;
    }
};
