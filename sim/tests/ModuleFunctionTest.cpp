// The camera's modules: lists, descriptions, add/duplicate/delete, the
// current module and the module-scoped parameters, over GVCP.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <memory>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "LoggedInFixture.h"

namespace camsim::test {
namespace {

constexpr uint16_t kInvalidParameter = 0x8002;
constexpr uint16_t kWriteProtect = 0x8004;
constexpr uint16_t kNotSelected = 0xB001;
constexpr uint16_t kKindMismatch = 0xB002;
constexpr uint16_t kNotFound = 0xB003;
constexpr uint16_t kKindUnknown = 0xB004;
constexpr uint16_t kLimitsCrossed = 0xB005;

class CamsimModules : public LoggedInFixture {
protected:
    uint16_t writeText(const char* feature, const std::string& text)
    {
        Bytes b(text.begin(), text.end());
        b.resize((text.size() + 4) & ~size_t(3), 0);
        return gvcp.writeMem(addressOf(feature), b);
    }
    std::optional<std::string> readText(const char* feature)
    {
        auto b = gvcp.readMem(addressOf(feature), *description->length(feature));
        if (!b)
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(b->data()), strnlen(reinterpret_cast<const char*>(b->data()), b->size()));
    }
    std::optional<int32_t> readInt(const char* feature, uint16_t* status = nullptr)
    {
        auto v = gvcp.readReg(addressOf(feature), status);
        return v ? std::optional<int32_t>(int32_t(*v)) : std::nullopt;
    }
    uint16_t writeFloat(const char* feature, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return writeFeature(feature, bits);
    }
    // Adds a module of `kind` (after or inside `pre`) and answers its id.
    int add(const std::string& kind, int pre = 0, uint16_t* status = nullptr)
    {
        EXPECT_EQ(writeText("SrcOperateModuleName", kind), 0);
        EXPECT_EQ(writeFeature("PreModuleID", uint32_t(pre)), 0);
        uint16_t s = writeFeature("CommandAlgoModuleAdd", 1);
        if (status)
            *status = s;
        else
            EXPECT_EQ(s, 0) << kind;
        return s ? -1 : *readInt("ModuleID");
    }
    Json::Value readJson(const char* file, const std::string& accessName = {})
    {
        if (!accessName.empty()) {
            EXPECT_EQ(setAccessName(accessName), 0);
        }
        auto bytes = overGvcp().read(file);
        Json::Value v;
        if (!bytes || bytes->empty())
            return v;
        Json::CharReaderBuilder b;
        std::unique_ptr<Json::CharReader> r(b.newCharReader());
        std::string error;
        const char* text = reinterpret_cast<const char*>(bytes->data());
        EXPECT_TRUE(r->parse(text, text + bytes->size(), &v, &error)) << error;
        return v;
    }
    // The module list's entry of the id, at any level.
    Json::Value entry(int id)
    {
        const Json::Value list = readJson("ModuleList");
        for (const auto& m : list["data"]) {
            if (m["ModuleID"].asInt() == id)
                return m;
            for (const auto& s : m["SubModuleList"])
                if (s["ModuleID"].asInt() == id)
                    return s;
        }
        return {};
    }
    // "ModuleName#ModuleID" of the list, sub-modules in brackets.
    std::string listShape()
    {
        std::string shape;
        const Json::Value list = readJson("ModuleList");
        for (const auto& m : list["data"]) {
            shape += m["ModuleName"].asString() + "#" + std::to_string(m["ModuleID"].asInt());
            if (!m["SubModuleList"].empty()) {
                shape += "[";
                for (const auto& s : m["SubModuleList"])
                    shape += s["ModuleName"].asString() + "#" + std::to_string(s["ModuleID"].asInt()) + " ";
                shape.back() = ']';
            }
            shape += " ";
        }
        return shape;
    }
};

TEST_F(CamsimModules, AddsAtTheEndAfterAModuleOrInsideTheBranch)
{
    const std::string before = listShape();
    EXPECT_EQ(before.rfind("image#", 0), 0u) << "a new camera has an image source";
    const int blob = add("blobcount");
    const int branch = add("ifmodule");
    const int edge = add("edgefind", branch);
    const int code = add("coderecog", blob);
    const int area = add("intensitymeasure", edge);
    EXPECT_EQ(listShape(), before + "blobcount#" + std::to_string(blob) + " coderecog#" +
                               std::to_string(code) + " ifmodule#" + std::to_string(branch) + "[edgefind#" +
                               std::to_string(edge) + " intensitymeasure#" + std::to_string(area) + "] ");
    EXPECT_EQ(*readInt("ModuleID"), area) << "a new module becomes the current one";

    const Json::Value first = entry(blob);
    EXPECT_EQ(first["DisplayName"].asString(), "Blob count");
    EXPECT_EQ(first["DisplayName_cn"].asString(), "斑点计数");
    EXPECT_EQ(first["ModuleCustomName"].asString(), "");
    EXPECT_EQ(first["ModuleResultDrawEnable"], Json::Value(1));

    uint16_t status = 0;
    add("nosuchtool", 0, &status);
    EXPECT_EQ(status, kKindUnknown);
    add("blobcount", 9999, &status);
    EXPECT_EQ(status, kNotFound);
    // A judgement judges the outputs of the tools before it and holds none.
    const std::string withBranch = listShape();
    const int judge = add("conditionjudge");
    const int after = add("blobcount", judge);
    EXPECT_EQ(listShape(), withBranch + "conditionjudge#" + std::to_string(judge) + " blobcount#" +
                               std::to_string(after) + " ");
}

TEST_F(CamsimModules, ParametersActOnTheCurrentModuleOfTheirKindOnly)
{
    const int a = add("blobcount");
    const int b = add("blobcount");
    uint16_t status = 0;
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(a)), 0);
    EXPECT_EQ(writeFeature("BlobcountThreshold", 200), 0);
    EXPECT_EQ(writeFeature("BlobcountIgnoreBorder", 1), 0);
    EXPECT_EQ(writeText("BlobcountModuleCustomName", "Holes left"), 0);
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(b)), 0);
    EXPECT_EQ(*readInt("BlobcountThreshold"), 128) << "the other module keeps its default";
    EXPECT_EQ(*readInt("BlobcountIgnoreBorder"), 0);
    EXPECT_EQ(writeFeature("BlobcountThreshold", 300), kInvalidParameter) << "above the parameter's range";
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(a)), 0);
    EXPECT_EQ(*readInt("BlobcountThreshold"), 200);
    EXPECT_EQ(*readInt("BlobcountIgnoreBorder"), 1);
    EXPECT_EQ(*readText("BlobcountModuleCustomName"), "Holes left");
    EXPECT_EQ(entry(a)["ModuleCustomName"].asString(), "Holes left");
    EXPECT_EQ(entry(b)["ModuleCustomName"].asString(), "");

    EXPECT_EQ(writeText("CoderecogExpected", "ABC"), kKindMismatch);
    EXPECT_FALSE(readInt("EdgefindThreshold", &status));
    EXPECT_EQ(status, kKindMismatch);
    EXPECT_EQ(writeText("EdgefindModuleCustomName", "x"), kKindMismatch);

    EXPECT_EQ(writeFeature("ModuleID", 9999), kNotFound);
    EXPECT_EQ(*readInt("ModuleID"), a) << "a refused selection keeps the current module";
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(-1)), 0);
    EXPECT_FALSE(readInt("BlobcountThreshold", &status));
    EXPECT_EQ(status, kNotSelected);

    const int edge = add("edgefind");
    EXPECT_EQ(writeFloat("EdgefindMeasureLimitHigh", 321.5f), 0);
    EXPECT_EQ(writeFloat("EdgefindMeasureLimitHigh", -1.0f), kInvalidParameter);
    EXPECT_EQ(writeFeature("EdgefindDirection", 1), 0);
    EXPECT_EQ(writeFeature("EdgefindDirection", 7), kInvalidParameter);
    uint32_t bits = *gvcp.readReg(addressOf("EdgefindMeasureLimitHigh"));
    float high;
    std::memcpy(&high, &bits, 4);
    EXPECT_EQ(high, 321.5f);
    EXPECT_EQ(*readInt("ModuleID"), edge);
}

