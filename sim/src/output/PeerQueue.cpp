#include "output/PeerQueue.h"

namespace camsim {

size_t PeerQueue::push(std::string text)
{
    m_bytes += text.size();
    m_texts.push_back(std::move(text));
    size_t dropped = 0;
    // The newest text always stays; the front stays once part of it went.
    const size_t keep = started() ? 1 : 0;
    while (m_bytes > m_budget && m_texts.size() > keep + 1) {
        auto oldest = m_texts.begin() + long(keep);
        m_bytes -= oldest->size();
        m_texts.erase(oldest);
        ++dropped;
    }
    return dropped;
}

std::string_view PeerQueue::front() const
{
    if (m_texts.empty())
        return {};
    return std::string_view(m_texts.front()).substr(m_offset);
}

bool PeerQueue::consumed(size_t bytes)
{
    if (m_texts.empty())
        return false;
    const size_t rest = m_texts.front().size() - m_offset;
    if (bytes >= rest) {
        m_bytes -= rest;
        m_texts.pop_front();
        m_offset = 0;
        return true;
    }
    m_offset += bytes;
    m_bytes -= bytes;
    return false;
}

void PeerQueue::clear()
{
    m_texts.clear();
    m_offset = 0;
    m_bytes = 0;
}

} // namespace camsim
