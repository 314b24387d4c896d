#pragma once
// Second stage of a camera's result road. The render thread polls the control
// object for the newest frame, parses its result JSON, holds the display to
// the maximum display rate and hands frame, result and chunk list to the
// view's image callback. The last frame shown is kept so that the view can be
// refreshed or cleared on request.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "TqLoControlInterface.h"
#include "TqLoFrameBuffers.h"
#include "TqLoResultRecords.h"
#include "TqLoShownFrames.h"

class QThread;
class TqLoParseResult;

class TqLoRenderManager {
public:
    // Copies the newest frame into the three records and stores the code
    // (0, or why there is none) in *status.
    typedef void (*FetchCallback)(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks, int* status,
                                  void* user);
    using ImageCallback = TqLoControlInterface::ImageCallback;

    TqLoRenderManager();
    // Stops the render thread and waits for every re-send still running.
    ~TqLoRenderManager();
    TqLoRenderManager(const TqLoRenderManager&) = delete;
    TqLoRenderManager& operator=(const TqLoRenderManager&) = delete;

    // Set before the first Start; the parser is not owned and may be null.
    void SetPixelType(int pixelType, TqLoParseResult* parser);
    void SetFetchCallback(FetchCallback fn, void* user);
    // A rate not above 0 lets every frame through.
    void SetMaxDisplayRate(float rate);
    // A null callback or user stops the calls. Returns once no call of the
    // previous callback runs on another thread (a call from inside the
    // callback does not wait for itself).
    void SetImageCallback(ImageCallback fn, void* user);

    // Starts the render thread, or only updates the flag when it runs.
    void Start(bool allFrames);
    // Returns once the render thread has ended.
    void Stop();
    // Re-sends the kept frame on a pool thread; false while the render
    // thread runs unless forced.
    bool Refresh(bool force);
    // Reset, then tells the view to clear its display.
    void Clear();
    // Forgets the kept frame and result.
    void Reset();

    bool IsRunning() const;
    float DisplayRate() const { return m_displayRate; }
    // For tests: the shown frames alive now.
    int FramesAlive() const { return m_shown.Alive(); }

private:
    struct Callback {
        ImageCallback fn = nullptr;
        void* user = nullptr;
        bool IsSet() const { return fn && user; }
    };
    void RenderThreadProc();
    // Both take the render thread's clock as read once for the pass.
    void MeasureDisplayRate(int64_t now);
    bool ShouldDisplay(int64_t now);
    void FetchAndSend();
    void ClearStaleResultBytes(const RESULT_BUFFER& result, bool taken);
    void GrowShortBuffers(TqLoShownFrames::Frame* shown, const FRAME_BUFFER& frame, const RESULT_BUFFER& result,
                          uint32_t chunkCount);
    void SendFrame(TqLoShownFrames::Frame* shown);
    void SendClear();
    void Resend();

    // One call of the view's callback, counted from taking the callback
    // until the call returned, so that SetImageCallback can wait for it.
    class CallbackCall {
    public:
        explicit CallbackCall(TqLoRenderManager& manager);
        ~CallbackCall();
        CallbackCall(const CallbackCall&) = delete;
        CallbackCall& operator=(const CallbackCall&) = delete;
        const Callback& callback() const { return m_callback; }

    private:
        TqLoRenderManager& m_manager;
        Callback m_callback;
        std::thread::id m_thread;
    };

    std::atomic<bool> m_allFrames{false};
    int m_pixelType = -1;
    TqLoParseResult* m_parser = nullptr;
    FetchCallback m_fetch = nullptr;
    void* m_fetchUser = nullptr;
    mutable QMutex m_callbackLock;
    Callback m_callback;
    // One entry per running call; its room stays from call to call.
    std::vector<std::thread::id> m_callsInFlight;
    QWaitCondition m_callsDone;
    int m_callbackWaiters = 0; // SetImageCallback calls waiting on m_callsDone
    std::atomic<float> m_maxDisplayRate{30.0f};
    std::atomic<bool> m_running{false};
    mutable QMutex m_taskLock; // the render task and the re-send tasks
    QFuture<void> m_renderTask;
    QList<QFuture<void>> m_resendTasks;

    // Render thread only.
    uint32_t m_displayedCount = 0;
    uint32_t m_sampledCount = 0;
    bool m_firstSampleTaken = false;
    std::atomic<float> m_displayRate{0.0f};
    // One clock, read once a pass; the rate window and the limiter count
    // from their own starts on it.
    QElapsedTimer m_clock;
    int64_t m_rateStart = 0;
    int64_t m_limiterStart = 0;
    uint32_t m_lastDisplayTime = 0;
    uint32_t m_carry = 0;
    uint32_t m_lastFrameNumber = 0;
    QByteArray m_resultBuffer;
    uint32_t m_resultBytesInUse = 0; // beyond these the result buffer holds zeros

    // Filled by the render thread; the kept one is shared with re-sends.
    TqLoShownFrames m_shown;
};
