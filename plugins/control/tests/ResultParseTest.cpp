#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

#include "ResultParamOf.h"
#include "TqLoParseResult.h"

namespace {

// Parses text as the render thread does: from a result buffer of its length.
bool Parse(TqLoParseResult& parser, QByteArray text, SOLUTION_RESULT* out)
{
    RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(text.data()), uint32_t(text.size()),
                            uint32_t(text.size())};
    return parser.ParseResult(&buffer, out);
}

QByteArray IntParam(const char* name, const QByteArray& values, int count = -1)
{
    const int n = count >= 0 ? count : (values.isEmpty() ? 0 : values.count(',') + 1);
    return "{\"nValueStatus\":1,\"nParamType\":1,\"nValueNum\":" + QByteArray::number(n) + ",\"strParamName\":\"" +
           name + "\",\"strResultTypeName\":\"" + name + "\",\"strEnName\":\"e\",\"pIntValue\":[" + values + "]}";
}

QByteArray FloatParam(const char* name, const QByteArray& values, int count = 1)
{
    return QByteArray("{\"nParamType\":2,\"nValueNum\":") + QByteArray::number(count) + ",\"strParamName\":\"" + name +
           "\",\"pFloatValue\":[" + values + "]}";
}

QByteArray StringParam(const char* name, const QByteArray& text)
{
    return QByteArray("{\"nParamType\":3,\"nValueNum\":1,\"strParamName\":\"") + name +
           "\",\"pStringValue\":[{\"nLen\":" + QByteArray::number(text.size()) + ",\"strValue\":\"" + text + "\"}]}";
}

QByteArray Module(const QByteArray& params, const QByteArray& extra = "\"nStatus\":1,\"fModuleTime\":12")
{
    return "{\"nModuleID\":4,\"ModuleName\":\"blob\",\"DisplayName\":\"Blob 1\"," + extra + ",\"pInfo\":[" + params +
           "]}";
}

QByteArray Result(const QByteArray& modules)
{
    return "{\"LoDeviceCurrentSolutionName\":\"scheme\",\"LoDeviceSolutionTotalNumber\":10,"
           "\"LoDeviceSolutionNgNumber\":3,\"LoDeviceSolutionRunningResult\":1,\"LoDeviceSolutionProcessTime\":25,"
           "\"CurrentData\":[" +
           modules + "]}";
}

class ResultParse : public ::testing::Test {
protected:
    MODULE_RESULT ParseOne(const QByteArray& module)
    {
        SOLUTION_RESULT out;
        EXPECT_TRUE(Parse(parser, Result(module), &out));
        return out.vecModuleResult.value(0);
    }
    TqLoParseResult parser{nullptr}; // no device: display items stay empty
};

TEST_F(ResultParse, SolutionAndModuleFields)
{
    SOLUTION_RESULT out;
    ASSERT_TRUE(Parse(parser, Result(Module(IntParam("SINGLE_status", "1") + "," + IntParam("SINGLE_param_status", "1") +
                                            "," + IntParam("SINGLE_test_run_pos", "6")) +
                                     ",7," + Module("", "\"fModuleTime\":12.5,\"nResultNum\":2")),
                      &out));
    EXPECT_EQ(QStringLiteral("scheme"), out.strSolutionName);
    EXPECT_EQ(10, out.nTotalNum);
    EXPECT_EQ(3, out.nNgNum);
    EXPECT_EQ(1, out.nRunningResult);
    EXPECT_EQ(25, out.nProcessTime);
    ASSERT_EQ(2, out.vecModuleResult.size()) << "elements that are not objects are skipped";
    const MODULE_RESULT& first = out.vecModuleResult[0];
    EXPECT_EQ(4, first.nModuleID);
    EXPECT_EQ(QStringLiteral("blob"), first.strModuleName);
    EXPECT_EQ(QStringLiteral("Blob 1"), first.strDisplayName);
    EXPECT_EQ(12, first.nModuleTime);
    EXPECT_EQ(1, first.nResultStatus);
    EXPECT_EQ(6, first.nTestRunPos);
    EXPECT_EQ(0, out.vecModuleResult[1].nModuleTime) << "a number that is not whole reads as 0";
    EXPECT_EQ(2, out.vecModuleResult[1].nResultNum);
}

