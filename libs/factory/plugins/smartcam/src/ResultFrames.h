#pragma once
// Result frames handed out as item lists: keeps each SDK frame held while
// its list is read, recycles SDK records and item arrays through a pool, and
// attaches the chunk layout learned once from the device description.
#include "ChunkLayout.h"
#include "OxaCamDefine.h"
#include "TqVisionSensorControl.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace smartcam {

class ResultFrames {
public:
    using Translate = std::function<int(int sdkCode)>;

    explicit ResultFrames(Translate translate);
    ~ResultFrames();
    ResultFrames(const ResultFrames&) = delete;
    ResultFrames& operator=(const ResultFrames&) = delete;

    // The next frame of the device handle (null: OXA_E_CAM_CALLORDER).
    int Get(void* handle, OXA_STRUCT_RESULT_LIST* list, unsigned int timeoutMs);
    // Gives the frame of a list back; 0 for a list that holds none.
    int Release(void* handle, OXA_STRUCT_RESULT_LIST* list);

    // Frames are dropped with the SDK handle: forget them without releasing.
    void DropHeldFrames();

private:
    class ItemArray;
    struct Slot;

    std::unique_ptr<Slot> TakeSlot();
    void PoolSlot(std::unique_ptr<Slot> slot);
    int LearnChunkLayout(void* handle);
    void Fill(ItemArray& items, const TQ_VS_RESULT_DATA& frame) const;

    const Translate m_translate;
    std::mutex m_mutex; // pool and held frames
    // An SDK record goes round with the item array its frame was last
    // handed out in, so that a frame costs one pool look-up.
    std::vector<std::unique_ptr<Slot>> m_pool;
    // A frame or two at a time: a short list, searched, that keeps its room.
    std::vector<std::unique_ptr<Slot>> m_held;
    // Written once, by the first successful Get, before any list carries them.
    int m_itemCount = 0;
    ChunkLayout m_layout;
};

} // namespace smartcam
