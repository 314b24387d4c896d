#include "device/SchemeEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>

#include "ZevToolsImages.h"

#include "device/AnomalyModel.h"
#include "device/CalculatorTool.h"
#include "device/ColorTemplateFunction.h"
#include "device/ColorTemplateModel.h"
#include "device/EditingFunction.h"
#include "device/FilterRules.h"
#include "device/ImageSource.h"
#include "device/Inspection.h"
#include "device/FormatText.h"
#include "device/Judgements.h"
#include "device/VariableTools.h"
#include "device/ModuleKinds.h"
#include "device/RegionDocument.h"
#include "device/ScriptTool.h"

namespace camsim {

namespace result {
namespace {
Json::Value param(const std::string& name, const std::string& typeName, int type, size_t count)
{
    Json::Value p(Json::objectValue);
    p["nValueStatus"] = 1;
    p["nParamType"] = type;
    p["nValueNum"] = Json::UInt(count);
    p["strParamName"] = name;
    p["strResultTypeName"] = typeName;
    p["strEnName"] = typeName;
    return p;
}
} // namespace

Json::Value ints(const std::string& name, const std::string& typeName, const std::vector<int64_t>& values)
{
    Json::Value p = param(name, typeName, 1, values.size());
    Json::Value& a = p["pIntValue"] = Json::Value(Json::arrayValue);
    for (int64_t v : values)
        a.append(Json::Int64(v));
    return p;
}

Json::Value floats(const std::string& name, const std::string& typeName, const std::vector<double>& values)
{
    Json::Value p = param(name, typeName, 2, values.size());
    Json::Value& a = p["pFloatValue"] = Json::Value(Json::arrayValue);
    for (double v : values)
        a.append(v);
    return p;
}

Json::Value strings(const std::string& name, const std::string& typeName, const std::vector<std::string>& values)
{
    Json::Value p = param(name, typeName, 3, values.size());
    Json::Value& a = p["pStringValue"] = Json::Value(Json::arrayValue);
    for (const auto& v : values) {
        Json::Value s(Json::objectValue);
        s["nLen"] = Json::UInt(v.size());
        s["strValue"] = v;
        a.append(s);
    }
    return p;
}

void existence(ModuleOutcome& o, const std::string& stateName, bool state, int good, int bad,
               const std::string& prefix, const std::string& en, const std::string& cn)
{
    o.params.append(ints("SINGLE_rst_module_type", "module_type", {1}));
    o.params.append(ints("SINGLE_rst_exist_state", stateName, {state ? 1 : 0}));
    o.params.append(ints("SINGLE_rst_revert", "revert", {0}));
    o.params.append(ints("SINGLE_rst_ok_num", "ok_num", {good}));
    o.params.append(ints("SINGLE_rst_ng_num", "ng_num", {bad}));
    o.params.append(strings("SINGLE_rst_string_en", prefix + "_en", {en}));
    o.params.append(strings("SINGLE_rst_string_cn", prefix + "_cn", {cn}));
}
} // namespace result

void markFailed(ModuleOutcome& o, const std::string& en, const std::string& cn)
{
    o.ok = false;
    bool replaced = false;
    for (Json::Value& p : o.params) {
        const std::string name = p["strParamName"].asString();
        if (name != "SINGLE_rst_string_en" && name != "SINGLE_rst_string_cn")
            continue;
        p = result::strings(name, p["strResultTypeName"].asString(), {name == "SINGLE_rst_string_en" ? en : cn});
        replaced = true;
    }
    if (!replaced) {
        o.params.append(result::strings("SINGLE_rst_string_en", "status_text_en", {en}));
        o.params.append(result::strings("SINGLE_rst_string_cn", "status_text_cn", {cn}));
    }
}

namespace {
using Clock = std::chrono::steady_clock;

// Typed result blocks ("SINGLE_rst_module_type").
constexpr int kExistence = 1;
constexpr int kCount = 2;
constexpr int kSimilarity = 3;
constexpr int kMeasurement = 4;
// A pixel has a hue worth counting from this saturation and value on.
constexpr int kColorfulSaturation = 40;
constexpr int kColorfulValue = 40;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A module's parameter value, or the kind's default when the scheme has none.
Json::Value paramOf(const ModuleInstance& m, const ModuleKind& kind, const std::string& feature)
{
    return parameterValue(m, kind, feature);
}

int intOf(const Json::Value& v) { return v.isNumeric() || v.isBool() ? v.asInt() : 0; }
double realOf(const Json::Value& v) { return v.isNumeric() ? v.asDouble() : 0.0; }

// The module's region: its region document "Roi", the whole picture without
// one. False when the region lies outside the picture or "Roi" is no region
// document.
bool regionOf(const ModuleInstance& m, const QImage& grey, inspect::Region* out)
{
    const Json::Value& roi = m.params["Roi"];
    if (roi.isNull()) {
        *out = inspect::whole(grey);
        return true;
    }
    if (!region::hasDocumentForm(roi)) {
        *out = inspect::whole(grey);
        return false;
    }
    *out = region::resolve(roi, grey);
    return !out->empty();
}

void typed(ModuleOutcome& o, int type) { o.params.append(result::ints("SINGLE_rst_module_type", "module_type", {type})); }

// Boxes the image draws, centres on pixel centres ("<prefix>_cx" ...), each
// with the module's verdict as its status.
void drawnBoxes(ModuleOutcome& o, const std::string& prefix, const std::vector<inspect::Region>& boxes)
{
    std::vector<double> cx, cy, w, h, angle;
    std::vector<int64_t> status;
    for (const auto& b : boxes) {
        cx.push_back(b.x + (b.width - 1) / 2.0);
        cy.push_back(b.y + (b.height - 1) / 2.0);
        w.push_back(b.width);
        h.push_back(b.height);
        angle.push_back(0.0);
        status.push_back(o.ok ? 1 : 0);
    }
    o.params.append(result::floats("DrawBoxCenterX", prefix + "_cx", cx));
    o.params.append(result::floats("DrawBoxCenterY", prefix + "_cy", cy));
    o.params.append(result::floats("DrawBoxWidth", prefix + "_width", w));
    o.params.append(result::floats("DrawBoxHeight", prefix + "_height", h));
    o.params.append(result::floats("DrawBoxAngle", prefix + "_angle", angle));
    o.params.append(result::ints("DrawBoxStatus", prefix + "_status", status));
}

// The client's OK/NG badge in screen pixels.
constexpr QSize kBadgeSize(72, 44);

// Where the module's text line goes: inside its region's top left (an empty
// region: the picture's), a row further down per module id for as many ids
// as the region has rows, so that the lines of a scheme do not overlap. The
// client lays its OK/NG badge over the view's top left corner (72 x 44
// screen pixels; a picture is shown at least at 640 x 480): a text that would
// start there starts below it.
void drawnTextAt(ModuleOutcome& o, const std::string& at, const inspect::Region& region, int moduleId, QSize picture)
{
    inspect::Region r = region;
    if (r.empty()) {
        r.x = r.y = 0;
        r.width = picture.width();
        r.height = picture.height();
    }
    const double scale = std::max({1.0, picture.width() / 640.0, picture.height() / 480.0});
    const double line = 20.0 * scale;
    const double x = r.x + 8.0;
    double top = r.y;
    if (x < kBadgeSize.width() * scale && top < kBadgeSize.height() * scale)
        top = kBadgeSize.height() * scale;
    const int rows = std::max(1, int((r.y + r.height - top - 4.0) / line));
    o.params.append(result::floats("DrawTextX", at + "_x", {x}));
    o.params.append(result::floats("DrawTextY", at + "_y", {top + 4.0 + line * (1 + moduleId % rows)}));
}


void blobCount(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, const inspect::Region& r,
               ModuleOutcome& o)
{
    int threshold = intOf(paramOf(m, k, "BlobcountThreshold"));
    bool bright = intOf(paramOf(m, k, "BlobcountPolarity")) == 1;
    int minArea = intOf(paramOf(m, k, "BlobcountMinArea"));
    bool ignoreBorder = intOf(paramOf(m, k, "BlobcountIgnoreBorder")) != 0;
    int low = intOf(paramOf(m, k, "BlobcountNumberLimitLow"));
    int high = intOf(paramOf(m, k, "BlobcountNumberLimitHigh"));
    o.paramsValid = o.paramsValid && low <= high;
    QImage mask;
    auto blobs = inspect::findBlobs(grey, r, threshold, bright, minArea, ignoreBorder, &mask);
    int n = int(blobs.size());
    o.ok = n >= low && n <= high;
    o.resultCount = n;
    std::vector<int64_t> xs, ys, areas, widths, heights;
    std::vector<inspect::Region> boxes;
    for (const auto& b : blobs) {
        boxes.push_back({b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1});
        xs.push_back(std::lround(b.centreX));
        ys.push_back(std::lround(b.centreY));
        areas.push_back(b.area);
        widths.push_back(b.right - b.left + 1);
        heights.push_back(b.bottom - b.top + 1);
    }
    typed(o, kCount);
    o.params.append(result::ints("SINGLE_rst_num", "blob_count", {n}));
    o.params.append(result::ints("SINGLE_rst_num_limit_l", "count_limit_low", {low}));
    o.params.append(result::ints("SINGLE_rst_num_limit_h", "count_limit_high", {high}));
    o.params.append(result::ints("BlobCenterX", "blob_center_x", xs));
    o.params.append(result::ints("BlobCenterY", "blob_center_y", ys));
    o.params.append(result::ints("BlobArea", "blob_area", areas));
    o.params.append(result::ints("BlobWidth", "blob_width", widths));
    o.params.append(result::ints("BlobHeight", "blob_height", heights));
    drawnBoxes(o, "blob_box", boxes);
    drawnTextAt(o, "count_text", r, m.id, grey.size());
    // The mask covers the whole picture: the host lays it over the frame.
    QImage frameMask(grey.size(), QImage::Format_Grayscale8);
    frameMask.fill(0);
    for (int y = 0; !r.empty() && y < mask.height() && r.y + y < frameMask.height(); ++y)
        std::memcpy(frameMask.scanLine(r.y + y) + r.x, mask.constScanLine(y),
                    size_t(std::min(mask.width(), frameMask.width() - r.x)));
    o.mask = ModuleMask{m.id, uint32_t(frameMask.width()), uint32_t(frameMask.height()), encodeJpeg(frameMask, 90)};
}

void edgeFind(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, const inspect::Region& r,
              ModuleOutcome& o)
{
    int threshold = intOf(paramOf(m, k, "EdgefindThreshold"));
    auto direction = intOf(paramOf(m, k, "EdgefindDirection")) == 1 ? inspect::Direction::TopToBottom
                                                                       : inspect::Direction::LeftToRight;
    const int polarity = intOf(paramOf(m, k, "EdgefindPolarity"));
    double low = realOf(paramOf(m, k, "EdgefindMeasureLimitLow"));
    double high = realOf(paramOf(m, k, "EdgefindMeasureLimitHigh"));
    o.paramsValid = o.paramsValid && low <= high;
    auto edge = inspect::findEdge(grey, r, threshold, direction,
                                  polarity == 1   ? inspect::EdgePolarity::DarkToBright
                                  : polarity == 2 ? inspect::EdgePolarity::BrightToDark
                                                  : inspect::EdgePolarity::Any);
    o.ok = edge && edge->position >= low && edge->position <= high;
    o.resultCount = edge ? 1 : 0;
    bool across = direction == inspect::Direction::LeftToRight;
    typed(o, kMeasurement);
    o.params.append(result::floats("SINGLE_rst_measure", "edge_position", {edge ? edge->position : 0.0}));
    o.params.append(result::floats("SINGLE_rst_measure_limit_l", "position_limit_low", {low}));
    o.params.append(result::floats("SINGLE_rst_measure_limit_h", "position_limit_high", {high}));
    o.params.append(result::ints("EdgeContrast", "edge_contrast", {edge ? edge->contrast : 0}));
    std::vector<double> fx, fy;
    if (edge) {
        fx.push_back(across ? edge->position : edge->across);
        fy.push_back(across ? edge->across : edge->position);
    }
    o.params.append(result::floats("EdgePointX", "edge_point_fx", fx));
    o.params.append(result::floats("EdgePointY", "edge_point_fy", fy));
    drawnTextAt(o, "edge_text", r, m.id, grey.size());
}

void intensity(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, const inspect::Region& r,
               ModuleOutcome& o)
{
    double low = realOf(paramOf(m, k, "IntensitymeasureMeasureLimitLow"));
    double high = realOf(paramOf(m, k, "IntensitymeasureMeasureLimitHigh"));
    o.paramsValid = o.paramsValid && low <= high;
    double mean = inspect::meanGrey(grey, r);
    o.ok = mean >= low && mean <= high;
    o.resultCount = 1;
    typed(o, kMeasurement);
    o.params.append(result::floats("SINGLE_rst_measure", "mean_grey", {mean}));
    o.params.append(result::floats("SINGLE_rst_measure_limit_l", "mean_limit_low", {low}));
    o.params.append(result::floats("SINGLE_rst_measure_limit_h", "mean_limit_high", {high}));
    drawnTextAt(o, "mean_text", r, m.id, grey.size());
}

// Anomaly detection: the mean grey difference of the picture to the mean of
// the model's OK images, OK within the limit; no model, no verdict.
void anomalyDetect(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, ModuleOutcome& o)
{
    const Json::Value& mean = m.params["AnomalyModelMean"];
    const std::optional<double> score = anomalyScore(meanFromText(mean.isString() ? mean.asString() : ""), grey);
    const double limit = realOf(paramOf(m, k, "AnomalyDetectScoreLimit"));
    o.ok = score && *score <= limit;
    o.resultCount = score ? 1 : 0;
    if (score)
        o.params.append(result::floats("SINGLE_rst_anomaly_score", "anomaly_score", {*score}));
    o.params.append(result::floats("SINGLE_rst_anomaly_limit", "anomaly_limit", {limit}));
}

// Colour recognition: the committed tag whose samples' mean colour lies
// nearest the region's mean colour; OK when a model exists, the distance is
// within the tolerance and the tag is the expected one (when one is set).
void colorRecognition(const ModuleInstance& m, const ModuleKind& k, const QImage& picture, const inspect::Region& r,
                      ModuleOutcome& o)
{
    static constexpr double kToleranceDistance[3] = {30, 60, 100};
    const int space = intOf(paramOf(m, k, "ColorrecognitionColorSpace"));
    const bool ignoreBrightness = intOf(paramOf(m, k, "ColorrecognitionIgnoreBrightness")) != 0;
    const int tolerance = std::clamp(intOf(paramOf(m, k, "ColorrecognitionTolerance")), 0, 2);
    const Json::Value expectedValue = paramOf(m, k, "ColorrecognitionExpectedTag");
    const std::string expected = expectedValue.isString() ? expectedValue.asString() : std::string();
    const Rgb region = meanColour(picture, QRect(r.x, r.y, r.width, r.height));
    std::string nearest;
    double distance = -1;
    const Json::Value& labels = m.params[ColorTemplateFunction::kCommitted];
    for (const Json::Value& label : labels.isArray() ? labels : Json::Value(Json::arrayValue)) {
        Rgb mean{0, 0, 0};
        unsigned count = 0;
        for (const Json::Value& sample : label["sample_list"]) {
            for (unsigned i = 0; i < 3 && sample["mean"].size() == 3; ++i)
                mean[i] += sample["mean"][i].asDouble();
            count += sample["mean"].size() == 3 ? 1 : 0;
        }
        if (count == 0)
            continue;
        for (double& c : mean)
            c /= count;
        const double d = colourDistance(region, mean, space, ignoreBrightness);
        if (distance < 0 || d < distance) {
            distance = d;
            nearest = label["label_name"].asString();
        }
    }
    const bool model = !m.params[ColorTemplateFunction::kModelName].asString().empty();
    const bool found = model && distance >= 0 && distance <= kToleranceDistance[tolerance];
    o.ok = found && (expected.empty() || nearest == expected);
    o.resultCount = found ? 1 : 0;
    const std::string shown = found ? nearest : std::string();
    result::existence(o, "exist_state", found, o.ok ? 1 : 0, o.ok ? 0 : 1, "color_label", shown, shown);
    o.params.append(result::strings("ColorLabelName", "color_label_name", {shown}));
    o.params.append(result::floats("SINGLE_rst_color_distance", "color_distance", {std::max(distance, 0.0)}));
    drawnTextAt(o, "label_text", r, m.id, picture.size());
}

void codeRecog(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, const inspect::Region& r,
               ModuleOutcome& o)
{
    Json::Value expectedValue = paramOf(m, k, "CoderecogExpected");
    std::string expected = expectedValue.isString() ? expectedValue.asString() : std::string();
    int wanted = intOf(paramOf(m, k, "CoderecogMaxCount"));
    o.paramsValid = o.paramsValid && wanted >= 1;
    auto code = inspect::readBarCode(grey, r);
    std::vector<std::string> texts;
    std::vector<int64_t> xs, ys, ws, hs;
    if (code) {
        texts.push_back(code->text);
        xs.push_back(code->box.x);
        ys.push_back(code->box.y);
        ws.push_back(code->box.width);
        hs.push_back(code->box.height);
    }
    // Written rules were checked when they came; with rules a code must match one.
    const auto rules = parseFilterRules(filterRulesText(m));
    int good = 0;
    for (const auto& t : texts)
        good += (expected.empty() || t == expected) && (!rules || passesFilterRules(*rules, t)) ? 1 : 0;
    int read = int(texts.size());
    o.ok = read >= wanted && good == read;
    o.resultCount = read;
    std::string first = texts.empty() ? std::string() : texts.front();
    result::existence(o, "exist_state", read > 0, good, read - good, "code_text", first, first);
    o.params.append(result::strings("CodeText", "code_text", texts));
    o.params.append(result::ints("CodeBoxX", "code_box_x", xs));
    o.params.append(result::ints("CodeBoxY", "code_box_y", ys));
    o.params.append(result::ints("CodeBoxWidth", "code_box_width", ws));
    o.params.append(result::ints("CodeBoxHeight", "code_box_height", hs));
    std::vector<inspect::Region> boxes;
    if (code)
        boxes.push_back(code->box);
    drawnBoxes(o, "code_box", boxes);
    drawnTextAt(o, "code_text_at", r, m.id, grey.size());
}

// Pixels of the region whose hue lies in the module's range, among those
// coloured enough to have a hue.
void colorArea(const ModuleInstance& m, const ModuleKind& k, const QImage& picture, const inspect::Region& r,
               ModuleOutcome& o)
{
    const int low = intOf(paramOf(m, k, "ColorareaHueLow"));
    const int high = intOf(paramOf(m, k, "ColorareaHueHigh"));
    const QImage rgb = TQRInterface::convertedImage(picture, QImage::Format_RGB32);
    int64_t count = 0;
    for (int y = r.y; y < r.y + r.height && y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = r.x; x < r.x + r.width && x < rgb.width(); ++x) {
            if (r.skipped(x, y))
                continue;
            const QColor c = QColor::fromRgb(row[x]);
            const int hue = c.hsvHue();
            if (hue < 0 || c.hsvSaturation() < kColorfulSaturation || c.value() < kColorfulValue)
                continue;
            count += low <= high ? (hue >= low && hue <= high) : (hue >= low || hue <= high);
        }
    }
    o.ok = count > 0;
    o.resultCount = int(count);
    o.params.append(result::ints("SINGLE_rst_color_area", "color_area", {count}));
    drawnTextAt(o, "area_text", r, m.id, picture.size());
}

// How alike the region of the picture and the same region of the reference
// are, in percent: grey differences up to `tolerance` count as equal.
double similarity(const QImage& grey, const QImage& reference, const inspect::Region& r, int tolerance)
{
    if (reference.size() != grey.size() || r.empty())
        return 100.0;
    double sum = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const uchar* a = grey.constScanLine(y);
        const uchar* b = reference.constScanLine(y);
        for (int x = r.x; x < r.x + r.width; ++x)
            sum += std::max(0, std::abs(int(a[x]) - int(b[x])) - tolerance);
    }
    return 100.0 * (1.0 - sum / (double(r.width) * r.height * 255.0));
}

