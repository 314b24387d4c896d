#include "Node.h"

#include "XmlValues.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace lotqr::genapi {

namespace {

// Far beyond any real description's chains, far below a stack overflow.
constexpr int kMaxNodeNesting = 256;
thread_local int t_nesting = 0;
// The running session of this thread (0: none). Numbers come from one
// counter for the process, so no memo of another thread's session matches.
thread_local uint64_t t_session = 0;
std::atomic<uint64_t> g_lastSession{0};
// Numbers the walks of NotifyChanged; maps on other threads take their own.
std::atomic<uint64_t> g_lastWalk{0};

} // namespace

const char* NodeKindName(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Category: return "Category";
    case NodeKind::Integer: return "Integer";
    case NodeKind::IntReg: return "IntReg";
    case NodeKind::MaskedIntReg: return "MaskedIntReg";
    case NodeKind::Float: return "Float";
    case NodeKind::FloatReg: return "FloatReg";
    case NodeKind::Converter: return "Converter";
    case NodeKind::IntConverter: return "IntConverter";
    case NodeKind::SwissKnife: return "SwissKnife";
    case NodeKind::IntSwissKnife: return "IntSwissKnife";
    case NodeKind::Enumeration: return "Enumeration";
    case NodeKind::EnumEntry: return "EnumEntry";
    case NodeKind::Boolean: return "Boolean";
    case NodeKind::Command: return "Command";
    case NodeKind::String: return "String";
    case NodeKind::StringReg: return "StringReg";
    case NodeKind::Register: return "Register";
    case NodeKind::Port: return "Port";
    }
    return "Unknown";
}

AccessMode CombineAccess(AccessMode a, AccessMode b)
{
    using M = AccessMode;
    if (a == M::CycleDetected || b == M::CycleDetected)
        return M::CycleDetected;
    if (a == M::NI || b == M::NI)
        return M::NI;
    if (a == M::NA || b == M::NA)
        return M::NA;
    if (a == M::Undefined)
        return b;
    if (b == M::Undefined)
        return a;
    if ((a == M::RO && b == M::WO) || (a == M::WO && b == M::RO))
        return M::NA;
    if (a == M::RO || b == M::RO)
        return M::RO;
    if (a == M::WO || b == M::WO)
        return M::WO;
    return M::RW;
}

Node::Guard::Guard(const Node& node, Facet facet) : node_(node), facet_(facet)
{
    bool& busy = node_.busy_[static_cast<int>(facet_)];
    if (busy)
        throw CyclicReference("Cyclic reference through node '" + node_.name_ + "'");
    if (t_nesting >= kMaxNodeNesting)
        throw LogicalErrorException("Node references nested too deeply at '" + node_.name_ + "'");
    busy = true;
    if (t_nesting++ == 0)
        t_session = ++g_lastSession;
}

Node::Guard::~Guard()
{
    node_.busy_[static_cast<int>(facet_)] = false;
    if (--t_nesting == 0)
        t_session = 0;
}

Node::Memo& Node::SessionMemo() const
{
    if (t_session == 0 || memo_.session != t_session) {
        memo_ = Memo{};
        memo_.session = t_session;
    }
    return memo_;
}

void Node::ForgetSession()
{
    if (t_session != 0)
        t_session = ++g_lastSession;
}

