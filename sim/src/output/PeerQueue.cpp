#include "output/PeerQueue.h"

#include <algorithm>

namespace camsim {

size_t PeerQueue::push(Text text)
{
    if (!text)
        return 0;
    if (m_count == m_ring.size())
        grow();
    m_bytes += text->size();
    m_ring[(m_head + m_count) % m_ring.size()] = std::move(text);
    ++m_count;
    size_t dropped = 0;
    while (m_bytes > m_budget && m_count > 1) {
        take();
        ++dropped;
    }
    return dropped;
}

PeerQueue::Text PeerQueue::take()
{
    if (m_count == 0)
        return nullptr;
    Text text = std::move(m_ring[m_head]);
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    m_bytes -= text->size();
    return text;
}

void PeerQueue::grow()
{
    std::vector<Text> ring(std::max<size_t>(16, m_ring.size() * 2));
    for (size_t i = 0; i < m_count; ++i)
        ring[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
    m_ring.swap(ring);
    m_head = 0;
}

} // namespace camsim