void colourMatch(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, const QImage& reference,
                 const inspect::Region& r, ModuleOutcome& o)
{
    const int tolerance = intOf(paramOf(m, k, "ColormatchTolerance"));
    const int low = intOf(paramOf(m, k, "ColormatchSimilarityLimit"));
    const double score = std::round(similarity(grey, reference, r, tolerance) * 100.0) / 100.0;
    o.ok = score >= low;
    o.resultCount = 1;
    typed(o, kSimilarity);
    o.params.append(result::floats("SINGLE_rst_similarity_float", "similarity", {score}));
    o.params.append(result::ints("SINGLE_rst_similarity_limit_l", "similarity_limit_low", {low}));
    o.params.append(result::ints("SINGLE_rst_similarity_limit_h", "similarity_limit_high", {100}));
    drawnTextAt(o, "similarity_text", r, m.id, grey.size());
}

void patternMatch(const ModuleInstance& m, const ModuleKind& k, const QImage& grey, const QImage& reference,
                  const inspect::Region& r, ModuleOutcome& o)
{
    const int low = intOf(paramOf(m, k, "PatternmatchSimilarityLimitLow"));
    const int high = intOf(paramOf(m, k, "PatternmatchSimilarityLimitHigh"));
    o.paramsValid = o.paramsValid && low <= high;
    const int score = int(std::lround(similarity(grey, reference, r, 0)));
    o.ok = score >= low && score <= high;
    o.resultCount = 1;
    typed(o, kSimilarity);
    o.params.append(result::ints("SINGLE_rst_similarity", "similarity", {score}));
    o.params.append(result::ints("SINGLE_rst_similarity_limit_l", "similarity_limit_low", {low}));
    o.params.append(result::ints("SINGLE_rst_similarity_limit_h", "similarity_limit_high", {high}));
    drawnTextAt(o, "similarity_text", r, m.id, grey.size());
}

