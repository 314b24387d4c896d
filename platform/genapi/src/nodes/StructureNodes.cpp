#include "nodes/StructureNodes.h"

#include "XmlValues.h"
#include "nodes/RegisterNodes.h"
#include "genapi/Exceptions.h"

#include <tinyxml2.h>

namespace lotqr::genapi {

bool CategoryNode::LoadElement(const xml::Child& child)
{
    const tinyxml2::XMLElement& e = child.element;
    if (!child.Is("pFeature"))
        return false;
    features_.push_back({xml::Text(e), nullptr});
    return true;
}

void CategoryNode::ResolveOwn(const NodeRegistry& nodes)
{
    // A category only groups features for display; one that names a feature
    // the description lacks should not make the whole description unusable.
    std::vector<NodeRef> found;
    for (NodeRef& ref : features_) {
        ref.node = nodes.Find(ref.name);
        if (ref.node)
            found.push_back(ref);
    }
    features_ = std::move(found);
}

std::vector<INode*> CategoryNode::GetFeatures()
{
    std::vector<INode*> features;
    for (const NodeRef& ref : features_)
        features.push_back(ref.node);
    return features;
}

AccessMode PortNode::OwnAccessMode() const
{
    return port_ ? port_->GetAccessMode() : AccessMode::NA;
}

void PortNode::ForgetOverlapping(const RegisterBase& writer, int64_t address, int64_t length)
{
    size_t kept = 0;
    for (RegisterBase* reg : cached_) {
        if (reg != &writer)
            reg->ForgetIfOverlapping(address, length);
        if (reg->StaysListedAsCached())
            cached_[kept++] = reg;
    }
    cached_.resize(kept);
}

void PortNode::Read(void* buffer, int64_t address, int64_t length)
{
    if (!port_)
        throw AccessException("Port '" + GetName() + "' is not connected");
    port_->Read(buffer, address, length);
}

void PortNode::Write(const void* buffer, int64_t address, int64_t length)
{
    if (!port_)
        throw AccessException("Port '" + GetName() + "' is not connected");
    port_->Write(buffer, address, length);
}

} // namespace lotqr::genapi
