// The scheme engine's computations: tables of pictures and parameters with
// the results they must give, and the result report built from them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <QPainter>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "device/ColorTemplateFunction.h"
#include "device/ColorTemplateModel.h"
#include "device/CurrentScheme.h"
#include "device/ImageSource.h"
#include "device/Judgements.h"
#include "device/ModuleKinds.h"
#include "device/ResultReport.h"
#include "device/SchemeEngine.h"
#include "device/ValueHistograms.h"
#include "device/VariableTools.h"
#include "EngineFixtures.h"

namespace camsim {
namespace {

using namespace enginetest;
using enginetest::parse; // beside the parse() of other cases in the same unit

struct BlobCase {
    const char* what;
    Json::Value params;
    int count;
    bool ok;
};

TEST(CamsimSchemeEngine, BlobCountFollowsThresholdPolarityAreaRegionAndLimits)
{
    auto params = [](int threshold, int polarity, int minArea, int low, int high) {
        Json::Value p(Json::objectValue);
        p["BlobcountThreshold"] = threshold;
        p["BlobcountPolarity"] = polarity;
        p["BlobcountMinArea"] = minArea;
        p["BlobcountNumberLimitLow"] = low;
        p["BlobcountNumberLimitHigh"] = high;
        return p;
    };
    auto withRoi = [](Json::Value p, Json::Value r) {
        p["Roi"] = r;
        return p;
    };
    auto ignoringBorder = [](Json::Value p) {
        p["BlobcountIgnoreBorder"] = true;
        return p;
    };
    const std::vector<BlobCase> cases = {
        {"bright, small ones kept", params(128, 1, 1, 1, 100), 7, true},
        {"bright, small ones dropped", params(128, 1, 20, 1, 100), 6, true},
        {"above the upper limit", params(128, 1, 20, 1, 5), 6, false},
        {"threshold above every square", params(240, 1, 1, 1, 100), 0, false},
        {"dark: the background is one region", params(128, 0, 1, 1, 100), 1, true},
        {"region over the first two squares", withRoi(params(128, 1, 1, 1, 100), roi(kSquares, 0, 0, 55, 60)), 2, true},
        {"region cuts a square in half", withRoi(params(128, 1, 1, 1, 100), roi(kSquares, 0, 0, 45, 60)), 2, true},
        {"dark, touching the border ignored: the background goes",
         ignoringBorder(params(128, 0, 1, 1, 100)), 0, false},
        {"the square the region cuts touches its border",
         ignoringBorder(withRoi(params(128, 1, 1, 1, 100), roi(kSquares, 0, 0, 45, 60))), 1, true},
        {"region partly outside the picture", withRoi(params(128, 1, 1, 1, 100), roi(kSquares, 150, -10, 100, 100)), 2,
         true},
        {"mask over the second of three squares",
         withRoi(params(128, 1, 1, 1, 100), masked(roi(kSquares, 0, 0, 85, 60), kSquares, 35, 15, 20, 20)), 2, true},
        {"mask over half a square keeps the other half",
         withRoi(params(128, 1, 1, 1, 100), masked(roi(kSquares, 0, 0, 55, 60), kSquares, 40, 0, 5, 60)), 2, true},
        {"only masks: the whole picture but them",
         withRoi(params(128, 1, 1, 1, 100), masked(Json::Value(Json::objectValue), kSquares, 0, 0, 100, 60)), 4, true},
    };
    SchemeEngine engine;
    for (const auto& c : cases) {
        ModuleOutcome o = engine.runModule(module(2, "blobcount", c.params), squares(), {});
        EXPECT_TRUE(o.ran) << c.what;
        EXPECT_EQ(o.resultCount, c.count) << c.what;
        EXPECT_EQ(firstNumber(o, "SINGLE_rst_num"), c.count) << c.what;
        EXPECT_EQ(o.ok, c.ok) << c.what;
        EXPECT_TRUE(o.paramsValid) << c.what;
        ASSERT_TRUE(o.mask) << c.what;
        EXPECT_EQ(o.mask->moduleId, 2);
    }
    ModuleOutcome o = engine.runModule(module(2, "blobcount", params(128, 1, 20, 1, 100)), squares(), {});
    const Json::Value* xs = paramNamed(o, "BlobCenterX");
    ASSERT_TRUE(xs);
    ASSERT_EQ((*xs)["pIntValue"].size(), 6u);
    EXPECT_EQ((*xs)["pIntValue"][1].asInt(), 45) << "centre of the second square (x 40..49)";
    EXPECT_EQ(firstNumber(o, "SINGLE_rst_module_type"), 2) << "a count result";
    // The boxes the image draws: float centres on pixel centres, one status each.
    const Json::Value* boxX = paramNamed(o, "DrawBoxCenterX");
    const Json::Value* boxWidth = paramNamed(o, "DrawBoxWidth");
    const Json::Value* boxStatus = paramNamed(o, "DrawBoxStatus");
    ASSERT_TRUE(boxX && boxWidth && boxStatus);
    EXPECT_EQ((*boxX)["strResultTypeName"].asString(), "blob_box_cx");
    EXPECT_DOUBLE_EQ((*boxX)["pFloatValue"][1].asDouble(), 44.5);
    EXPECT_DOUBLE_EQ((*boxWidth)["pFloatValue"][1].asDouble(), 10.0);
    EXPECT_EQ((*boxStatus)["pIntValue"].size(), 6u);
}

TEST(CamsimSchemeEngine, TheImageSourceReportsTheTestImagesPlace)
{
    SchemeEngine engine;
    const SchemeRun onTest = engine.run({module(1, "image"), module(2, "blobcount")}, squares(), std::nullopt, 3);
    EXPECT_EQ(firstNumber(onTest.modules[0], "SINGLE_test_run_pos"), 3);
    EXPECT_FALSE(paramNamed(onTest.modules[1], "SINGLE_test_run_pos"));
    const SchemeRun live = engine.run({module(1, "image")}, squares());
    EXPECT_EQ(firstNumber(live.modules[0], "SINGLE_test_run_pos"), 0) << "a camera picture";
}

TEST(CamsimSchemeEngine, RegionOutsideThePictureOrCrossedLimitsMarkTheParametersInvalid)
{
    SchemeEngine engine;
    Json::Value p(Json::objectValue);
    p["Roi"] = roi(kSquares, 500, 500, 10, 10);
    EXPECT_FALSE(engine.runModule(module(2, "blobcount", p), squares(), {}).paramsValid);
    p["Roi"] = Json::Value(Json::objectValue);
    p["Roi"]["x"] = 0; // a pixel rectangle is no region document
    EXPECT_FALSE(engine.runModule(module(2, "blobcount", p), squares(), {}).paramsValid);
    Json::Value limits(Json::objectValue);
    limits["IntensitymeasureMeasureLimitLow"] = 200;
    limits["IntensitymeasureMeasureLimitHigh"] = 100;
    EXPECT_FALSE(engine.runModule(module(3, "intensitymeasure", limits), squares(), {}).paramsValid);
}

struct EdgeCase {
    const char* what;
    int threshold;
    int direction;
    Json::Value region;
    bool found;
    double position;
    int polarity = 0;
};

TEST(CamsimSchemeEngine, EdgeIsTheFirstGreyStepAlongTheDirection)
{
    // Dark left of x = 120 and above y = 30, bright elsewhere.
    QImage img = greyImage(200, 100, 200);
    fillRect(img, 0, 0, 120, 100, 40);
    fillRect(img, 120, 0, 80, 30, 40);
    const QSize size = img.size();
    const std::vector<EdgeCase> cases = {
        {"left to right, whole picture", 30, 0, Json::Value(), true, 119.5},
        {"left to right below the dark band", 30, 0, roi(size, 0, 50, 200, 50), true, 119.5},
        {"top to bottom right of the step", 30, 1, roi(size, 130, 0, 60, 100), true, 29.5},
        {"region after the step", 30, 0, roi(size, 130, 50, 60, 50), false, 0},
        {"the step under a mask", 30, 0, masked(roi(size, 0, 50, 200, 50), size, 110, 0, 20, 100), false, 0},
        {"contrast below the threshold", 200, 0, Json::Value(), false, 0},
        {"dark to bright, as the step is", 30, 0, Json::Value(), true, 119.5, 1},
        {"bright to dark: no such step", 30, 0, Json::Value(), false, 0, 2},
    };
    SchemeEngine engine;
    for (const auto& c : cases) {
        Json::Value p(Json::objectValue);
        p["EdgefindThreshold"] = c.threshold;
        p["EdgefindDirection"] = c.direction;
        p["EdgefindPolarity"] = c.polarity;
        if (!c.region.isNull())
            p["Roi"] = c.region;
        ModuleOutcome o = engine.runModule(module(4, "edgefind", p), img, {});
        EXPECT_EQ(o.resultCount, c.found ? 1 : 0) << c.what;
        EXPECT_EQ(o.ok, c.found) << c.what << ": the default limits take any position";
        if (c.found) {
            EXPECT_DOUBLE_EQ(firstNumber(o, "SINGLE_rst_measure"), c.position) << c.what;
        }
    }
    Json::Value limited(Json::objectValue);
    limited["EdgefindMeasureLimitLow"] = 0;
    limited["EdgefindMeasureLimitHigh"] = 100;
    EXPECT_FALSE(engine.runModule(module(4, "edgefind", limited), img, {}).ok) << "found, but past the limit";
}

TEST(CamsimSchemeEngine, MeanGreyOfTheRegionIsJudgedAgainstItsLimits)
{
    QImage img = greyImage(100, 100, 50);
    fillRect(img, 50, 0, 50, 100, 150);
    struct Case {
        Json::Value region;
        double mean;
        bool ok;
    };
    const QSize size = img.size();
    const std::vector<Case> cases = {{Json::Value(), 100, true},
                                     {roi(size, 0, 0, 50, 100), 50, true},
                                     {roi(size, 60, 10, 20, 20), 150, true},
                                     {roi(size, 25, 0, 50, 10), 100, true},
                                     {masked(roi(size, 0, 0, 100, 100), size, 50, 0, 50, 100), 50, true}};
    SchemeEngine engine;
    for (const auto& c : cases) {
        Json::Value p(Json::objectValue);
        if (!c.region.isNull())
            p["Roi"] = c.region;
        ModuleOutcome o = engine.runModule(module(5, "intensitymeasure", p), img, {});
        EXPECT_DOUBLE_EQ(firstNumber(o, "SINGLE_rst_measure"), c.mean);
        EXPECT_EQ(o.ok, c.ok);
    }
    Json::Value strict(Json::objectValue);
    strict["IntensitymeasureMeasureLimitLow"] = 120;
    EXPECT_FALSE(engine.runModule(module(5, "intensitymeasure", strict), img, {}).ok);
}

// A committed tag of one sample of the colour.
Json::Value colourTag(const char* name, QColor colour)
{
    Json::Value sample(Json::objectValue);
    sample["sample_id"] = 1;
    sample["sample_img_name"] = "1.jpg";
    for (int c : {colour.red(), colour.green(), colour.blue()})
        sample["mean"].append(c);
    Json::Value tag(Json::objectValue);
    tag["label_name"] = name;
    tag["sample_list"].append(sample);
    return tag;
}

std::string firstText(const ModuleOutcome& o, const std::string& name)
{
    const Json::Value* p = paramNamed(o, name);
    return p && (*p)["pStringValue"].isArray() && !(*p)["pStringValue"].empty() ? (*p)["pStringValue"][0]["strValue"].asString()
                                                                              : std::string("?");
}

TEST(CamsimSchemeEngine, ColourRecognitionNamesTheNearestCommittedTagWithinTheTolerance)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QPainter(&img).fillRect(50, 0, 50, 100, QColor(40, 40, 190));
    Json::Value p(Json::objectValue);
    p[ColorTemplateFunction::kCommitted].append(colourTag("Red", QColor(210, 25, 35)));
    p[ColorTemplateFunction::kCommitted].append(colourTag("Blue", QColor(30, 50, 200)));
    p[ColorTemplateFunction::kModelName] = "ColorTemplate_3.bin";
    struct Case {
        const char* what;
        Json::Value region;
        const char* expected;
        const char* tag;
        bool ok;
    };
    const QSize size = img.size();
    const std::vector<Case> cases = {
        {"red half", roi(size, 0, 0, 50, 100), "", "Red", true},
        {"blue half", roi(size, 50, 0, 50, 100), "", "Blue", true},
        {"blue, red expected", roi(size, 50, 0, 50, 100), "Red", "Blue", false},
        {"both halves: purple lies past the tolerance", Json::Value(), "", "", false},
    };
    SchemeEngine engine;
    for (const auto& c : cases) {
        Json::Value params = p;
        if (!c.region.isNull())
            params["Roi"] = c.region;
        params["ColorrecognitionExpectedTag"] = c.expected;
        ModuleOutcome o = engine.runModule(module(3, "colorrecognition", params), img, {});
        EXPECT_EQ(firstText(o, "ColorLabelName"), c.tag) << c.what;
        EXPECT_EQ(o.ok, c.ok) << c.what;
    }
    Json::Value loose = p;
    loose["ColorrecognitionTolerance"] = 2;
    EXPECT_EQ(firstText(engine.runModule(module(3, "colorrecognition", loose), img, {}), "ColorLabelName"), "")
        << "even the loosest tolerance keeps purple apart";
    Json::Value noModel = p;
    noModel[ColorTemplateFunction::kModelName] = "";
    noModel["Roi"] = roi(size, 0, 0, 50, 100);
    EXPECT_FALSE(engine.runModule(module(3, "colorrecognition", noModel), img, {}).ok) << "no model, no verdict";
}

TEST(CamsimColorTemplate, FilesOfOtherMakeOrBeyondTheLimitsAreRefused)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::vector<uint8_t> jpeg = encodeJpeg(picture);
    std::vector<ColorLabel> labels = {{1, "Red", {{1, jpeg}, {2, jpeg}}}, {4, "Red_2", {}}};
    const std::vector<uint8_t> bytes = encodeColorTemplate(labels);
    const auto back = decodeColorTemplate(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at(1).name, "Red_2");
    EXPECT_EQ(back->at(0).samples.at(1).picture, jpeg);

    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(decodeColorTemplate(cut)) << "a length that does not match";
    std::vector<uint8_t> longer = bytes;
    longer.push_back(' ');
    EXPECT_FALSE(decodeColorTemplate(longer)) << "bytes past the stated length";
    std::vector<uint8_t> other = bytes;
    other[0] = 'X';
    EXPECT_FALSE(decodeColorTemplate(other));
    EXPECT_FALSE(decodeColorTemplate(encodeColorTemplate({{1, "A", {}}, {1, "B", {}}}))) << "an id twice";
    EXPECT_FALSE(decodeColorTemplate(encodeColorTemplate({{0, "A", {}}}))) << "an id that is not positive";
    EXPECT_FALSE(decodeColorTemplate(encodeColorTemplate({{1, "A", {{1, {1, 2, 3}}}}}))) << "not a picture";
    std::vector<ColorLabel> many(kColorMaxLabels + 1);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = {int(i) + 1, "T" + std::to_string(i), {}};
    EXPECT_FALSE(decodeColorTemplate(encodeColorTemplate(many)));
    many.pop_back();
    EXPECT_TRUE(decodeColorTemplate(encodeColorTemplate(many)));
    ColorLabel full{1, "A", {}};
    for (int i = 1; i <= kColorMaxSamples + 1; ++i)
        full.samples.push_back({i, jpeg});
    EXPECT_FALSE(decodeColorTemplate(encodeColorTemplate({full})));
}