TEST_F(CamsimModules, ExposureStepsAndItsLockWhileAutomatic)
{
    add("image");
    EXPECT_EQ(*readInt("ImageExposureLocked"), 0);
    EXPECT_EQ(writeFeature("ImageExposureTime", 5050), kInvalidParameter) << "off the 100 us step";
    EXPECT_EQ(writeFeature("ImageExposureTime", 7000), 0);
    ASSERT_EQ(writeFeature("ImageAutoExposure", 1), 0);
    EXPECT_EQ(*readInt("ImageExposureLocked"), 1);
    EXPECT_EQ(writeFeature("ImageExposureTime", 8000), kWriteProtect) << "the camera chooses it now";
    EXPECT_EQ(*readInt("ImageExposureTime"), 7000);
    EXPECT_EQ(writeFeature("ImageExposureLocked", 0), kWriteProtect) << "computed, read-only";
    ASSERT_EQ(writeFeature("ImageAutoExposure", 0), 0);
    EXPECT_EQ(writeFeature("ImageExposureTime", 8000), 0);

    add("blobcount");
    EXPECT_EQ(*readInt("BlobcountBrightAvailable"), 1);
    EXPECT_EQ(*readInt("BlobcountLastCount"), 0) << "not run yet";
}

TEST_F(CamsimModules, DuplicatesAndDeletesTheCurrentModule)
{
    const std::string before = listShape();
    const int judge = add("ifmodule");
    const int blob = add("blobcount", judge);
    EXPECT_EQ(writeFeature("BlobcountMinArea", 55), 0);
    const int last = add("blobcount");
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(judge)), 0);
    EXPECT_EQ(writeFeature("IfmoduleIfJudgeCondition", 0), 0);
    ASSERT_EQ(writeFeature("CommandAlgoModuleDup", 1), 0);
    const int copy = *readInt("ModuleID");

    const Json::Value copied = entry(copy);
    ASSERT_EQ(copied["SubModuleList"].size(), 1u);
    const int copiedBlob = copied["SubModuleList"][0]["ModuleID"].asInt();
    EXPECT_EQ(listShape(), before + "ifmodule#" + std::to_string(judge) + "[blobcount#" + std::to_string(blob) +
                               "] blobcount#" + std::to_string(last) + " ifmodule#" + std::to_string(copy) +
                               "[blobcount#" + std::to_string(copiedBlob) + "] ")
        << "the copy goes to the end of the list, where the host shows it, and takes fresh ids";
    EXPECT_EQ(*readInt("IfmoduleIfJudgeCondition"), 0);
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(copiedBlob)), 0);
    EXPECT_EQ(*readInt("BlobcountMinArea"), 55) << "parameters come with the copy";

    ASSERT_EQ(writeFeature("ModuleID", uint32_t(judge)), 0);
    ASSERT_EQ(writeFeature("CommandAlgoModuleDel", 1), 0);
    EXPECT_EQ(*readInt("ModuleID"), -1);
    EXPECT_EQ(listShape(), before + "blobcount#" + std::to_string(last) + " ifmodule#" + std::to_string(copy) +
                               "[blobcount#" + std::to_string(copiedBlob) + "] ");
    EXPECT_EQ(writeFeature("CommandAlgoModuleDel", 1), kNotSelected);
    EXPECT_EQ(writeFeature("CommandAlgoModuleDup", 1), kNotSelected);
}

