#include "FrameQueue.h"

#include <algorithm>
#include <new>

namespace cameractrl {

namespace {

// Compressed frames differ in length from one to the next: a buffer made
// with an eighth to spare, in whole pages, serves the slightly larger ones
// that follow instead of being made again, its pages faulted in anew, every
// few frames.
uint32_t RoomFor(uint32_t length)
{
    constexpr uint64_t kPage = 4096;
    const uint64_t spared = uint64_t(length) + length / 8;
    return uint32_t(std::min<uint64_t>((spared + kPage - 1) / kPage * kPage, UINT32_MAX));
}

} // namespace

void FrameQueue::Clear(FrameRecord& frame)
{
    if (frame.lease != 0)
        m_returned.push_back(frame.lease);
    frame.lease = 0;
    frame.lent = nullptr;
    frame.decision = ImageDecision::Undecided;
    frame.decidedIn = 0;
    frame.info = OXA_STRUCT_IMAGE_INFO{};
}

std::unique_ptr<FrameRecord> FrameQueue::Reuse()
{
    std::unique_ptr<FrameRecord> frame;
    if (m_queued.size() >= kMaxQueued) {
        frame = std::move(m_queued.front());
        m_queued.pop_front();
        ++m_dropped;
        Clear(*frame);
    } else if (!m_pool.empty()) {
        frame = std::move(m_pool.back());
        m_pool.pop_back();
    } else {
        frame.reset(new (std::nothrow) FrameRecord);
    }
    return frame;
}

std::unique_ptr<FrameRecord> FrameQueue::TakeBare() { return Reuse(); }

std::unique_ptr<FrameRecord> FrameQueue::Take(uint32_t length)
{
    std::unique_ptr<FrameRecord> frame = Reuse();
    if (!frame)
        return nullptr;
    if (frame->capacity < length) {
        frame->data.reset();
        frame->capacity = 0;
    }
    if (!frame->data) {
        uint32_t room = RoomFor(length);
        frame->data.reset(new (std::nothrow) uint8_t[room]);
        if (!frame->data && length > 0) {
            room = length;  // the frame itself may still fit where the spare did not
            frame->data.reset(new (std::nothrow) uint8_t[room]);
        }
        if (!frame->data) {
            m_pool.push_back(std::move(frame));
            return nullptr;
        }
        frame->capacity = room;
    }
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

void FrameQueue::Recycle(std::unique_ptr<FrameRecord> frame)
{
    Clear(*frame);
    m_pool.push_back(std::move(frame));
}

void FrameQueue::TakeReturned(std::vector<uint64_t>* leases)
{
    leases->insert(leases->end(), m_returned.begin(), m_returned.end());
    m_returned.clear();
}

} // namespace cameractrl