TEST(CamsimColorTemplate, ABoxIsCutUprightFromItsRotatedPlace)
{
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(40, 20, 20, 60, Qt::red); // 20 wide, 60 high
    // The same region as a 60 x 20 box turned by 90 degrees.
    const QImage cut = cutBox(picture, 0.5, 0.5, 0.6, 0.2, 90);
    ASSERT_EQ(cut.size(), QSize(60, 20));
    const Rgb mean = meanColour(cut, cut.rect().adjusted(2, 2, -2, -2));
    EXPECT_GT(mean[0], 240);
    EXPECT_LT(mean[1], 15);
    EXPECT_TRUE(cutBox(picture, 0.5, 0.5, 0, 0.2, 0).isNull());
}

// The client lays its OK/NG badge (72 x 44 screen pixels) over the top left
// of a picture shown at least at 640 x 480: no tool's text line starts under
// it, and the tools of a scheme each have a row of their own.
TEST(CamsimSchemeEngine, ResultTextsStayClearOfTheBadgeAndOfEachOther)
{
    SchemeEngine engine;
    for (const QSize size : {QSize(640, 480), QSize(1280, 960)}) {
        const double scale = size.width() / 640.0;
        const QImage img = greyImage(size.width(), size.height(), 100);
        struct Placed {
            const char* kind;
            Json::Value region;
        };
        const Placed places[] = {{"intensitymeasure", Json::Value()},
                                 {"intensitymeasure", roi(size, 0, 0, size.width() / 4, size.height() / 2)},
                                 {"conditionjudge", Json::Value()}};
        for (const Placed& place : places) {
            std::set<double> rows;
            for (int id = 0; id < 20; ++id) {
                SCOPED_TRACE(std::string(place.kind) + " id " + std::to_string(id) + " at " +
                             std::to_string(size.width()));
                Json::Value p(Json::objectValue);
                if (!place.region.isNull())
                    p["Roi"] = place.region;
                const ModuleOutcome o = engine.runModule(module(id, place.kind, p), img, {});
                const double x = firstNumber(o, "DrawTextX");
                const double y = firstNumber(o, "DrawTextY");
                ASSERT_GT(x, -1e9);
                const double top = y - 20 * scale; // a line of text above its base
                EXPECT_TRUE(x >= 72 * scale || top >= 44 * scale) << x << "," << y;
                EXPECT_LE(y, size.height());
                if (place.region.isNull()) {
                    EXPECT_TRUE(rows.insert(y).second) << "a row of its own: " << y;
                }
            }
        }
    }
}

