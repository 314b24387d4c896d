#include "device/DisplayDescriptions.h"

#include <json/json.h>

#include "device/ModuleKinds.h"
#include "device/ResultReport.h"

namespace camsim {

namespace {
// Every value of an item and a feature travels as text.
Json::Value feature(const std::string& name, const std::string& mapping, const std::string& valueType)
{
    Json::Value f(Json::objectValue);
    f["bShowWhenToolSelect"] = "0";
    f["PositionType"] = "0";
    f["Name"] = name;
    f["Mapping"] = mapping;
    f["ValueType"] = valueType;
    return f;
}

// A text line from a template such as "Count:d" (label, ':', format letter).
Json::Value content(const std::string& mapping, const std::string& en, const std::string& cn,
                    const std::string& mappingCn = {})
{
    Json::Value f = feature("Content", mapping, "string");
    f["PositionType"] = "1";
    if (!mappingCn.empty())
        f["Mapping_cn"] = mappingCn;
    f["Value_en"] = en;
    f["Value_cn"] = cn;
    return f;
}

Json::Value item(const std::string& name, const std::string& type, const std::vector<Json::Value>& features)
{
    Json::Value i(Json::objectValue);
    i["Name"] = name;
    i["Type"] = type;
    i["OKColor"] = "#00FF00";
    i["NGColor"] = "#FF0000";
    i["HotColor"] = "#FFFF00";
    i["Opacity"] = "80";
    i["LineType"] = "0";
    i["LineWidth"] = "2";
    i["IsDisplay"] = "true";
    Json::Value list(Json::arrayValue);
    for (const auto& f : features)
        list.append(f);
    i["Features"] = list;
    return i;
}

// A constant key: its value is the text itself.
Json::Value constant(const std::string& name, const std::string& value)
{
    Json::Value f = feature(name, "NULL", "int");
    f["Value_en"] = value;
    return f;
}

// Boxes from float results "<prefix>_cx", "_cy", "_width", "_height",
// "_angle" and the per-box status "<prefix>_status".
Json::Value box(const std::string& name, const std::string& prefix)
{
    return item(name, "rect",
                {feature("CenterX", prefix + "_cx", "float"), feature("CenterY", prefix + "_cy", "float"),
                 feature("Width", prefix + "_width", "float"), feature("Height", prefix + "_height", "float"),
                 feature("Angle", prefix + "_angle", "float"), feature("Status", prefix + "_status", "int")});
}

// A text line at the float results "<at>_x" and "<at>_y": "ContentTips" as
// the image shows it, "Content" for base-image runs and the result lists.
Json::Value text(const std::string& name, const std::string& at, const std::string& mapping, const std::string& en,
                 const std::string& cn, const std::string& mappingCn = {})
{
    Json::Value tips = content(mapping, en, cn, mappingCn);
    tips["Name"] = "ContentTips";
    return item(name, "text",
                {feature("PositionX", at + "_x", "float"), feature("PositionY", at + "_y", "float"), tips,
                 content(mapping, en, cn, mappingCn), constant("FontSize", "16")});
}

std::vector<Json::Value> itemsOf(const std::string& kind)
{
    if (kind == "image" || kind == "baseimage")
        return {item("Image", "undisplay", {feature("Width", "image_width", "int"),
                                            feature("Height", "image_height", "int")})};
    if (kind == "blobcount")
        return {box("Blobs", "blob_box"), text("Count", "count_text", "blob_count", "Count:d", "数量:d")};
    if (kind == "edgefind")
        return {item("Edge", "point",
                     {feature("PositionX", "edge_point_fx", "float"), feature("PositionY", "edge_point_fy", "float")}),
                text("Position", "edge_text", "edge_position", "Edge:f", "边缘:f")};
    if (kind == "intensitymeasure")
        return {text("Mean", "mean_text", "mean_grey", "Mean:f", "均值:f")};
    if (kind == "coderecog")
        return {box("Code", "code_box"), text("Text", "code_text_at", "code_text", "Code:s", "条码:s")};
    if (kind == "colorarea")
        return {text("Area", "area_text", "color_area", "Area:d", "面积:d")};
    if (kind == "colorrecognition")
        return {text("Tag", "label_text", "color_label_name", "Tag:s", "标签:s")};
    if (kind == "conditionjudge" || kind == "logicjudge" || kind == "combinationjudge")
        return {text("Judgement", "judge_text_at", "judge_text_en", "Result:s", "结果:s", "judge_text_cn")};
    if (kind == "script")
        return {item("Variables", "undisplay", {feature("InputResult", "input_result", "string"),
                                                feature("OutputResult", "output_result", "string")})};
    // The IO output draws nothing, and says so: a description without items
    // is read again by the client with every frame.
    if (kind == "iomodule")
        return {item("Output", "undisplay", {})};
    return {};
}
} // namespace

std::optional<std::string> displayDescription(const std::string& kindName)
{
    if (!findModuleKind(kindName))
        return std::nullopt;
    Json::Value doc(Json::objectValue);
    Json::Value items(Json::arrayValue);
    for (const auto& i : itemsOf(kindName))
        items.append(i);
    doc["EItems"] = items;
    return jsonLine(doc);
}

} // namespace camsim
