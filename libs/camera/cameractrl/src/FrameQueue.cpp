#include "FrameQueue.h"

#include <new>

namespace cameractrl {

std::unique_ptr<FrameRecord> FrameQueue::Take(uint32_t length)
{
    std::unique_ptr<FrameRecord> frame;
    if (m_queued.size() >= kMaxQueued) {
        frame = std::move(m_queued.front());
        m_queued.pop_front();
        ++m_dropped;
    } else if (!m_pool.empty()) {
        frame = std::move(m_pool.back());
        m_pool.pop_back();
    } else {
        frame.reset(new (std::nothrow) FrameRecord);
        if (!frame)
            return nullptr;
    }
    if (frame->capacity < length) {
        frame->data.reset();
        frame->capacity = 0;
    }
    if (!frame->data) {
        frame->data.reset(new (std::nothrow) uint8_t[length ? length : 1]);
        if (!frame->data) {
            m_pool.push_back(std::move(frame));
            return nullptr;
        }
        frame->capacity = length;
    }
    frame->info = OXA_STRUCT_IMAGE_INFO{};
    return frame;
}

std::unique_ptr<FrameRecord> FrameQueue::TakeOldest()
{
    if (m_queued.empty())
        return nullptr;
    std::unique_ptr<FrameRecord> frame = std::move(m_queued.front());
    m_queued.pop_front();
    return frame;
}

} // namespace cameractrl