Node::Node(NodeKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

AccessMode Node::GetAccessMode() const
{
    if (busy_[static_cast<int>(Facet::Access)])
        return AccessMode::CycleDetected;
    Guard guard(*this, Facet::Access);
    const uint64_t session = SessionMemo().session;
    if (const auto known = SessionMemo().access)
        return *known;
    AccessMode mode;
    try {
        mode = ComputeAccessMode();
    } catch (const CyclicReference&) {
        mode = AccessMode::CycleDetected;
    }
    if (Memo& memo = SessionMemo(); memo.session == session)
        memo.access = mode;
    return mode;
}

AccessMode Node::ComputeAccessMode() const
{
    if (disabled_)
        return AccessMode::NA;
    if (isImplemented_.IsSet() && isImplemented_.GetInteger() == 0)
        return AccessMode::NI;
    AccessMode mode = OwnAccessMode();
    if (mode == AccessMode::NI || mode == AccessMode::CycleDetected)
        return mode;
    if (isAvailable_.IsSet() && isAvailable_.GetInteger() == 0)
        mode = CombineAccess(mode, AccessMode::NA);
    if (isLocked_.IsSet() && isLocked_.GetInteger() != 0) {
        if (mode == AccessMode::RW)
            mode = AccessMode::RO;
        else if (mode == AccessMode::WO)
            mode = AccessMode::NA;
    }
    if (imposed_)
        mode = CombineAccess(mode, *imposed_);
    return mode;
}

bool Node::GetProperty(const std::string& name, std::string& value, std::string& attribute) const
{
    attribute.clear();
    if (name == "Name") {
        value = name_;
        return true;
    }
    for (const auto& [key, text] : properties_) {
        if (key == name) {
            value = text;
            return true;
        }
    }
    value.clear();
    return false;
}

void Node::SetProperty(const std::string& name, std::string value)
{
    for (auto& [key, text] : properties_) {
        if (key == name) {
            text = std::move(value);
            return;
        }
    }
    properties_.emplace_back(name, std::move(value));
}

void Node::CollectReadingChildren(std::vector<Node*>& out) const
{
    CollectReading(out);
    for (const ValueRef* ref : {&isImplemented_, &isAvailable_, &isLocked_})
        if (ref->IsNode())
            out.push_back(ref->GetNode());
}

std::vector<INode*> Node::GetChildren(LinkType type) const
{
    const std::vector<Node*> nodes = ChildNodes(type);
    return {nodes.begin(), nodes.end()};
}

std::vector<Node*> Node::ChildNodes(LinkType type) const
{
    // LinkToChildren gives each parent once; a node that many read (the
    // port) would make a search for repeats quadratic.
    if (type == LinkType::ParentNodes)
        return parents_;
    std::vector<Node*> nodes;
    switch (type) {
    case LinkType::ParentNodes:
        break;
    case LinkType::ReadingChildren:
        CollectReadingChildren(nodes);
        break;
    case LinkType::WritingChildren:
        CollectWriting(nodes);
        break;
    case LinkType::InvalidatingChildren:
        for (const NodeRef& ref : invalidators_)
            nodes.push_back(ref.node);
        break;
    case LinkType::TerminalNodes:
        CollectTerminals(nodes, 0);
        break;
    }
    KeepFirstOfEach(nodes);
    return nodes;
}

void Node::KeepFirstOfEach(std::vector<Node*>& nodes)
{
    // In order; the lists are a handful long.
    auto kept = nodes.begin();
    for (auto it = nodes.begin(); it != nodes.end(); ++it)
        if (*it && std::find(nodes.begin(), kept, *it) == kept)
            *kept++ = *it;
    nodes.erase(kept, nodes.end());
}

std::vector<Node*> Node::WritingChildren() const
{
    std::vector<Node*> nodes;
    CollectWriting(nodes);
    return nodes;
}

void Node::CollectTerminals(std::vector<Node*>& out, int depth) const
{
    if (depth > kMaxNodeNesting)
        throw LogicalErrorException("Node references nested too deeply at '" + name_ + "'");
    if (dynamic_cast<const IRegister*>(this)) {
        out.push_back(const_cast<Node*>(this));
        return;
    }
    for (Node* child : WritingChildren())
        child->CollectTerminals(out, depth + 1);
}

void Node::InvalidateNode()
{
    ForgetSession();
    std::unordered_set<const Node*> seen{this};
    std::vector<const Node*> pending{this};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        const_cast<Node*>(node)->ForgetDeviceBytes();
        std::vector<Node*> sources;
        node->CollectValueSources(sources);
        for (Node* source : sources)
            if (seen.insert(source).second)
                pending.push_back(source);
    }
    NotifyChanged();
}