TEST(CamsimSchemeEngine, BuiltInPartsGiveTheirHolesAndTheirLotNumber)
{
    ImageSource source("");
    SchemeEngine engine;
    for (size_t i = 0; i < source.size(); ++i) {
        const SourceImage& s = source.at(i);
        QImage picture = QImage::fromData(s.jpeg.data(), int(s.jpeg.size()), "JPG");
        Json::Value holes(Json::objectValue);
        holes["BlobcountPolarity"] = 0;
        holes["BlobcountThreshold"] = 100;
        holes["Roi"] = roi(picture.size(), 120, 120, 400, 90);
        ModuleOutcome blobs = engine.runModule(module(2, "blobcount", holes), picture, {});
        EXPECT_EQ(blobs.resultCount, s.objects) << s.name;

        ModuleOutcome code = engine.runModule(module(3, "coderecog"), picture, {});
        const Json::Value* text = paramNamed(code, "CodeText");
        ASSERT_TRUE(text) << s.name;
        ASSERT_EQ((*text)["pStringValue"].size(), 1u) << s.name;
        EXPECT_EQ((*text)["pStringValue"][0]["strValue"].asString(), std::to_string(1000 + i)) << s.name;
        EXPECT_TRUE(code.ok) << s.name;

        Json::Value expected(Json::objectValue);
        expected["CoderecogExpected"] = "1000";
        EXPECT_EQ(engine.runModule(module(3, "coderecog", expected), picture, {}).ok, i == 0) << s.name;
    }
    ModuleOutcome none = engine.runModule(module(3, "coderecog"), squares(), {});
    EXPECT_EQ(none.resultCount, 0);
    EXPECT_FALSE(none.ok);
}

