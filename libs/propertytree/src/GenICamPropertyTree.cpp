#include "GenICamPropertyTree.h"
#include "CameraXml.h"

#include "NodeEvaluator.h"
#include "NodeTables.h"
#include "NumberText.h"
#include "XmlText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

using proptree::Child;
using proptree::Is;
using proptree::NameOf;
using proptree::Text;
using tinyxml2::XMLElement;

namespace {

template <size_t N>
void CopyText(char (&field)[N], const std::string& text)
{
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

int NodeType(const XMLElement* element)
{
    static const struct {
        const char* tag;
        int type;
    } kTypes[] = {{"Integer", OXA_NODE_TYPE_INTEGER},         {"Boolean", OXA_NODE_TYPE_BOOLEAN},
                  {"Command", OXA_NODE_TYPE_COMMAND},         {"Float", OXA_NODE_TYPE_FLOAT},
                  {"Register", OXA_NODE_TYPE_REGISTER},       {"StringReg", OXA_NODE_TYPE_STRINGREG},
                  {"IntReg", OXA_NODE_TYPE_INTREG},           {"MaskedIntReg", OXA_NODE_TYPE_MASKEDINTREG},
                  {"StructEntry", OXA_NODE_TYPE_STRUCTENTRY}, {"Category", OXA_NODE_TYPE_CATEGORY},
                  {"Enumeration", OXA_NODE_TYPE_ENUMERATION}, {"EnumEntry", OXA_NODE_TYPE_ENUMENTRY}};
    for (const auto& kind : kTypes) {
        if (Is(element, kind.tag))
            return kind.type;
    }
    return OXA_NODE_TYPE_OTHER;
}

int VisibilityCode(const XMLElement* visibility)
{
    if (visibility == nullptr)
        return OXA_NODE_VISIBILITY_BEGINNER;
    const std::string text = Text(visibility);
    if (text == "Beginner")
        return OXA_NODE_VISIBILITY_BEGINNER;
    if (text == "Expert")
        return OXA_NODE_VISIBILITY_EXPERT;
    if (text == "Guru")
        return OXA_NODE_VISIBILITY_GURU;
    if (text == "Invisible")
        return OXA_NODE_VISIBILITY_INVISIBLE;
    return OXA_NODE_VISIBILITY_OTHER;
}

void AppendName(OXA_STRUCT_NODE_LIST* list, const std::string& name)
{
    if (list->nNodeNum < OXA_NODE_MAX_NUM)
        CopyText(list->chNodeName[list->nNodeNum++], name);
}

} // namespace

GenICamPropertyTree::GenICamPropertyTree() : m_tables(std::make_unique<proptree::NodeTables>()) {}

GenICamPropertyTree::~GenICamPropertyTree() = default;

int GenICamPropertyTree::Build(const char* xml, int length)
{
    if (xml == nullptr || length < 0)
        return OXA_E_PROPTREE_PARAMETER;
    m_built = false;
    m_tables = std::make_unique<proptree::NodeTables>();
    const CameraXmlShape shape = ScanCameraXml(xml, static_cast<size_t>(length));
    if (shape.crowdedLine != 0 || shape.tooManyElements)
        return OXA_E_PROPTREE_NOT_FOUND;
    if (m_tables->document.Parse(xml, static_cast<size_t>(length)) != tinyxml2::XML_SUCCESS)
        return OXA_E_PROPTREE_NOT_FOUND;
    const XMLElement* root = m_tables->document.FirstChildElement();
    if (root == nullptr)
        return OXA_E_PROPTREE_NOT_FOUND;
    m_tables->Build(root);
    m_built = true;
    return 0;
}

namespace {

void CategoryList(const proptree::NodeTables& tables, const XMLElement* category, OXA_STRUCT_NODE_LIST* list)
{
    for (const XMLElement* f = Child(category, "pFeature"); f; f = f->NextSiblingElement("pFeature")) {
        const std::string name = Text(f);
        if (tables.Find(name) != nullptr)
            AppendName(list, name);
    }
}

void FeatureRecord(proptree::NodeTables& tables, const std::string& name, const XMLElement* element,
                   OXA_STRUCT_NODE_FEATURE* feature)
{
    std::memset(feature, 0, sizeof(*feature));
    CopyText(feature->chName, NameOf(element));
    feature->nNodeType = NodeType(element);
    if (feature->nNodeType != OXA_NODE_TYPE_CATEGORY) {
        proptree::NodeEvaluator evaluator(tables);
        evaluator.MarkSelectors(name);
        uint32_t length = 0;
        const XMLElement* reg = evaluator.FindRegister(element);
        if (reg != nullptr && evaluator.RegisterLength(reg, &length)) {
            feature->nRegLength = length;
            const XMLElement* endianess = Child(reg, "Endianess");
            feature->bLittleEndian = endianess == nullptr || Text(endianess) == "LittleEndian" ? 1 : 0;
            int64_t address = 0;
            if (evaluator.RegisterAddress(reg, &address))
                feature->nRegAddress = address;
        }
    }
    CopyText(feature->chDescription, proptree::ChildText(element, "Description"));
    CopyText(feature->chDisplayName, proptree::ChildText(element, "DisplayName"));
    CopyText(feature->chToolTip, proptree::ChildText(element, "ToolTip"));
    CopyText(feature->chIsImplemented, proptree::ChildText(element, "pIsImplemented"));
    CopyText(feature->chIsAvailable, proptree::ChildText(element, "pIsAvailable"));
    CopyText(feature->chIsLocked, proptree::ChildText(element, "pIsLocked"));
    feature->nPollingTime = std::atoi(proptree::ChildText(element, "PollingTime").c_str());
    feature->nVisibility = VisibilityCode(Child(element, "Visibility"));
    const XMLElement* extension = Child(element, "Extension");
    feature->bHasJson = proptree::ChildText(extension, "Hasjson") == "true" ? 1 : 0;
    feature->bAsynchProgress = proptree::ChildText(extension, "AsynchProgress") == "true" ? 1 : 0;
}

} // namespace

int GenICamPropertyTree::GetRootNode(OXA_STRUCT_NODE_FEATURE* root, OXA_STRUCT_NODE_LIST* features)
{
    if (root == nullptr || features == nullptr)
        return OXA_E_PROPTREE_PARAMETER;
    std::memset(features, 0, sizeof(*features));
    if (!m_built)
        return OXA_E_PROPTREE_NO_TREE;
    const auto category = m_tables->categories.find("Root");
    if (category == m_tables->categories.end())
        return OXA_E_PROPTREE_NOT_FOUND;
    FeatureRecord(*m_tables, "Root", category->second, root);
    CategoryList(*m_tables, category->second, features);
    return 0;
}

int GenICamPropertyTree::GetNodeList(const char* category, OXA_STRUCT_NODE_LIST* features)
{
    if (category == nullptr || features == nullptr)
        return OXA_E_PROPTREE_PARAMETER;
    std::memset(features, 0, sizeof(*features));
    if (!m_built)
        return OXA_E_PROPTREE_NO_TREE;
    const auto found = m_tables->categories.find(category);
    if (found == m_tables->categories.end())
        return OXA_E_PROPTREE_NOT_FOUND;
    CategoryList(*m_tables, found->second, features);
    return 0;
}

int GenICamPropertyTree::GetNodeFeature(const char* name, OXA_STRUCT_NODE_FEATURE* feature)
{
    if (name == nullptr || feature == nullptr)
        return OXA_E_PROPTREE_PARAMETER;
    const XMLElement* element = m_tables->Find(name);
    if (element == nullptr)
        return OXA_E_PROPTREE_PARAMETER;
    FeatureRecord(*m_tables, name, element, feature);
    return 0;
}

int GenICamPropertyTree::GetNodeRelation(const char* name, OXA_STRUCT_NODE_RELATION* relation)
{
    if (name == nullptr || relation == nullptr)
        return OXA_E_PROPTREE_PARAMETER;
    std::memset(relation, 0, sizeof(*relation));
    if (!m_built)
        return OXA_E_PROPTREE_NO_TREE;
    const proptree::NodeTables& tables = *m_tables;

    std::vector<std::string> dependents = tables.DependentsOf(name);
    std::vector<std::string> affected = dependents;
    dependents.push_back(name);
    for (const std::string& valueName : dependents) {
        const auto owner = tables.valueOwners.find(valueName);
        if (owner != tables.valueOwners.end())
            affected.push_back(owner->second);
    }
    std::set<std::string> written;
    for (const std::string& feature : affected) {
        if (relation->nAffectedNum < OXA_NODE_MAX_NUM && tables.IsFeature(feature) && written.insert(feature).second)
            CopyText(relation->chAffectedName[relation->nAffectedNum++], feature);
    }
    const auto selected = tables.selections.find(name);
    if (selected != tables.selections.end()) {
        for (const std::string& feature : selected->second) {
            if (relation->nSelectedNum < OXA_NODE_MAX_NUM && tables.IsFeature(feature))
                CopyText(relation->chSelectedName[relation->nSelectedNum++], feature);
        }
    }
    return 0;
}

int GenICamPropertyTree::GetNodeEnumNameValue(const char* name, OXA_STRUCT_ENUM_NAME_VALUE* entries)
{
    if (name == nullptr || entries == nullptr)
        return OXA_E_PROPTREE_PARAMETER;
    std::memset(entries, 0, sizeof(*entries));
    const XMLElement* enumeration = m_tables->Find(name);
    if (!Is(enumeration, "Enumeration"))
        return OXA_E_PROPTREE_PARAMETER;
    for (const XMLElement* e = Child(enumeration, "EnumEntry"); e && entries->nEnumNum < OXA_NODE_MAX_NUM;
         e = e->NextSiblingElement("EnumEntry")) {
        const uint32_t i = entries->nEnumNum++;
        CopyText(entries->chEnumName[i], NameOf(e));
        CopyText(entries->chDisplayName[i], proptree::ChildText(e, "DisplayName"));
        CopyText(entries->chIsImplemented[i], proptree::ChildText(e, "pIsImplemented"));
        CopyText(entries->chIsAvailable[i], proptree::ChildText(e, "pIsAvailable"));
        CopyText(entries->chIsLocked[i], proptree::ChildText(e, "pIsLocked"));
        const std::string value = proptree::ChildText(e, "Value");
        if (proptree::IsNumberText(value))
            entries->nEnumValue[i] = proptree::NumberTextValue(value);
    }
    return 0;
}

std::string GenICamPropertyTree::ElementName(const char* name) const
{
    const XMLElement* element = name != nullptr ? m_tables->Find(name) : nullptr;
    return element != nullptr ? std::string(element->Name()) : std::string();
}

bool GenICamPropertyTree::ChildText(const char* name, const char* child, std::string* text) const
{
    const XMLElement* element = name != nullptr && child != nullptr ? m_tables->Find(name) : nullptr;
    const XMLElement* found = Child(element, child);
    if (found == nullptr)
        return false;
    *text = Text(found);
    return true;
}
