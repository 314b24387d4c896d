// A GenICam description (a zip archive when it starts with "PK") loaded into
// the node map, its ports connected to a memory stand-in, then every node
// asked what a client asks: access, value, range, entries, children,
// properties, and a write of the value it just read.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "MemoryPort.h"
#include "genapi/NodeMap.h"

namespace ga = lotqr::genapi;

namespace {

// Each step may fail as GenICam says; nothing else may escape.
template <class Step>
void Try(Step&& step)
{
    try {
        step();
    } catch (const ga::GenericException&) {
    }
}

void Visit(ga::INode* node)
{
    Try([&] { node->GetAccessMode(); });
    std::string value, attribute;
    for (const char* property : {"ToolTip", "DisplayName", "Extension"})
        node->GetProperty(property, value, attribute);
    for (auto link : {ga::LinkType::ParentNodes, ga::LinkType::ReadingChildren, ga::LinkType::WritingChildren,
                      ga::LinkType::InvalidatingChildren, ga::LinkType::TerminalNodes})
        Try([&] { node->GetChildren(link); });
    if (auto* n = dynamic_cast<ga::IInteger*>(node)) {
        Try([&] { n->GetMin(), n->GetMax(), n->GetInc(); });
        Try([&] { n->SetValue(n->GetValue(), true); });
    }
    if (auto* n = dynamic_cast<ga::IFloat*>(node)) {
        Try([&] { n->GetMin(), n->GetMax(), n->GetInc(); });
        Try([&] { n->SetValue(n->GetValue(), true); });
    }
    if (auto* n = dynamic_cast<ga::IBoolean*>(node))
        Try([&] { n->SetValue(!n->GetValue(), true); });
    if (auto* n = dynamic_cast<ga::IString*>(node))
        Try([&] { n->GetMaxLength(), n->SetValue(n->GetValue(), true); });
    if (auto* n = dynamic_cast<ga::IEnumeration*>(node)) {
        Try([&] { n->GetSymbolics(); });
        Try([&] {
            for (ga::IEnumEntry* entry : n->GetEntries())
                entry->GetValue(), entry->GetNumericValue();
        });
        Try([&] {
            if (ga::IEnumEntry* current = n->GetCurrentEntry())
                n->SetIntValue(current->GetValue(), true);
        });
    }
    if (auto* n = dynamic_cast<ga::IRegister*>(node)) {
        Try([&] {
            const int64_t length = n->GetLength();
            n->GetAddress();
            if (length > 0 && length <= 4096) {
                std::vector<uint8_t> bytes(size_t(length), 0);
                n->Get(bytes.data(), length);
                n->Set(bytes.data(), length, true);
            }
        });
    }
    if (auto* n = dynamic_cast<ga::ICommand*>(node))
        Try([&] { n->Execute(true), n->IsDone(true); });
    if (auto* n = dynamic_cast<ga::ICategory*>(node))
        Try([&] { n->GetFeatures(); });
    Try([&] { node->InvalidateNode(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ga::NodeMap map;
    try {
        if (size >= 2 && std::memcmp(data, "PK", 2) == 0)
            map.LoadXmlFromZipData(data, size);
        else
            map.LoadXmlFromString(reinterpret_cast<const char*>(data), size);
    } catch (const ga::GenericException&) {
        return 0;
    }
    fuzzsupport::MemoryPort port;
    const std::vector<ga::INode*> nodes = map.GetNodes();
    for (ga::INode* node : nodes)
        if (node->GetKind() == ga::NodeKind::Port)
            map.Connect(&port, node->GetName());
    for (ga::INode* node : nodes)
        Visit(node);
    map.InvalidateNodes();
    return 0;
}