TEST(CamsimSchemeEngine, CodeReadingPassesOnlyCodesItsFilterRulesMatch)
{
    ImageSource source("");
    const SourceImage& s = source.at(0);
    const QImage picture = QImage::fromData(s.jpeg.data(), int(s.jpeg.size()), "JPG");
    SchemeEngine engine;
    const auto withRules = [](const std::string& expressions) {
        Json::Value p(Json::objectValue);
        p["Editing"]["AlgoRegExp"] = "<Rules>" + expressions + "</Rules>";
        return p;
    };
    const std::string digits = "<Rule><Name>A</Name><RegularExpression>\\d{4}</RegularExpression></Rule>";
    const std::string prefix = "<Rule><Name>B</Name><RegularExpression>^2</RegularExpression></Rule>";
    const std::string part = "<Rule><Name>C</Name><RegularExpression>100</RegularExpression></Rule>";
    EXPECT_TRUE(engine.runModule(module(3, "coderecog", withRules("")), picture, {}).ok) << "no rules";
    EXPECT_TRUE(engine.runModule(module(3, "coderecog", withRules(prefix + digits)), picture, {}).ok) << "one matches";
    ModuleOutcome refused = engine.runModule(module(3, "coderecog", withRules(prefix + part)), picture, {});
    EXPECT_FALSE(refused.ok) << "a match must be whole";
    ASSERT_TRUE(paramNamed(refused, "CodeText"));
    EXPECT_EQ((*paramNamed(refused, "CodeText"))["pStringValue"][0]["strValue"].asString(), "1000")
        << "the read text stays";
}

TEST(CamsimSchemeEngine, LargePartsReadTheSame)
{
    int objects = 0;
    QImage part = ImageSource::drawPart(3, true, &objects, QSize(2448, 2048));
    std::vector<uint8_t> jpeg = encodeJpeg(part);
    QImage picture = QImage::fromData(jpeg.data(), int(jpeg.size()), "JPG");
    SchemeEngine engine;
    Json::Value holes(Json::objectValue);
    holes["BlobcountPolarity"] = 0;
    holes["BlobcountThreshold"] = 100;
    holes["BlobcountMinArea"] = 400;
    holes["Roi"] = roi(picture.size(), 459, 512, 1530, 384); // the 640 x 480 region scaled
    EXPECT_EQ(engine.runModule(module(2, "blobcount", holes), picture, {}).resultCount, objects);
    ModuleOutcome code = engine.runModule(module(3, "coderecog"), picture, {});
    ASSERT_EQ(code.resultCount, 1);
    EXPECT_EQ((*paramNamed(code, "CodeText"))["pStringValue"][0]["strValue"].asString(), "1003");
}

TEST(CamsimSchemeEngine, JudgementAndSchemeResultFollowTheTools)
{
    QImage img = squares();
    Json::Value failing(Json::objectValue);
    failing["BlobcountNumberLimitHigh"] = 3;
    failing["BlobcountThreshold"] = 128;
    Json::Value anyGrey(Json::objectValue);
    anyGrey["IntensitymeasureMeasureLimitLow"] = 0;
    anyGrey["IntensitymeasureMeasureLimitHigh"] = 255;
    std::vector<ModuleInstance> scheme = {module(1, "image"), module(2, "blobcount", failing),
                                          module(3, "intensitymeasure", anyGrey)};
    SchemeEngine engine;
    SchemeRun run = engine.run(scheme, img);
    ASSERT_EQ(run.modules.size(), 3u);
    EXPECT_FALSE(run.ok) << "without a judgement every module counts";

    // Until the operator writes rows the judgement judges each earlier tool's status.
    Json::Value rows = defaultConditionDocument({{1, "image"}, {2, "blobcount"}, {3, "intensitymeasure"}});
    ASSERT_EQ(rows["ConditionList"].size(), 2u) << "the tools only";
    EXPECT_EQ(rows["ConditionList"][0]["ParamValue"].asString(), "2 blobcount.ModuleStatus");
    EXPECT_EQ(rows["ConditionList"][1]["ShowValue_EN"].asString(), "3 Brightness.Status");
    rows["JudgeMode"] = "2";
    scheme.push_back(module(4, "conditionjudge", written(rows)));
    run = engine.run(scheme, img);
    EXPECT_TRUE(run.ok) << "any tool OK";
    EXPECT_EQ(firstNumber(run.modules[3], "SINGLE_rst_ok_num"), 1);
    EXPECT_EQ(firstNumber(run.modules[3], "SINGLE_rst_ng_num"), 1);

    scheme[3] = module(4, "conditionjudge");
    EXPECT_FALSE(engine.run(scheme, img).ok) << "all tools OK";
    Json::Value inverted(Json::objectValue);
    inverted["ConditionjudgeInvert"] = true;
    scheme[3] = module(4, "conditionjudge", inverted);
    EXPECT_TRUE(engine.run(scheme, img).ok) << "not all tools OK, inverted";
    scheme[3] = module(4, "conditionjudge");

    run = engine.run(scheme, img, 3);
    ASSERT_EQ(run.modules.size(), 2u) << "a single module runs after the image source";
    EXPECT_EQ(run.modules[1].id, 3);

    run = engine.run(scheme, QImage());
    EXPECT_FALSE(run.modules[0].ran) << "no picture, nothing ran";
    EXPECT_FALSE(run.ok);
}

