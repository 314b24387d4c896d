#include "ModuleUiXml.h"

#include <json/json.h>
#include <tinyxml2.h>

#include <memory>
#include <sstream>

#include "DeviceDescriptionIndex.h"

namespace json2uixml {

namespace {

std::string text(const Json::Value& object, const char* key)
{
    const Json::Value& v = object[key];
    return v.isString() ? v.asString() : std::string();
}

int flag(const Json::Value& object, const char* key)
{
    const Json::Value& v = object[key];
    if (v.isBool())
        return v.asBool() ? 1 : 0;
    return v.isIntegral() && v.asInt64() > 0 ? 1 : 0;
}

void addEntries(tinyxml2::XMLElement* node, const Json::Value& param, const DeviceDescriptionIndex& description)
{
    tinyxml2::XMLDocument* doc = node->GetDocument();
    const std::vector<EnumEntryInfo> known = description.enumEntries(text(param, "Name"));
    if (!known.empty()) {
        for (const EnumEntryInfo& e : known) {
            tinyxml2::XMLElement* entry = node->InsertNewChildElement("EnumEntry");
            entry->SetAttribute("Name", e.name.c_str());
            entry->SetAttribute("Value", static_cast<int64_t>(e.value));
            entry->SetAttribute("DisplayName", e.displayName.c_str());
            if (!e.implementedNode.empty())
                entry->SetAttribute("pIsImplemented", e.implementedNode.c_str());
            if (!e.availableNode.empty())
                entry->SetAttribute("pIsAvailable", e.availableNode.c_str());
        }
        return;
    }
    const Json::Value& entries = param["Entries"];
    if (!entries.isArray())
        return;
    for (const Json::Value& e : entries) {
        if (!e.isObject())
            continue;
        tinyxml2::XMLElement* entry = doc->NewElement("EnumEntry");
        entry->SetAttribute("Name", text(e, "Name").c_str());
        entry->SetAttribute("Value", e["Value"].isIntegral() ? e["Value"].asInt64() : int64_t(0));
        entry->SetAttribute("DisplayName", text(e, "DisplayName").c_str());
        node->InsertEndChild(entry);
    }
}

void addParam(tinyxml2::XMLElement* group, const Json::Value& param, const DeviceDescriptionIndex& description)
{
    tinyxml2::XMLElement* node = group->InsertNewChildElement("Node");
    const std::string name = text(param, "Name");
    node->SetAttribute("ui_param_name", name.c_str());
    node->SetAttribute("ui_param_type", text(param, "Type").c_str());
    node->SetAttribute("ui_param_display_type", text(param, "DisplayType").c_str());
    node->SetAttribute("ui_display_name", name.c_str());
    node->SetAttribute("ui_display_en_name", text(param, "DisplayName").c_str());
    node->SetAttribute("ui_display_cn_name", text(param, "DisplayName_cn").c_str());
    node->SetAttribute("ui_param_polling", flag(param, "Polling"));
    if (text(param, "Type") == "Enumeration")
        addEntries(node, param, description);
    const Json::Value& relations = param["Relations"];
    if (relations.isArray() && !relations.empty()) {
        std::string list;
        for (const Json::Value& r : relations)
            if (r.isString())
                list += (list.empty() ? "" : ",") + r.asString();
        node->InsertNewChildElement("RelationList")->SetText(list.c_str());
    }
}

} // namespace

bool moduleUiXml(const std::string& json, const DeviceDescriptionIndex& description, std::string* xml,
                 std::string* error)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, error))
        return false;
    if (!root.isObject() || !root["Groups"].isArray()) {
        *error = "module description without \"Groups\"";
        return false;
    }
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* top = doc.NewElement("Root");
    doc.InsertEndChild(top);
    for (const Json::Value& g : root["Groups"]) {
        if (!g.isObject())
            continue;
        tinyxml2::XMLElement* group = top->InsertNewChildElement("Group");
        group->SetAttribute("ui_display_name", text(g, "Name").c_str());
        group->SetAttribute("ui_display_en_name", text(g, "DisplayName").c_str());
        group->SetAttribute("ui_display_cn_name", text(g, "DisplayName_cn").c_str());
        group->SetAttribute("ui_param_level", flag(g, "Advanced"));
        const Json::Value& params = g["Params"];
        if (!params.isArray())
            continue;
        for (const Json::Value& p : params)
            if (p.isObject())
                addParam(group, p, description);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    xml->assign(printer.CStr(), static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
    return true;
}

} // namespace json2uixml
