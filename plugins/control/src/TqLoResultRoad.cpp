#include "TqLoControl.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <chrono>
#include <cstring>

#include "OxaLog.h"
#include "TqLoParseResult.h"

namespace {
constexpr unsigned kResultTimeoutMs = 1000;
constexpr unsigned kNoFrameInTime = 0x90006106;
constexpr uint32_t kFrameNotTaken = 256;
constexpr qint64 kDrainAfterStopMs = 1000;
constexpr float kBusyFrameRate = 100.0f;
constexpr int64_t kTicksPerMs = 10000;

// 100-ns ticks of a monotonic clock.
int64_t NowTicks()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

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

void TqLoControl::ClearResultRecords()
{
    QMutexLocker lock(&m_resultMutex);
    std::memset(&m_frontRecord, 0, sizeof m_frontRecord);
    std::memset(&m_backRecord, 0, sizeof m_backRecord);
    m_frontState = 0;
}

// Both frames go back to the camera interface when the task ends, so that a
// later start does not find its frame buffers still held.
void TqLoControl::ReleaseResultRecords()
{
    if (m_backRecord.pItems)
        m_camera->ReleaseResultData(&m_backRecord);
    QMutexLocker lock(&m_resultMutex);
    if (m_frontRecord.pItems)
        m_camera->ReleaseResultData(&m_frontRecord);
    std::memset(&m_frontRecord, 0, sizeof m_frontRecord);
    std::memset(&m_backRecord, 0, sizeof m_backRecord);
    m_frontState = 0;
}

void TqLoControl::MeasureFrameRate()
{
    const int64_t ticks = NowTicks();
    const uint32_t frames = m_frameCount;
    if (frames == 0) {
        m_sampleTime = ticks;
        return;
    }
    const int64_t elapsedMs = (ticks - m_sampleTime) / kTicksPerMs;
    if (elapsedMs <= 1000 || frames <= m_sampledCount)
        return;
    m_incomingFrameRate = float(frames - m_sampledCount) * (1000.0f / float(elapsedMs));
    m_sampledCount = frames;
    m_sampleTime = ticks;
}

void TqLoControl::GetDataThreadProc()
{
    if (!m_camera)
        return;
    QElapsedTimer stopTimer;
    for (;;) {
        MeasureFrameRate();
        m_camera->ReleaseResultData(&m_backRecord);
        const unsigned code = unsigned(m_camera->GetResultData(&m_backRecord, kResultTimeoutMs));
        if (code != 0) {
            if (!m_started)
                break;
            QThread::msleep(m_incomingFrameRate > kBusyFrameRate ? 1 : 5);
            if (code != kNoFrameInTime)
                LOTQR_LOG(2, "GetFrameInfo Failed %0x", code);
            continue;
        }
        if (!m_started) {
            if (!stopTimer.isValid())
                stopTimer.start();
            else if (stopTimer.elapsed() > kDrainAfterStopMs)
                break;
        }
        OXA_STRUCT_IMAGE_INFO info;
        bool hasImage = false;
        {
            QMutexLocker lock(&m_resultMutex);
            std::swap(m_frontRecord, m_backRecord);
            m_frontState = kFrameNotTaken;
            if (const OXA_STRUCT_RESULT_ITEM* item = LastItem(m_frontRecord, OXA_RESULT_ITEM_IMAGE_INFO)) {
                std::memcpy(&info, item->pData, sizeof info);
                hasImage = true;
            }
        }
        if (!hasImage)
            continue;
        ++m_frameCount;
        if (int(info.nPixelType) != m_lastPixelType) {
            m_renderReady = false;
            m_lastPixelType = int(info.nPixelType);
        }
        if (!m_renderReady) {
            const uint32_t initCode = InitRender(m_lastPixelType);
            if (initCode == 0)
                m_renderReady = true;
            else
                LOTQR_LOG(2, "InitRender Failed %0x", initCode);
        }
    }
    ReleaseResultRecords();
}

uint32_t TqLoControl::GetFrameData(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks)
{
    if (!frame || !result)
        return uint32_t(OXA_E_CAM_PARAMETER);
    const uint32_t frameNumber = m_frameCount;
    if (frameNumber == 0)
        return uint32_t(OXA_E_CAM_NODATA);
    QMutexLocker lock(&m_resultMutex);
    if (m_frontState != kFrameNotTaken)
        return uint32_t(OXA_E_CAM_NODATA);
    const OXA_STRUCT_RESULT_ITEM* imageItem = LastItem(m_frontRecord, OXA_RESULT_ITEM_IMAGE_INFO);
    if (!imageItem) {
        LOTQR_LOG(5, "E_NODATA: GetFrame State %d", 0);
        return uint32_t(OXA_E_CAM_NODATA);
    }
    const OXA_STRUCT_RESULT_ITEM* chunkItem = LastItem(m_frontRecord, OXA_RESULT_ITEM_CHUNK_DATA);
    const OXA_STRUCT_RESULT_ITEM* layoutItem = LastItem(m_frontRecord, OXA_RESULT_ITEM_DATA_FORMAT);
    OXA_STRUCT_IMAGE_INFO info;
    std::memcpy(&info, imageItem->pData, sizeof info);

    const uint32_t code = DecodeChunks(chunkItem ? chunkItem->pData : nullptr, chunkItem ? chunkItem->nLength : 0,
                                       layoutItem ? reinterpret_cast<const char*>(layoutItem->pData) : nullptr,
                                       layoutItem ? layoutItem->nLength : 0, result, chunks);
    if (code == kMalformedChunkData) {
        LOTQR_LOG(4, "Malformed chunk data, frame %u dropped", frameNumber);
        ++m_droppedFrames;
        m_frontState = 0;
        return uint32_t(OXA_E_CAM_NODATA);
    }
    if ((frame->pData ? frame->nCapacity : 0) < info.nImageSize) {
        frame->nLength = info.nImageSize;
        return uint32_t(OXA_E_CAM_BUFFER_OVER);
    }
    if (code != 0)
        return code;
    const auto* image = reinterpret_cast<const unsigned char*>(uintptr_t(info.nImageAddress));
    if (info.nImageSize > 0 && !image)
        return uint32_t(OXA_E_CAM_NODATA);
    if (info.nImageSize > 0)
        std::memcpy(frame->pData, image, info.nImageSize);
    frame->nLength = info.nImageSize;
    frame->nWidth = info.nWidth;
    frame->nHeight = info.nHeight;
    frame->nFrameNum = frameNumber;
    m_frontState = 0;
    return 0;
}
