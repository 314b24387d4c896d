// The combination judgement's table read from and written to the camera's
// document: what a bad document keeps, and what survives a write.
#include <gtest/gtest.h>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

#include "TqLoCombinationJudgeData.h"

namespace {

QJsonObject Parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

constexpr char kTwoConditions[] = R"({
  "ModuleName": "combinationjudge", "ModuleDispName": "Combination",
  "SubSourceList": [
    {"ParamValue": "2 blobcount.BlobCount", "ShowValue_CN": "2 斑点计数.斑点数", "ShowValue_EN": "2 Blob count.Blob count", "DataType": "int"},
    {"ParamValue": "3 edgefind.EdgePosition", "ShowValue_CN": "3 边缘位置.边缘位置", "ShowValue_EN": "3 Edge position.Edge position", "DataType": "float"}],
  "JudgeList": [
    {"Result": "small", "Range": [{"LowRange": "0", "HighRange": "3"}, {"LowRange": "0.00", "HighRange": "50.00"}]},
    {"Result": "large", "Range": [{"LowRange": "4", "HighRange": "100"}, {"LowRange": "50.00", "HighRange": "999.50"}]}]
})";

CombinationJudgeData Filled()
{
    CombinationJudgeData d;
    EXPECT_TRUE(d.FromJson(Parse(kTwoConditions)));
    return d;
}

TEST(CombinationJudgeData, ReadsEveryMemberOfAWholeDocument)
{
    const CombinationJudgeData d = Filled();
    EXPECT_EQ(d.moduleName, "combinationjudge");
    EXPECT_EQ(d.moduleDispName, "Combination");
    ASSERT_EQ(d.subSources.size(), 2);
    EXPECT_EQ(d.subSources[1].paramValue, "3 edgefind.EdgePosition");
    EXPECT_EQ(d.subSources[1].showValueCn, "3 边缘位置.边缘位置");
    EXPECT_EQ(d.subSources[1].showValueEn, "3 Edge position.Edge position");
    EXPECT_EQ(d.subSources[1].dataType, "float");
    ASSERT_EQ(d.rangeAndResults.size(), 2);
    EXPECT_EQ(d.rangeAndResults[1].result, "large");
    ASSERT_EQ(d.rangeAndResults[1].ranges.size(), 2);
    EXPECT_EQ(d.rangeAndResults[1].ranges[1].lowRange, "50.00");
    EXPECT_EQ(d.rangeAndResults[1].ranges[1].highRange, "999.50");
}

// What a document the reader cannot take whole leaves in the record.
TEST(CombinationJudgeData, BadDocumentsFailKeepingWhatWasReadBeforeTheFault)
{
    const struct {
        const char* what;
        const char* doc;
        int conditions;
        int entries;
        const char* firstResult;
    } cases[] = {
        {"no condition list", R"({"ModuleName": "m", "ModuleDispName": "d", "JudgeList": []})", 0, 0, nullptr},
        {"condition list no array", R"({"ModuleName": "m", "ModuleDispName": "d", "SubSourceList": {}})", 0, 0, nullptr},
        {"second condition no object",
         R"({"ModuleName": "m", "ModuleDispName": "d", "SubSourceList": [{"ParamValue": "a"}, 7, {"ParamValue": "b"}],
             "JudgeList": []})",
         1, 0, nullptr},
        {"no entry list", R"({"ModuleName": "m", "ModuleDispName": "d", "SubSourceList": [{"ParamValue": "a"}]})", 1, 0,
         nullptr},
        {"entry 2 without a range",
         R"({"ModuleName": "m", "ModuleDispName": "d", "SubSourceList": [{"ParamValue": "a"}],
             "JudgeList": [{"Result": "one", "Range": [{"LowRange": "1", "HighRange": "2"}]}, {"Result": "two"},
                           {"Result": "three", "Range": []}]})",
         1, 1, "one"},
        {"a range pair no object",
         R"({"ModuleName": "m", "ModuleDispName": "d", "SubSourceList": [{"ParamValue": "a"}],
             "JudgeList": [{"Result": "one", "Range": []}, {"Result": "two", "Range": [{"LowRange": "1"}, "x"]}]})",
         1, 1, "one"},
        {"an entry no object",
         R"({"ModuleName": "m", "ModuleDispName": "d", "SubSourceList": [], "JudgeList": [{"Result": "one", "Range": []}, []]})",
         0, 1, "one"},
    };
    for (const auto& c : cases) {
        CombinationJudgeData d = Filled();
        EXPECT_FALSE(d.FromJson(Parse(c.doc))) << c.what;
        EXPECT_EQ(d.moduleName, "m") << c.what << ": both names kept";
        EXPECT_EQ(d.moduleDispName, "d") << c.what;
        EXPECT_EQ(d.subSources.size(), c.conditions) << c.what;
        ASSERT_EQ(d.rangeAndResults.size(), c.entries) << c.what;
        if (c.firstResult) {
            EXPECT_EQ(d.rangeAndResults[0].result, c.firstResult) << c.what;
        }
    }
}