// The earlier tools a condition judgement judges until the operator writes
// its rows: every tool that ran (or was skipped) before it.
std::vector<std::pair<int, std::string>> earlierModules(const std::vector<ModuleOutcome>& before)
{
    std::vector<std::pair<int, std::string>> out;
    for (const auto& b : before)
        out.emplace_back(b.id, b.kind);
    return out;
}

// The text a judgement shows: its verdict, or the combination's result.
void judgementText(ModuleOutcome& o, int good, int bad, const std::string& en, const std::string& cn, QSize picture)
{
    result::existence(o, "judge_state", o.ok, good, bad, "judge_text", en, cn);
    drawnTextAt(o, "judge_text_at", inspect::Region{}, o.id, picture);
}

void conditionJudge(const ModuleInstance& m, const ModuleKind& k, const std::vector<ModuleOutcome>& before,
                    QSize picture, ModuleOutcome& o)
{
    const Json::Value doc = writtenDocument(m).value_or(defaultConditionDocument(earlierModules(before)));
    const bool any = std::atoi(doc["JudgeMode"].isString() ? doc["JudgeMode"].asCString() : "1") == 2;
    int good = 0, bad = 0;
    countConditionRows(doc, before, &good, &bad);
    o.ok = (any ? good > 0 : bad == 0) != (intOf(paramOf(m, k, "ConditionjudgeInvert")) != 0);
    o.resultCount = good + bad;
    judgementText(o, good, bad, o.ok ? "OK" : "NG", o.ok ? "合格" : "不合格", picture);
}

