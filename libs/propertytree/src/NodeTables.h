#pragma once
// The lookup tables of one parsed description, made once from its first
// element. Only the mark table and StructEntry remappings change later.
#include <map>
#include <set>
#include <string>
#include <tinyxml2.h>
#include <vector>

namespace proptree {

struct NodeTables {
    tinyxml2::XMLDocument document;
    // Every named element outside EnumEntry elements, by name (later wins).
    std::map<std::string, const tinyxml2::XMLElement*> names;
    // Category elements directly below the root element.
    std::map<std::string, const tinyxml2::XMLElement*> categories;
    // Features reachable from the category "Root".
    std::set<std::string> features;
    // Node names each value node depends on.
    std::map<std::string, std::vector<std::string>> dependencies;
    // pValue text -> the feature that owns it.
    std::map<std::string, std::string> valueOwners;
    // Feature -> the features its pSelected children list.
    std::map<std::string, std::vector<std::string>> selections;
    // Nodes whose Value no longer counts as a constant.
    std::set<std::string> marks;

    void Build(const tinyxml2::XMLElement* root);
    const tinyxml2::XMLElement* Find(const std::string& name) const;
    bool IsFeature(const std::string& name) const { return features.count(name) != 0; }

private:
    void CollectNames(const tinyxml2::XMLElement* root);
    void CollectFeatures();
    void CollectDependencies();
    std::vector<std::string> DependenciesOf(const tinyxml2::XMLElement* element) const;
};

} // namespace proptree
