#pragma once
// The common base of every node kind: name, the state references every node
// may carry (pIsImplemented, pIsAvailable, pIsLocked, ImposedAccessMode,
// pInvalidator), text properties, the links between nodes, change
// propagation and the guards against cyclic references and runaway nesting.
#include "NodeRef.h"
#include "ValueRef.h"
#include "genapi/Exceptions.h"
#include "genapi/Interfaces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace lotqr::genapi {

namespace xml {
struct Child;
}

// Thrown when an access meets a node part that is already being computed.
class CyclicReference : public LogicalErrorException {
public:
    using LogicalErrorException::LogicalErrorException;
};

// Combines the modes of two things a node needs at once.
AccessMode CombineAccess(AccessMode a, AccessMode b);

class Node : public virtual INode {
public:
    // What one access learned of this node. An access is a session: all
    // that is nested below one outermost read, up to the next write or
    // invalidation. A node that several references of one access name is
    // worked out once, so that a description whose nodes name the next node
    // more than once costs time in proportion to its size, not exponential
    // in its depth.
    struct Memo {
        uint64_t session = 0;
        std::optional<int64_t> integer;
        std::optional<double> real;
        std::optional<AccessMode> access;
        std::optional<std::pair<int64_t, int64_t>> integerRange;
        std::optional<std::pair<double, double>> floatRange;
    };
    // This node's memo of the running session, empty when it starts; outside
    // a session it holds nothing for longer than one call.
    Memo& SessionMemo() const;
    // What the running session learned may be stale now: a new one begins.
    static void ForgetSession();

    Node(NodeKind kind, std::string name);
    ~Node() override = default;

    const std::string& GetName() const override { return name_; }
    NodeKind GetKind() const override { return kind_; }
    AccessMode GetAccessMode() const override;
    bool GetProperty(const std::string& name, std::string& value, std::string& attribute) const override;
    std::vector<INode*> GetChildren(LinkType type) const override;
    void InvalidateNode() override;

    // Reads the node's child elements; elements no kind knows are skipped.
    // May run more than once (a StructReg's elements, then its entry's).
    void Load(const tinyxml2::XMLElement& element);
    // After loading: throws PropertyException for a definition that cannot
    // work, and notes the slips this node alone pays for.
    void Validate()
    {
        CheckLoaded();
        NoteSlips();
    }
    // Forms the schema forbids but a camera may ship, noted at load for one
    // warning; empty for a sound node.
    const std::vector<std::string>& Slips() const { return slips_; }
    // Binds every reference; throws PropertyException for an unknown name.
    void Resolve(const NodeRegistry& nodes);
    // Records this node with the nodes it reads and its invalidators;
    // `scratch` is room the caller lends from node to node.
    void LinkToChildren(std::vector<Node*>& scratch);
    // Forgets cached register contents of this node only.
    virtual void DropCache() {}
    // Forgets what this node knows of the device's bytes, wherever else
    // they are cached too (an explicit invalidation).
    virtual void ForgetDeviceBytes() { DropCache(); }

    // Nodes a write goes through (pValue and its kin), for cycle checks.
    std::vector<Node*> WritingChildren() const;
    void AppendWritingChildren(std::vector<Node*>& out) const { CollectWriting(out); }

    // Which part of a node a nested access is busy with. A node may read
    // another part of itself (a maximum computed from its own value), but
    // meeting the same part again while it is being computed is a cycle.
    enum class Facet { Value, Range, Access, Count };
    class Guard {
    public:
        Guard(const Node& node, Facet facet);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const Node& node_;
        Facet facet_;
    };

protected:
    // Kinds handle their own elements here; true when handled.
    virtual bool LoadElement(const xml::Child& child) { return false; }
    virtual void ResolveOwn(const NodeRegistry& nodes) {}
    virtual void CheckLoaded() const {}
    virtual void NoteSlips() {}
    // A slip the node reads past, and one that leaves it unusable: not
    // available, every use of it an AccessException.
    void Tolerate(std::string slip);
    void Disable(std::string slip);
    // Throws AccessException when a slip left the node unusable.
    void RequireUsable() const;
    // The mode the kind gives itself before the common state references.
    virtual AccessMode OwnAccessMode() const = 0;
    virtual void CollectReading(std::vector<Node*>& out) const {}
    virtual void CollectWriting(std::vector<Node*>& out) const {}
    // Nodes whose cached contents make up this node's value.
    virtual void CollectValueSources(std::vector<Node*>& out) const { CollectWriting(out); }

    void Bind(NodeRef& ref, const NodeRegistry& nodes) const;
    void RequireReadable() const;
    void RequireWritable() const;
    // Called after this node changed the device: every node that reads it,
    // or names it as invalidator, forgets what it cached.
    void NotifyChanged();
    [[noreturn]] void ThrowOutOfRange(const std::string& what) const;
    void SetProperty(const std::string& name, std::string value);

private:
    AccessMode ComputeAccessMode() const;
    // The linked nodes of a type, each once, in the order first met.
    std::vector<Node*> ChildNodes(LinkType type) const;
    // The nodes this one reads, repeats and empty links included.
    void CollectReadingChildren(std::vector<Node*>& out) const;
    // Drops empty links and every repeat of a node from `nodes`.
    static void KeepFirstOfEach(std::vector<Node*>& nodes);
    void CollectTerminals(std::vector<Node*>& out, int depth) const;

    NodeKind kind_;
    std::string name_;
    ValueRef isImplemented_;
    ValueRef isAvailable_;
    ValueRef isLocked_;
    std::optional<AccessMode> imposed_;
    std::vector<NodeRef> invalidators_;
    std::vector<std::pair<std::string, std::string>> properties_;
    std::vector<std::string> slips_;
    bool disabled_ = false;
    std::vector<Node*> parents_;       // nodes that read this one
    std::vector<Node*> invalidatees_;  // nodes that name this one as pInvalidator
    mutable bool busy_[static_cast<int>(Facet::Count)] = {};
    mutable Memo memo_;
    uint64_t notified_ = 0;  // the last NotifyChanged walk that reached this node
};

} // namespace lotqr::genapi
