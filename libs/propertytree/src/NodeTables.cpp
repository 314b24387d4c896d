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

// The StructReg a StructEntry element belongs to, or null.
const XMLElement* StructRegOf(const XMLElement* element)
{
    if (!Is(element, "StructEntry"))
        return nullptr;
    const tinyxml2::XMLNode* parent = element->Parent();
    const XMLElement* structReg = parent != nullptr ? parent->ToElement() : nullptr;
    return Is(structReg, "StructReg") ? structReg : nullptr;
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
    std::set<const XMLElement*> walkable;
    for (const auto& entry : names) {
        walkable.insert(entry.second);
        if (IsValueNode(entry.second))
            dependents.valueNodes[entry.second] = entry.first;
        // A StructEntry's walk goes on to its StructReg and every entry of it.
        if (const XMLElement* structReg = StructRegOf(entry.second)) {
            walkable.insert(structReg);
            for (const XMLElement* e = structReg->FirstChildElement("StructEntry"); e;
                 e = e->NextSiblingElement("StructEntry"))
                walkable.insert(e);
        }
    }
    for (const XMLElement* element : walkable)
        AddSteps(element);
}

void NodeTables::AddSteps(const XMLElement* element)
{
    if (const XMLElement* structReg = StructRegOf(element)) {
        dependents.steppedFrom[structReg].push_back(element);
        for (const XMLElement* e = structReg->FirstChildElement("StructEntry"); e; e = e->NextSiblingElement("StructEntry"))
            dependents.steppedFrom[e].push_back(element);
    }
    for (const XMLElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const std::string name = Text(c);
        if (name.empty())
            continue;
        if (IsDependencyPointer(c->Name())) {
            dependents.namedBy[name].push_back(element);
            if (const XMLElement* target = Find(name))
                dependents.steppedFrom[target].push_back(element);
        } else if (Is(c, "pInvalidator") && IsFeature(name)) {
            dependents.namedBy[name].push_back(element);
        }
    }
}

std::vector<std::string> NodeTables::DependentsOf(const std::string& name) const
{
    // Backwards from the name: the elements that name it, every element
    // whose walk reaches one of those, and, for each value node among them,
    // the same again from its name.
    std::set<std::string> found;
    std::set<const XMLElement*> reached;
    std::vector<std::string> pendingNames{name};
    std::vector<const XMLElement*> pendingElements;
    auto reach = [&](const std::vector<const XMLElement*>& elements) {
        for (const XMLElement* e : elements)
            if (reached.insert(e).second)
                pendingElements.push_back(e);
    };
    while (!pendingNames.empty() || !pendingElements.empty()) {
        if (!pendingNames.empty()) {
            const auto namedBy = dependents.namedBy.find(pendingNames.back());
            pendingNames.pop_back();
            if (namedBy != dependents.namedBy.end())
                reach(namedBy->second);
            continue;
        }
        const XMLElement* element = pendingElements.back();
        pendingElements.pop_back();
        const auto valueNode = dependents.valueNodes.find(element);
        if (valueNode != dependents.valueNodes.end() && found.insert(valueNode->second).second)
            pendingNames.push_back(valueNode->second);
        const auto steppedFrom = dependents.steppedFrom.find(element);
        if (steppedFrom != dependents.steppedFrom.end())
            reach(steppedFrom->second);
    }
    return {found.begin(), found.end()};
}

} // namespace proptree