void logicJudge(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, QSize picture, ModuleOutcome& o)
{
    const Json::Value doc = writtenDocument(m).value_or(defaultLogicJudgeDocument());
    const int mode = std::atoi(doc["LogicalMode"].isString() ? doc["LogicalMode"].asCString() : "1");
    std::vector<std::string> references;
    if (doc["LogicParamList"].isArray())
        for (const auto& row : doc["LogicParamList"])
            if (row.isObject() && row["ParamValue"].isString())
                references.push_back(row["ParamValue"].asString());
    o.ok = logicalModeHolds(mode, references, before);
    o.resultCount = o.ok ? 1 : 0;
    o.params.append(result::ints("LogicResult", "logic_result", {o.ok ? 1 : 0}));
    judgementText(o, o.ok ? 1 : 0, o.ok ? 0 : 1, o.ok ? "OK" : "NG", o.ok ? "合格" : "不合格", picture);
}

void combinationJudge(const ModuleInstance& m, const std::vector<ModuleOutcome>& before, QSize picture,
                      ModuleOutcome& o)
{
    const Json::Value doc = writtenDocument(m).value_or(defaultCombinationDocument());
    const int entry = matchingCombinationEntry(doc, before);
    o.ok = entry >= 0;
    o.resultCount = o.ok ? 1 : 0;
    const Json::Value& text = o.ok ? doc["JudgeList"][Json::ArrayIndex(entry)]["Result"] : Json::Value();
    const std::string shown = text.isString() ? text.asString() : std::string();
    o.params.append(result::strings("JudgeResult", "judge_result", {shown}));
    judgementText(o, o.ok ? 1 : 0, o.ok ? 0 : 1, o.ok ? shown : "NG", o.ok ? shown : "不合格", picture);
}
} // namespace

