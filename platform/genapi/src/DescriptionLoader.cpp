#include "DescriptionLoader.h"

#include "XmlValues.h"
#include "genapi/Exceptions.h"
#include "nodes/EnumerationNodes.h"
#include "nodes/FormulaNodes.h"
#include "nodes/RegisterNodes.h"
#include "nodes/StructureNodes.h"
#include "nodes/ValueNodes.h"

#include <tinyxml2.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "CameraXml.h"
#include "OxaLog.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace lotqr::genapi {

Node* NodeStore::Find(const std::string& name) const
{
    return byName.Find(name);
}

namespace {

using Factory = std::unique_ptr<Node> (*)(std::string name);

template <class Kind>
std::unique_ptr<Node> Make(std::string name)
{
    return std::make_unique<Kind>(std::move(name));
}

Factory FactoryFor(const xml::Child& element)
{
    static const std::pair<const char*, Factory> kinds[] = {
        {"Category", Make<CategoryNode>},
        {"Integer", Make<IntegerNode>},
        {"IntReg", Make<IntRegNode>},
        {"MaskedIntReg", Make<MaskedIntRegNode>},
        {"Float", Make<FloatNode>},
        {"FloatReg", Make<FloatRegNode>},
        {"Converter", Make<ConverterNode>},
        {"IntConverter", Make<IntConverterNode>},
        {"SwissKnife", Make<SwissKnifeNode>},
        {"IntSwissKnife", Make<IntSwissKnifeNode>},
        {"Enumeration", Make<EnumerationNode>},
        {"Boolean", Make<BooleanNode>},
        {"Command", Make<CommandNode>},
        {"String", Make<StringNode>},
        {"StringReg", Make<StringRegNode>},
        {"Register", Make<RegisterNode>},
        {"Port", Make<PortNode>},
    };
    for (const auto& [name, factory] : kinds)
        if (element.Is(name))
            return factory;
    return nullptr;
}

class Builder {
public:
    explicit Builder(NodeStore& store) : store_(store) {}

    // The nodes that loaded past a slip, in description order.
    const std::vector<const Node*>& Slipped() const { return slipped_; }

    void Walk(const tinyxml2::XMLElement& parent)
    {
        for (const tinyxml2::XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
            const xml::Child child(*e);
            if (child.Is("Group"))
                Walk(*e);
            else if (child.Is("StructReg"))
                AddStruct(*e);
            else if (Factory factory = FactoryFor(child))
                AddNode(*e, factory);
        }
    }

private:
    static std::string NameOf(const tinyxml2::XMLElement& e)
    {
        const std::string name = xml::Attribute(e, "Name");
        if (name.empty())
            throw PropertyException(std::string("<") + e.Name() + "> on line " + std::to_string(e.GetLineNum()) +
                                    " has no Name");
        return name;
    }

    void AddNode(const tinyxml2::XMLElement& e, Factory factory)
    {
        std::unique_ptr<Node> node = factory(NameOf(e));
        node->Load(e);
        Register(std::move(node));
    }

    void AddStruct(const tinyxml2::XMLElement& e)
    {
        for (const tinyxml2::XMLElement* entry = e.FirstChildElement("StructEntry"); entry;
             entry = entry->NextSiblingElement("StructEntry")) {
            auto node = std::make_unique<MaskedIntRegNode>(NameOf(*entry));
            node->Load(e);
            node->Load(*entry);
            Register(std::move(node));
        }
    }

    void Register(std::unique_ptr<Node> node)
    {
        Index(node.get());
        if (node->GetKind() == NodeKind::Enumeration)
            for (Node* entry : static_cast<EnumerationNode*>(node.get())->EntryNodes())
                Index(entry);
        store_.owned.push_back(std::move(node));
    }

    // Validated while its memory is at hand: a later pass over tens of
    // thousands of nodes misses the caches for each.
    void Index(Node* node)
    {
        if (!store_.byName.Insert(node))
            throw PropertyException("Node '" + node->GetName() + "' is defined twice");
        store_.ordered.push_back(node);
        node->Validate();
        if (!node->Slips().empty())
            slipped_.push_back(node);
    }

    NodeStore& store_;
    std::vector<const Node*> slipped_;
};

// A mark for each node a search met, in one flat table: a description's
// tens of thousands of nodes cost no allocation each.
class NodeMarks {
public:
    enum class Mark : uint8_t { New, Open, Done };

