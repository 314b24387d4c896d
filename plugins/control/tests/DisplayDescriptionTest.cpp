#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>

#include <atomic>
#include <cstring>
#include <deque>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TqLoDisplaySource.h"
#include "ResultParamOf.h"
#include "TqLoParseResult.h"

namespace {

// Display descriptions by module name, counting the reads.
class FakeDevice : public TqLoDisplaySource {
public:
    std::unique_lock<std::recursive_mutex> HoldFileSelection() override
    {
        return std::unique_lock<std::recursive_mutex>(selection);
    }
    bool ReadModuleDisplayJson(const char* moduleName, char* buffer, uint32_t size, uint32_t* length) override
    {
        ++reads[moduleName];
        if (checkSelection)
            readsOutsideSelection += std::async(std::launch::async, [this] {
                                     const bool free = selection.try_lock();
                                     if (free)
                                         selection.unlock();
                                     return free;
                                 }).get();
        if (!files.contains(moduleName)) {
            code = 0x90006106;
            return false;
        }
        const QByteArray& file = files[moduleName];
        std::memcpy(buffer, file.constData(), std::min<size_t>(size, size_t(file.size())));
        *length = claimedLength ? claimedLength : uint32_t(file.size());
        return true;
    }
    QString GetLastErrorString() override { return QStringLiteral("No data"); }
    unsigned GetLastErrorCode() override { return code; }

    QMap<QString, QByteArray> files;
    QMap<QString, int> reads;
    uint32_t claimedLength = 0;
    unsigned code = 0;
    std::recursive_mutex selection;
    bool checkSelection = false;
    int readsOutsideSelection = 0; // checked reads whose caller did not hold the selection already
};

const QByteArray kBlob = R"({"EItems":[
  {"Name":"box","Type":"rect","OKColor":"#00FF00","NGColor":"#FF0000","HotColor":"#FFFF00",
   "Opacity":"80","LineType":"1","LineWidth":"2","IsDisplay":"true",
   "Features":[{"Name":"Center","Mapping":"center","bShowWhenToolSelect":"1","PositionType":"3",
                "Value":"v","ValueType":"point"},
               {"Name":"Content","Mapping":"code,score","Mapping_cn":"code,score",
                "Value_en":"Code:s;Score:f","Value_cn":"CodeCn:s;ScoreCn:f"},
               {"Name":"Tips","Mapping":"center"}]},
  {"Name":"n","Type":"Rect","Opacity":80,"IsDisplay":true,
   "Features":[{"Name":"x","Mapping":"m","Value_en":"en"},7]},
  5,
  {"Type":"UnDisplay"}]})";

QByteArray Param(const char* typeName, int type, const QByteArray& values, int count)
{
    const char* key = type == 1 ? "pIntValue" : type == 2 ? "pFloatValue" : "pStringValue";
    return "{\"nValueStatus\":1,\"nParamType\":" + QByteArray::number(type) + ",\"nValueNum\":" +
           QByteArray::number(count) + ",\"strParamName\":\"p\",\"strResultTypeName\":\"" + typeName + "\",\"" + key +
           "\":[" + values + "]}";
}

class DisplayDescription : public ::testing::Test {
protected:
    void SetUp() override { device.files["blob"] = kBlob; }
    FakeDevice device;
    TqLoParseResult parser{&device};
};

TEST_F(DisplayDescription, ItemsAndFeaturesWithTheirFallbacks)
{
    const QVector<DISPLAY_ITEM> items = parser.GetModuleDisplayItems(QStringLiteral("blob"));
    ASSERT_EQ(3, items.size()) << "elements that are not objects are skipped";
    const DISPLAY_ITEM& box = items[0];
    EXPECT_EQ(DISPLAY_ITEM_RECT, box.nItemType);
    EXPECT_EQ(QStringLiteral("#FFFF00"), box.strHotColor);
    EXPECT_EQ(80, box.nOpacity);
    EXPECT_EQ(2, box.nLineWidth);
    EXPECT_TRUE(box.bIsDisplay);
    ASSERT_EQ(3, box.vecFeatures.size());
    const DISPLAY_FEATURE& center = box.vecFeatures[0];
    EXPECT_TRUE(center.bShowWhenToolSelect);
    EXPECT_EQ(3, center.nPositionType);
    EXPECT_EQ(QStringLiteral("center"), center.strMappingCn) << "Mapping_cn falls back to the mapping";
    EXPECT_EQ(QStringLiteral("v"), center.strValueEn) << "Value_en falls back to Value";
    EXPECT_EQ(QStringLiteral("v"), center.strValueCn) << "Value_cn falls back to the English value";

    const DISPLAY_ITEM& typed = items[1];
    EXPECT_EQ(DISPLAY_ITEM_OTHER, typed.nItemType) << "item types are case-sensitive";
    EXPECT_EQ(0, typed.nOpacity) << "a JSON number is not decimal text";
    EXPECT_FALSE(typed.bIsDisplay) << "only the text true displays";
    EXPECT_EQ(1, typed.vecFeatures.size());
    EXPECT_EQ(DISPLAY_ITEM_UNDISPLAY, items[2].nItemType);
}