void Node::NotifyChanged()
{
    ForgetSession();
    // Every write comes here (a device file's each piece among them): the
    // nodes reached carry this walk's number instead of going into a set.
    const uint64_t walk = ++g_lastWalk;
    notified_ = walk;
    std::vector<Node*> pending;
    auto follow = [&](const Node* node) {
        for (const auto* list : {&node->parents_, &node->invalidatees_})
            for (Node* next : *list)
                if (next->notified_ != walk) {
                    next->notified_ = walk;
                    pending.push_back(next);
                }
    };
    follow(this);
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        node->DropCache();
        follow(node);
    }
}

void Node::Load(const tinyxml2::XMLElement& element)
{
    for (const tinyxml2::XMLElement* e = element.FirstChildElement(); e; e = e->NextSiblingElement()) {
        const xml::Child child(*e);
        if (child.Is("pIsImplemented"))
            isImplemented_.SetNodeName(xml::Text(*e));
        else if (child.Is("pIsAvailable"))
            isAvailable_.SetNodeName(xml::Text(*e));
        else if (child.Is("pIsLocked"))
            isLocked_.SetNodeName(xml::Text(*e));
        else if (child.Is("ImposedAccessMode"))
            imposed_ = xml::Access(*e, name_);
        else if (child.Is("pInvalidator"))
            invalidators_.push_back({xml::NodeName(*e, name_), nullptr});
        else if (LoadElement(child))
            continue;
        else if (child.Is("Extension"))
            SetProperty("Extension", xml::InnerXml(*e));
        else if (child.Is("ToolTip") || child.Is("Description") || child.Is("DisplayName") || child.Is("Visibility")
                 || child.Is("Unit") || child.Is("Representation"))
            SetProperty(child.name, xml::Text(*e));
    }
}

void Node::Bind(NodeRef& ref, const NodeRegistry& nodes) const
{
    if (!ref.IsSet())
        return;
    ref.node = nodes.Find(ref.name);
    if (!ref.node)
        throw PropertyException("Node '" + name_ + "' refers to unknown node '" + ref.name + "'");
}

void Node::Resolve(const NodeRegistry& nodes)
{
    for (ValueRef* ref : {&isImplemented_, &isAvailable_, &isLocked_})
        ref->Resolve(*this, nodes);
    for (NodeRef& ref : invalidators_)
        Bind(ref, nodes);
    ResolveOwn(nodes);
}

void Node::LinkToChildren(std::vector<Node*>& scratch)
{
    // Runs once per node over a list without repeats, so no parent list
    // gets a node twice.
    scratch.clear();
    CollectReadingChildren(scratch);
    KeepFirstOfEach(scratch);
    for (Node* child : scratch)
        child->parents_.push_back(this);
    for (NodeRef& ref : invalidators_)
        ref.node->invalidatees_.push_back(this);
}

void Node::Tolerate(std::string slip)
{
    slips_.push_back(std::move(slip));
}

void Node::Disable(std::string slip)
{
    slips_.push_back(std::move(slip));
    disabled_ = true;
}

void Node::RequireUsable() const
{
    if (!disabled_)
        return;
    std::string why;
    for (const std::string& slip : slips_)
        why += (why.empty() ? "" : "; ") + slip;
    throw AccessException("Node '" + name_ + "' cannot be used: " + why);
}

void Node::RequireReadable() const
{
    RequireUsable();
    const AccessMode mode = GetAccessMode();
    if (mode == AccessMode::CycleDetected)
        throw CyclicReference("Node '" + name_ + "' depends on itself");
    if (!IsReadable(mode))
        throw AccessException("Node '" + name_ + "' is not readable (access mode " +
                              std::to_string(static_cast<int>(mode)) + ")");
}

void Node::RequireWritable() const
{
    RequireUsable();
    const AccessMode mode = GetAccessMode();
    if (mode == AccessMode::CycleDetected)
        throw CyclicReference("Node '" + name_ + "' depends on itself");
    if (!IsWritable(mode))
        throw AccessException("Node '" + name_ + "' is not writable (access mode " +
                              std::to_string(static_cast<int>(mode)) + ")");
}

void Node::ThrowOutOfRange(const std::string& what) const
{
    throw OutOfRangeException("Node '" + name_ + "': " + what);
}

} // namespace lotqr::genapi
