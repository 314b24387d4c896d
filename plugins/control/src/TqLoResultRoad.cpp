#include "TqLoControl.h"

#include <QElapsedTimer>

#include <chrono>

#include "OxaLog.h"
#include "TqLoSaveImgTool.h"

namespace {
constexpr unsigned kResultTimeoutMs = 1000;
constexpr unsigned kNoFrameInTime = 0x90006106;
constexpr qint64 kDrainAfterStopMs = 1000;
constexpr float kBusyFrameRate = 100.0f;
constexpr int64_t kTicksPerMs = 10000;

// 100-ns ticks of a monotonic clock.
int64_t NowTicks()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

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
        m_camera->ReleaseResultData(m_frames.Back());
        const unsigned code = unsigned(m_camera->GetResultData(m_frames.Back(), kResultTimeoutMs));
        if (code != 0) {
            if (!m_started)
                break;
            m_fetchPause.Pause(std::chrono::milliseconds(m_incomingFrameRate > kBusyFrameRate ? 1 : 5));
            if (code != kNoFrameInTime)
                LOTQR_LOG(2, "GetFrameInfo Failed %0x", code);
            continue;
        }
        // Frames still queued after a stop are taken for a second at most.
        if (!m_started) {
            if (!stopTimer.isValid())
                stopTimer.start();
            else if (stopTimer.elapsed() > kDrainAfterStopMs)
                break;
        }
        OXA_STRUCT_IMAGE_INFO info;
        if (!m_frames.Swap(&info))
            continue;
        // Only this task swaps the records, so the front one holds still outside the mutex.
        TqLoSaveImgTool::Instance()->WriteFrame(this, m_frames.Front());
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
    // Both frames go back to the camera interface, so that a later start
    // does not find its frame buffers still held.
    m_frames.ReleaseAll([this](OXA_STRUCT_RESULT_LIST* list) { m_camera->ReleaseResultData(list); });
}

uint32_t TqLoControl::GetFrameData(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks)
{
    if (!frame || !result)
        return kParameterError;
    const uint32_t frameNumber = m_frameCount;
    if (frameNumber == 0)
        return uint32_t(OXA_E_CAM_NODATA);
    return m_frames.TakeFrame(frameNumber, frame, result, chunks);
}