TEST(DisplayItemType, NamesAndCase)
{
    const QMap<QString, int> table = {{"text", 1},     {"line", 2},     {"point", 3},     {"rect", 4},
                                      {"circle", 5},   {"ring", 6},     {"polyline", 7},  {"arrow", 8},
                                      {"arrowPath", 9}, {"undisplay", 10}, {"UNDISPLAY", 10}, {"Rect", 0},
                                      {"arrowpath", 0}, {"", 0}};
    for (auto it = table.begin(); it != table.end(); ++it)
        EXPECT_EQ(it.value(), TqLoParseResult::GetDisplayItemType(it.key())) << it.key().toStdString();
}

TEST_F(DisplayDescription, ReadOncePerModuleAndRetriedWhileItFails)
{
    parser.GetModuleDisplayItems(QStringLiteral("blob"));
    parser.GetModuleDisplayItems(QStringLiteral("blob"));
    EXPECT_EQ(1, device.reads["blob"]);

    EXPECT_TRUE(parser.GetModuleDisplayItems(QStringLiteral("missing")).isEmpty());
    EXPECT_TRUE(parser.GetModuleDisplayItems(QStringLiteral("missing")).isEmpty());
    EXPECT_EQ(2, device.reads["missing"]);
}

TEST_F(DisplayDescription, BadDescriptionsLeaveTheCacheEmpty)
{
    const QMap<QString, QByteArray> bad = {{"truncated", kBlob.left(100)},
                                           {"array", "[1]"},
                                           {"empty", "{}"},
                                           {"itemsNotArray", "{\"EItems\":{\"Name\":\"x\"}}"},
                                           {"itemsEmpty", "{\"EItems\":[]}"},
                                           {"binary", QByteArray("\0\xff\xfe", 3)}};
    for (auto it = bad.begin(); it != bad.end(); ++it) {
        device.files[it.key()] = it.value();
        EXPECT_TRUE(parser.GetModuleDisplayItems(it.key()).isEmpty()) << it.key().toStdString();
        parser.GetModuleDisplayItems(it.key());
        EXPECT_EQ(2, device.reads[it.key()]) << it.key().toStdString() << " is read again";
    }
    device.files["noObjects"] = "{\"EItems\":[1,2]}";
    EXPECT_TRUE(parser.GetModuleDisplayItems(QStringLiteral("noObjects")).isEmpty());
    parser.GetModuleDisplayItems(QStringLiteral("noObjects"));
    EXPECT_EQ(1, device.reads["noObjects"]) << "an empty vector is still cached";
}

// The owner's module operations hold its file selection and then ask the
// parser (adding a module), while the render thread asks the parser, which
// then takes the selection: both orders meet without a deadlock.
TEST_F(DisplayDescription, ReadsTakeTheOwnersFileSelectionFirst)
{
    std::atomic<bool> done{false};
    std::thread render([&] {
        while (!done)
            parser.GetModuleDisplayItems(QStringLiteral("missing"));
    });
    for (int i = 0; i < 200; ++i) {
        const auto selection = device.HoldFileSelection();
        parser.GetModuleDisplayItems(QStringLiteral("missing"));
    }
    done = true;
    render.join();
    device.checkSelection = true;
    parser.GetModuleDisplayItems(QStringLiteral("missing"));
    parser.GetModuleDisplayItems(QStringLiteral("blob"));
    EXPECT_EQ(0, device.readsOutsideSelection) << "reads run under the selection the parser took";
}

TEST_F(DisplayDescription, ALengthBeyondTheBufferIsNotBelieved)
{
    device.claimedLength = 0xFFFFFFF0u;
    EXPECT_TRUE(parser.GetModuleDisplayItems(QStringLiteral("blob")).isEmpty()) << "read within the buffer only";
    device.claimedLength = uint32_t(kBlob.size());
    EXPECT_EQ(3, parser.GetModuleDisplayItems(QStringLiteral("blob")).size());
}

