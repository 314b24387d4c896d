#include "genapi/NodeMap.h"

#include "DescriptionLoader.h"
#include "genapi/ZipArchive.h"
#include "nodes/StructureNodes.h"

namespace lotqr::genapi {

namespace {

// Several times any real description, and what a document of it may cost;
// stops an archive that unpacks without end before its text becomes a DOM.
constexpr size_t kMaxDescriptionSize = size_t{16} << 20;

} // namespace

struct NodeMap::Impl {
    std::string deviceName;
    NodeStore store;
    bool loaded = false;
};

NodeMap::NodeMap(std::string deviceName) : impl_(std::make_unique<Impl>())
{
    impl_->deviceName = std::move(deviceName);
}

NodeMap::~NodeMap() = default;

void NodeMap::LoadXmlFromString(const char* text, size_t length)
{
    if (impl_->loaded)
        throw LogicalErrorException("Node map already created");
    if (!text)
        throw InvalidArgumentException("No description text");
    NodeStore store;
    LoadDescription(text, length, store);
    impl_->store = std::move(store);
    impl_->loaded = true;
}

void NodeMap::LoadXmlFromZipData(const void* data, size_t length)
{
    if (impl_->loaded)
        throw LogicalErrorException("Node map already created");
    if (!data)
        throw InvalidArgumentException("No description archive");
    const std::string text = UnzipFirstMember(data, length, kMaxDescriptionSize);
    LoadXmlFromString(text.data(), text.size());
}

bool NodeMap::IsLoaded() const
{
    return impl_->loaded;
}

bool NodeMap::Connect(IPort* port, const std::string& portName)
{
    auto* node = dynamic_cast<PortNode*>(impl_->store.Find(portName));
    if (!node)
        return false;
    node->Connect(port);
    node->InvalidateNode();
    return true;
}

INode* NodeMap::GetNode(const std::string& name) const
{
    return impl_->store.Find(name);
}

std::vector<INode*> NodeMap::GetNodes() const
{
    return {impl_->store.ordered.begin(), impl_->store.ordered.end()};
}

void NodeMap::InvalidateNodes()
{
    for (Node* node : impl_->store.ordered)
        node->DropCache();
}

const std::string& NodeMap::GetDeviceName() const
{
    return impl_->deviceName;
}

std::string NodeMap::GetDescriptionAttribute(const std::string& name) const
{
    const auto& attributes = impl_->store.rootAttributes;
    const auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}

} // namespace lotqr::genapi