TEST_F(CamsimModules, BranchHoldsToolsButNoBranch)
{
    const std::string before = listShape();
    const int branch = add("ifmodule");
    const int blob = add("blobcount", branch);
    const int second = add("ifmodule", branch);
    const int third = add("ifmodule", blob);
    EXPECT_EQ(listShape(), before + "ifmodule#" + std::to_string(branch) + "[blobcount#" + std::to_string(blob) +
                               "] ifmodule#" + std::to_string(third) + " ifmodule#" + std::to_string(second) + " ")
        << "a branch placed at a branch or its tool goes after that branch";
}

TEST_F(CamsimModules, AdjustMovesTheCurrentToolAmongTheToolsOrItsBranchsSubModules)
{
    const auto move = [&](int id, int by) {
        EXPECT_EQ(writeFeature("ModuleID", uint32_t(id)), 0);
        EXPECT_EQ(writeFeature("LoAdjustModuleSeq", uint32_t(int32_t(by))), 0);
        return writeFeature("CommandAdjustModule", 1);
    };
    const auto name = [](const char* kind, int id) { return std::string(kind) + "#" + std::to_string(id); };
    const std::string before = listShape();
    // Only the image source, the base image and the IO output stand before
    // the tools added here.
    const std::string image = "image#0 baseimage#1 iomodule#2 ";
    ASSERT_EQ(before, image);
    const int a = add("blobcount");
    const int b = add("edgefind");
    const int c = add("intensitymeasure");
    const int judge = add("format");

    EXPECT_EQ(move(c, -2), 0);
    EXPECT_EQ(listShape(), image + name("intensitymeasure", c) + " " + name("blobcount", a) + " " +
                               name("edgefind", b) + " " + name("format", judge) + " ")
        << "the image source and the output keep their places";
    EXPECT_EQ(move(c, 2), 0);
    EXPECT_EQ(move(a, 0), 0);
    EXPECT_EQ(listShape(), image + name("blobcount", a) + " " + name("edgefind", b) + " " +
                               name("intensitymeasure", c) + " " + name("format", judge) + " ");
    EXPECT_EQ(move(a, -1), kInvalidParameter) << "past the first tool";
    EXPECT_EQ(move(c, 1), kInvalidParameter) << "past the last tool";
    EXPECT_EQ(move(judge, -1), kInvalidParameter) << "not a tool of the tool box";

    const int branch = add("ifmodule");
    const int s1 = add("blobcount", branch);
    const int s2 = add("edgefind", branch);
    const int s3 = add("coderecog", branch);
    EXPECT_EQ(move(s3, -2), 0);
    EXPECT_NE(listShape().find(name("ifmodule", branch) + "[" + name("coderecog", s3) + " " + name("blobcount", s1) +
                               " " + name("edgefind", s2) + "]"),
              std::string::npos)
        << listShape();
    EXPECT_EQ(move(s1, -2), kInvalidParameter);

    EXPECT_EQ(writeFeature("ModuleID", uint32_t(-1)), 0);
    EXPECT_EQ(writeFeature("CommandAdjustModule", 1), kNotSelected);
}