TEST_F(DisplayDescription, FeaturesTakeTheirParameterAndTextLines)
{
    QVector<DISPLAY_ITEM> items = parser.GetModuleDisplayItems(QStringLiteral("blob"));
    TqLoParseResult::FillFeatureResults(ResultParamOf(Param("center", 1, "5", 1)), &items);
    TqLoParseResult::FillFeatureResults(
        ResultParamOf(Param("code", 3, R"({"nLen":2,"strValue":"X1"},{"nLen":2,"strValue":"X2"})", 2)), &items);
    TqLoParseResult::FillFeatureResults(ResultParamOf(Param("score", 2, "0.5,0.25,0.125", 3)), &items);

    const QVector<DISPLAY_FEATURE>& f = items[0].vecFeatures;
    EXPECT_EQ(5, f[0].result.vecValues.value(0).nIntValue);
    EXPECT_EQ(QStringLiteral("center"), f[0].result.strResultTypeName);
    EXPECT_TRUE(f[2].result.vecValues.isEmpty()) << "Tips receive nothing";
    EXPECT_EQ((QStringList{"Code:X1;Score:0.50", "Code:X2;Score:0.25"}), f[1].listTextEn);
    EXPECT_EQ((QStringList{"CodeCn:X1;ScoreCn:0.50", "CodeCn:X2;ScoreCn:0.25"}), f[1].listTextCn);
    EXPECT_EQ(3, f[1].result.nParamType) << "the first parameter of the lines sets the type";

    const QVector<DISPLAY_ITEM> fresh = parser.GetModuleDisplayItems(QStringLiteral("blob"));
    EXPECT_TRUE(fresh[0].vecFeatures[1].listTextEn.isEmpty()) << "every frame starts from the cached items";
}

TEST(ContentText, KeysAndTemplatesThatDoNotMatch)
{
    DISPLAY_FEATURE feature;
    feature.strName = QStringLiteral("Content");
    feature.strMapping = feature.strMappingCn = QStringLiteral("a,b,c");
    feature.strValueEn = feature.strValueCn = QStringLiteral("A:d;B:d");
    TqLoParseResult::FillContentText(ResultParamOf(Param("zz", 1, "1", 1)), &feature, false);
    EXPECT_TRUE(feature.listTextEn.isEmpty()) << "a result type outside the mapping";
    TqLoParseResult::FillContentText(ResultParamOf(Param("c", 1, "1", 1)), &feature, false);
    EXPECT_TRUE(feature.listTextEn.isEmpty()) << "a template with fewer parts than the key's index";
    TqLoParseResult::FillContentText(ResultParamOf(Param("a", 1, "1,2,3", 9)), &feature, false);
    EXPECT_EQ((QStringList{"A:1;B:d", "A:2;B:d", "A:3;B:d"}), feature.listTextEn) << "a lying count reads what is there";
    TqLoParseResult::FillContentText(ResultParamOf(Param("b", 3, R"({"strValue":"%1"},{"strValue":"%0"})", 2)), &feature,
                                     false);
    EXPECT_EQ((QStringList{"A:1;B:%1", "A:2;B:%0", "A:3;B:d"}), feature.listTextEn)
        << "camera text is never taken for a place marker";
}

TEST_F(DisplayDescription, CopiesShareTheCacheAndAStoppedCopyReadsNothing)
{
    parser.GetModuleDisplayItems(QStringLiteral("blob"));
    TqLoParseResult copy(nullptr);
    copy.CopyFrom(parser);
    EXPECT_EQ(3, copy.GetModuleDisplayItems(QStringLiteral("blob")).size());
    device.files["other"] = kBlob;
    EXPECT_EQ(3, copy.GetModuleDisplayItems(QStringLiteral("other")).size()) << "the copy takes the owner";
    copy.SetOwner(nullptr);
    device.files["third"] = kBlob;
    EXPECT_TRUE(copy.GetModuleDisplayItems(QStringLiteral("third")).isEmpty());
    EXPECT_EQ(0, device.reads["third"]);
    EXPECT_EQ(1, device.reads["blob"]);
}

TEST_F(DisplayDescription, ModuleResultsCarryTheirFilledItems)
{
    QByteArray json = R"({"LoDeviceSolutionTotalNumber":1,"CurrentData":[{"ModuleName":"blob","pInfo":[)" +
                      Param("center", 1, "42", 1) + "]},{\"ModuleName\":\"missing\"}]}";
    RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(json.data()), uint32_t(json.size()),
                            uint32_t(json.size())};
    SOLUTION_RESULT out;
    ASSERT_TRUE(parser.ParseResult(&buffer, &out));
    ASSERT_EQ(2, out.vecModuleResult.size());
    EXPECT_EQ(42, out.vecModuleResult[0].vecDisplayItem.value(0).vecFeatures.value(0).result.vecValues.value(0).nIntValue);
    EXPECT_TRUE(out.vecModuleResult[1].vecDisplayItem.isEmpty());
}

