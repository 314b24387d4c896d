#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>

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

} // namespace