namespace {
QImage greyOf(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    return picture.format() == QImage::Format_Grayscale8
               ? picture
               : TQRInterface::convertedImage(picture, QImage::Format_Grayscale8);
}

// The statistic a kind's results carry ("SINGLE_rst_module_type"), 0 for none.
int statisticOf(const std::string& kind)
{
    if (kind == "blobcount")
        return kCount;
    if (kind == "edgefind" || kind == "intensitymeasure")
        return kMeasurement;
    if (kind == "colormatch" || kind == "patternmatch")
        return kSimilarity;
    if (kind == "coderecog" || kind == "conditionjudge" || kind == "logicjudge" || kind == "combinationjudge" ||
        kind == "script" || kind == "calculator")
        return kExistence;
    return 0;
}

// Whether the branch's condition source ("<id> <module>.<output>") gives the
// value of its "IfmoduleIfJudgeCondition".
bool branchConditionHolds(const ModuleInstance& m, const std::vector<ModuleOutcome>& before)
{
    const ModuleKind* kind = findModuleKind(m.kind);
    const Json::Value source = kind ? paramOf(m, *kind, "SINGLE_if_sub_status") : Json::Value();
    const std::string reference = source.isString() ? source.asString() : std::string();
    const int wanted = intOf(paramOf(m, *kind, "IfmoduleIfJudgeCondition"));
    return referencedNumber(reference, before) == double(wanted);
}
} // namespace