// Outputs run after every tool: the IO output (module 2, before the tools
// in the list) subscribes to every tool, and a tool never to an output.
TEST_F(CamsimModules, OutputsSubscribeToEveryToolWhereverTheyStand)
{
    const int blob = add("blobcount");
    const int logic = add("logic");
    const int edge = add("edgefind");
    EXPECT_EQ(writeText("FilterSubType", ""), 0);
    const auto sources = [&](int id) {
        EXPECT_EQ(writeFeature("ModuleID", uint32_t(id)), 0);
        EXPECT_EQ(writeFeature("CommandSubscribeSource", 1), 0);
        std::set<int> ids;
        const Json::Value doc = readJson("SubscribeSource");
        for (const auto& m : doc["data"])
            ids.insert(m["ModuleID"].asInt());
        return ids;
    };
    EXPECT_EQ(sources(2), (std::set<int>{0, 1, blob, edge})) << "the image sources' statuses too";
    EXPECT_EQ(sources(logic), (std::set<int>{0, 1, blob, edge}));
    EXPECT_EQ(sources(edge), (std::set<int>{0, 1, blob})) << "no output before a tool";
}

TEST_F(CamsimModules, TranslationNamesEachToolByItsEnglishDisplayName)
{
    auto bytes = overGvcp().read("Translate");
    ASSERT_TRUE(bytes && !bytes->empty());
    const std::string xml(bytes->begin(), bytes->end());
    for (const char* entry : {"<Feature Name=\"Blob count\">\n    <DisplayName::en>Blob count</DisplayName::en>\n"
                              "    <DisplayName::cn>斑点计数</DisplayName::cn>",
                              "<Feature Name=\"Branch\">\n    <DisplayName::en>Branch</DisplayName::en>\n"
                              "    <DisplayName::cn>分支</DisplayName::cn>"})
        EXPECT_NE(xml.find(entry), std::string::npos) << entry;
    EXPECT_EQ(xml.find("<Feature Name=\"Image source\">"), std::string::npos) << "only the tool box's kinds";
}

