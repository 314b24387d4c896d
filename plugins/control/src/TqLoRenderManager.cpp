#include "TqLoRenderManager.h"

#include <QMutexLocker>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "OxaCamDefine.h"
#include "OxaLog.h"
#include "TqLoParseResult.h"

namespace {
constexpr int kFixedFrameField = 270;

void Pause()
{
    QThread::msleep(1);
}
} // namespace

TqLoRenderManager::TqLoRenderManager() = default;

TqLoRenderManager::~TqLoRenderManager()
{
    Stop();
    QList<QFuture<void>> resends;
    {
        QMutexLocker lock(&m_taskLock);
        resends.swap(m_resendTasks);
    }
    for (QFuture<void>& task : resends)
        task.waitForFinished();
}

void TqLoRenderManager::SetPixelType(int pixelType, TqLoParseResult* parser)
{
    m_pixelType = pixelType;
    m_parser = parser;
}

void TqLoRenderManager::SetFetchCallback(FetchCallback fn, void* user)
{
    m_fetch = fn;
    m_fetchUser = user;
}

void TqLoRenderManager::SetMaxDisplayRate(float rate)
{
    m_maxDisplayRate = rate;
}

void TqLoRenderManager::SetImageCallback(ImageCallback fn, void* user)
{
    QMutexLocker lock(&m_callbackLock);
    m_callback.fn = fn;
    m_callback.user = user;
    const std::thread::id self = std::this_thread::get_id();
    while (std::any_of(m_callsInFlight.cbegin(), m_callsInFlight.cend(),
                       [self](std::thread::id t) { return t != self; })) {
        ++m_callbackWaiters;
        m_callsDone.wait(&m_callbackLock);
        --m_callbackWaiters;
    }
}

TqLoRenderManager::CallbackCall::CallbackCall(TqLoRenderManager& manager)
    : m_manager(manager), m_thread(std::this_thread::get_id())
{
    QMutexLocker lock(&manager.m_callbackLock);
    m_callback = manager.m_callback;
    if (m_callback.IsSet())
        manager.m_callsInFlight.push_back(m_thread);
}

TqLoRenderManager::CallbackCall::~CallbackCall()
{
    if (!m_callback.IsSet())
        return;
    QMutexLocker lock(&m_manager.m_callbackLock);
    auto& calls = m_manager.m_callsInFlight;
    calls.erase(std::find(calls.begin(), calls.end(), m_thread));
    // Woken only when someone waits: the end of every shown frame passes here.
    if (m_manager.m_callbackWaiters > 0)
        m_manager.m_callsDone.wakeAll();
}

void TqLoRenderManager::Start(bool allFrames)
{
    QMutexLocker lock(&m_taskLock);
    m_running = true;
    m_allFrames = allFrames;
    if (!m_renderTask.isRunning())
        m_renderTask = QtConcurrent::run([this] { RenderThreadProc(); });
}

void TqLoRenderManager::Stop()
{
    QFuture<void> task;
    {
        QMutexLocker lock(&m_taskLock);
        m_running = false;
        task = m_renderTask;
    }
    // Waited for outside the lock: the view's callback on the render thread
    // may itself ask for a refresh.
    task.waitForFinished();
}

bool TqLoRenderManager::IsRunning() const
{
    QMutexLocker lock(&m_taskLock);
    return m_renderTask.isRunning();
}

bool TqLoRenderManager::Refresh(bool force)
{
    QMutexLocker lock(&m_taskLock);
    if (m_renderTask.isRunning() && !force)
        return false;
    for (auto it = m_resendTasks.begin(); it != m_resendTasks.end();)
        it = it->isFinished() ? m_resendTasks.erase(it) : it + 1;
    m_resendTasks << QtConcurrent::run([this] { Resend(); });
    return true;
}

void TqLoRenderManager::Clear()
{
    Reset();
    SendClear();
}

void TqLoRenderManager::Reset()
{
    m_shown.Forget();
}

void TqLoRenderManager::SendClear()
{
    const CallbackCall call(*this);
    const Callback& callback = call.callback();
    if (!callback.IsSet())
        return;
    m_shown.Forget();
    const SOLUTION_RESULT empty;
    callback.fn(nullptr, &empty, nullptr, callback.user);
}

void TqLoRenderManager::RenderThreadProc()
{
    m_displayedCount = 0;
    m_sampledCount = 0;
    m_firstSampleTaken = false;
    m_clock.start();
    SendClear();
    while (m_running) {
        const int64_t now = m_clock.elapsed();
        MeasureDisplayRate(now);
        if (!ShouldDisplay(now)) {
            Pause();
            continue;
        }
        FetchAndSend();
        Pause();
    }
    LOTQR_LOG(2, "RenderThread Exit");
}