    explicit NodeMarks(size_t nodes)
    {
        while (size_t {1} << bits_ < 2 * nodes)
            ++bits_;
        slots_.resize(size_t {1} << bits_);
    }
    // The node's mark, New the first time.
    Mark& operator[](const Node* node)
    {
        if (2 * (used_ + 1) > slots_.size())
            Grow();
        Slot& slot = slots_[Find(node)];
        if (!slot.node) {
            slot.node = node;
            ++used_;
        }
        return slot.mark;
    }

private:
    struct Slot {
        const Node* node = nullptr;
        Mark mark = Mark::New;
    };
    size_t Find(const Node* node) const
    {
        const size_t mask = slots_.size() - 1;
        size_t i = size_t((uint64_t(reinterpret_cast<uintptr_t>(node)) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
        while (slots_[i].node && slots_[i].node != node)
            i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::vector<Slot> old(size_t {1} << ++bits_);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.node)
                slots_[Find(slot.node)] = slot;
    }

    int bits_ = 6;
    size_t used_ = 0;
    std::vector<Slot> slots_;
};

// Iterative depth-first search, so a long chain cannot exhaust the stack.
// The children each node on the path has still to visit lie back to back in
// one list, the path holding where each node's begin.
void RejectWriteCycles(const NodeStore& store)
{
    using Mark = NodeMarks::Mark;
    NodeMarks marks(store.ordered.size());
    std::vector<Node*> children;
    std::vector<std::pair<Node*, size_t>> path;
    for (Node* start : store.ordered) {
        if (marks[start] != Mark::New)
            continue;
        marks[start] = Mark::Open;
        path.emplace_back(start, children.size());
        start->AppendWritingChildren(children);
        while (!path.empty()) {
            const auto [node, begin] = path.back();
            if (children.size() == begin) {
                marks[node] = Mark::Done;
                path.pop_back();
                continue;
            }
            Node* child = children.back();
            children.pop_back();
            Mark& mark = marks[child];
            if (mark == Mark::Open)
                throw LogicalErrorException("Cyclic reference: node '" + child->GetName() +
                                            "' takes its value through itself");
            if (mark == Mark::New) {
                mark = Mark::Open;
                path.emplace_back(child, children.size());
                child->AppendWritingChildren(children);
            }
        }
    }
}

// One line for the whole description, however many nodes slipped.
void WarnOfSlips(const std::vector<const Node*>& slipped)
{
    constexpr int kNamedAtMost = 20;
    std::string text;
    int count = 0;
    for (const Node* node : slipped) {
        if (++count > kNamedAtMost)
            continue;
        text += (count > 1 ? "; " : "") + ("'" + node->GetName() + "' (");
        for (size_t i = 0; i < node->Slips().size(); ++i)
            text += (i ? ", " : "") + node->Slips()[i];
        text += ")";
    }
    if (count == 0)
        return;
    if (count > kNamedAtMost)
        text += "; and " + std::to_string(count - kNamedAtMost) + " more";
    OXA_LOG_Format(oxalog::Warn, kGenApiLogModule, "Description loaded past %d node(s) that break the schema: %s",
                   count, text.c_str());
}

// The document's many small blocks lie between the nodes built from it:
// once it is gone they stay with the heap, not the system. Trimming the heap
// gives them back but costs whatever allocates next a page fault per page
// (several times a load's own time), so it is done where the memory matters:
// after a load that failed (a broken or hostile description) and after a
// document of more elements than a description has (a flood of them, tens of
// MiB that would stay with the camera's whole session).
void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Five times the largest description seen, half the most a document may have.
constexpr size_t kFloodElements = kMaxCameraXmlElements / 2;

void BuildFromText(const char* text, size_t length, NodeStore& store)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        throw RuntimeException(std::string("Description is not well-formed XML: ") + document.ErrorStr());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || !xml::Is(*root, "RegisterDescription"))
        throw RuntimeException("Description has no <RegisterDescription> root");
    for (const tinyxml2::XMLAttribute* a = root->FirstAttribute(); a; a = a->Next())
        store.rootAttributes[a->Name()] = a->Value();

    Builder builder(store);
    builder.Walk(*root);
    // Each node links itself to the nodes its own references name, so
    // both steps take it in one pass.
    std::vector<Node*> scratch;
    for (Node* node : store.ordered) {
        node->Resolve(store);
        node->LinkToChildren(scratch);
    }
    RejectWriteCycles(store);
    WarnOfSlips(builder.Slipped());
}

} // namespace

void LoadDescription(const char* text, size_t length, NodeStore& store)
{
    const CameraXmlShape shape = ScanCameraXml(text, length);
    if (shape.crowdedLine)
        throw RuntimeException("Description has an element with more than " + std::to_string(kMaxCameraXmlAttributes)
                               + " attributes on line " + std::to_string(shape.crowdedLine));
    if (shape.tooManyElements)
        throw RuntimeException("Description has more than " + std::to_string(kMaxCameraXmlElements) + " elements");
    try {
        BuildFromText(text, length, store);
    } catch (...) {
        ReturnFreedMemory();
        throw;
    }
    if (shape.elements > kFloodElements)
        ReturnFreedMemory();
}

} // namespace lotqr::genapi