// The IO table shows a line's mode and trigger edge by these, in either language.
TEST_F(CamsimModules, TranslationGivesTheIoLinesModesAndEdgesInChinese)
{
    auto bytes = overGvcp().read("Translate");
    ASSERT_TRUE(bytes && !bytes->empty());
    const std::string xml(bytes->begin(), bytes->end());
    for (const auto& [entry, en, cn] : {std::tuple{"Input", "Input", "输入"}, std::tuple{"Output", "Output", "输出"},
                                        std::tuple{"RisingEdge", "Rising edge", "上升沿"}}) {
        const std::string feature = std::string("<Feature Name=\"") + entry + "\">\n    <DisplayName::en>" + en +
                                    "</DisplayName::en>\n    <DisplayName::cn>" + cn + "</DisplayName::cn>";
        EXPECT_NE(xml.find(feature), std::string::npos) << entry;
    }
}

TEST_F(CamsimModules, OffersItsKindsAndDescribesTheirParameters)
{
    ASSERT_EQ(writeFeature("CommandDeviceAbiList", 1), 0);
    std::set<std::string> offered;
    const Json::Value abilities = readJson("DeviceAbiList");
    for (const auto& a : abilities["data"]) {
        EXPECT_GE(a["Classfy"].asInt(), 1);
        EXPECT_LE(a["Classfy"].asInt(), 5);
        EXPECT_FALSE(a["SubClassfyName"].asString().empty());
        offered.insert(a["ModuleName"].asString());
    }
    EXPECT_EQ(offered, (std::set<std::string>{"image", "blobcount", "edgefind", "intensitymeasure", "coderecog", "ocr",
                                              "anomalydetect", "colorrecognition", "colormatch", "colorarea", "patternmatch", "matchcalib", "ifmodule",
                                              "format",
                                              "iomodule", "logic", "saveimage",
                                              "conditionjudge", "logicjudge", "combinationjudge",
                                              "calculator", "script",
                                              "tcpserver", "tcpclient", "udp", "serial"}));

    const Json::Value blob = readJson("Json", "blobcount");
    std::set<std::string> params;
    std::function<void(const std::string&, const Json::Value&)> collect = [&](const std::string& where,
                                                                               const Json::Value& list) {
        for (const auto& p : list) {
            const std::string name = p["Name"].asString();
            params.insert(where + ":" + name + ":" + p["Type"].asString() + ":" + p["DisplayType"].asString());
            if (!name.empty()) {
                EXPECT_TRUE(description->address(name)) << "each named parameter is a device feature";
            }
            collect(where + "/" + name, p["SubParams"]);
        }
    };
    for (const auto& g : blob["Groups"])
        collect(g["Name"].asString(), g["Params"]);
    // The count limits are one range row without a feature of its own; the
    // find and mask regions are rows over the module's region document.
    EXPECT_EQ(params, (std::set<std::string>{"basic_param:BlobcountThreshold:Integer:slider_spinbox",
                                             "basic_param:::hist_edit", "basic_param:::find_roi",
                                             "basic_param/:::find_roi",
                                             "basic_param:::mask_roi", "basic_param/:::mask_roi",
                                             "basic_param:BlobcountPolarity:Enumeration:combobox",
                                             "basic_param:BlobcountLastCount:Integer:label",
                                             "advanced_param:BlobcountMinArea:Integer:spinbox",
                                             "advanced_param:BlobcountIgnoreBorder:Boolean:checkbox",
                                             "result_judgment:::rangespinbox",
                                             "result_judgment/:BlobcountNumberLimitLow:Integer:spinbox",
                                             "result_judgment/:BlobcountNumberLimitHigh:Integer:spinbox"}));
    for (const auto& g : blob["Groups"])
        EXPECT_EQ(g["Advanced"].asInt(), g["Name"].asString() == "advanced_param" ? 1 : 0);
    const Json::Value& threshold = blob["Groups"][0]["Params"][0];
    EXPECT_EQ(threshold["Attributes"]["ui_param_slidertip"], "Dark;;Bright");
    const Json::Value edge = readJson("Json", "edgefind");
    EXPECT_EQ(edge["Groups"][0]["Params"][1]["DisplayType"], "radiogroup");
    EXPECT_FALSE(edge["Groups"][1]["Params"][0].isMember("DisplayType")) << "a float has no display type";
    EXPECT_FALSE(readJson("Json", "baseimage")["Groups"].empty()) << "described though not offered";
    EXPECT_TRUE(readJson("Json", "nosuchtool").isNull());
}