ModuleOutcome SchemeEngine::runModule(const ModuleInstance& m, const QImage& picture,
                                      const std::vector<ModuleOutcome>& before, const QImage& reference,
                                      std::optional<uint64_t> scriptStops) const
{
    auto start = Clock::now();
    QImage grey = greyOf(picture);
    ModuleOutcome o;
    o.id = m.id;
    o.kind = m.kind;
    const ModuleKind* kind = findModuleKind(m.kind);
    o.displayName = !m.customName.empty() ? m.customName : kind ? kind->displayName : m.kind;
    if (!kind || grey.isNull())
        return o;
    o.ran = true;
    inspect::Region region;
    o.paramsValid = regionOf(m, grey, &region);
    auto algorithm = Clock::now();
    if (m.kind == "image") {
        o.ok = true;
        o.resultCount = 1;
        o.params.append(result::ints("ImageWidth", "image_width", {grey.width()}));
        o.params.append(result::ints("ImageHeight", "image_height", {grey.height()}));
    } else if (m.kind == "blobcount") {
        blobCount(m, *kind, grey, region, o);
    } else if (m.kind == "edgefind") {
        edgeFind(m, *kind, grey, region, o);
    } else if (m.kind == "intensitymeasure") {
        intensity(m, *kind, grey, region, o);
    } else if (m.kind == "coderecog") {
        codeRecog(m, *kind, grey, region, o);
    } else if (m.kind == "colormatch") {
        colourMatch(m, *kind, grey, greyOf(reference), region, o);
    } else if (m.kind == "patternmatch") {
        patternMatch(m, *kind, grey, greyOf(reference), region, o);
    } else if (m.kind == "colorarea") {
        colorArea(m, *kind, picture, region, o);
    } else if (m.kind == "conditionjudge") {
        conditionJudge(m, *kind, before, grey.size(), o);
    } else if (m.kind == ColorTemplateFunction::kKind) {
        colorRecognition(m, *kind, picture, region, o);
    } else if (m.kind == "anomalydetect") {
        anomalyDetect(m, *kind, grey, o);
    } else if (m.kind == "logicjudge") {
        logicJudge(m, before, grey.size(), o);
    } else if (m.kind == "combinationjudge") {
        combinationJudge(m, before, grey.size(), o);
    } else if (m.kind == "script") {
        m_scripts->run(m, before, o, scriptStops ? *scriptStops : m_scripts->stops());
    } else if (m.kind == "calculator") {
        runCalculator(m, before, o);
    } else if (m.kind == "format") {
        runFormatModule(m, before, o);
    } else {
        o.ok = true; // a kind without pixel work or statistic (the base image, calibration, a branch)
    }
    o.algorithmMs = msSince(algorithm);
    o.moduleMs = msSince(start);
    return o;
}