TEST_F(DisplayDescription, EachFrameTakesTheDescriptionItsParserNowHoldsForTheName)
{
    // Frame after frame the same place in the result text may name another
    // module, or the same name may find another description: a parser's
    // cache can gain it later or be replaced, and parsers on one thread
    // each hold their own.
    const QByteArray kOneItem = R"({"EItems":[{"Name":"only","Type":"text"}]})";
    const auto items = [](TqLoParseResult& p, const char* name) {
        QByteArray json = QByteArray(R"({"LoDeviceSolutionTotalNumber":1,"CurrentData":[{"ModuleName":")") + name +
                          R"(","pInfo":[)" + Param("center", 1, "42", 1) + "]}]}";
        RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(json.data()), uint32_t(json.size()),
                                uint32_t(json.size())};
        SOLUTION_RESULT out;
        EXPECT_TRUE(p.ParseResult(&buffer, &out));
        return out.vecModuleResult.value(0).vecDisplayItem.size();
    };
    EXPECT_EQ(0, items(parser, "late"));
    device.files["late"] = kOneItem;
    EXPECT_EQ(1, items(parser, "late")) << "a description that could not be read is asked for again";
    EXPECT_EQ(2, device.reads["late"]);
    EXPECT_EQ(3, items(parser, "blob")) << "another name at the same place";
    EXPECT_EQ(1, items(parser, "late"));

    FakeDevice otherDevice;
    otherDevice.files["blob"] = kOneItem;
    TqLoParseResult other(&otherDevice);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(3, items(parser, "blob"));
        EXPECT_EQ(1, items(other, "blob")) << "another parser on the same thread";
    }
    parser.CopyFrom(other);
    EXPECT_EQ(1, items(parser, "blob")) << "the cache was replaced";
    EXPECT_EQ(1, device.reads["blob"]);
}

TEST_F(DisplayDescription, AFramesRecordsKeepTheirValuesThroughLaterFrames)
{
    // The parser refills its parameter records frame after frame, and a
    // feature holds a copy of one: the copy must not change with them.
    const auto parse = [this](const QByteArray& params) {
        QByteArray json = R"({"LoDeviceSolutionTotalNumber":1,"CurrentData":[{"ModuleName":"blob","pInfo":[)" +
                          params + "]}]}";
        RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(json.data()), uint32_t(json.size()),
                                uint32_t(json.size())};
        SOLUTION_RESULT out;
        EXPECT_TRUE(parser.ParseResult(&buffer, &out));
        return out;
    };
    const auto center = [](const SOLUTION_RESULT& r) {
        return r.vecModuleResult.value(0).vecDisplayItem.value(0).vecFeatures.value(0).result;
    };
    const SOLUTION_RESULT first = parse(Param("center", 1, "42,43", 2));
    const SOLUTION_RESULT second = parse(Param("center", 1, "7", 1));
    const SOLUTION_RESULT third = parse(Param("centre", 2, "1.5", 1) + "," + Param("center", 2, "2.5", 1));
    EXPECT_EQ((QVector<int>{42, 43}), QVector<int>({center(first).vecValues.value(0).nIntValue,
                                                    center(first).vecValues.value(1).nIntValue}));
    EXPECT_EQ(2, center(first).vecValues.size());
    ASSERT_EQ(1, center(second).vecValues.size());
    EXPECT_EQ(7, center(second).vecValues[0].nIntValue);
    ASSERT_EQ(1, center(third).vecValues.size());
    EXPECT_FLOAT_EQ(2.5f, center(third).vecValues[0].fFloatValue);
    EXPECT_EQ(QStringLiteral("center"), center(third).strResultTypeName);
}