TEST_F(CamsimModules, CommunicationModulesAreClassThreeAndFormatIsAnOutput)
{
    ASSERT_EQ(writeFeature("CommandDeviceAbiList", 1), 0);
    std::vector<std::string> communication;
    std::set<std::string> output;
    const Json::Value abilities = readJson("DeviceAbiList");
    for (const auto& a : abilities["data"]) {
        if (a["Classfy"].asInt() == 3) {
            communication.push_back(a["ModuleName"].asString());
            EXPECT_EQ(a["SubClassfyName"], "Communication");
            EXPECT_EQ(a["SubClassfyName_cn"], "通信");
            EXPECT_FALSE(a["DisplayName"].asString().empty());
            EXPECT_FALSE(a["DisplayName_cn"].asString().empty());
        } else if (a["Classfy"].asInt() == 5) {
            output.insert(a["ModuleName"].asString());
            EXPECT_EQ(a["SubClassfyName"], "Output");
            EXPECT_EQ(a["SubClassfyName_cn"], "输出");
        }
    }
    EXPECT_EQ(communication, (std::vector<std::string>{"tcpserver", "tcpclient", "udp", "serial"}));
    EXPECT_EQ(output.count("format"), 1u);

    // The switch is a node of the module, not a row of its panel.
    std::set<std::string> rows;
    const Json::Value server = readJson("Json", "tcpserver");
    for (const auto& g : server["Groups"])
        for (const auto& p : g["Params"])
            rows.insert(p["Name"].asString());
    EXPECT_EQ(rows, (std::set<std::string>{"TcpserverPort"}));

    // The translation names each kind with its four texts.
    auto bytes = overGvcp().read("Translate");
    ASSERT_TRUE(bytes);
    const std::string xml(bytes->begin(), bytes->end());
    for (const char* entry : {"<Feature Name=\"tcpserver\">\n    <DisplayName::en>TCP server</DisplayName::en>\n"
                              "    <DisplayName::cn>TCP服务器</DisplayName::cn>\n    <Description::en>",
                              "<Feature Name=\"tcpclient\">\n    <DisplayName::en>TCP client</DisplayName::en>",
                              "<Feature Name=\"udp\">\n    <DisplayName::en>UDP</DisplayName::en>",
                              "<Feature Name=\"serial\">\n    <DisplayName::en>Serial port</DisplayName::en>\n"
                              "    <DisplayName::cn>串口</DisplayName::cn>"})
        EXPECT_NE(xml.find(entry), std::string::npos) << entry;
}

TEST_F(CamsimModules, EachCommunicationModuleHasItsOwnSwitchAndPublishesNothing)
{
    const int first = add("tcpserver", -1);
    const int serial = add("serial", -1);
    const int second = add("tcpserver", -1);
    const std::string tail = "tcpserver#" + std::to_string(first) + " serial#" + std::to_string(serial) +
                             " tcpserver#" + std::to_string(second) + " ";
    const std::string shape = listShape();
    EXPECT_EQ(shape.rfind(tail), shape.size() - tail.size()) << "appended in order: " << shape;

    const auto select = [&](int id) { EXPECT_EQ(writeFeature("ModuleID", uint32_t(id)), 0); };
    select(first);
    EXPECT_EQ(*readInt("tcpserver_enable"), 0) << "off for a new module";
    EXPECT_EQ(writeFeature("tcpserver_enable", 1), 0);
    EXPECT_EQ(writeFeature("serial_enable", 1), kKindMismatch) << "another kind's switch";
    select(second);
    EXPECT_EQ(*readInt("tcpserver_enable"), 0) << "per module";
    select(serial);
    EXPECT_EQ(writeFeature("serial_enable", 1), 0);
    EXPECT_EQ(writeFeature("serial_enable", 0), 0);
    EXPECT_EQ(*readInt("serial_enable"), 0);
    select(first);
    EXPECT_EQ(*readInt("tcpserver_enable"), 1);
    EXPECT_EQ(writeFeature("TcpserverPort", 7000), 0);
    EXPECT_EQ(*readInt("TcpserverPort"), 7000);

    // A later module's subscription menu offers no communication module.
    const int blob = add("blobcount", -1);
    select(blob);
    ASSERT_EQ(writeText("FilterSubType", ""), 0);
    ASSERT_EQ(writeFeature("CommandSubscribeSource", 1), 0);
    const Json::Value sources = readJson("SubscribeSource");
    ASSERT_FALSE(sources["data"].empty()) << "the image source publishes";
    for (const auto& s : sources["data"])
        for (int id : {first, serial, second})
            EXPECT_NE(s["ModuleID"].asInt(), id) << s["ModuleName"].asString();
}

