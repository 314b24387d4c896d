#include "NetModule/BufferNodeQueue.h"

#include <algorithm>
#include <cstring>

namespace tqvs {
namespace {
constexpr size_t kNodeAlignment = 64;

AlignedBuffer MakeBuffer(size_t size)
{
    if (size == 0)
        return nullptr;
    return AlignedBuffer(static_cast<uint8_t*>(AlignedAlloc(size, kNodeAlignment)));
}
} // namespace

bool BufferNodeQueue::Allocate(BufferNode& node, size_t dataSize, size_t auxSize)
{
    node.data = MakeBuffer(dataSize);
    node.aux = MakeBuffer(auxSize);
    if ((dataSize && !node.data) || (auxSize && !node.aux))
        return false;
    node.dataCapacity = dataSize;
    node.auxCapacity = auxSize;
    if (node.data)
        std::memset(node.data.get(), 0, dataSize);
    if (node.aux)
        std::memset(node.aux.get(), 0, auxSize);
    return true;
}

void BufferNodeQueue::Clear(BufferNode& node)
{
    node.inUse = false;
    node.key = 0;
    node.dataLength = 0;
    node.auxLength = 0;
}

int BufferNodeQueue::Create(size_t count, size_t dataSize, size_t auxSize)
{
    const auto lock = Guard();
    m_nodes.clear();
    m_free.clear();
    m_ready.clear();
    for (size_t i = 0; i < count; ++i) {
        auto node = std::make_unique<BufferNode>();
        if (!Allocate(*node, dataSize, auxSize)) {
            m_nodes.clear();
            m_free.clear();
            return kNoMemory;
        }
        m_free.push_back(node.get());
        m_nodes.push_back(std::move(node));
    }
    return kOk;
}

int BufferNodeQueue::Resize(size_t count, size_t dataSize, size_t auxSize)
{
    RecycleAll();
    {
        const auto lock = Guard();
        if (count == m_nodes.size()) {
            for (auto& node : m_nodes) {
                BufferNode fresh;
                if (!Allocate(fresh, dataSize, auxSize))
                    return kNoMemory;
                if (node->data && fresh.data)
                    std::memcpy(fresh.data.get(), node->data.get(), std::min(dataSize, node->dataCapacity));
                if (node->aux && fresh.aux)
                    std::memcpy(fresh.aux.get(), node->aux.get(), std::min(auxSize, node->auxCapacity));
                node->data = std::move(fresh.data);
                node->aux = std::move(fresh.aux);
                node->dataCapacity = dataSize;
                node->auxCapacity = auxSize;
            }
            return kOk;
        }
    }
    return Create(count, dataSize, auxSize);
}

void BufferNodeQueue::Destroy()
{
    const auto lock = Guard();
    m_free.clear();
    m_ready.clear();
    m_nodes.clear();
}

size_t BufferNodeQueue::Count() const
{
    const auto lock = Guard();
    return m_nodes.size();
}

BufferNode* BufferNodeQueue::FirstFree(bool withData) const
{
    for (BufferNode* node : m_free)
        if (!node->inUse && (node->data != nullptr) == withData)
            return node;
    return nullptr;
}

BufferNode* BufferNodeQueue::TakeFree()
{
    const auto lock = Guard();
    return FirstFree(true);
}

BufferNode* BufferNodeQueue::TakeSpare()
{
    const auto lock = Guard();
    return FirstFree(false);
}

int BufferNodeQueue::SetInUse(BufferNode* node, bool inUse)
{
    const auto lock = Guard();
    if (!node)
        return kBadArgument;
    node->inUse = inUse;
    return kOk;
}

int BufferNodeQueue::SetKey(BufferNode* node, uint32_t key)
{
    const auto lock = Guard();
    if (!node)
        return kBadArgument;
    node->key = key;
    return kOk;
}

int BufferNodeQueue::PushReady(BufferNode* node)
{
    const auto lock = Guard();
    if (m_nodes.empty())
        return kNoPool;
    auto it = std::find(m_free.begin(), m_free.end(), node);
    if (!node || it == m_free.end())
        return kBadArgument;
    m_ready.splice(m_ready.end(), m_free, it);
    return kOk;
}

BufferNode* BufferNodeQueue::PeekReady() const
{
    const auto lock = Guard();
    return m_ready.empty() ? nullptr : m_ready.front();
}

int BufferNodeQueue::Release(BufferNode* node)
{
    const auto lock = Guard();
    if (m_nodes.empty())
        return kNoPool;
    auto it = std::find(m_ready.begin(), m_ready.end(), node);
    if (!node || it == m_ready.end())
        return kBadArgument;
    Clear(*node);
    m_free.splice(m_free.end(), m_ready, it);
    return kOk;
}

BufferNode* BufferNodeQueue::FindByKey(uint32_t key) const
{
    const auto lock = Guard();
    if (key == 0)
        return nullptr;
    for (BufferNode* node : m_ready)
        if (node->key == key)
            return node;
    return nullptr;
}

int BufferNodeQueue::RecycleAll()
{
    const auto lock = Guard();
    if (m_nodes.empty())
        return kNoPool;
    for (BufferNode* node : m_free)
        Clear(*node);
    for (BufferNode* node : m_ready)
        Clear(*node);
    m_free.splice(m_free.end(), m_ready);
    return kOk;
}

} // namespace tqvs