TEST(CamsimSchemeEngine, LogicalModesOverReferencedOutputs)
{
    ModuleOutcome ok, ng, skipped;
    ok.id = 2;
    ok.ran = ok.ok = ok.paramsValid = true;
    ng.id = 3;
    ng.ran = ng.paramsValid = true;
    skipped.id = 4;
    const std::vector<ModuleOutcome> before = {ok, ng, skipped};
    const std::string okStatus = "2 blobcount.ModuleStatus", ngStatus = "3 edgefind.ModuleStatus";
    const struct {
        int mode;
        std::vector<std::string> references;
        bool holds;
    } cases[] = {
        {1, {okStatus, okStatus}, true},  {1, {okStatus, ngStatus}, false}, {2, {ngStatus, okStatus}, true},
        {2, {ngStatus, ngStatus}, false}, {3, {ngStatus, ngStatus}, true},  {3, {ngStatus, okStatus}, false},
        {4, {okStatus, okStatus}, false}, {4, {okStatus, ngStatus}, true},  {5, {okStatus}, false},
        {1, {"4 blobcount.ModuleStatus"}, false}, // did not run
        {1, {"9 blobcount.ModuleStatus"}, false}, // no such module
        {2, {"2blobcount.ModuleStatus", "x 2.ModuleStatus", "2 blobcount", "2x blobcount.ModuleStatus"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logicalModeHolds(c.mode, c.references, before), c.holds) << c.mode << " " << c.references[0];
}

TEST(CamsimSchemeEngine, AConditionJudgementJudgesItsRowsAllOrAny)
{
    const char* rows = R"({"JudgeMode": "%s", "ConditionList": [
        {"ParamValue": "2 blobcount.BlobCount", "DataType": "int", "LowRange": "%s", "HighRange": "%s"},
        {"ParamValue": "3 edgefind.ModuleStatus", "DataType": "int", "LowRange": "1", "HighRange": "1"}]})";
    const struct {
        const char* mode;
        const char* low;
        const char* high;
        bool ok;
    } cases[] = {{"1", "6", "6", true}, {"1", "1", "5", false}, {"2", "1", "5", true}, {"1", "5.50", "6.00", true},
                 {"1", "abc", "7", true}}; // a limit that is no number counts as 0
    SchemeEngine engine;
    for (const auto& c : cases) {
        char text[512];
        std::snprintf(text, sizeof text, rows, c.mode, c.low, c.high);
        std::vector<ModuleInstance> scheme = measuredScheme();
        scheme.push_back(module(4, "conditionjudge", written(parse(text))));
        const SchemeRun run = engine.run(scheme, squares());
        EXPECT_EQ(run.ok, c.ok) << text;
        EXPECT_EQ(run.modules[3].ok, c.ok);
    }
}

