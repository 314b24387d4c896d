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
    // What a value node depends on: every name its walk meets in a
    // dependency pointer (pValue, pMin, ..., pVariable) or, for features, in
    // a pInvalidator, where the walk steps from an element onto the node a
    // pointer names, and from a StructEntry onto its StructReg and the
    // StructReg's entries. Kept as single steps, backwards, so that a long
    // chain costs its length, not its length squared.
    struct Dependents {
        // A name -> the elements that name it in a dependency pointer, or
        // (feature names only) in a pInvalidator.
        std::map<std::string, std::vector<const tinyxml2::XMLElement*>> namedBy;
        // An element -> the elements whose walk steps onto it.
        std::map<const tinyxml2::XMLElement*, std::vector<const tinyxml2::XMLElement*>> steppedFrom;
        // The element of each value node -> its name.
        std::map<const tinyxml2::XMLElement*, std::string> valueNodes;
    } dependents;
    // pValue text -> the feature that owns it.
    std::map<std::string, std::string> valueOwners;
    // Feature -> the features its pSelected children list.
    std::map<std::string, std::vector<std::string>> selections;
    // Nodes whose Value no longer counts as a constant.
    std::set<std::string> marks;

    void Build(const tinyxml2::XMLElement* root);
    const tinyxml2::XMLElement* Find(const std::string& name) const;
    // The value nodes that depend on the node, directly or through the
    // value nodes they depend on; sorted.
    std::vector<std::string> DependentsOf(const std::string& name) const;
    bool IsFeature(const std::string& name) const { return features.count(name) != 0; }

private:
    void CollectNames(const tinyxml2::XMLElement* root);
    void CollectFeatures();
    void CollectDependencies();
    void AddSteps(const tinyxml2::XMLElement* element);
};

} // namespace proptree
