#include "ModuleUiXml.h"

#include <json/json.h>
#include <tinyxml2.h>

#include <cctype>
#include <memory>
#include <stdexcept>

#include "DeviceDescriptionIndex.h"

namespace json2uixml {

namespace {

// The JSON reader's own nesting limit, well above what a description needs.
constexpr int kJsonStackLimit = 64;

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

std::string attribute(const tinyxml2::XMLElement* e, const char* name)
{
    const char* value = e->Attribute(name);
    return value ? value : std::string();
}

// Sets an attribute only when there is something to say.
void setText(tinyxml2::XMLElement* e, const char* name, const std::string& value)
{
    if (!value.empty())
        e->SetAttribute(name, value.c_str());
}

// "ui_" followed by letters, digits, '_', '.' or '-': a name the UI XML
// reader knows the form of, and always a valid XML attribute name.
bool isUiAttributeName(const std::string& name)
{
    if (name.size() <= 3 || name.compare(0, 3, "ui_") != 0)
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
            return false;
    return true;
}

void addAttributes(tinyxml2::XMLElement* e, const Json::Value& object)
{
    const Json::Value& attributes = object["Attributes"];
    if (!attributes.isObject())
        return;
    for (const std::string& key : attributes.getMemberNames())
        if (isUiAttributeName(key) && attributes[key].isString())
            e->SetAttribute(key.c_str(), attributes[key].asString().c_str());
}

// Entries of the feature the node names; a row that names a device feature
// in its attributes rather than in the description gets them from the
// device description alone.
void addEntries(tinyxml2::XMLElement* node, const std::string& feature, const Json::Value& param,
                const DeviceDescriptionIndex& description)
{
    const std::vector<EnumEntryInfo> known = description.enumEntries(feature);
    if (!known.empty()) {
        for (const EnumEntryInfo& e : known) {
            tinyxml2::XMLElement* entry = node->InsertNewChildElement("EnumEntry");
            entry->SetAttribute("Name", e.name.c_str());
            entry->SetAttribute("Value", static_cast<int64_t>(e.value));
            entry->SetAttribute("DisplayName", e.displayName.c_str());
            setText(entry, "pIsImplemented", e.implementedNode);
            setText(entry, "pIsAvailable", e.availableNode);
            setText(entry, "pIsLocked", e.lockedNode);
        }
        return;
    }
    const Json::Value& entries = param["Entries"];
    if (!entries.isArray())
        return;
    for (const Json::Value& e : entries) {
        if (!e.isObject())
            continue;
        tinyxml2::XMLElement* entry = node->InsertNewChildElement("EnumEntry");
        entry->SetAttribute("Name", text(e, "Name").c_str());
        entry->SetAttribute("Value", e["Value"].isIntegral() ? e["Value"].asInt64() : int64_t(0));
        entry->SetAttribute("DisplayName", text(e, "DisplayName").c_str());
    }
}

class ParamWriter {
public:
    explicit ParamWriter(const DeviceDescriptionIndex& description) : m_description(description) {}

    // False when sub-parameters nest deeper than the limit.
    bool add(tinyxml2::XMLElement* parent, const char* tag, const Json::Value& param, int depth)
    {
        if (depth > kMaxSubParamDepth)
            return false;
        tinyxml2::XMLElement* node = parent->InsertNewChildElement(tag);
        const std::string name = text(param, "Name");
        const std::string type = text(param, "Type");
        setText(node, "ui_param_name", name);
        setText(node, "ui_param_type", type);
        setText(node, "ui_param_display_type", text(param, "DisplayType"));
        setText(node, "ui_display_name", name);
        node->SetAttribute("ui_display_en_name", text(param, "DisplayName").c_str());
        node->SetAttribute("ui_display_cn_name", text(param, "DisplayName_cn").c_str());
        if (flag(param, "Polling"))
            node->SetAttribute("ui_param_polling", 1);
        addAttributes(node, param);
        // The attributes may name the feature and its type themselves.
        if (attribute(node, "ui_param_type") == "Enumeration")
            addEntries(node, attribute(node, "ui_param_name"), param, m_description);
        const Json::Value& subs = param["SubParams"];
        if (subs.isArray())
            for (const Json::Value& sub : subs)
                if (sub.isObject() && !add(node, "SubNode", sub, depth + 1))
                    return false;
        const Json::Value& relations = param["Relations"];
        if (relations.isArray() && !relations.empty()) {
            std::string list;
            for (const Json::Value& r : relations)
                if (r.isString())
                    list += (list.empty() ? "" : ",") + r.asString();
            node->InsertNewChildElement("RelationList")->SetText(list.c_str());
        }
        return true;
    }

private:
    const DeviceDescriptionIndex& m_description;
};

} // namespace

bool moduleUiXml(const std::string& json, const DeviceDescriptionIndex& description, std::string* xml,
                 std::string* error)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kJsonStackLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    // The reader throws, rather than failing, on nesting past its limit.
    try {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, error))
            return false;
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    if (!root.isObject() || !root["Groups"].isArray()) {
        *error = "module description without \"Groups\"";
        return false;
    }
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* top = doc.NewElement("Root");
    doc.InsertEndChild(top);
    ParamWriter writer(description);
    for (const Json::Value& g : root["Groups"]) {
        if (!g.isObject())
            continue;
        tinyxml2::XMLElement* group = top->InsertNewChildElement("Group");
        setText(group, "ui_display_name", text(g, "Name"));
        group->SetAttribute("ui_display_en_name", text(g, "DisplayName").c_str());
        group->SetAttribute("ui_display_cn_name", text(g, "DisplayName_cn").c_str());
        if (flag(g, "Advanced"))
            group->SetAttribute("ui_param_level", 1);
        addAttributes(group, g);
        const Json::Value& params = g["Params"];
        if (!params.isArray())
            continue;
        for (const Json::Value& p : params)
            if (p.isObject() && !writer.add(group, "Node", p, 0)) {
                *error = "sub-parameters nest deeper than " + std::to_string(kMaxSubParamDepth) + " levels";
                return false;
            }
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    xml->assign(printer.CStr(), static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
    return true;
}

} // namespace json2uixml