// Every field of a frame's records, strings marked when null, as text to
// compare whole frames by.
class RecordText {
public:
    std::string Of(const SOLUTION_RESULT& r)
    {
        Put("solution", r.strSolutionName) << r.nTotalNum << ' ' << r.nNgNum << ' ' << r.nRunningResult << ' '
                                           << r.nProcessTime << '\n';
        for (const MODULE_RESULT& m : r.vecModuleResult) {
            Put("module", m.strModuleName);
            Put(" display", m.strDisplayName) << m.nStatus << ' ' << m.nSingleStatus << ' ' << m.nParamStatus << ' '
                                              << m.nResultStatus << ' ' << m.nModuleID << ' ' << m.nModuleTime << ' '
                                              << m.nAlgorithmTime << ' ' << m.nResultNum << ' ' << m.nTestRunPos << '\n';
            Typed(m.resultData);
            for (const DISPLAY_ITEM& item : m.vecDisplayItem) {
                Put("item", item.strName);
                Put(" type", item.strType) << item.nItemType << ' ' << item.nOpacity << ' ' << item.nLineType << ' '
                                           << item.nLineWidth << ' ' << item.bIsDisplay;
                Put(" colors", item.strOKColor + item.strNGColor + item.strHotColor) << '\n';
                for (const DISPLAY_FEATURE& f : item.vecFeatures) {
                    Put(" feature", f.strName) << f.bShowWhenToolSelect << ' ' << f.nPositionType;
                    for (const QString& text : {f.strMapping, f.strMappingCn, f.strValueEn, f.strValueCn, f.strValueType})
                        Put(" /", text);
                    Put(" en", f.listTextEn.join('|'));
                    Put(" cn", f.listTextCn.join('|')) << '\n';
                    Param(f.result);
                }
            }
        }
        return out_.str();
    }

private:
    std::ostream& Put(const char* label, const QString& text)
    {
        return out_ << label << (text.isNull() ? "(null)" : "=" + text.toStdString()) << ' ';
    }
    void Param(const RESULT_PARAM& p)
    {
        Put("  param", p.strParamName);
        Put("type", p.strResultTypeName);
        Put("en", p.strEnName) << p.nValueStatus << ' ' << p.nParamType << ' ' << p.nValueNum;
        for (const RESULT_VALUE& v : p.vecValues)
            Put(" value", v.strValue) << v.nType << ' ' << v.nIntValue << ' ' << v.fFloatValue << ' ' << v.nLength;
        out_ << '\n';
    }
    void Typed(const MODULE_RESULT_DATA& d)
    {
        out_ << " typed " << d.nModuleType << ' ' << d.nExistState << ' ' << d.nRevert << ' ' << d.nOkNum << ' '
             << d.nNgNum << ' ' << d.nCountNum << ' ' << d.nCountLimitLow << ' ' << d.nCountLimitHigh << ' '
             << d.nCountGroupNum << ' ' << d.nSimilarity << ' ' << d.fSimilarity << ' ' << d.nSimilarityLimitLow << ' '
             << d.nSimilarityLimitHigh << ' ' << d.nSimilarityGroupNum << ' ' << d.fMeasure << ' '
             << d.fMeasureLimitLow << ' ' << d.fMeasureLimitHigh << ' ' << d.nMeasureGroupNum;
        Put(" cn", d.strExistTextCn);
        Put("en", d.strExistTextEn);
        Put("similarity", d.strSimilarityValueType);
        for (const auto* group : {&d.vecCountX, &d.vecCountY})
            for (int64_t v : *group)
                out_ << v << ',';
        for (const auto* group : {&d.vecSimilarityX, &d.vecSimilarityY, &d.vecMeasureX, &d.vecMeasureY})
            for (int v : *group)
                out_ << v << ',';
        out_ << '\n';
    }
    std::ostringstream out_;
};

QByteArray Named(const QByteArray& name, const QByteArray& typeName, int type, const QByteArray& values, int count)
{
    const char* key = type == 1 ? "pIntValue" : type == 2 ? "pFloatValue" : "pStringValue";
    return "{\"nValueStatus\":1,\"nParamType\":" + QByteArray::number(type) + ",\"nValueNum\":" +
           QByteArray::number(count) + ",\"strParamName\":\"" + name + "\",\"strResultTypeName\":\"" + typeName +
           "\",\"strEnName\":\"en " + name + "\",\"" + key + "\":[" + values + "]}";
}

// A parameter with its members in the order the camera sends them: the
// values between the numbers and the texts.
QByteArray Sent(const QByteArray& name, const QByteArray& typeName, int type, const QByteArray& values, int count,
                const QByteArray& after = "\"strEnName\":\"en\",", int status = 1)
{
    const char* key = type == 1 ? "pIntValue" : type == 2 ? "pFloatValue" : "pStringValue";
    return "{\"nParamType\":" + QByteArray::number(type) + ",\"nValueNum\":" + QByteArray::number(count) +
           ",\"nValueStatus\":" + QByteArray::number(status) + ",\"" + key + "\":[" + values + "]," + after +
           "\"strParamName\":\"" + name + "\",\"strResultTypeName\":\"" + typeName + "\"}";
}

QByteArray ModuleOf(const QByteArray& name, const QByteArray& params)
{
    return "{\"nStatus\":1,\"nModuleID\":3,\"ModuleName\":\"" + name + "\",\"DisplayName\":\"" + name +
           " 1\",\"pInfo\":[" + params + "]}";
}