TEST(CamsimSchemeEngine, ALogicJudgementCountsAsAnOrdinaryToolForTheVerdict)
{
    SchemeEngine engine;
    std::vector<ModuleInstance> scheme = measuredScheme();
    scheme.push_back(module(4, "logicjudge", written(parse(R"({"LogicalMode": "4", "LogicParamList": [
        {"ParamValue": "2 blobcount.ModuleStatus"}, {"ParamValue": "3 edgefind.ModuleStatus"}]})"))));
    SchemeRun run = engine.run(scheme, squares());
    ASSERT_TRUE(run.modules[1].judged() && run.modules[2].judged());
    EXPECT_FALSE(run.modules[3].ok) << "NAND of two OK statuses";
    EXPECT_EQ(firstNumber(run.modules[3], "LogicResult"), 0);
    EXPECT_FALSE(run.ok) << "without a condition judgement every tool counts";

    // The condition judgement after it decides, the logic judgement being one of its rows.
    Json::Value any = defaultConditionDocument({{2, "blobcount"}, {3, "edgefind"}, {4, "logicjudge"}});
    ASSERT_EQ(any["ConditionList"].size(), 3u);
    any["JudgeMode"] = "2";
    scheme.push_back(module(5, "conditionjudge", written(any)));
    EXPECT_TRUE(engine.run(scheme, squares()).ok);

    scheme[3] = module(4, "logicjudge");
    run = engine.run(scheme, squares());
    EXPECT_TRUE(run.modules[3].ok) << "by default AND over no items";
}

Json::Value switchedOn(const char* feature)
{
    Json::Value p(Json::objectValue);
    p[feature] = true;
    return p;
}

std::vector<int> idsOf(const SchemeRun& run)
{
    std::vector<int> ids;
    for (const auto& o : run.modules)
        ids.push_back(o.id);
    return ids;
}

TEST(CamsimSchemeEngine, OutputsRunAfterEveryToolAndNeverCountInTheVerdict)
{
    Json::Value wide(Json::objectValue);
    wide["BlobcountNumberLimitHigh"] = 100;
    const std::vector<ModuleInstance> scheme = {
        module(1, "image"),      module(2, "iomodule", switchedOn("iomodule_enable")),
        module(3, "blobcount", wide), module(4, "logic"),
        module(5, "saveimage"),  module(6, "tcpserver"),
        module(7, "edgefind"),   module(8, "format", switchedOn("FormatEnable"))};
    SchemeEngine engine;
    SchemeRun run = engine.run(scheme, squares());
    EXPECT_EQ(idsOf(run), (std::vector<int>{1, 3, 7, 2, 4, 5, 6, 8})) << "tools first, then outputs and communication";
    ASSERT_EQ(run.modules.size(), 8u);
    EXPECT_TRUE(run.modules[3].judged()) << "the IO output reports OK when it ran";
    EXPECT_TRUE(run.modules[4].ran);
    EXPECT_EQ(run.modules[4].ok, run.ok) << "the project result reports the verdict";
    EXPECT_FALSE(run.modules[5].ran) << "a switched-off output does not run";
    EXPECT_TRUE(run.modules[7].ran);
    EXPECT_TRUE(run.ok) << "the switched-off output does not count";
    EXPECT_FALSE(run.storePicture);

    run = engine.run(scheme, squares(), 2);
    EXPECT_EQ(idsOf(run), (std::vector<int>{1, 3, 7, 2})) << "an output run alone runs the tools too";
    run = engine.run(scheme, squares(), 5);
    EXPECT_EQ(idsOf(run), (std::vector<int>{1, 3, 7, 5}));
    EXPECT_FALSE(run.modules.back().ran);
    run = engine.run(scheme, squares(), 3);
    EXPECT_EQ(idsOf(run), (std::vector<int>{1, 3})) << "a tool alone, as before";
}

TEST(CamsimSchemeEngine, TheProjectResultsLogicTypeDecidesTheVerdict)
{
    // Blob count NG (limit 3), edge OK; the condition judgement holds for any.
    Json::Value failing(Json::objectValue);
    failing["BlobcountNumberLimitHigh"] = 3;
    Json::Value any = defaultConditionDocument({{2, "blobcount"}, {3, "edgefind"}});
    any["JudgeMode"] = "2";
    const auto logic = [](int type, const char* mode, const char* rows, bool entered) {
        Json::Value p(Json::objectValue);
        p["LogicType"] = type;
        if (mode) {
            char text[512];
            std::snprintf(text, sizeof text, R"({"LogicalMode": "%s", "LogicParamList": [%s]})", mode, rows);
            p = written(parse(text), p);
            p[kEditingKey]["Entered"] = entered;
        }
        return p;
    };
    const char* both = R"({"ParamValue": "2 blobcount.ModuleStatus"}, {"ParamValue": "3 edgefind.ModuleStatus"})";
    const struct {
        const char* what;
        Json::Value params;
        bool ok;
    } cases[] = {
        {"every tool OK", logic(1, nullptr, "", false), false},
        {"the last judgement", logic(2, nullptr, "", false), true},
        {"custom: all", logic(3, "1", both, true), false},
        {"custom: any", logic(3, "2", both, true), true},
        {"custom: none", logic(3, "3", both, true), false},
        {"custom: not all", logic(3, "4", both, true), true},
        {"custom: unknown mode", logic(3, "5", both, true), false},
        {"custom: no mode", logic(3, "", both, true), false},
        {"custom: no rows", logic(3, "3", "", true), false},
        {"custom: written, not entered", logic(3, "2", both, false), false},
        {"custom: nothing written", logic(3, nullptr, "", false), false},
    };
    SchemeEngine engine;
    for (const auto& c : cases) {
        const std::vector<ModuleInstance> scheme = {module(1, "image"), module(5, "logic", c.params),
                                                    module(2, "blobcount", failing), module(3, "edgefind"),
                                                    module(4, "conditionjudge", written(any))};
        const SchemeRun run = engine.run(scheme, squares());
        EXPECT_EQ(run.ok, c.ok) << c.what;
        ASSERT_EQ(run.modules.back().id, 5);
        EXPECT_EQ(run.modules.back().ok, c.ok) << c.what;
    }
}

TEST(CamsimSchemeEngine, ImageSavingKeepsThePictureWhenItsConditionHolds)
{
    Json::Value failing(Json::objectValue);
    failing["BlobcountNumberLimitHigh"] = 3;
    const struct {
        int condition;
        bool runOk;
        bool stored;
    } cases[] = {{0, true, true}, {0, false, true}, {1, true, true}, {1, false, false}, {2, true, false},
                 {2, false, true}};
    SchemeEngine engine;
    for (const auto& c : cases) {
        Json::Value saving = switchedOn("saveimage_enable");
        saving["SaveimageCondition"] = c.condition;
        saving["SaveimageFormat"] = c.condition == 2 ? 1 : 0;
        const std::vector<ModuleInstance> scheme = {
            module(1, "image"), module(2, "blobcount", c.runOk ? Json::Value(Json::objectValue) : failing),
            module(3, "saveimage", saving)};
        const SchemeRun run = engine.run(scheme, squares());
        ASSERT_EQ(run.ok, c.runOk);
        EXPECT_EQ(run.storePicture, c.stored) << c.condition << " " << c.runOk;
        EXPECT_EQ(run.storeAsBmp, c.condition == 2);
        EXPECT_TRUE(run.modules.back().judged()) << "it reports OK either way";
    }
}

TEST(CamsimSchemeEngine, ACombinationJudgementGivesTheFirstEntryWhoseRangesHold)
{
    const char* table = R"({"ModuleName": "combinationjudge", "ModuleDispName": "C",
        "SubSourceList": [{"ParamValue": "2 blobcount.BlobCount", "DataType": "int"},
                          {"ParamValue": "3 edgefind.EdgePosition", "DataType": "float"}],
        "JudgeList": [{"Result": "few", "Range": [{"LowRange": "0", "HighRange": "3"}, {"LowRange": "0.00", "HighRange": "100.00"}]},
                      {"Result": "%s", "Range": [{"LowRange": "4", "HighRange": "10"}, {"LowRange": "%s", "HighRange": "100.00"}]},
                      {"Result": "any", "Range": []}, 7]})";
    SchemeEngine engine;
    const struct {
        const char* result;
        const char* edgeLow;
        bool ok;
        const char* text;
    } cases[] = {{"six holes", "0.00", true, "six holes"}, {"far edge", "50.00", false, "NG"}};
    for (const auto& c : cases) {
        char text[1024];
        std::snprintf(text, sizeof text, table, c.result, c.edgeLow);
        std::vector<ModuleInstance> scheme = measuredScheme();
        scheme.push_back(module(4, "combinationjudge", written(parse(text))));
        const SchemeRun run = engine.run(scheme, squares());
        const ModuleOutcome& judge = run.modules[3];
        EXPECT_EQ(judge.ok, c.ok) << c.result;
        EXPECT_EQ((*paramNamed(judge, "SINGLE_rst_string_en"))["pStringValue"][0]["strValue"].asString(), c.text);
        EXPECT_EQ((*paramNamed(judge, "JudgeResult"))["pStringValue"][0]["strValue"].asString(), c.ok ? c.text : "");
    }
    const ModuleOutcome empty = engine.run({module(1, "image"), module(4, "combinationjudge")}, squares()).modules[1];
    EXPECT_FALSE(empty.ok) << "an empty table matches nothing";
}

