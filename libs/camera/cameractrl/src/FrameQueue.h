#pragma once
// Frames waiting for the recorder's worker, oldest first, and the pool of
// records they came in. At most kMaxQueued wait: a newer frame drops the
// oldest. Records and their buffers are reused; a buffer is made again only
// for a frame beyond its room, with room to spare. A frame lent by the grab
// loop keeps its bytes where they are, and its lease comes back once its
// record does (written, dropped or not kept). Not locked: the recorder
// guards it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "OxaCamDefine.h"

namespace cameractrl {

// What the worker does with a frame of an image-saving run, decided when the
// frame came: an undecided one (it came in another mode) is decided by the
// worker; End carries no bytes and only ends the run.
enum class ImageDecision : uint8_t { Undecided, Save, SaveAndEnd, End };

// A frame as the camera described it, with its bytes: a copy in `data`, or
// the caller's own while `lease` is held.
struct FrameRecord {
    OXA_STRUCT_IMAGE_INFO info{};  // nImageAddress unused
    std::unique_ptr<uint8_t[]> data;
    uint32_t capacity = 0;
    const uint8_t* lent = nullptr;
    uint64_t lease = 0;  // 0: the bytes are in data
    ImageDecision decision = ImageDecision::Undecided;
    uint64_t decidedIn = 0;  // the run settings' epoch of the decision

    const uint8_t* Bytes() const { return lease != 0 ? lent : data.get(); }
    uint32_t Length() const { return info.nImageSize; }
};

class FrameQueue {
public:
    static constexpr size_t kMaxQueued = 60;

    // A record with room for `length` bytes: from the pool, new, or the
    // oldest queued frame's once kMaxQueued wait (counted as dropped).
    // Null when the buffer cannot be had.
    std::unique_ptr<FrameRecord> Take(uint32_t length);
    // A record for bytes that stay where they are (lent, or none), taken as Take does.
    std::unique_ptr<FrameRecord> TakeBare();
    void Queue(std::unique_ptr<FrameRecord> frame) { m_queued.push_back(std::move(frame)); }
    // The oldest frame, out of the queue while the worker holds it.
    std::unique_ptr<FrameRecord> TakeOldest();
    // A frame the worker did not write goes back in front.
    void PutBack(std::unique_ptr<FrameRecord> frame) { m_queued.push_front(std::move(frame)); }
    // The record back into the pool; its lease, if any, is returned.
    void Recycle(std::unique_ptr<FrameRecord> frame);
    // A lease on bytes that were never queued.
    void Return(uint64_t lease) { m_returned.push_back(lease); }
    // The leases returned since the last call, oldest first.
    void TakeReturned(std::vector<uint64_t>* leases);

    size_t Queued() const { return m_queued.size(); }
    uint64_t Dropped() const { return m_dropped; }
    void CountDropped() { ++m_dropped; }

private:
    std::unique_ptr<FrameRecord> Reuse();
    void Clear(FrameRecord& frame);

    std::deque<std::unique_ptr<FrameRecord>> m_queued;
    std::vector<std::unique_ptr<FrameRecord>> m_pool;
    std::vector<uint64_t> m_returned;
    uint64_t m_dropped = 0;
};

} // namespace cameractrl
