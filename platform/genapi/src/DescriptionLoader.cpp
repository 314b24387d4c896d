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

#include <cstring>
#include <functional>
#include <unordered_map>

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

Factory FactoryFor(const char* element)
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
        if (std::strcmp(name, element) == 0)
            return factory;
    return nullptr;
}

class Builder {
public:
    explicit Builder(NodeStore& store) : store_(store) {}

    void Walk(const tinyxml2::XMLElement& parent)
    {
        for (const tinyxml2::XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (xml::Is(*e, "Group"))
                Walk(*e);
            else if (xml::Is(*e, "StructReg"))
                AddStruct(*e);
            else if (Factory factory = FactoryFor(e->Name()))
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

    void Index(Node* node)
    {
        if (!store_.byName.Insert(node))
            throw PropertyException("Node '" + node->GetName() + "' is defined twice");
        store_.ordered.push_back(node);
    }

    NodeStore& store_;
};

// Iterative depth-first search, so a long chain cannot exhaust the stack.
void RejectWriteCycles(const NodeStore& store)
{
    enum class Mark { New, Open, Done };
    std::unordered_map<const Node*, Mark> marks;
    for (Node* start : store.ordered) {
        if (marks[start] != Mark::New)
            continue;
        std::vector<std::pair<Node*, std::vector<Node*>>> stack;
        marks[start] = Mark::Open;
        stack.emplace_back(start, start->WritingChildren());
        while (!stack.empty()) {
            auto& [node, children] = stack.back();
            if (children.empty()) {
                marks[node] = Mark::Done;
                stack.pop_back();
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
                stack.emplace_back(child, child->WritingChildren());
            }
        }
    }
}

// One line for the whole description, however many nodes slipped.
void WarnOfSlips(const NodeStore& store)
{
    constexpr int kNamedAtMost = 20;
    std::string text;
    int count = 0;
    for (const Node* node : store.ordered) {
        if (node->Slips().empty())
            continue;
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

} // namespace

void LoadDescription(const char* text, size_t length, NodeStore& store)
{
    const CameraXmlShape shape = ScanCameraXml(text, length);
    if (shape.crowdedLine)
        throw RuntimeException("Description has an element with more than " +
                               std::to_string(kMaxCameraXmlAttributes) + " attributes on line " +
                               std::to_string(shape.crowdedLine));
    if (shape.tooManyElements)
        throw RuntimeException("Description has more than " + std::to_string(kMaxCameraXmlElements) + " elements");
    // The document's many small blocks lie between the nodes built from it:
    // once it is gone its pages go back to the system, not kept for the
    // camera's whole session.
    struct ReturnFreedMemory {
        ~ReturnFreedMemory()
        {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        }
    } returnFreedMemory;
    tinyxml2::XMLDocument document;
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        throw RuntimeException(std::string("Description is not well-formed XML: ") + document.ErrorStr());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || !xml::Is(*root, "RegisterDescription"))
        throw RuntimeException("Description has no <RegisterDescription> root");
    for (const tinyxml2::XMLAttribute* a = root->FirstAttribute(); a; a = a->Next())
        store.rootAttributes[a->Name()] = a->Value();

    Builder(store).Walk(*root);
    for (Node* node : store.ordered)
        node->Validate();
    for (Node* node : store.ordered)
        node->Resolve(store);
    for (Node* node : store.ordered)
        node->LinkToChildren();
    RejectWriteCycles(store);
    WarnOfSlips(store);
}

} // namespace lotqr::genapi
