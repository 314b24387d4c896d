#pragma once
// The stream's frames at rest: a receive list of N + 1 buffered nodes that
// the receive thread fills, and a user queue of N nodes that hold the frames
// a caller took. Buffers change sides by swapping node contents, never by
// copying. Not locked itself: every call runs under the stream module's lock.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "NetModule/BufferNodeQueue.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

class FramePool {
public:
    // A frame may grow a buffer up to this; a larger one is dropped.
    static constexpr size_t kMaxFrameBytes = 64u << 20;

    // N frames of `payloadSize` bytes: 0 or TQ_VS_E_SDK_RESOURCE.
    int Create(uint32_t frames, size_t payloadSize);
    void Destroy();

    // A node for the next frame, marked in use with its lengths cleared;
    // the oldest ready frame is given up when nothing else is free. Null
    // when the pool holds no buffer at all.
    BufferNode* TakeSpareNode();
    // As TakeSpareNode, but null rather than giving up a ready frame.
    BufferNode* TakeFreeNode();
    // Enlarges a node's buffer to `length` bytes (64-byte aligned).
    bool Grow(BufferNode& node, size_t length);
    // Makes a filled node the newest ready frame, dropping the oldest beyond
    // N. True when nothing had to be dropped.
    bool Deliver(BufferNode* node);
    // Gives a node the receive side took back unfilled.
    void Discard(BufferNode* node);

    bool HasFrame() const { return m_readyCount > 0; }
    // Hands the oldest ready frame to the caller's record.
    int GetFrame(TQ_VS_RESULT_DATA& result, const char* devId);
    // Takes back a frame that GetFrame handed out.
    int ReleaseFrame(const uint8_t* data);
    // Every ready frame is dropped; `held` (the node being filled) stays in
    // use. Frames the caller holds stay its own until it gives them back.
    void Reset(BufferNode* held);

private:
    static void SwapBuffers(BufferNode& a, BufferNode& b);
    static void SwapContents(BufferNode& a, BufferNode& b);

    // A handed-out frame: its data address and its user-queue key.
    struct HandedOut {
        const uint8_t* data;
        uint32_t key;
    };

    BufferNodeQueue m_receive {BufferNodeQueue::Locking::ByOwner};
    BufferNodeQueue m_user {BufferNodeQueue::Locking::ByOwner};
    uint32_t m_frames = 0;
    size_t m_readyCount = 0;
    // Frames handed out (at most N, room made at Create: none is allocated per frame).
    std::vector<HandedOut> m_handedOut;
    // Buffers of frames a caller still held when the pool was made anew:
    // kept until it gives them back, as a caller's frame is never taken back.
    std::unordered_map<const uint8_t*, AlignedBuffer> m_retired;
    uint32_t m_lastKey = 0;
};

} // namespace tqvs