TEST_F(CamsimModules, TheNullFilterListsValuesOfEveryType)
{
    const int blob = add("blobcount", -1);
    const int code = add("coderecog", -1);
    const int format = add("format", -1);
    ASSERT_EQ(writeFeature("ModuleID", uint32_t(format)), 0);
    const auto sources = [&](const std::string& filter) {
        EXPECT_EQ(writeText("FilterSubType", filter), 0);
        EXPECT_EQ(writeFeature("CommandSubscribeSource", 1), 0);
        std::map<int, std::set<std::string>> values;
        const Json::Value doc = readJson("SubscribeSource");
        for (const auto& s : doc["data"])
            for (const auto& v : s["SubObject"])
                values[s["ModuleID"].asInt()].insert(v["PubName"].asString() + ":" + v["PubNameType"].asString());
        return values;
    };
    const auto all = sources("FILTER_NULL");
    EXPECT_EQ(all, sources(""));
    EXPECT_EQ(all.at(blob), (std::set<std::string>{"ModuleStatus:int", "BlobCount:int",
                                                   "SINGLE_param_status_string:string"}));
    EXPECT_EQ(all.at(code), (std::set<std::string>{"ModuleStatus:int", "CodeText:string",
                                                   "SINGLE_param_status_string:string"}));
    EXPECT_EQ(all.at(0), (std::set<std::string>{"ModuleStatus:int"})) << "the image source is no tool";
    EXPECT_EQ(sources("string").at(blob), (std::set<std::string>{"SINGLE_param_status_string:string"}));
    // The status texts are translated.
    const auto bytes = overGvcp().read("Translate");
    ASSERT_TRUE(bytes);
    const std::string xml(bytes->begin(), bytes->end());
    EXPECT_NE(xml.find("<Feature Name=\"SINGLE_param_status_string\">\n    <DisplayName::en>Status text</DisplayName::en>"),
              std::string::npos);
}

TEST_F(CamsimModules, TakesTheDrawFlagsOfAModuleListWrittenBack)
{
    const int judge = add("ifmodule");
    const int blob = add("blobcount", judge);
    const int edge = add("edgefind");
    const auto write = [&](const std::string& text) { return overGvcp().write("ModuleList", Bytes(text.begin(), text.end())); };
    // Booleans as the client writes them, a number, and a module the camera does not have.
    ASSERT_EQ(write(R"({"status":"Success","data":[{"ModuleID":)" + std::to_string(judge) +
                    R"(,"ModuleName":"renamed","ModuleResultDrawEnable":false,"SubModuleList":[{"ModuleID":)" +
                    std::to_string(blob) + R"(,"ModuleResultDrawEnable":false}]},{"ModuleID":)" + std::to_string(edge) +
                    R"(,"ModuleResultDrawEnable":0},{"ModuleID":4242,"ModuleResultDrawEnable":true}]})"),
              0);
    EXPECT_EQ(entry(judge)["ModuleResultDrawEnable"], Json::Value(false)) << "kept in the form written";
    EXPECT_EQ(entry(blob)["ModuleResultDrawEnable"], Json::Value(false));
    EXPECT_EQ(entry(edge)["ModuleResultDrawEnable"], Json::Value(0));
    EXPECT_EQ(entry(judge)["ModuleName"].asString(), "ifmodule") << "only the draw flags are taken";
    EXPECT_TRUE(entry(4242).isNull());

    ASSERT_EQ(write(R"({"data":[{"ModuleID":)" + std::to_string(blob) + R"(,"ModuleResultDrawEnable":1}]})"), 0);
    EXPECT_EQ(entry(blob)["ModuleResultDrawEnable"], Json::Value(1));
    EXPECT_EQ(write("not json"), kInvalidParameter);
    EXPECT_EQ(write(R"({"data":{}})"), kInvalidParameter);
}

