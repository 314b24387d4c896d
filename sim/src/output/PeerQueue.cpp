#include "output/PeerQueue.h"

namespace camsim {

size_t PeerQueue::push(Text text)
{
    if (!text)
        return 0;
    m_bytes += text->size();
    m_texts.push_back(std::move(text));
    size_t dropped = 0;
    while (m_bytes > m_budget && m_texts.size() > 1) {
        m_bytes -= m_texts.front()->size();
        m_texts.pop_front();
        ++dropped;
    }
    return dropped;
}

PeerQueue::Text PeerQueue::take()
{
    if (m_texts.empty())
        return nullptr;
    Text text = std::move(m_texts.front());
    m_texts.pop_front();
    m_bytes -= text->size();
    return text;
}

} // namespace camsim
