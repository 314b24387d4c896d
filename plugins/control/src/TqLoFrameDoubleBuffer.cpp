#include "TqLoFrameDoubleBuffer.h"

#include <QMutexLocker>

#include <cstring>
#include <utility>

#include "OxaLog.h"
#include "TqLoControl.h"

namespace {
constexpr uint32_t kFrameNotTaken = 256;

// The last item of the type that carries data, as the road reads frames.
const OXA_STRUCT_RESULT_ITEM* LastItem(const OXA_STRUCT_RESULT_LIST& list, int type)
{
    const OXA_STRUCT_RESULT_ITEM* found = nullptr;
    for (int i = 0; list.pItems && i < list.nCount; ++i) {
        const OXA_STRUCT_RESULT_ITEM& item = list.pItems[i];
        if (item.nType != type || !item.pData)
            continue;
        if (type == OXA_RESULT_ITEM_IMAGE_INFO && item.nLength != int32_t(sizeof(OXA_STRUCT_IMAGE_INFO)))
            continue;
        found = &item;
    }
    return found;
}
} // namespace

bool TqLoFrameDoubleBuffer::Swap(OXA_STRUCT_IMAGE_INFO* info)
{
    QMutexLocker lock(&m_mutex);
    std::swap(m_front, m_back);
    m_frontState = kFrameNotTaken;
    const OXA_STRUCT_RESULT_ITEM* item = LastItem(m_front, OXA_RESULT_ITEM_IMAGE_INFO);
    if (item && info)
        std::memcpy(info, item->pData, sizeof *info);
    return item != nullptr;
}

uint32_t TqLoFrameDoubleBuffer::TakeFrame(uint32_t frameNumber, FRAME_BUFFER* frame, RESULT_BUFFER* result,
                                          CHUNK_LIST* chunks)
{
    QMutexLocker lock(&m_mutex);
    if (m_frontState != kFrameNotTaken)
        return uint32_t(OXA_E_CAM_NODATA);
    const OXA_STRUCT_RESULT_ITEM* imageItem = LastItem(m_front, OXA_RESULT_ITEM_IMAGE_INFO);
    if (!imageItem) {
        LOTQR_LOG(5, "E_NODATA: GetFrame State %d", 0);
        return uint32_t(OXA_E_CAM_NODATA);
    }
    const OXA_STRUCT_RESULT_ITEM* chunkItem = LastItem(m_front, OXA_RESULT_ITEM_CHUNK_DATA);
    const OXA_STRUCT_RESULT_ITEM* layoutItem = LastItem(m_front, OXA_RESULT_ITEM_DATA_FORMAT);
    OXA_STRUCT_IMAGE_INFO info;
    std::memcpy(&info, imageItem->pData, sizeof info);

    const uint32_t code = TqLoControl::DecodeChunks(
        chunkItem ? chunkItem->pData : nullptr, chunkItem ? chunkItem->nLength : 0,
        layoutItem ? reinterpret_cast<const char*>(layoutItem->pData) : nullptr, layoutItem ? layoutItem->nLength : 0,
        result, chunks);
    const auto* image = reinterpret_cast<const unsigned char*>(uintptr_t(info.nImageAddress));
    if (code == TqLoControl::kMalformedChunkData || (info.nImageSize > 0 && !image)) {
        LOTQR_LOG(4, "Malformed frame %u dropped", frameNumber);
        ++m_dropped;
        m_frontState = 0;
        return uint32_t(OXA_E_CAM_NODATA);
    }
    if ((frame->pData ? frame->nCapacity : 0) < info.nImageSize) {
        frame->nLength = info.nImageSize;
        return uint32_t(OXA_E_CAM_BUFFER_OVER);
    }
    if (code != 0)
        return code;
    if (info.nImageSize > 0)
        std::memcpy(frame->pData, image, info.nImageSize);
    frame->nLength = info.nImageSize;
    frame->nWidth = info.nWidth;
    frame->nHeight = info.nHeight;
    frame->nFrameNum = frameNumber;
    m_frontState = 0;
    return 0;
}

void TqLoFrameDoubleBuffer::Clear()
{
    QMutexLocker lock(&m_mutex);
    std::memset(&m_front, 0, sizeof m_front);
    std::memset(&m_back, 0, sizeof m_back);
    m_frontState = 0;
}

void TqLoFrameDoubleBuffer::ReleaseAll(const Release& release)
{
    QMutexLocker lock(&m_mutex);
    if (m_back.pItems)
        release(&m_back);
    if (m_front.pItems)
        release(&m_front);
    std::memset(&m_front, 0, sizeof m_front);
    std::memset(&m_back, 0, sizeof m_back);
    m_frontState = 0;
}