TEST_F(CamsimModules, CrossedLimitsAreRefusedAndWritesAreJournaled)
{
    const int blobs = add("blobcount");
    camera->clearWriteJournal();
    EXPECT_EQ(writeFeature("BlobcountNumberLimitHigh", 10), 0);
    EXPECT_EQ(writeFeature("BlobcountNumberLimitLow", 11), kLimitsCrossed) << "above the upper limit";
    EXPECT_EQ(writeFeature("BlobcountNumberLimitLow", 10), 0);
    EXPECT_EQ(writeFeature("BlobcountNumberLimitHigh", 9), kLimitsCrossed) << "below the lower limit";
    EXPECT_EQ(*readInt("BlobcountNumberLimitLow"), 10);

    const std::vector<WriteJournalEntry> journal = camera->writeJournal();
    ASSERT_EQ(journal.size(), 2u) << "refused writes are not journaled";
    EXPECT_EQ(journal[0].feature, "BlobcountNumberLimitHigh");
    EXPECT_EQ(journal[0].value, "10");
    EXPECT_EQ(journal[0].moduleId, blobs);
    EXPECT_EQ(journal[1].feature, "BlobcountNumberLimitLow");
    EXPECT_LE(journal[0].at, journal[1].at);
}

TEST_F(CamsimModules, FilterRulesAreCheckedWhenWrittenAndKeptPerModule)
{
    const int first = add("coderecog");
    const int second = add("coderecog");
    const auto select = [&](int id) { EXPECT_EQ(writeFeature("ModuleID", uint32_t(id)), 0); };
    select(first);
    const auto write = [&](const std::string& text) { return overGvcp().write("AlgoRegExp", Bytes(text.begin(), text.end())); };
    const auto rules = [](int count, const std::string& expression) {
        std::string text = "<?xml version = \"1.0\" encoding = \"GB2312\"?>\n<Rules>";
        for (int i = 0; i < count; ++i)
            text += "<Rule><Name>Rule" + std::to_string(i + 1) + "</Name><RegularExpression>" + expression +
                    "</RegularExpression></Rule>";
        return text + "</Rules>\n";
    };
    EXPECT_TRUE(overGvcp().read("AlgoRegExp").value_or(Bytes{1}).empty()) << "empty until written";
    const std::string ten = rules(10, "^(a&amp;b|\\d{2,})$");
    ASSERT_EQ(write(ten), 0);
    EXPECT_EQ(overGvcp().read("AlgoRegExp"), Bytes(ten.begin(), ten.end())) << "kept byte for byte";
    EXPECT_EQ(write(rules(11, "a")), kInvalidParameter) << "more than ten rules";
    EXPECT_EQ(write(rules(1, "(a")), kInvalidParameter) << "an expression the syntax rejects";
    EXPECT_EQ(write("<Rules><Rule><Name>n</Name></Rule></Rules>"), kInvalidParameter) << "a rule without expression";
    EXPECT_EQ(write("<Rules><Rule>"), kInvalidParameter) << "not well-formed";
    EXPECT_EQ(overGvcp().read("AlgoRegExp"), Bytes(ten.begin(), ten.end())) << "refused texts change nothing";
    ASSERT_EQ(write(rules(0, "")), 0) << "a rule set without rules";
    select(second);
    EXPECT_TRUE(overGvcp().read("AlgoRegExp").value_or(Bytes{1}).empty()) << "each module has its own";
}

} // namespace
} // namespace camsim::test