TEST(CombinationJudgeData, AnEmptyDocumentFailsAndLeavesTheRecord)
{
    CombinationJudgeData d = Filled();
    const CombinationJudgeData before = d;
    EXPECT_FALSE(d.FromJson(QJsonObject()));
    EXPECT_EQ(d, before);
}

TEST(CombinationJudgeData, TextsThatAreNoStringsReadEmptyAndLimitsCountAsZero)
{
    CombinationJudgeData d;
    ASSERT_TRUE(d.FromJson(Parse(R"({"ModuleName": 5, "SubSourceList": [{"ParamValue": 2, "DataType": null}],
        "JudgeList": [{"Result": ["x"], "Range": [{"LowRange": 12, "HighRange": "abc"}]}]})")));
    EXPECT_EQ(d.moduleName, "");
    EXPECT_EQ(d.subSources[0].paramValue, "");
    EXPECT_EQ(d.rangeAndResults[0].result, "");
    EXPECT_EQ(d.rangeAndResults[0].ranges[0].lowRange, "") << "a limit stored as a number";
    EXPECT_EQ(CombinationJudgeData::LimitValue(d.rangeAndResults[0].ranges[0].lowRange), 0.0);
    EXPECT_EQ(CombinationJudgeData::LimitValue(d.rangeAndResults[0].ranges[0].highRange), 0.0);
}

TEST(CombinationJudgeData, WritingAndReadingBackGivesTheSameRecordWithStringsOnly)
{
    const CombinationJudgeData d = Filled();
    const QJsonObject doc = d.ToJson();
    CombinationJudgeData back;
    ASSERT_TRUE(back.FromJson(doc));
    EXPECT_EQ(back, d);
    EXPECT_EQ(doc.size(), 4);
    const QJsonObject pair = doc["JudgeList"].toArray()[0].toObject()["Range"].toArray()[1].toObject();
    EXPECT_TRUE(pair["LowRange"].isString());
    EXPECT_EQ(pair["HighRange"].toString(), "50.00");
    EXPECT_EQ(doc["SubSourceList"].toArray()[0].toObject().size(), 4);
}

// The camera's document may carry more than the table; a write keeps it.
TEST(CombinationJudgeData, MembersBeyondTheFourSurviveAWrite)
{
    QJsonObject camera = Parse(kTwoConditions);
    camera["ModuleID"] = 4;
    camera["MatchMode"] = QJsonObject{{"First", "1"}};
    CombinationJudgeData d;
    ASSERT_TRUE(d.FromJson(camera));
    d.rangeAndResults.removeFirst();
    const QJsonObject written = d.ToJson();
    EXPECT_EQ(written["ModuleID"].toInt(), 4);
    EXPECT_EQ(written["MatchMode"].toObject()["First"].toString(), "1");
    EXPECT_EQ(written["JudgeList"].toArray().size(), 1);

    // Only the last document read counts.
    ASSERT_TRUE(d.FromJson(Parse(kTwoConditions)));
    EXPECT_FALSE(d.ToJson().contains("MatchMode"));
}

// A document of more conditions, entries or ranges than the dialog offers
// (five conditions, sixteen entries) keeps the first ones it can hold: the
// editor makes widgets for what the record holds.
TEST(CombinationJudgeData, ConditionsEntriesAndRangesStopWhereTheDialogDoes)
{
    const struct {
        int conditions, entries, ranges;
    } cases[] = {{5, 16, 5}, {6, 17, 6}, {1000, 1000, 1000}, {2, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.conditions << " conditions, " << c.entries << " entries");
        QJsonArray sources, entries, ranges;
        for (int i = 0; i < c.conditions; ++i)
            sources.append(QJsonObject{{"ParamValue", QString("%1 t.V").arg(i)}, {"DataType", "int"}});
        for (int i = 0; i < c.ranges; ++i)
            ranges.append(QJsonObject{{"LowRange", QString::number(i)}, {"HighRange", "1000"}});
        for (int i = 0; i < c.entries; ++i)
            entries.append(QJsonObject{{"Result", QString("r%1").arg(i)}, {"Range", ranges}});
        CombinationJudgeData d;
        ASSERT_TRUE(d.FromJson(QJsonObject{{"ModuleName", "combinationjudge"}, {"SubSourceList", sources},
                                           {"JudgeList", entries}}));
        ASSERT_EQ(d.subSources.size(), std::min(c.conditions, CombinationJudgeData::kMaxConditions));
        EXPECT_EQ(d.subSources.last().paramValue, QString("%1 t.V").arg(d.subSources.size() - 1));
        ASSERT_EQ(d.rangeAndResults.size(), std::min(c.entries, CombinationJudgeData::kMaxEntries));
        EXPECT_EQ(d.rangeAndResults.last().result, QString("r%1").arg(d.rangeAndResults.size() - 1));
        for (const RangeAndResult& entry : d.rangeAndResults)
            ASSERT_EQ(entry.ranges.size(), std::min(c.ranges, CombinationJudgeData::kMaxConditions));
    }
}

} // namespace
