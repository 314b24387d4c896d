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

Json::Value box(const std::string& name, const std::string& prefix)
{
    return item(name, "rect",
                {feature("CenterX", prefix + "_x", "int"), feature("CenterY", prefix + "_y", "int"),
                 feature("Width", prefix + "_width", "int"), feature("Height", prefix + "_height", "int")});
}

std::vector<Json::Value> itemsOf(const std::string& kind)
{
    if (kind == "image" || kind == "baseimage")
        return {item("Image", "undisplay", {feature("Width", "image_width", "int"),
                                            feature("Height", "image_height", "int")})};
    if (kind == "blobcount")
        return {item("Blobs", "rect",
                     {feature("CenterX", "blob_center_x", "int"), feature("CenterY", "blob_center_y", "int"),
                      feature("Width", "blob_width", "int"), feature("Height", "blob_height", "int")}),
                item("Count", "text", {content("blob_count", "Count:d", "数量:d")})};
    if (kind == "edgefind")
        return {item("Edge", "point", {feature("X", "edge_point_x", "int"), feature("Y", "edge_point_y", "int")}),
                item("Position", "text", {content("edge_position", "Edge:f", "边缘:f")})};
    if (kind == "intensitymeasure")
        return {item("Mean", "text", {content("mean_grey", "Mean:f", "均值:f")})};
    if (kind == "coderecog")
        return {box("Code", "code_box"), item("Text", "text", {content("code_text", "Code:s", "条码:s")})};
    if (kind == "conditionjudge")
        return {item("Judgement", "text",
                     {content("judge_text_en", "Result:s", "结果:s", "judge_text_cn")})};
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
