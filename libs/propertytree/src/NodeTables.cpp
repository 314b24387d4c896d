#include "NodeTables.h"

#include "XmlText.h"

#include <cstring>

namespace proptree {
namespace {

bool IsDependencyPointer(const char* tag)
{
    static const char* const kPointers[] = {"pValue",         "pMin",          "pMax",        "pInc",
                                            "pIsLocked",      "pIsImplemented", "pIsAvailable", "pVariable"};
    for (const char* pointer : kPointers) {
        if (std::strcmp(tag, pointer) == 0)
            return true;
    }
    return false;
}

bool IsValueNode(const XMLElement* element)
{
    static const char* const kKinds[] = {"Enumeration", "Integer", "IntReg", "Boolean", "Float", "Command", "StringReg"};
    for (const char* kind : kKinds) {
        if (Is(element, kind))
            return true;
    }
    return false;
}

} // namespace

const XMLElement* NodeTables::Find(const std::string& name) const
{
    const auto found = names.find(name);
    return found != names.end() ? found->second : nullptr;
}

void NodeTables::Build(const XMLElement* root)
{
    CollectNames(root);
    for (const XMLElement* e = root->FirstChildElement("Category"); e; e = e->NextSiblingElement("Category")) {
        const std::string name = NameOf(e);
        if (!name.empty())
            categories[name] = e;
    }
    CollectFeatures();
    CollectDependencies();
    for (const std::string& feature : features) {
        const XMLElement* element = Find(feature);
        if (const XMLElement* value = Child(element, "pValue"))
            valueOwners[Text(value)] = feature;
        std::vector<std::string>& selected = selections[feature];
        for (const XMLElement* s = Child(element, "pSelected"); s; s = s->NextSiblingElement("pSelected"))
            selected.push_back(Text(s));
    }
}

void NodeTables::CollectNames(const XMLElement* root)
{
    // Iterative pre-order walk: document order without recursion.
    std::vector<const XMLElement*> pending{root};
    while (!pending.empty()) {
        const XMLElement* element = pending.back();
        pending.pop_back();
        if (Is(element, "EnumEntry"))
            continue;
        const std::string name = NameOf(element);
        if (!name.empty())
            names[name] = element;
        std::vector<const XMLElement*> children;
        for (const XMLElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
            children.push_back(c);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void NodeTables::CollectFeatures()
{
    const auto root = categories.find("Root");
    if (root == categories.end())
        return;
    std::set<const XMLElement*> visited{root->second};
    std::vector<const XMLElement*> pending{root->second};
    while (!pending.empty()) {
        const XMLElement* category = pending.back();
        pending.pop_back();
        for (const XMLElement* f = Child(category, "pFeature"); f; f = f->NextSiblingElement("pFeature")) {
            const std::string name = Text(f);
            const XMLElement* element = Find(name);
            if (element == nullptr)
                continue;
            features.insert(name);
            if (Is(element, "Category") && visited.insert(element).second)
                pending.push_back(element);
        }
    }
}

void NodeTables::CollectDependencies()
{
    for (const auto& entry : names) {
        if (IsValueNode(entry.second))
            dependencies[entry.first] = DependenciesOf(entry.second);
    }
}

std::vector<std::string> NodeTables::DependenciesOf(const XMLElement* element) const
{
    std::vector<std::string> found;
    std::set<std::string> seen;
    std::set<const XMLElement*> followed;
    std::vector<const XMLElement*> pending{element};
    while (!pending.empty()) {
        const XMLElement* node = pending.back();
        pending.pop_back();
        if (!followed.insert(node).second)
            continue;
        // A StructEntry stands for the entries of its StructReg.
        if (Is(node, "StructEntry")) {
            const tinyxml2::XMLNode* parent = node->Parent();
            const XMLElement* structReg = parent != nullptr ? parent->ToElement() : nullptr;
            if (Is(structReg, "StructReg")) {
                pending.push_back(structReg);
                for (const XMLElement* e = structReg->FirstChildElement("StructEntry"); e;
                     e = e->NextSiblingElement("StructEntry"))
                    pending.push_back(e);
            }
        }
        for (const XMLElement* c = node->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const std::string name = Text(c);
            if (name.empty())
                continue;
            if (IsDependencyPointer(c->Name())) {
                if (seen.insert(name).second)
                    found.push_back(name);
                if (const XMLElement* target = Find(name))
                    pending.push_back(target);
            } else if (Is(c, "pInvalidator") && IsFeature(name) && seen.insert(name).second) {
                found.push_back(name);
            }
        }
    }
    return found;
}

} // namespace proptree
