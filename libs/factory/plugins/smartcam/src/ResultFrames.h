#pragma once
// Result frames handed out as item lists: keeps each SDK frame held while
// its list is read, recycles SDK records and item arrays through pools, and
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

    ResultFrames();
    ~ResultFrames();
    ResultFrames(const ResultFrames&) = delete;
    ResultFrames& operator=(const ResultFrames&) = delete;

    // The next frame of the device handle (null: OXA_E_CAM_CALLORDER).
    int Get(void* handle, OXA_STRUCT_RESULT_LIST* list, unsigned int timeoutMs, const Translate& translate);
    // Gives the frame of a list back; 0 for a list that holds none.
    int Release(void* handle, OXA_STRUCT_RESULT_LIST* list, const Translate& translate);

    // Frames are dropped with the SDK handle: forget them without releasing.
    void DropHeldFrames();

private:
    class ItemArray;
    struct HeldFrame;

    std::unique_ptr<TQ_VS_RESULT_DATA> TakeRecord();
    void PoolRecord(std::unique_ptr<TQ_VS_RESULT_DATA> record);
    std::unique_ptr<ItemArray> TakeArray(int itemCount);
    int LearnChunkLayout(void* handle, const Translate& translate);
    void Fill(ItemArray& items, const TQ_VS_RESULT_DATA& frame) const;

    std::mutex m_mutex; // pools and held frames
    std::vector<std::unique_ptr<TQ_VS_RESULT_DATA>> m_recordPool;
    std::vector<std::unique_ptr<ItemArray>> m_arrayPool;
    // A frame or two at a time: a short list, searched, that keeps its room.
    std::vector<HeldFrame> m_held;
    // Written once, by the first successful Get, before any list carries them.
    int m_itemCount = 0;
    ChunkLayout m_layout;
};

} // namespace smartcam
