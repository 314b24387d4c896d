// The variable calculation's and the script's documents, and the values
// the panel clears before reading.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "JsonFixtures.h"
#include "TqLoEditingValues.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace TqLoParseUIXml {
namespace {

using Item = VarCalcParamValue::DataItem;

QJsonObject Parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

VarCalcParamValue Calculation(const QStringList& names)
{
    VarCalcParamValue v;
    for (const QString& name : names) {
        Item item;
        item.ParamName = name;
        item.nIndex = v.listItems.size();
        v.listItems << item;
    }
    return v;
}

TEST(VariableCalculation, AddTakesTheSmallestFreeNumber)
{
    VarCalcParamValue v = Calculation({"var0", "Var1", "var3", "total"});
    v.defaultItem.Accuracy = 3;
    v.nPendingOp = 2;
    QString text;
    EXPECT_EQ(v.ApplyEdit(&text), 0);
    ASSERT_EQ(v.listItems.size(), 5);
    EXPECT_EQ(v.listItems.last().ParamName, "var2");
    EXPECT_EQ(v.listItems.last().nIndex, 4);
    EXPECT_EQ(v.listItems.last().Accuracy, 3) << "a copy of the default item";
    EXPECT_EQ(v.nPendingOp, 0);
    EXPECT_EQ(Parsed(text).value("CurrentDataList").toArray().size(), 5);

    VarCalcParamValue empty;
    empty.nPendingOp = 2;
    empty.ApplyEdit(&text);
    ASSERT_EQ(empty.listItems.size(), 1);
    EXPECT_EQ(empty.listItems[0].ParamName, "var0");
    EXPECT_EQ(empty.listItems[0].nIndex, 0);
}

TEST(VariableCalculation, RenameRefusesAnotherItemsName)
{
    VarCalcParamValue v = Calculation({"var0", "var1"});
    v.editItem = v.listItems[1];
    v.editItem.ParamName = "VAR0";
    v.nPendingOp = 4;
    QString text = "untouched";
    EXPECT_EQ(v.ApplyEdit(&text), 1);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(v.nPendingOp, 4);
    EXPECT_EQ(v.listItems[1].ParamName, "var1");

    v.editItem.ParamName = "var1"; // its own name
    v.editItem.OutputType = 2;
    v.editItem.Accuracy = 4;
    EXPECT_EQ(v.ApplyEdit(&text), 0);
    EXPECT_EQ(v.listItems[1].OutputType, 2);
    EXPECT_EQ(v.listItems[1].Accuracy, 4);

    v.editItem = v.listItems[0];
    v.nPendingOp = 1;
    v.ApplyEdit(&text);
    ASSERT_EQ(v.listItems.size(), 1);
    EXPECT_EQ(v.listItems[0].ParamName, "var1");
}

TEST(VariableCalculation, ExpressionsInEitherLanguage)
{
    for (bool chinese : {true, false}) {
        lotqr::test::LanguageScope language(chinese);
        VarCalcParamValue v = Calculation({"var0"});
        v.listVariables << VarCalcParamValue::VariableRef{"A", "B", "C"}
                        << VarCalcParamValue::VariableRef{"X", "", ""}; // without display names
        v.editItem = v.listItems[0];
        v.editItem.ParamValue = chinese ? QStringLiteral("C+1") : QStringLiteral("B+1");
        v.nPendingOp = 3;
        QString text;
        v.ApplyEdit(&text);
        EXPECT_EQ(v.listItems[0].ParamValue, "A+1") << chinese;
        EXPECT_EQ(v.listItems[0].ShowValue_EN, "B+1") << chinese;
        EXPECT_EQ(v.listItems[0].ShowValue_CN, "C+1") << chinese;
    }
}

TEST(VariableCalculation, ReadsItsDocumentLeniently)
{
    VarCalcParamValue v;
    v.FromJson(QStringLiteral(R"({"CurrentDataList":[{"ParamName":"var0","Initial":true,"InitValue":"7"},
        {"ParamName":"var1","Initial":1,"Accuracy":2},{}],
        "DefaultDataList":[{"ParamName":"d","OutputType":1}],"MaxDataListNum":8,"Vendor":{"k":1}})"));
    ASSERT_EQ(v.listItems.size(), 3);
    EXPECT_FALSE(v.listItems[0].Initial) << "a JSON boolean is not the device's flag";
    EXPECT_EQ(v.listItems[0].InitValue, 0);
    EXPECT_EQ(v.listItems[0].Accuracy, 0) << "missing in a non-empty object";
    EXPECT_TRUE(v.listItems[1].Initial);
    EXPECT_EQ(v.listItems[2].Accuracy, 1) << "an empty object reads as the defaults";
    EXPECT_EQ(v.listItems[2].nIndex, 2);
    EXPECT_EQ(v.defaultItem.ParamName, "d");
    EXPECT_EQ(v.nMaxDataListNum, 8);
    EXPECT_EQ(v.nMaxChildDataLen, 0);