void TqLoRenderManager::FetchAndSend()
{
    TqLoShownFrames::Frame* shown = m_shown.ToFill();
    if (!shown)
        return;
    FRAME_BUFFER frame{};
    frame.pData = shown->image.empty() ? nullptr : shown->image.data();
    frame.nCapacity = uint32_t(shown->image.size());
    frame.nFrameNum = m_lastFrameNumber;
    RESULT_BUFFER result{};
    if (!m_resultBuffer.isEmpty()) {
        result.pData = reinterpret_cast<unsigned char*>(m_resultBuffer.data());
        result.nCapacity = uint32_t(m_resultBuffer.size());
    }
    CHUNK_LIST* chunks = shown->chunks.List();
    chunks->nCount = 0;
    int status = 0;
    if (m_fetch)
        m_fetch(&frame, &result, chunks, &status, m_fetchUser);
    else
        status = OXA_E_CAM_NODATA;
    ClearStaleResultBytes(result, status == 0);

    if (status == 0) {
        m_lastFrameNumber = frame.nFrameNum;
        shown->frame = frame;
        if (m_parser && !m_parser->ParseResult(&result, &shown->result))
            OXA_LOG_Format(5, oxalog::kModule, "<%d>\t<%s>,ParseResult failed", __LINE__,
                           "TqLoRenderManager::RenderThreadProc");
        SendFrame(shown);
        ++m_displayedCount;
        return;
    }
    if (status == OXA_E_CAM_BUFFER_OVER)
        GrowShortBuffers(shown, frame, result, chunks->nCount);
}

void TqLoRenderManager::ClearStaleResultBytes(const RESULT_BUFFER& result, bool taken)
{
    // A fetch writes at most the length it reports. Zeroing what an earlier,
    // longer result left behind the new one keeps the buffer as if cleared
    // before every fetch, at the cost of the difference only.
    const uint32_t written = result.pData ? std::min(result.nLength, result.nCapacity) : 0;
    if (!taken) {
        m_resultBytesInUse = std::max(m_resultBytesInUse, written);
        return;
    }
    if (m_resultBytesInUse > written)
        std::memset(m_resultBuffer.data() + written, 0, m_resultBytesInUse - written);
    m_resultBytesInUse = written;
}

void TqLoRenderManager::GrowShortBuffers(TqLoShownFrames::Frame* shown, const FRAME_BUFFER& frame,
                                         const RESULT_BUFFER& result, uint32_t chunkCount)
{
    // A buffer that cannot be had stays as it was: the next fetch reports it
    // short again.
    try {
        if (shown->image.size() < frame.nLength)
            std::vector<unsigned char>(frame.nLength).swap(shown->image);
        if (uint32_t(m_resultBuffer.size()) < result.nLength) {
            m_resultBuffer = QByteArray(int(result.nLength), '\0');
            m_resultBytesInUse = 0;
        }
    } catch (const std::bad_alloc&) {
        LOTQR_LOG(5, "Grow frame buffers failed");
    }
    shown->chunks.GrowShortEntries(chunkCount);
}

void TqLoRenderManager::SendFrame(TqLoShownFrames::Frame* shown)
{
    const CallbackCall call(*this);
    const Callback& callback = call.callback();
    if (!callback.IsSet())
        return;
    // Kept for a re-send; the next fetch fills the other frame, so the bytes
    // stay as shown.
    m_shown.KeepFilled();
    const FRAME_BUFFER& frame = shown->frame;
    TqLoControlInterface::ImageFrame image{frame.pData, frame.nLength, frame.nWidth, frame.nHeight,
                                           unsigned(m_pixelType), kFixedFrameField};
    callback.fn(&image, &shown->result, shown->chunks.List(), callback.user);
}

void TqLoRenderManager::Resend()
{
    const TqLoShownFrames::Held kept(m_shown);
    if (!kept || kept->result.nTotalNum <= 0) {
        SendClear();
        return;
    }
    const CallbackCall call(*this);
    const Callback& callback = call.callback();
    if (!callback.IsSet())
        return;
    // The view only reads what it is given.
    const FRAME_BUFFER& frame = kept->frame;
    TqLoControlInterface::ImageFrame image{frame.pData, frame.nLength, frame.nWidth, frame.nHeight,
                                           unsigned(m_pixelType), kFixedFrameField};
    callback.fn(&image, &kept->result, kept->chunks.List(), callback.user);
}

void TqLoRenderManager::MeasureDisplayRate(int64_t now)
{
    if (m_displayedCount == 0) {
        m_rateStart = now;
        return;
    }
    const int64_t elapsed = now - m_rateStart;
    if ((elapsed > 1000 || (!m_firstSampleTaken && elapsed > 0)) && m_displayedCount > m_sampledCount) {
        m_displayRate = float(m_displayedCount - m_sampledCount) * (1000.0f / float(elapsed));
        m_sampledCount = m_displayedCount;
        m_rateStart = now;
        m_firstSampleTaken = true;
    }
}

bool TqLoRenderManager::ShouldDisplay(int64_t clock)
{
    const float maxRate = m_maxDisplayRate;
    if (m_allFrames || !(maxRate > 0.0f))
        return true;
    const uint32_t period = uint32_t(1000.0f / maxRate);
    if (m_displayedCount == 0) {
        m_limiterStart = clock;
        m_lastDisplayTime = 0;
        m_carry = 0;
    }
    if (period == 0)
        return true;
    const uint32_t now = uint32_t(clock - m_limiterStart);
    const uint32_t d = m_carry + now - m_lastDisplayTime;
    if (d <= period && m_lastDisplayTime != 0 && m_lastDisplayTime <= now) {
        // Early: let it through only while the view gets less than the maximum.
        if (uint32_t(m_displayRate + 0.5f) < uint32_t(maxRate)) {
            m_lastDisplayTime = now;
            m_carry = 0;
            return true;
        }
        return false;
    }
    m_lastDisplayTime = now;
    m_carry = d > period ? (d - period) % period : 0;
    return true;
}
