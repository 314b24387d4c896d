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
    bool LoadElement(const tinyxml2::XMLElement& element) override;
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
    // Registers on this port, so that a write can make the caches of the
    // others that share its bytes (StructReg entries, blocks) forget them.
    void AddRegister(RegisterBase* reg) { registers_.push_back(reg); }
    void ForgetOverlapping(const RegisterBase& writer, int64_t address, int64_t length);
    void Read(void* buffer, int64_t address, int64_t length) override;
    void Write(const void* buffer, int64_t address, int64_t length) override;

protected:
    AccessMode OwnAccessMode() const override;

private:
    IPort* port_ = nullptr;
    std::vector<RegisterBase*> registers_;
};

} // namespace lotqr::genapi
