#pragma once
// The object behind one render handle: its engine, display ports, owner
// callbacks and the render thread that paces frames to a target rate,
// converts what the engine cannot show, and draws them into every port.
// Frames are pushed (UpdateData, a queue of at most 10) or pulled through
// the owner's get-data callback.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CRenderInterface.h"
#include "DisplayPacer.h"
#include "OxaVideoRender.h"

namespace videorender {

class CRenderManager {
public:
    static constexpr size_t kMaxQueuedFrames = 10;

    explicit CRenderManager(int /*slot*/) {}
    ~CRenderManager();
    CRenderManager(const CRenderManager&) = delete;
    CRenderManager& operator=(const CRenderManager&) = delete;

    int Create(uint32_t sourcePixelType, int engineNumber);
    // Stops the thread and frees the engine, converter and every buffer.
    void Destroy();

    int UpdateData(const void* data, uint32_t length, uint32_t width, uint32_t height);
    int AddSubPort(int port, void* window);
    int Display(int port);
    // Forwards to the engine and notes which ports show a part of the picture.
    int SetDisplayRect(uint32_t port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst);
    int SetFilterType(uint32_t port, uint32_t type);
    int IsRenderPixFormat(uint32_t type, bool* result) const;
    enum class RotationQuery { MeetZoom, Rotate180, Right90, ReverseXY };
    int QueryRotation(uint32_t port, RotationQuery query, bool* result);

    // Runs call(engine) under the engine lock; OXA_E_RENDER_CALLORDER
    // without an engine.
    template <class Call>
    int WithEngine(Call&& call)
    {
        std::lock_guard<std::recursive_mutex> lock(m_engineLock);
        return m_engine ? call(*m_engine) : OXA_E_RENDER_CALLORDER;
    }

    int SetDisplayRate(float rate);
    float MeasuredRate() const { return m_measuredRate; }
    void SetInterpolation(int value) { m_interpolation = value; }
    void SetDisplayCB(OXA_VIDEORENDER_DISPLAY_CB cb, void* user);
    void SetGetDataCB(OXA_VIDEORENDER_GETDATA_CB cb, void* user);
    void SetFrameRateCB(OXA_VIDEORENDER_FRAMERATE_CB cb, void* user);
    void GetDisplayState(bool* state) const;
    void ChangeDisplay() { m_displayEnabled = !m_displayEnabled; }
    int Start();
    int Stop();

    // For tests: what the pull way and the push queue hold now.
    uint32_t PullCapacity() const;
    size_t QueuedFrames() const;
    // Renders one frame as the render thread does.
    int RenderFrame(const void* data, uint32_t length, uint32_t width, uint32_t height);

private:
    struct FrameRecord {
        std::unique_ptr<uint8_t[]> data;
        uint32_t capacity = 0;
        uint32_t length = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    template <class Fn>
    struct Callback {
        Fn fn = nullptr;
        void* user = nullptr;
    };

    void RenderThreadProc();
    void MeasureRate(uint64_t nowMs);
    bool PullOnce();
    bool PushOnce();
    // Grows a buffer to `bytes`; false (capacity 0) when it cannot.
    static bool Grow(std::unique_ptr<uint8_t[]>& buffer, uint32_t& capacity, uint64_t bytes);
    int Convert(const void* data, uint32_t length, uint32_t width, uint32_t height, const void** out,
                uint32_t* outLength, uint32_t* outWidth, uint32_t* outHeight);
    uint32_t DisplayRotation();
    // The least size a decoded JPEG frame must have for every port to show
    // it unscaled or scaled down; 0 x 0 (decode whole) when a port shows a
    // part of it or its window's size is unknown.
    void FitSize(uint32_t* width, uint32_t* height);
    // Waits up to `ms`, or until Stop.
    void Pause(int ms);
    static uint64_t NowMs();

    std::atomic<float> m_displayRate{0.0f};
    std::atomic<float> m_sourceRate{0.0f};
    std::atomic<float> m_measuredRate{0.0f};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_displayEnabled{true};
    std::atomic<int> m_interpolation{0};
    uint32_t m_sourcePixelType = 0x01080001u;
    uint32_t m_renderPixelType = 0;
    int m_engineNumber = 0;

    // The engine, the ports and the conversion state: exports and the
    // render thread both reach them.
    mutable std::recursive_mutex m_engineLock;
    std::unique_ptr<CRenderInterface> m_engine;
    std::map<int, void*> m_ports;
    std::set<uint32_t> m_croppedPorts;  // showing a part of the picture
    void* m_dataProcess = nullptr;
    std::unique_ptr<uint8_t[]> m_convertBuffer;
    uint32_t m_convertCapacity = 0;

    // Render thread only (its pull buffer is read by tests after Stop).
    std::unique_ptr<uint8_t[]> m_pullBuffer;
    std::atomic<uint32_t> m_pullCapacity{0};
    uint32_t m_lastFrameNumber = 0;
    uint32_t m_count = 0;
    uint32_t m_lastCount = 0;
    uint64_t m_measureTick = 0;
    bool m_rateMeasured = false;
    DisplayPacer m_pacer;

    mutable std::recursive_mutex m_queueLock;
    std::deque<std::unique_ptr<FrameRecord>> m_queue;
    std::vector<std::unique_ptr<FrameRecord>> m_pool;

    mutable std::mutex m_callbackLock;
    Callback<OXA_VIDEORENDER_DISPLAY_CB> m_displayCB;
    Callback<OXA_VIDEORENDER_GETDATA_CB> m_getDataCB;
    Callback<OXA_VIDEORENDER_FRAMERATE_CB> m_frameRateCB;

    std::mutex m_threadLock;
    std::condition_variable m_wake;
    std::thread m_thread;
};

} // namespace videorender