TEST_F(ResultParse, ResultOkNeedsBothStatusParameters)
{
    const QByteArray single = IntParam("SINGLE_status", "1");
    const QByteArray param = IntParam("SINGLE_param_status", "1");
    EXPECT_EQ(0, ParseOne(Module(single)).nResultStatus);
    EXPECT_EQ(0, ParseOne(Module(param)).nResultStatus);
    EXPECT_EQ(0, ParseOne(Module(single + "," + param, "\"nStatus\":0")).nResultStatus);
    EXPECT_EQ(0, ParseOne(Module(IntParam("SINGLE_status", "1,1") + "," + param)).nResultStatus)
        << "a status with two values does not count";
    EXPECT_EQ(1, ParseOne(Module(single + "," + param)).nResultStatus);
}

// Inputs that are not a result: each is refused with false and never read
// past its buffer.
struct BadResult {
    const char* name;
    QByteArray text;
    bool solutionFilled;
};

void PrintTo(const BadResult& r, std::ostream* os)
{
    *os << r.name;
}

class BadResults : public ::testing::TestWithParam<BadResult> {};

TEST_P(BadResults, AreRefused)
{
    TqLoParseResult parser(nullptr);
    SOLUTION_RESULT out;
    EXPECT_FALSE(Parse(parser, GetParam().text, &out));
    EXPECT_EQ(GetParam().solutionFilled, out.strSolutionName == QStringLiteral("scheme"));
    EXPECT_TRUE(out.vecModuleResult.isEmpty());
}

const QByteArray kHead = "{\"LoDeviceCurrentSolutionName\":\"scheme\"";

INSTANTIATE_TEST_SUITE_P(
    Json, BadResults,
    ::testing::Values(BadResult{"Empty", "", false}, BadResult{"Truncated", Result(Module("")).left(60), false},
                      BadResult{"TruncatedInsideAModule", Result(Module(IntParam("x", "1"))).chopped(20), false},
                      BadResult{"Array", "[1,2]", false}, BadResult{"EmptyObject", "{}", false},
                      BadResult{"NotJson", "\x01\x02garbage", false},
                      BadResult{"NoCurrentData", kHead + "}", true},
                      BadResult{"CurrentDataNotArray", kHead + ",\"CurrentData\":{\"a\":1}}", true},
                      BadResult{"CurrentDataEmpty", kHead + ",\"CurrentData\":[]}", true},
                      // A repeated member name refuses the whole frame's result;
                      // under AddressSanitizer nothing of it leaks.
                      BadResult{"RepeatedList", R"({"CurrentData":[{"ModuleName":"blob","pInfo":[{"nParamType":1}],"pInfo":[]}]})",
                                false}),
    [](const ::testing::TestParamInfo<BadResult>& info) { return info.param.name; });

TEST_F(ResultParse, LengthBeyondTheBufferIsNotRead)
{
    QByteArray text = Result(Module(""));
    const int size = text.size();
    text.append("GARBAGE");
    RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(text.data()), uint32_t(size), uint32_t(size) + 1000};
    SOLUTION_RESULT out;
    EXPECT_TRUE(parser.ParseResult(&buffer, &out)) << "only the buffer's capacity is read";
    RESULT_BUFFER none = {nullptr, 100, 100};
    EXPECT_FALSE(parser.ParseResult(&none, &out));
    EXPECT_FALSE(parser.ParseResult(nullptr, &out));
}