QByteArray FrameOf(const QByteArray& modules)
{
    return R"({"LoDeviceCurrentSolutionName":"scheme","LoDeviceSolutionTotalNumber":7,"CurrentData":[)" + modules +
           "]}";
}

void ParseInto(TqLoParseResult& parser, QByteArray text, SOLUTION_RESULT* out)
{
    RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(text.data()), uint32_t(text.size()),
                            uint32_t(text.size())};
    EXPECT_TRUE(parser.ParseResult(&buffer, out));
}

SOLUTION_RESULT ParseFrame(TqLoParseResult& parser, QByteArray text)
{
    SOLUTION_RESULT out;
    ParseInto(parser, std::move(text), &out);
    return out;
}

// Records parsed into again and again, taken in turn as the render thread
// takes them; the frames of the first are held on by a receiver for two
// frames more, so that one is refilled while shared, the other in place.
struct RefilledRecords {
    SOLUTION_RESULT records[2];
    int frames = 0;
    std::deque<std::pair<SOLUTION_RESULT, std::string>> held;

    void Check(TqLoParseResult& parser, const QByteArray& text, const std::string& fresh)
    {
        const int slot = frames++ % 2;
        ParseInto(parser, text, &records[slot]);
        EXPECT_EQ(fresh, RecordText().Of(records[slot])) << "refilled record " << slot;
        for (const auto& record : held)
            EXPECT_EQ(record.second, RecordText().Of(record.first)) << "a held record changed";
        if (slot == 0)
            held.emplace_back(records[slot], fresh);
        if (held.size() > 2)
            held.pop_front();
    }
};