TEST(CamsimVariableTools, TheCameraTakesOnlyDocumentsItCanUse)
{
    const EarlierModules earlier = {{0, "image"}, {1, "baseimage"}, {2, "blobcount"}, {3, "coderecog"}};
    const auto calculator = [&](const std::string& expression, const char* second = "other") {
        Json::Value doc = defaultCalculatorDocument(4);
        doc["CurrentDataList"][0]["ParamValue"] = expression;
        Json::Value entry = doc["CurrentDataList"][0];
        entry["ParamName"] = second;
        entry["ParamValue"] = "1";
        doc["CurrentDataList"].append(entry);
        return calculatorDocumentHolds(doc, earlier);
    };
    EXPECT_TRUE(calculatorDocumentHolds(defaultCalculatorDocument(4), earlier));
    EXPECT_TRUE(calculator("1 + 2*(3-4)/5.5"));
    EXPECT_TRUE(calculator("<2 blobcount.BlobCount(%0d)>[0] * 2"));
    EXPECT_FALSE(calculator("1,5"));
    EXPECT_FALSE(calculator("a + 1"));
    EXPECT_FALSE(calculator("<3 coderecog.CodeText(%s)>[0]")) << "a text output";
    EXPECT_FALSE(calculator("<5 blobcount.BlobCount(%0d)>[0]")) << "no tool before it";
    EXPECT_FALSE(calculator("<2 blobcount.BlobCount(%0d)>")) << "no index";
    EXPECT_FALSE(calculator("1", "VAR0")) << "names are compared without case";
    Json::Value many = defaultCalculatorDocument(4);
    for (int i = 1; i <= kCalculatorMaxItems; ++i) {
        Json::Value e = many["CurrentDataList"][0];
        e["ParamName"] = "v" + std::to_string(i);
        many["CurrentDataList"].append(e);
    }
    EXPECT_FALSE(calculatorDocumentHolds(many, earlier)) << "one entry over the limit";

    const auto inputs = [&](const char* text) { return scriptInputsHold(parse(text), earlier); };
    EXPECT_TRUE(inputs(R"({"InputList": []})"));
    EXPECT_TRUE(inputs(R"({"InputList": [{"DataType": "int", "ParamValue": "2 blobcount.BlobCount"},
                                         {"DataType": "string", "ParamValue": "3 coderecog.CodeText"}]})"));
    EXPECT_FALSE(inputs(R"({"InputList": [{"DataType": "float", "ParamValue": "2 blobcount.BlobCount"}]})"));
    EXPECT_FALSE(inputs(R"({"InputList": [{"DataType": "int", "ParamValue": ""}]})"));
    EXPECT_FALSE(inputs(R"({"InputList": [{"DataType": "int", "ParamValue": "7 blobcount.BlobCount"}]})"));

    const auto outputs = [&](const char* text) { return scriptOutputsHold(parse(text)); };
    EXPECT_TRUE(outputs(R"({"OutputList": [{"VariableName": "out0"}, {"VariableName": "_b1"}]})"));
    EXPECT_FALSE(outputs(R"({"OutputList": [{"VariableName": "a b"}]})"));
    EXPECT_FALSE(outputs(R"({"OutputList": [{"VariableName": "0a"}]})"));
    EXPECT_FALSE(outputs(R"({"OutputList": [{"VariableName": "x"}, {"VariableName": "x"}]})"));
    EXPECT_FALSE(outputs(R"({"OutputList": [{"VariableName": ""}]})"));
}

TEST(CamsimSchemeEngine, MatchingToolsScoreTheirRegionAgainstTheReference)
{
    SchemeEngine engine;
    const QImage picture = squares();
    QImage changed = picture;
    fillRect(changed, 0, 0, changed.width(), changed.height() / 2, 255);
    Json::Value colour(Json::objectValue);
    colour["ColormatchSimilarityLimit"] = 90;
    colour["ColormatchTolerance"] = 0;
    ModuleOutcome same = engine.runModule(module(4, "colormatch", colour), picture, {}, picture);
    EXPECT_TRUE(same.ran);
    EXPECT_DOUBLE_EQ(firstNumber(same, "SINGLE_rst_similarity_float"), 100.0);
    EXPECT_EQ(firstNumber(same, "SINGLE_rst_module_type"), 3) << "a similarity result";
    EXPECT_EQ(firstNumber(same, "SINGLE_rst_similarity_limit_l"), 90);
    EXPECT_EQ(firstNumber(same, "SINGLE_rst_similarity_limit_h"), 100);
    EXPECT_TRUE(same.ok);
    ModuleOutcome other = engine.runModule(module(4, "colormatch", colour), changed, {}, picture);
    EXPECT_LT(firstNumber(other, "SINGLE_rst_similarity_float"), 90.0);
    EXPECT_FALSE(other.ok);

    Json::Value pattern(Json::objectValue);
    pattern["PatternmatchSimilarityLimitLow"] = 60;
    pattern["PatternmatchSimilarityLimitHigh"] = 100;
    ModuleOutcome scored = engine.runModule(module(5, "patternmatch", pattern), changed, {}, picture);
    EXPECT_TRUE(paramNamed(scored, "SINGLE_rst_similarity")) << "an integer score";
    EXPECT_FALSE(paramNamed(scored, "SINGLE_rst_similarity_float"));
    EXPECT_EQ(firstNumber(scored, "SINGLE_rst_similarity_limit_l"), 60);

    ModuleOutcome calibration = engine.runModule(module(6, "matchcalib"), picture, {});
    EXPECT_TRUE(calibration.ran);
    EXPECT_FALSE(paramNamed(calibration, "SINGLE_rst_module_type")) << "no statistic";
}