namespace {
// An output module's switch; empty for one that always runs.
const char* outputSwitchOf(const std::string& kind)
{
    if (kind == "format")
        return "FormatEnable";
    if (kind == "iomodule")
        return "iomodule_enable";
    if (kind == "saveimage")
        return "saveimage_enable";
    return "";
}

bool switchedOn(const ModuleInstance& m, const char* feature)
{
    const Json::Value v = m.params.isObject() ? m.params[feature] : Json::Value();
    return (v.isBool() || v.isIntegral()) && v.asInt64() != 0;
}

// The custom project result: "LogicalMode" over the rows of the list the
// operator entered ("LogicEnter"); no entered list, no rows or an unknown
// mode give NG.
bool customLogicHolds(const ModuleInstance& m, const std::vector<ModuleOutcome>& before)
{
    const Json::Value& editing = m.params[kEditingKey];
    const auto doc = writtenDocument(m);
    if (!editing["Entered"].asBool() || !doc)
        return false;
    const Json::Value& mode = (*doc)["LogicalMode"];
    const int logicalMode = mode.isString() ? std::atoi(mode.asCString()) : 0;
    std::vector<std::string> references;
    for (const auto& row : (*doc)["LogicParamList"])
        if (row.isObject() && row["ParamValue"].isString())
            references.push_back(row["ParamValue"].asString());
    if (references.empty() || logicalMode < 1 || logicalMode > 4)
        return false;
    return logicalModeHolds(logicalMode, references, before);
}

// The scheme's verdict from its tools' outcomes: every top-level tool OK,
// the last condition judgement as it stands (every tool OK without one), or
// the "logic" module's custom list.
bool verdictOf(const std::vector<ModuleInstance>& modules, const std::vector<ModuleOutcome>& tools,
               const std::vector<size_t>& topLevel)
{
    bool allOk = !topLevel.empty();
    for (size_t i : topLevel)
        allOk = allOk && tools[i].judged();
    const ModuleOutcome* judge = nullptr;
    for (const auto& o : tools)
        if (o.kind == "conditionjudge")
            judge = &o;
    const bool lastJudgement = judge ? judge->judged() : allOk;
    for (const auto& m : modules) {
        if (m.kind != "logic")
            continue;
        const Json::Value type = m.params.isObject() ? m.params["LogicType"] : Json::Value();
        switch (type.isIntegral() ? type.asInt() : kLogicLastJudgement) {
        case kLogicAllTools:
            return allOk;
        case kLogicCustom:
            return customLogicHolds(m, tools);
        default:
            return lastJudgement;
        }
    }
    return lastJudgement;
}

ModuleOutcome notRun(const ModuleInstance& m)
{
    ModuleOutcome o;
    o.id = m.id;
    o.kind = m.kind;
    const ModuleKind* kind = findModuleKind(m.kind);
    o.displayName = !m.customName.empty() ? m.customName : kind ? kind->displayName : m.kind;
    return o;
}
} // namespace