TEST_F(ResultParse, WrongTypesReadAsZeroOrEmpty)
{
    const MODULE_RESULT m = ParseOne(
        "{\"nStatus\":\"1\",\"nModuleID\":\"4\",\"ModuleName\":5,\"fModuleTime\":true,\"pInfo\":{\"a\":1}}");
    EXPECT_EQ(0, m.nStatus);
    EXPECT_EQ(0, m.nModuleID);
    EXPECT_TRUE(m.strModuleName.isEmpty());
    EXPECT_EQ(0, m.nModuleTime);
    EXPECT_EQ(-1, ParseOne("{}").nModuleID) << "a missing module id keeps its default";

    const RESULT_PARAM p = ResultParamOf("{\"nParamType\":1,\"nValueNum\":9,\"pIntValue\":[\"7\",2.5,3,null]}");
    EXPECT_EQ(9, p.nValueNum) << "the count is kept as sent";
    ASSERT_EQ(4, p.vecValues.size());
    EXPECT_EQ(0, p.vecValues[0].nIntValue);
    EXPECT_EQ(0, p.vecValues[1].nIntValue);
    EXPECT_EQ(3, p.vecValues[2].nIntValue);

    const RESULT_PARAM s = ResultParamOf("{\"nParamType\":3,\"pStringValue\":[5,{\"nLen\":2,\"strValue\":\"ok\"}]}");
    ASSERT_EQ(2, s.vecValues.size());
    EXPECT_TRUE(s.vecValues[0].strValue.isEmpty());
    EXPECT_EQ(QStringLiteral("ok"), s.vecValues[1].strValue);
    EXPECT_EQ(2, s.vecValues[1].nLength);

    const RESULT_PARAM f = ResultParamOf("{\"nParamType\":2,\"pFloatValue\":[3],\"pIntValue\":[4]}");
    ASSERT_EQ(1, f.vecValues.size()) << "only the array of the parameter's type is read";
    EXPECT_EQ(2, f.vecValues[0].nType);
    EXPECT_FLOAT_EQ(3.0f, f.vecValues[0].fFloatValue);
}

void ExpectSameParam(const RESULT_PARAM& expected, const RESULT_PARAM& actual)
{
    EXPECT_EQ(expected.nValueStatus, actual.nValueStatus);
    EXPECT_EQ(expected.nParamType, actual.nParamType);
    EXPECT_EQ(expected.nValueNum, actual.nValueNum);
    EXPECT_EQ(expected.strParamName, actual.strParamName);
    EXPECT_EQ(expected.strResultTypeName, actual.strResultTypeName);
    EXPECT_EQ(expected.strEnName, actual.strEnName);
    ASSERT_EQ(expected.vecValues.size(), actual.vecValues.size());
    for (int i = 0; i < expected.vecValues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected.vecValues[i].nType, actual.vecValues[i].nType);
        EXPECT_EQ(expected.vecValues[i].nIntValue, actual.vecValues[i].nIntValue);
        EXPECT_EQ(expected.vecValues[i].fFloatValue, actual.vecValues[i].fFloatValue);
        EXPECT_EQ(expected.vecValues[i].strValue, actual.vecValues[i].strValue);
        EXPECT_EQ(expected.vecValues[i].nLength, actual.vecValues[i].nLength);
    }
}

TEST(ResultParam, ARefilledRecordHoldsOnlyTheNewParameter)
{
    // Frames refill one record per place: nothing of the parameter before may stay.
    const QByteArray texts[] = {
        R"({"nValueStatus":1,"nParamType":3,"nValueNum":2,"strParamName":"name of a string","strEnName":"e",)"
        R"("strResultTypeName":"t","pStringValue":[{"nLen":2,"strValue":"ok"},{"nLen":3,"strValue":"yes"}]})",
        R"({"nParamType":1,"nValueNum":1,"strParamName":"name of a strinG","pIntValue":[5]})",
        R"({"nParamType":2,"nValueNum":1,"pFloatValue":{"a":1.5}})",
        R"({"nParamType":2,"nValueNum":3,"strParamName":"n","pFloatValue":[1.5,2,3]})",
        R"({"nParamType":3,"strParamName":"n","pStringValue":[7,{"nLen":1}]})",
        R"({"nParamType":1,"pIntValue":[1,2,3,4]})",
    };
    RESULT_PARAM reused;
    for (int round = 0; round < 2; ++round) {
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(text.toStdString());
            CameraJsonReader reader;
            ASSERT_TRUE(reader.Read(text.constData(), size_t(text.size())));
            TqLoParseResult::ParseResultParam(reader.Root(), &reused);
            ExpectSameParam(ResultParamOf(text), reused);
        }
    }
}