TEST(CamsimSchemeEngine, ABranchRunsItsToolsOnlyWhenItsConditionHolds)
{
    SchemeEngine engine;
    Json::Value wide(Json::objectValue);
    wide["BlobcountNumberLimitLow"] = 0;
    wide["BlobcountNumberLimitHigh"] = 100;
    ModuleInstance blobs = module(2, "blobcount", wide);
    for (int wanted : {1, 0}) {
        Json::Value condition(Json::objectValue);
        condition["SINGLE_if_sub_status"] = "2 blobcount.ModuleStatus";
        condition["IfmoduleIfJudgeCondition"] = wanted;
        ModuleInstance branch = module(3, "ifmodule", condition);
        branch.subModules = {module(4, "intensitymeasure"), module(5, "edgefind")};
        const SchemeRun run = engine.run({module(1, "image"), blobs, branch}, squares());
        ASSERT_EQ(run.modules.size(), 5u) << "every sub-module has its entry";
        EXPECT_TRUE(run.modules[1].judged()) << "the source module is OK";
        EXPECT_EQ(run.modules[3].id, 4);
        EXPECT_EQ(run.modules[3].ran, wanted == 1) << wanted;
        EXPECT_EQ(run.modules[4].ran, wanted == 1) << wanted;
        EXPECT_FALSE(run.modules[4].ok && wanted == 0) << "status 0 when not run";
        EXPECT_EQ(firstNumber(run.modules[4], "SINGLE_rst_module_type"), 4) << "its statistic, run or not";
    }
}

TEST(CamsimSchemeEngine, HistogramsCountEachModulesValuesSinceTheyWereReset)
{
    const auto outcome = [](int id, double measure) {
        ModuleOutcome o;
        o.id = id;
        o.ran = true;
        o.params.append(result::ints("SINGLE_rst_module_type", "module_type", {4}));
        o.params.append(result::floats("SINGLE_rst_measure", "mean", {measure}));
        return o;
    };
    ValueHistograms histograms;
    SchemeRun run;
    for (double value : {12.4, 30.0, 11.6, 12.2}) {
        run.modules = {outcome(7, value)};
        histograms.record(run, "A");
    }
    const ModuleOutcome& last = run.modules[0];
    EXPECT_EQ(firstNumber(last, "SINGLE_rst_group_num"), 2);
    const Json::Value* xs = paramNamed(last, "SINGLE_rst_group_value_x");
    const Json::Value* ys = paramNamed(last, "SINGLE_rst_group_value_y");
    ASSERT_TRUE(xs && ys);
    EXPECT_EQ((*xs)["pIntValue"][0].asInt(), 12);
    EXPECT_EQ((*xs)["pIntValue"][1].asInt(), 30);
    EXPECT_EQ((*ys)["pIntValue"][0].asInt(), 3);

    run.modules = {outcome(7, 5.0)};
    histograms.record(run, "B");
    EXPECT_EQ(firstNumber(run.modules[0], "SINGLE_rst_group_num"), 1) << "another scheme starts afresh";
    histograms.clear();
    for (int i = 0; i < 300; ++i) {
        run.modules = {outcome(7, i)};
        histograms.record(run, "B");
    }
    EXPECT_EQ(firstNumber(run.modules[0], "SINGLE_rst_group_num"), double(ValueHistograms::kMaxPairs));
}

TEST(CamsimSchemeEngine, ReportCarriesCountersModulesStatusesAndPadding)
{
    QImage img = squares();
    ModuleInstance blobs = module(2, "blobcount");
    blobs.customName = "Holes";
    SchemeEngine engine;
    SchemeRun run = engine.run({module(1, "image"), blobs}, img);
    std::string text = resultJson(run, {"Line 1", 12, 3}, 0);
    Json::Value doc;
    ASSERT_TRUE(Json::Reader().parse(text, doc)) << text;
    EXPECT_EQ(doc["LoDeviceCurrentSolutionName"].asString(), "Line 1");
    EXPECT_EQ(doc["LoDeviceSolutionTotalNumber"].asInt(), 12);
    EXPECT_EQ(doc["LoDeviceSolutionNgNumber"].asInt(), 3);
    EXPECT_EQ(doc["LoDeviceSolutionRunningResult"].asInt(), run.ok ? 0 : 1) << "0 OK, 1 NG";
    EXPECT_TRUE(doc["LoDeviceSolutionProcessTime"].isIntegral());
    ASSERT_EQ(doc["CurrentData"].size(), 2u);
    const Json::Value& m = doc["CurrentData"][1];
    EXPECT_EQ(m["nModuleID"].asInt(), 2);
    EXPECT_EQ(m["ModuleName"].asString(), "blobcount");
    EXPECT_EQ(m["DisplayName"].asString(), "Holes");
    EXPECT_EQ(m["nStatus"].asInt(), 1);
    EXPECT_TRUE(m["fModuleTime"].isIntegral());
    EXPECT_EQ(m["pInfo"][0]["strParamName"].asString(), "SINGLE_status");
    EXPECT_EQ(m["pInfo"][1]["strParamName"].asString(), "SINGLE_param_status");
    EXPECT_EQ(m["pInfo"][2]["strParamName"].asString(), "SINGLE_rst_module_type")
        << "the typed block starts with its type";

    Json::Value padded;
    ASSERT_TRUE(Json::Reader().parse(resultJson(run, {"Line 1", 1, 0}, 50), padded));
    Json::ArrayIndex items = 0;
    for (const auto& mod : padded["CurrentData"])
        items += mod["pInfo"].size();
    EXPECT_EQ(items, 50u);
}

// The folder's runs are kept by revision: a copy paired with a revision newer
// than its modules would keep the old scheme's results (and texts) for good.
TEST(CamsimCurrentScheme, TheModulesComeWithTheRevisionTheyBelongTo)
{
    CurrentScheme scheme;
    scheme.edit([](std::vector<ModuleInstance>& modules) { modules.push_back(module(1, "format")); });
    uint64_t start = 0;
    scheme.modules(&start);
    std::atomic<bool> done{false};
    std::thread editor([&] {
        for (int edits = 1; !done; ++edits)
            scheme.edit([edits](std::vector<ModuleInstance>& modules) { modules[0].params["edits"] = edits; });
    });
    int mismatched = 0;
    for (int reads = 0; reads < 100000; ++reads) {
        uint64_t revision = 0;
        const std::vector<ModuleInstance> modules = scheme.modules(&revision);
        mismatched += modules[0].params["edits"].asUInt64() != revision - start;
    }
    done = true;
    editor.join();
    EXPECT_EQ(mismatched, 0) << "of 100000 copies";
}

} // namespace
} // namespace camsim