SchemeEngine::SchemeEngine(ScriptSettings scripts) : m_scripts(std::make_shared<ScriptStates>(std::move(scripts))) {}

void SchemeEngine::interruptScripts() const { m_scripts->interrupt(); }

uint64_t SchemeEngine::scriptStops() const { return m_scripts->stops(); }

SchemeEngine::~SchemeEngine() = default;

SchemeRun SchemeEngine::run(const std::vector<ModuleInstance>& modules, const QImage& picture,
                            std::optional<int> onlyModule, int testRunPos, const QImage& reference,
                            std::optional<uint64_t> scriptStops) const
{
    auto start = Clock::now();
    const uint64_t stops = scriptStops ? *scriptStops : m_scripts->stops();
    m_scripts->keepOnly(modules);
    // Modules get the colour picture and take its grey form themselves.
    QImage base = greyOf(reference.isNull() ? picture : reference);
    SchemeRun run;
    // Everything that ran so far, reported or not: what a module's inputs read.
    std::vector<ModuleOutcome> seen;
    const auto report = [&](ModuleOutcome o) {
        seen.push_back(o);
        run.modules.push_back(std::move(o));
    };
    // An output or communication module run alone acts on the tools' results:
    // the tools run as in a whole run.
    bool outputAlone = false;
    for (const auto& m : modules)
        outputAlone = outputAlone || (onlyModule && m.id == *onlyModule && runsAfterTools(m.kind));
    bool reached = false; // the module run alone has run
    std::vector<size_t> topLevel; // the tools that decide without a judgement
    for (const auto& m : modules) {
        if (runsAfterTools(m.kind))
            continue;
        if (onlyModule && !outputAlone && m.id != *onlyModule && m.kind != "image") {
            for (const auto& sub : m.subModules)
                if (sub.id == *onlyModule) {
                    report(runModule(sub, picture, seen, base, stops));
                    reached = true;
                }
            if (!reached)
                seen.push_back(runModule(m, picture, seen, base, stops));
            continue;
        }
        reached = reached || (onlyModule && m.id == *onlyModule);
        topLevel.push_back(run.modules.size());
        ModuleOutcome outcome = runModule(m, picture, seen, base, stops);
        if (m.kind == "image")
            outcome.params.append(result::ints("SINGLE_test_run_pos", "test_run_pos", {testRunPos}));
        report(std::move(outcome));
        if (m.kind != "ifmodule" || !run.modules.back().ran)
            continue;
        const size_t branch = run.modules.size() - 1;
        const size_t seenBranch = seen.size() - 1;
        const bool held = branchConditionHolds(m, seen);
        bool subsOk = true;
        for (const auto& sub : m.subModules) {
            ModuleOutcome o;
            if (held) {
                o = runModule(sub, picture, seen, base, stops);
            } else {
                o = notRun(sub);
                // Its statistic says what did not run ("--" on the host's card).
                if (const int type = statisticOf(sub.kind))
                    typed(o, type);
            }
            subsOk = subsOk && (!held || o.judged());
            report(std::move(o));
        }
        run.modules[branch].ok = subsOk;
        seen[seenBranch].ok = subsOk;
    }
    run.ok = verdictOf(modules, run.modules, topLevel);
    // Outputs and communication after every tool, in list order; they never
    // count in the verdict. A switched-off output does not run.
    for (const auto& m : modules) {
        if (!runsAfterTools(m.kind) || (onlyModule && m.id != *onlyModule))
            continue;
        const char* enable = outputSwitchOf(m.kind);
        if (*enable && !switchedOn(m, enable)) {
            run.modules.push_back(notRun(m));
            continue;
        }
        ModuleOutcome o = runModule(m, picture, run.modules, base, stops);
        if (m.kind == "logic") {
            o.ok = run.ok;
        } else if (m.kind == "saveimage" && o.ran) {
            const Json::Value condition = m.params["SaveimageCondition"];
            const int when = condition.isIntegral() ? condition.asInt() : 0;
            run.storePicture = run.storePicture || when == 0 || (when == 1) == run.ok;
            run.storeAsBmp = run.storeAsBmp || (m.params["SaveimageFormat"].isIntegral() &&
                                                m.params["SaveimageFormat"].asInt() == 1);
        }
        run.modules.push_back(std::move(o));
    }
    run.processMs = msSince(start);
    run.abandoned = m_scripts->stops() != stops;
    return run;
}

} // namespace camsim
