#include "ChunkLayout.h"

#include "GenICamPropertyTree.h"
#include "OxaCamDefine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <json/json.h>
#include <memory>
#include <vector>

namespace smartcam {
namespace {

constexpr const char* kChunkControl = "ChunkDataControl";
constexpr const char* kChunkSelector = "ChunkSelector";

bool DecimalText(const std::string& text, int* value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// The descriptor of one selector entry, or false when the entry has none.
bool Descriptor(GenICamPropertyTree& tree, const std::string& entry, Json::Value* descriptor)
{
    const std::string port = entry + "Port";
    std::string idText;
    int chunkId = 0;
    if (tree.ElementName(port.c_str()) != "Port" || !tree.ChildText(port.c_str(), "ChunkID", &idText) ||
        !DecimalText(idText, &chunkId))
        return false;
    const std::string category = "Chunk" + entry;
    OXA_STRUCT_NODE_FEATURE feature;
    if (tree.GetNodeFeature(category.c_str(), &feature) != 0 || feature.nNodeType != OXA_NODE_TYPE_CATEGORY)
        return false;
    // Node lists are large records; keep them off the stack.
    auto features = std::make_unique<OXA_STRUCT_NODE_LIST>();
    if (tree.GetNodeList(category.c_str(), features.get()) != 0)
        return false;
    Json::Value chunk(Json::objectValue);
    chunk["ChunkID"] = chunkId;
    for (uint32_t i = 0; i < features->nNodeNum; ++i) {
        const char* name = features->chNodeName[i];
        if (tree.GetNodeFeature(name, &feature) != 0)
            continue;
        Json::Value location(Json::objectValue);
        location["Offset"] = static_cast<Json::Int64>(feature.nRegAddress);
        location["Length"] = static_cast<Json::UInt>(feature.nRegLength);
        location["LittleEndian"] = feature.bLittleEndian != 0;
        chunk[name] = location;
    }
    (*descriptor)[category] = chunk;
    return true;
}

std::string CompactJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

} // namespace

int ChunkLayout::Learn(const char* xml, int length)
{
    GenICamPropertyTree tree;
    if (tree.Build(xml, length) != 0)
        return OXA_E_CAM_PARAMETER;
    auto controls = std::make_unique<OXA_STRUCT_NODE_LIST>();
    if (tree.GetNodeList(kChunkControl, controls.get()) != 0)
        return OXA_E_CAM_PARAMETER;
    bool selectorFound = false;
    OXA_STRUCT_NODE_FEATURE feature;
    for (uint32_t i = 0; i < controls->nNodeNum && !selectorFound; ++i) {
        selectorFound = std::string(controls->chNodeName[i]) == kChunkSelector &&
                        tree.GetNodeFeature(kChunkSelector, &feature) == 0 &&
                        feature.nNodeType == OXA_NODE_TYPE_ENUMERATION;
    }
    auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
    if (!selectorFound || tree.GetNodeEnumNameValue(kChunkSelector, entries.get()) != 0)
        return OXA_E_CAM_PARAMETER;

    Json::Value descriptors(Json::arrayValue);
    for (uint32_t i = 0; i < entries->nEnumNum; ++i) {
        Json::Value descriptor(Json::objectValue);
        if (Descriptor(tree, entries->chEnumName[i], &descriptor))
            descriptors.append(descriptor);
    }
    Json::Value root; // stays null without descriptors
    if (!descriptors.empty())
        root["DataFormat"] = descriptors;
    m_dataFormat = CompactJson(root);
    return 0;
}

} // namespace smartcam
