#pragma once
// The result road's two frame records. The data task fetches into the back
// record and swaps it to the front; the render thread copies the front frame
// out once. Only the record pointers change places: the item buffers stay
// with the camera interface until the data task releases them.
#include <QMutex>

#include <atomic>
#include <cstdint>
#include <functional>

#include "OxaCamDefine.h"
#include "TqLoFrameBuffers.h"
#include "TqLoResultRecords.h"

class TqLoFrameDoubleBuffer {
public:
    using Release = std::function<void(OXA_STRUCT_RESULT_LIST*)>;

    // Data task only: the record the next frame is fetched into.
    OXA_STRUCT_RESULT_LIST* Back() { return &m_back; }
    // Data task only: the newest frame, valid until the next Swap.
    OXA_STRUCT_RESULT_LIST* Front() { return &m_front; }
    // Makes the back record the newest frame, not yet taken; true with its
    // image information when it has any.
    bool Swap(OXA_STRUCT_IMAGE_INFO* info);
    // Copies the newest frame into the reader's buffers once; 0x90006005
    // when there is none or it was taken, 0x90006007 when a buffer is too
    // small (the lengths say what is needed; the frame stays untaken).
    // Frames whose chunk data does not hold together are dropped and counted.
    uint32_t TakeFrame(uint32_t frameNumber, FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks);
    // Forgets both records without releasing them.
    void Clear();
    // Hands both records to release, then forgets them.
    void ReleaseAll(const Release& release);
    uint32_t DroppedFrames() const { return m_dropped; }

private:
    OXA_STRUCT_RESULT_LIST m_back{};
    OXA_STRUCT_RESULT_LIST m_front{};
    uint32_t m_frontState = 0;
    QMutex m_mutex; // the records and the front state against TakeFrame
    std::atomic<uint32_t> m_dropped{0};
};