    v.FromJson(QStringLiteral(R"({"CurrentDataList":{"ParamName":"x"},"DefaultDataList":[]})"));
    EXPECT_TRUE(v.listItems.isEmpty());
    EXPECT_EQ(v.defaultItem.ParamName, "d") << "an empty default list keeps the default";
    v.FromJson(QStringLiteral("[1,2]"));
    v.FromJson(QStringLiteral("{}"));
    EXPECT_TRUE(v.mapOtherKeys.contains("Vendor")) << "keys of earlier reads stay";

    QString text;
    v.nPendingOp = 0;
    v.ApplyEdit(&text);
    const QJsonObject written = Parsed(text);
    EXPECT_EQ(written.value("Vendor").toObject().value("k").toInt(), 1) << "written back unchanged";
    EXPECT_TRUE(written.value("CurrentDataList").isArray());
    EXPECT_TRUE(text.contains('\n')) << "indented";
}

TEST(Script, RoundTripKeepsOtherKeysAndDropsOutputValues)
{
    ScriptParamValue s;
    s.FromJson(QStringLiteral(R"({"InputList":[{"VariableName":"a","DataType":"int","ParamValue":"M1.count",
        "ShowValue_CN":"甲","ShowValue_EN":"A"}],"OutputList":[{"VariableName":"r","DataType":"float","ParamValue":"x"}],
        "Version":3})"));
    ASSERT_EQ(s.listInputs.size(), 1);
    EXPECT_EQ(s.listInputs[0].ShowValue_CN, QString::fromUtf8("甲"));
    const QJsonObject written = Parsed(s.ToJson());
    EXPECT_EQ(written.value("Version").toInt(), 3);
    EXPECT_EQ(written.value("InputList").toArray()[0].toObject().value("ParamValue").toString(), "M1.count");
    const QJsonObject output = written.value("OutputList").toArray()[0].toObject();
    EXPECT_EQ(output.keys(), (QStringList{"DataType", "VariableName"}));

    ScriptParamValue again;
    again.FromJson(s.ToJson());
    EXPECT_EQ(again.listOutputs[0].ParamValue, QString()) << "an output comes back without values";
    again.FromJson(QStringLiteral(R"({"InputList":5})"));
    EXPECT_TRUE(again.listInputs.isEmpty()) << "no array: no inputs";
    EXPECT_EQ(again.listOutputs.size(), 1) << "no output list: the outputs stay";
}

TEST(EditingValues, ClearsLeaveWhatTheyMustKeep)
{
    OperatorJudgeParamValue judge;
    judge.nJudgeMode = 2;
    judge.listRows << QStringList{"a"};
    judge.jsonSources.insert("k", 1);
    judge.Clear();
    EXPECT_EQ(judge.nJudgeMode, 0);
    EXPECT_TRUE(judge.listRows.isEmpty());
    EXPECT_TRUE(judge.jsonSources.isEmpty());

    EditCalibPointParamValue calib;
    calib.strTranslateNode = "T";
    calib.nRotateTimes = 4;
    calib.rotateInfo.nMax = 9;
    calib.strCalibPoints = "1,2";
    calib.Clear();
    EXPECT_EQ(calib.strTranslateNode, "T");
    EXPECT_EQ(calib.nRotateTimes, 0);
    EXPECT_EQ(calib.rotateInfo.nMax, 0);
    EXPECT_TRUE(calib.strCalibPoints.isEmpty());

    TemplateTrainParamValue train;
    train.nPendingOp = 5;
    train.listUploadPaths << "a.png";
    train.strModelName = "m";
    train.varResult = 3;
    train.Clear();
    EXPECT_EQ(train.nPendingOp, 5);
    EXPECT_EQ(train.listUploadPaths.size(), 1);
    EXPECT_TRUE(train.strModelName.isEmpty());
    EXPECT_FALSE(train.varResult.isValid());
}

TEST(EditingValues, WrittenDocumentsParseWithJqAsTheFixtures)
{
    const QString jq = QStandardPaths::findExecutable("jq");
    if (jq.isEmpty())
        GTEST_SKIP() << "jq is not installed";
    VarCalcParamValue v;
    v.FromJson(QStringLiteral(R"({"CurrentDataList":[{"ParamName":"var0","ParamValue":"M2.count*2","ShowValue_EN":"Count*2",
        "ShowValue_CN":"计数*2","InitValue":0,"OutputType":1,"Initial":1,"Accuracy":2}],"MaxDataListNum":8,"Unit":"mm"})"));
    v.nPendingOp = 2;
    QString text;
    ASSERT_EQ(v.ApplyEdit(&text), 0);
    EXPECT_EQ(uixmltest::ByJq(jq, text.toUtf8()), uixmltest::ByJq(jq, uixmltest::Fixture("variable-calculation.json")));

    ScriptParamValue s;
    s.FromJson(QStringLiteral(R"({"InputList":[{"VariableName":"a","DataType":"int","ParamValue":"M1.count",
        "ShowValue_CN":"计数","ShowValue_EN":"Count"}],"OutputList":[{"VariableName":"r","DataType":"float","ParamValue":"x"}],
        "Version":3})"));
    EXPECT_EQ(uixmltest::ByJq(jq, s.ToJson().toUtf8()), uixmltest::ByJq(jq, uixmltest::Fixture("script-variables.json")));
}

} // namespace
} // namespace TqLoParseUIXml
