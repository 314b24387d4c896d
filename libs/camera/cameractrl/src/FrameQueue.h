#pragma once
// Frames waiting for the recorder's worker, oldest first, and the pool of
// records they came in. At most kMaxQueued wait: a newer frame drops the
// oldest. Records and their buffers are reused; a buffer is made again only
// for a frame beyond its room, with room to spare. Not locked: the recorder
// guards it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "OxaCamDefine.h"

namespace cameractrl {

// A frame as the camera described it, with a copy of its bytes.
struct FrameRecord {
    OXA_STRUCT_IMAGE_INFO info{};  // nImageAddress unused: the bytes are in data
    std::unique_ptr<uint8_t[]> data;
    uint32_t capacity = 0;

    const uint8_t* Bytes() const { return data.get(); }
    uint32_t Length() const { return info.nImageSize; }
};

class FrameQueue {
public:
    static constexpr size_t kMaxQueued = 60;

    // A record with room for `length` bytes: from the pool, new, or the
    // oldest queued frame's once kMaxQueued wait (counted as dropped).
    // Null when the buffer cannot be had.
    std::unique_ptr<FrameRecord> Take(uint32_t length);
    void Queue(std::unique_ptr<FrameRecord> frame) { m_queued.push_back(std::move(frame)); }
    // The oldest frame, out of the queue while the worker holds it.
    std::unique_ptr<FrameRecord> TakeOldest();
    // A frame the worker did not write goes back in front.
    void PutBack(std::unique_ptr<FrameRecord> frame) { m_queued.push_front(std::move(frame)); }
    void Recycle(std::unique_ptr<FrameRecord> frame) { m_pool.push_back(std::move(frame)); }

    size_t Queued() const { return m_queued.size(); }
    uint64_t Dropped() const { return m_dropped; }
    void CountDropped() { ++m_dropped; }

private:
    std::deque<std::unique_ptr<FrameRecord>> m_queued;
    std::vector<std::unique_ptr<FrameRecord>> m_pool;
    uint64_t m_dropped = 0;
};

} // namespace cameractrl
