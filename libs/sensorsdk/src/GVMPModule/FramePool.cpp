#include "GVMPModule/FramePool.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "GVMPModule/StreamProtocol.h"
#include "Log/SdkLog.h"
#include "SdkResult.h"
#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {
constexpr size_t kFrameAlignment = 64;
constexpr size_t kMinPayload = 64;
} // namespace

int FramePool::Create(uint32_t frames, size_t payloadSize)
{
    for (const auto& [data, key] : m_handedOut)
        if (BufferNode* node = m_user.FindByKey(key); node && node->data)
            m_retired.emplace(data, std::move(node->data));
    m_handedOut.clear();
    m_readyCount = 0;
    m_frames = frames;
    m_handedOut.reserve(frames);
    const size_t size = std::max(payloadSize, kMinPayload);
    if (frames == 0 || size > kMaxFrameBytes || m_receive.Resize(frames + 1, size, stream::kInfoAreaSize) != 0
        || m_user.Resize(frames, 0, 0) != 0) {
        m_receive.Destroy();
        m_user.Destroy();
        m_frames = 0;
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

void FramePool::Destroy()
{
    m_receive.Destroy();
    m_user.Destroy();
    m_handedOut.clear();
    m_retired.clear();
    m_readyCount = 0;
    m_frames = 0;
}

void FramePool::SwapBuffers(BufferNode& a, BufferNode& b)
{
    std::swap(a.data, b.data);
    std::swap(a.dataCapacity, b.dataCapacity);
    std::swap(a.aux, b.aux);
    std::swap(a.auxCapacity, b.auxCapacity);
}

void FramePool::SwapContents(BufferNode& a, BufferNode& b)
{
    SwapBuffers(a, b);
    std::swap(a.dataLength, b.dataLength);
    std::swap(a.auxLength, b.auxLength);
}

BufferNode* FramePool::TakeFreeNode()
{
    BufferNode* node = m_receive.TakeFree();
    if (!node) {
        BufferNode* spare = m_receive.TakeSpare();
        BufferNode* returned = spare ? m_user.TakeFree() : nullptr;
        if (returned) {
            SwapBuffers(*spare, *returned);
            node = spare;
        }
    }
    if (node) {
        m_receive.SetInUse(node, true);
        node->dataLength = 0;
        node->auxLength = 0;
    }
    return node;
}

BufferNode* FramePool::TakeSpareNode()
{
    if (BufferNode* node = TakeFreeNode())
        return node;
    if (BufferNode* oldest = m_receive.PeekReady(); oldest && m_receive.Release(oldest) == 0)
        --m_readyCount;
    BufferNode* node = m_receive.TakeFree();
    if (node) {
        m_receive.SetInUse(node, true);
        node->dataLength = 0;
        node->auxLength = 0;
    }
    return node;
}

bool FramePool::Grow(BufferNode& node, size_t length)
{
    if (length > kMaxFrameBytes)
        return false;
    const size_t capacity = (length + kFrameAlignment - 1) & ~(kFrameAlignment - 1);
    AlignedBuffer grown(static_cast<uint8_t*>(AlignedAlloc(capacity, kFrameAlignment)));
    if (!grown)
        return false;
    if (node.data && node.dataLength)
        std::memcpy(grown.get(), node.data.get(), std::min(node.dataLength, capacity));
    node.data = std::move(grown);
    node.dataCapacity = capacity;
    return true;
}

bool FramePool::Deliver(BufferNode* node)
{
    if (m_receive.PushReady(node) != 0)
        return false;
    ++m_readyCount;
    bool dropped = false;
    while (m_readyCount > m_frames) {
        BufferNode* oldest = m_receive.PeekReady();
        if (!oldest || m_receive.Release(oldest) != 0)
            break;
        --m_readyCount;
        dropped = true;
    }
    return !dropped;
}

void FramePool::Discard(BufferNode* node)
{
    if (!node)
        return;
    m_receive.SetInUse(node, false);
    node->dataLength = 0;
    node->auxLength = 0;
}

int FramePool::GetFrame(TQ_VS_RESULT_DATA& result, const char* devId)
{
    BufferNode* user = m_user.TakeSpare();
    if (!user) {
        SDK_LOG_HINT(kLogError, devId, "[GetFrame]Please Release Frame Buffer\r\n", "User Buffer Queue Is Full");
        return Code(TQ_VS_E_SDK_OUTPUT_BUFFER);
    }
    BufferNode* frame = m_receive.PeekReady();
    if (!frame)
        return Code(TQ_VS_E_SDK_NODATA);
    m_user.SetInUse(user, true);
    SwapContents(*user, *frame);
    m_receive.Release(frame);
    --m_readyCount;

    if (++m_lastKey == 0)
        ++m_lastKey;
    m_user.PushReady(user);
    m_user.SetKey(user, m_lastKey);
    m_handedOut.push_back({user->data.get(), m_lastKey});

    stream::FrameInfo info;
    std::memcpy(&info, user->aux.get(), sizeof info);
    stream::FillResult(info, user->data.get(), result);
    return 0;
}

int FramePool::ReleaseFrame(const uint8_t* data)
{
    if (auto retired = data && !m_retired.empty() ? m_retired.find(data) : m_retired.end();
        retired != m_retired.end()) {
        m_retired.erase(retired);
        return 0;
    }
    auto it = std::find_if(m_handedOut.begin(), m_handedOut.end(),
                           [data](const HandedOut& frame) { return data && frame.data == data; });
    if (it == m_handedOut.end())
        return Code(TQ_VS_E_SDK_PARAMETER);
    BufferNode* node = m_user.FindByKey(it->key);
    *it = m_handedOut.back();
    m_handedOut.pop_back();
    if (!node)
        return Code(TQ_VS_E_SDK_PARAMETER);
    m_user.Release(node);
    if (BufferNode* spare = m_receive.TakeSpare())
        SwapBuffers(*node, *spare);
    return 0;
}

void FramePool::Reset(BufferNode* held)
{
    // The user queue is left alone: its ready nodes are the frames handed out.
    m_receive.RecycleAll();
    m_readyCount = 0;
    if (held)
        m_receive.SetInUse(held, true);
}

} // namespace tqvs