TEST_F(DisplayDescription, EachFrameReadsAsIfItWereTheFirst)
{
    // A parser keeps what frames have in common from one to the next. Frames
    // that change in every way must each still read as a parser that saw
    // none before reads them: a new one, on a thread of its own.
    device.files["other"] = R"({"EItems":[{"Name":"t","Type":"text","Features":[
        {"Name":"Content","Mapping":"score,code","Value_en":"S:f;C:s","Value_cn":"S:f;C:s"},
        {"Name":"Value","Mapping":"score"},{"Name":"Box","Mapping":"center"}]}]})";
    device.files["twin"] = R"({"EItems":[{"Name":"u","Type":"rect","Features":[
        {"Name":"Content","Mapping":"code","Value_en":"C:d"},{"Name":"Box","Mapping":"score"},{"Name":"Tips"}]}]})";
    const QByteArray status = Named("SINGLE_status", "status", 1, "1", 1) + "," +
                              Named("SINGLE_param_status", "param_status", 1, "1", 1);
    const QByteArray type = Named("SINGLE_rst_module_type", "module_type", 1, "2", 1);
    const QByteArray num = Named("SINGLE_rst_num", "count", 1, "12", 1);
    const QByteArray center = Named("p", "center", 1, "5", 1);
    const QByteArray code = Named("q", "code", 3, R"({"nLen":2,"strValue":"X1"},{"nLen":2,"strValue":"X2"})", 2);
    const QByteArray score = Named("r", "score", 2, "0.5,0.25", 2);
    const QByteArray base = status + "," + type + "," + num + "," + center + "," + code + "," + score;
    const struct {
        const char* change;
        QByteArray text;
    } frames[] = {
        {"first", FrameOf(ModuleOf("blob", base) + "," + ModuleOf("missing", num))},
        {"the same again", FrameOf(ModuleOf("blob", base) + "," + ModuleOf("missing", num))},
        {"values changed, every text as long",
         FrameOf(ModuleOf("blob", status + "," + type + "," + Named("SINGLE_rst_num", "count", 1, "13", 1) + "," +
                                      Named("p", "center", 1, "6", 1) + "," +
                                      Named("q", "code", 3, R"({"nLen":2,"strValue":"Y1"},{"nLen":2,"strValue":"X2"})",
                                            2) +
                                      "," + Named("r", "score", 2, "0.5,0.75", 2)) +
                 "," + ModuleOf("missing", Named("SINGLE_rst_num", "count", 1, "21", 1)))},
        {"the values as before, the bytes kept last differing in them alone",
         FrameOf(ModuleOf("blob", base) + "," + ModuleOf("missing", num))},
        {"parameters reordered",
         FrameOf(ModuleOf("blob", score + "," + code + "," + center + "," + num + "," + type + "," + status) + "," +
                 ModuleOf("missing", num))},
        {"a name and a result type renamed",
         FrameOf(ModuleOf("blob", status + "," + type + "," + Named("SINGLE_rst_num_limit_h", "count", 1, "12", 1) +
                                      "," + Named("p", "score", 1, "5", 1) + "," + code + "," + score))},
        {"a status renamed into a typed result",
         FrameOf(ModuleOf("blob", Named("SINGLE_rst_num", "status", 1, "1", 1) + "," + type + "," +
                                      Named("SINGLE_status", "count", 1, "12", 1) + "," + center))},
        {"parameters missing", FrameOf(ModuleOf("blob", type + "," + code))},
        {"members missing or of another type",
         FrameOf(ModuleOf("blob", R"({"nParamType":1,"nValueNum":1,"strParamName":5,"pIntValue":[3]},)"
                                  R"({"nParamType":2,"strResultTypeName":"center","pFloatValue":[1.5]})"))},
        {"another module type and description",
         FrameOf(ModuleOf("other", Named("SINGLE_rst_module_type", "module_type", 1, "3", 1) + "," +
                                       Named("SINGLE_rst_similarity_float", "score", 2, "0.75", 1) + "," + center +
                                       "," + code) +
                 "," + ModuleOf("blob", base))},
        {"more and fewer values",
         FrameOf(ModuleOf("other", Named("r", "score", 2, "1,2,3", 3) + "," + Named("q", "code", 3, "", 0)) + "," +
                 ModuleOf("blob", base))},
        {"a description of the same shape",
         FrameOf(ModuleOf("twin", Named("r", "score", 2, "4", 1) + "," + Named("q", "code", 1, "6", 1)) + "," +
                 ModuleOf("blob", base))},
        {"a module dropped", FrameOf(ModuleOf("blob", base))},
        {"texts with escapes and other characters",
         FrameOf(ModuleOf("blob", Named(R"(SINGLE_rst_n\u0075m)", "count", 1, "4", 1) + "," +
                                      Named("SINGLE_rst_num", "\xe8\xae\xa1\xe6\x95\xb0", 1, "5", 1) + "," +
                                      R"({"nParamType":1,"nValueNum":1,"strP\u0061ramName":"SINGLE_status",)"
                                      R"("strResultTypeN\u0061me":"center","pIntV\u0061lue":[9]})"))},
        // Measures: values between other members, changed alone or with others.
        {"measures sent",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "score", 2, "0.5", 1) + "," + Sent("p", "center", 1, "5", 1) +
                                       "," + Sent("q", "code", 3, R"({"nLen":2,"strValue":"X1"})", 1)))},
        {"only measures changed, to other lengths",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "score", 2, "0.125", 1) + "," +
                                       Sent("p", "center", 1, "51", 1) + "," +
                                       Sent("q", "code", 3, R"({"nLen":3,"strValue":"X12"})", 1)))},
        {"the measures as first sent",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "score", 2, "0.5", 1) + "," + Sent("p", "center", 1, "5", 1) +
                                       "," + Sent("q", "code", 3, R"({"nLen":2,"strValue":"X1"})", 1)))},
        {"measures and a text after them changed",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "code", 2, "0.25", 1) + "," +
                                       Sent("p", "center", 1, "6", 1, "\"strEnName\":\"em\",") + "," +
                                       Sent("q", "code", 3, R"({"nLen":3,"strValue":"X13"})", 1, "")))},
        {"measures and a number before them changed",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "code", 2, "0.5", 2) + "," +
                                       Sent("p", "center", 1, "7", 1, "\"strEnName\":\"em\",", 0) + "," +
                                       Sent("q", "code", 3, R"({"nLen":3,"strValue":"X14"})", 1, "", 1)))},
        {"more and fewer measures",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "code", 2, "0.5,1.5", 2) + "," +
                                       Sent("p", "center", 1, "", 1, "\"strEnName\":\"em\",", 0) + "," +
                                       Sent("q", "code", 3, R"({"nLen":3,"strValue":"X14"},7)", 1, "", 1)))},
        {"values of another type beside the measures",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "code", 2, "0.5,1.5", 2, "\"pIntValue\":[1],") + "," +
                                       Sent("p", "center", 1, "8", 1, "\"pFloatValue\":[2.5],", 0)))},
        {"only the values of another type changed",
         FrameOf(ModuleOf("other", type + "," + Sent("r", "code", 2, "0.5,1.5", 2, "\"pIntValue\":[2],") + "," +
                                       Sent("p", "center", 1, "8", 1, "\"pFloatValue\":[2.75],", 0)))},
        // A measure that no feature of its module shows, its values changing
        // alone, then in a module whose description shows it.
        {"a measure no feature shows", FrameOf(ModuleOf("other", type + "," + Sent("r", "m", 2, "0.5", 1)))},
        {"its values changed, to another length", FrameOf(ModuleOf("other", type + "," + Sent("r", "m", 2, "0.75", 1)))},
        {"its values changed again", FrameOf(ModuleOf("other", type + "," + Sent("r", "m", 2, "0.25", 1)))},
        {"the same measure where a feature shows it",
         FrameOf(ModuleOf("blob", type + "," + Sent("r", "m", 2, "0.25", 1)))},
        {"the first again", FrameOf(ModuleOf("blob", base) + "," + ModuleOf("missing", num))},
        // Frames as long as the one before and the same outside the values'
        // brackets, whose values bytes hide other members or elements.
        {"measures of a fixed length",
         FrameOf(ModuleOf("blob", type + "," + Sent("r", "score", 2, "0.5,0.25", 2) + "," +
                                      Sent("m", "m", 2, "1.25", 1)))},
        {"a member hidden in the values' bytes",
         FrameOf(ModuleOf("blob", type + "," + Sent("r", "score", 2, R"(4],"a":[)", 2) + "," +
                                      Sent("m", "m", 2, "1.75", 1)))},
        {"the measures again, then a string hiding a bracket",
         FrameOf(ModuleOf("blob", type + "," + Sent("r", "score", 2, "0.5,0.75", 2) + "," +
                                      Sent("m", "m", 2, "2.25", 1)))},
        {"a string hiding a bracket",
         FrameOf(ModuleOf("blob", type + "," + Sent("r", "score", 2, R"("],[123")", 2) + "," +
                                      Sent("m", "m", 2, "2.75", 1)))},
        {"the measures once more", FrameOf(ModuleOf("blob", type + "," + Sent("r", "score", 2, "0.5,0.25", 2) + "," +
                                                             Sent("m", "m", 2, "3.25", 1)))},
        {"the last result type renamed", FrameOf(ModuleOf("blob", type + "," + Sent("r", "score", 2, "0.5,0.25", 2) +
                                                                   "," + Sent("m", "n", 2, "3.75", 1)))},
        {"a result type between measures renamed",
         FrameOf(ModuleOf("blob", type + "," + Sent("r", "count", 2, "0.5,0.75", 2) + "," +
                                      Sent("m", "n", 2, "3.25", 1)))},
        {"measures without a text after them",
         FrameOf(ModuleOf("blob", Sent("r", "score", 2, "0.5,0.25,0.125,0.0625,1.5", 5, "")))},
        {"a text hidden in the values' bytes",
         FrameOf(ModuleOf("blob", Sent("r", "score", 2, R"(4],"strEnName":"zz","a":[)", 5, "")))},
    };
    // Then once more, each frame read in turn by a second parser on the same
    // thread, whose description of "blob" differs.
    FakeDevice otherDevice;
    otherDevice.files["blob"] = device.files["other"];
    TqLoParseResult otherParser(&otherDevice);
    RefilledRecords refilled[2];
    for (const bool alternate : {false, true}) {
        for (const auto& frame : frames) {
            SCOPED_TRACE(frame.change);
            for (auto* reused : {&parser, &otherParser}) {
                if (reused == &otherParser && !alternate)
                    continue;
                FakeDevice* source = reused == &parser ? &device : &otherDevice;
                std::string fresh;
                std::thread([&] {
                    TqLoParseResult first(source);
                    fresh = RecordText().Of(ParseFrame(first, frame.text));
                }).join();
                EXPECT_EQ(fresh, RecordText().Of(ParseFrame(*reused, frame.text)));
                refilled[reused == &parser ? 0 : 1].Check(*reused, frame.text, fresh);
            }
        }
    }
    // A frame that fails leaves a refilled record as it leaves a fresh one.
    for (const QByteArray& bad : {QByteArray("{\"LoDeviceSolutionTotalNumber\":3}"), QByteArray("{not json")}) {
        SCOPED_TRACE(bad.toStdString());
        RESULT_BUFFER buffer = {reinterpret_cast<unsigned char*>(const_cast<char*>(bad.data())), uint32_t(bad.size()),
                                uint32_t(bad.size())};
        SOLUTION_RESULT fresh;
        EXPECT_FALSE(parser.ParseResult(&buffer, &fresh));
        for (SOLUTION_RESULT& record : refilled[0].records) {
            EXPECT_FALSE(parser.ParseResult(&buffer, &record));
            EXPECT_EQ(RecordText().Of(fresh), RecordText().Of(record));
        }
    }
}

} // namespace