TEST_F(ResultParse, TypedResultsByModuleType)
{
    const MODULE_RESULT exist = ParseOne(Module(IntParam("SINGLE_rst_ok_num", "9") + "," +
                                                IntParam("SINGLE_rst_module_type", "1") + "," +
                                                IntParam("SINGLE_rst_ok_num", "5") + "," +
                                                IntParam("SINGLE_rst_exist_state", "1") + "," +
                                                StringParam("SINGLE_rst_string_en", "present")));
    EXPECT_EQ(1, exist.resultData.nModuleType);
    EXPECT_EQ(5, exist.resultData.nOkNum) << "parameters before the module type are ignored";
    EXPECT_EQ(1, exist.resultData.nExistState);
    EXPECT_EQ(QStringLiteral("present"), exist.resultData.strExistTextEn);

    const MODULE_RESULT count = ParseOne(
        Module(IntParam("SINGLE_rst_module_type", "2") + "," + IntParam("SINGLE_rst_num", "3000000") + "," +
               IntParam("SINGLE_rst_group_num", "2") + "," + IntParam("SINGLE_rst_group_value_x", "1,2,3") + "," +
               IntParam("SINGLE_rst_group_value_x", "4,5") + "," + IntParam("SINGLE_rst_group_value_y", "6,7") + "," +
               IntParam("SINGLE_rst_group_value_y", "8,9")));
    EXPECT_EQ(3000000, count.resultData.nCountNum);
    EXPECT_EQ((QVector<int64_t>{4, 5}), count.resultData.vecCountX) << "three values after a group of two are ignored";
    EXPECT_EQ((QVector<int64_t>{6, 7, 8, 9}), count.resultData.vecCountY) << "a group sent twice is held twice";

    const MODULE_RESULT similar =
        ParseOne(Module(IntParam("SINGLE_rst_module_type", "3") + "," + FloatParam("SINGLE_rst_similarity_float", "0.75") +
                        "," + IntParam("SINGLE_rst_similarity_limit_l", "40")));
    EXPECT_EQ(QStringLiteral("FLOAT"), similar.resultData.strSimilarityValueType);
    EXPECT_FLOAT_EQ(0.75f, similar.resultData.fSimilarity);
    EXPECT_EQ(40, similar.resultData.nSimilarityLimitLow);

    const MODULE_RESULT measure = ParseOne(
        Module(IntParam("SINGLE_rst_module_type", "4") + "," + FloatParam("SINGLE_rst_measure", "12") + "," +
               FloatParam("SINGLE_rst_measure_limit_h", "20.5") + "," + IntParam("SINGLE_rst_group_num", "1") + "," +
               IntParam("SINGLE_rst_group_value_x", "8") + "," + FloatParam("SINGLE_rst_measure_limit_l", "")));
    EXPECT_FLOAT_EQ(12.0f, measure.resultData.fMeasure) << "integers sent as floats arrive as floats";
    EXPECT_FLOAT_EQ(20.5f, measure.resultData.fMeasureLimitHigh);
    EXPECT_FLOAT_EQ(0.0f, measure.resultData.fMeasureLimitLow) << "a count of 1 without values reads as 0";
    EXPECT_EQ(QVector<int>{8}, measure.resultData.vecMeasureX);

    EXPECT_EQ(0, ParseOne(Module(IntParam("SINGLE_rst_module_type", "9") + "," + IntParam("SINGLE_rst_num", "3")))
                     .resultData.nCountNum)
        << "a module type outside 1-4 ignores all";

    // A module without a statistic (an output) sends only why it failed: its status texts.
    const MODULE_RESULT output = ParseOne(Module(StringParam("SINGLE_rst_string_en", "row 2 does not resolve") + "," +
                                                 StringParam("SINGLE_rst_string_cn", "第 2 行无法解析")));
    EXPECT_EQ(0, output.resultData.nModuleType);
    EXPECT_EQ(QStringLiteral("row 2 does not resolve"), output.resultData.strExistTextEn);
    EXPECT_EQ(QString::fromUtf8("第 2 行无法解析"), output.resultData.strExistTextCn);
    EXPECT_TRUE(ParseOne(Module(IntParam("SINGLE_rst_module_type", "2") + "," +
                                StringParam("SINGLE_rst_string_en", "text")))
                    .resultData.strExistTextEn.isEmpty())
        << "a statistic's block has no status text";
}

TEST_F(ResultParse, ValueCountsThatLieAreSafe)
{
    const MODULE_RESULT m = ParseOne(Module(IntParam("SINGLE_rst_module_type", "2") + "," +
                                            IntParam("SINGLE_rst_group_num", "1000000") + "," +
                                            IntParam("SINGLE_rst_group_value_x", "1,2", 1000000) + "," +
                                            IntParam("SINGLE_status", "", 1)));
    EXPECT_EQ((QVector<int64_t>{1, 2}), m.resultData.vecCountX) << "only the values present are taken";
    EXPECT_EQ(0, m.nSingleStatus);
}

} // namespace
