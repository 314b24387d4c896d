#pragma once
// Nodes that organise the map rather than hold values: Category and Port.
#include "Node.h"

#include <vector>

namespace lotqr::genapi {

class RegisterBase;

class CategoryNode : public Node, public ICategory {
public:
    explicit CategoryNode(std::string name) : Node(NodeKind::Category, std::move(name)) {}
    std::vector<INode*> GetFeatures() override;

protected:
    bool LoadElement(const xml::Child& child) override;
    void ResolveOwn(const NodeRegistry& nodes) override;
    AccessMode OwnAccessMode() const override { return AccessMode::RO; }

private:
    std::vector<NodeRef> features_;
};

// The description's end of a port; the device's end is connected by name.
class PortNode : public Node, public IPort {
public:
    explicit PortNode(std::string name) : Node(NodeKind::Port, std::move(name)) {}
    void Connect(IPort* port) { port_ = port; }
    // A register on this port that has just filled its cache: a write can
    // then make it forget bytes it shares with the writer (StructReg
    // entries, blocks). Only these are looked at, not every register.
    void NoteCached(RegisterBase* reg) { cached_.push_back(reg); }
    void ForgetOverlapping(const RegisterBase& writer, int64_t address, int64_t length);
    void Read(void* buffer, int64_t address, int64_t length) override;
    void Write(const void* buffer, int64_t address, int64_t length) override;

protected:
    AccessMode OwnAccessMode() const override;

private:
    IPort* port_ = nullptr;
    // Each at most once; one whose cache has gone leaves at the next write.
    std::vector<RegisterBase*> cached_;
};

} // namespace lotqr::genapi
