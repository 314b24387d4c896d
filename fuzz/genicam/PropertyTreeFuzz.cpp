// A GenICam description through the property tree: every named node is asked
// for its record, its relations and its entries, the categories for their
// lists, and the camera plugin learns the chunk layout from the same text.
#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChunkLayout.h"
#include "GenICamPropertyTree.h"

namespace {

// Names the description gives its elements, in document order, a bounded number.
std::vector<std::string> NamesIn(const char* text, size_t length)
{
    std::vector<std::string> names{"Root"};
    tinyxml2::XMLDocument document;
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        return names;
    std::set<std::string> seen(names.begin(), names.end());
    std::vector<const tinyxml2::XMLElement*> pending{document.RootElement()};
    while (!pending.empty() && names.size() < 256) {
        const tinyxml2::XMLElement* element = pending.back();
        pending.pop_back();
        if (!element)
            continue;
        if (const char* name = element->Attribute("Name"); name && seen.insert(name).second)
            names.emplace_back(name);
        for (const tinyxml2::XMLElement* child = element->LastChildElement(); child;
             child = child->PreviousSiblingElement())
            pending.push_back(child);
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const int length = int(size);
    GenICamPropertyTree tree;
    if (tree.Build(text, length) == 0) {
        auto feature = std::make_unique<OXA_STRUCT_NODE_FEATURE>();
        auto list = std::make_unique<OXA_STRUCT_NODE_LIST>();
        auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
        auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
        tree.GetRootNode(feature.get(), list.get());
        std::string child;
        for (const std::string& name : NamesIn(text, size)) {
            tree.GetNodeList(name.c_str(), list.get());
            tree.GetNodeFeature(name.c_str(), feature.get());
            tree.GetNodeRelation(name.c_str(), relation.get());
            tree.GetNodeEnumNameValue(name.c_str(), entries.get());
            tree.ElementName(name.c_str());
            tree.ChildText(name.c_str(), "ChunkID", &child);
        }
    }
    smartcam::ChunkLayout layout;
    layout.Learn(text, length);
    return 0;
}
