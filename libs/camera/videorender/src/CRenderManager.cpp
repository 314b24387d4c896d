#include "CRenderManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>

#include "EngineFactory.h"
#include "OxaDataProcess.h"
#include "PixelFormats.h"
#include "VideoRenderLog.h"
#include "oxacamera/FrameLimits.h"

namespace videorender {

CRenderManager::~CRenderManager() { Destroy(); }

uint64_t CRenderManager::NowMs()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int CRenderManager::Create(uint32_t sourcePixelType, int engineNumber)
{
    std::lock_guard<std::recursive_mutex> lock(m_engineLock);
    m_sourcePixelType = sourcePixelType;
    m_engineNumber = engineNumber;
    m_engine = MakeRenderEngine(engineNumber);
    if (!m_engine)
        return OXA_E_RENDER_RESOURCE;
    uint32_t renderType = 0;
    if (const int code = m_engine->GetRenderPixelType(sourcePixelType, &renderType))
        return code;
    if (const int code = m_engine->Init(renderType))
        return code;
    m_renderPixelType = renderType;
    return 0;
}

void CRenderManager::Destroy()
{
    Stop();
    std::lock_guard<std::recursive_mutex> lock(m_engineLock);
    if (m_engine) {
        m_engine->Destroy();
        m_engine.reset();
    }
    if (m_dataProcess) {
        OXA_DATAPROCESS_Destroy(m_dataProcess);
        m_dataProcess = nullptr;
    }
    m_convertBuffer.reset();
    m_convertCapacity = 0;
    m_pullBuffer.reset();
    m_pullCapacity = 0;
    std::lock_guard<std::recursive_mutex> queueLock(m_queueLock);
    m_queue.clear();
    m_pool.clear();
}

bool CRenderManager::Grow(std::unique_ptr<uint8_t[]>& buffer, uint32_t& capacity, uint64_t bytes)
{
    buffer.reset();
    capacity = 0;
    if (bytes > oxacamera::kMaxFrameBytes)
        return false;
    buffer.reset(new (std::nothrow) uint8_t[bytes]);
    if (!buffer)
        return false;
    capacity = uint32_t(bytes);
    return true;
}

int CRenderManager::UpdateData(const void* data, uint32_t length, uint32_t width, uint32_t height)
{
    {
        std::lock_guard<std::mutex> lock(m_callbackLock);
        if (m_getDataCB.fn != nullptr)
            return OXA_E_RENDER_CALLORDER;
    }
    if (data == nullptr || length == 0)
        return OXA_E_RENDER_PARAMETER;
    if (!oxacamera::FrameWithinLimits(width, height, length))
        return OXA_E_RENDER_NOT_SUPPORT;
    std::unique_ptr<FrameRecord> record;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queueLock);
        if (!m_pool.empty()) {
            record = std::move(m_pool.back());
            m_pool.pop_back();
        } else if (m_queue.size() < kMaxQueuedFrames) {
            record.reset(new (std::nothrow) FrameRecord);
        } else {
            record = std::move(m_queue.front());
            m_queue.pop_front();
        }
    }
    if (!record)
        return OXA_E_RENDER_RESOURCE;
    if (record->capacity < length && !Grow(record->data, record->capacity, length))
        return OXA_E_RENDER_RESOURCE;
    std::memcpy(record->data.get(), data, length);
    record->length = length;
    record->width = width;
    record->height = height;
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_queue.push_back(std::move(record));
    return 0;
}

int CRenderManager::AddSubPort(int port, void* window)
{
    std::lock_guard<std::recursive_mutex> lock(m_engineLock);
    if (!m_engine)
        return OXA_E_RENDER_CALLORDER;
    m_ports[port] = window;
    return m_engine->AddSubPort(uint32_t(port));
}

int CRenderManager::Display(int port)
{
    std::lock_guard<std::recursive_mutex> lock(m_engineLock);
    if (!m_engine || !m_displayEnabled)
        return OXA_E_RENDER_CALLORDER;
    return m_engine->Display(uint32_t(port), m_ports[port]);
}

int CRenderManager::SetDisplayRect(uint32_t port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst)
{
    std::lock_guard<std::recursive_mutex> lock(m_engineLock);
    if (!m_engine)
        return OXA_E_RENDER_CALLORDER;
    const int code = m_engine->SetDisplayRect(port, src, dst);
    if (code == 0 && src != nullptr) {
        const bool whole = src->fLeft <= 0.0f && src->fTop <= 0.0f && src->fRight >= 1.0f && src->fBottom >= 1.0f;
        if (whole)
            m_croppedPorts.erase(port);
        else
            m_croppedPorts.insert(port);
    }
    return code;
}

int CRenderManager::SetFilterType(uint32_t port, uint32_t type)
{
    std::lock_guard<std::recursive_mutex> lock(m_engineLock);
    if (!m_engine || m_engine->Kind() != EngineKind::Direct3D)
        return OXA_E_RENDER_CALLORDER;
    m_engine->DelSubPort(port);
    if (const int code = m_engine->AddSubPortEx(port, type))
        return code;
    float angle = 0.0f;
    m_engine->GetRotate(port, &angle);
    if (angle != 0.0f)
        m_engine->Rotate(port, 0.0f);
    return 0;
}

int CRenderManager::IsRenderPixFormat(uint32_t t, bool* result) const
{
    if (result == nullptr)
        return OXA_E_RENDER_PARAMETER;
    *result = pixel::IsMono(t) || pixel::IsTableBayer(t) || t == pixel::kYuv422Packed ||
              t == pixel::kYuv422YuyvPacked || t == pixel::kRgb8Packed || t == pixel::kBgr8Packed ||
              t == pixel::kJpeg;
    return 0;
}

namespace {
// The integer degrees of an angle, folded first where (int) would overflow.
int WholeDegrees(float angle)
{
    if (!(std::fabs(angle) < 1e9f))
        angle = std::isfinite(angle) ? std::fmod(angle, 360.0f) : 0.0f;
    return int(angle);
}
int IntoOneTurn(int a) { return a < 0 ? 359 - ((-(a + 1)) % 360) : a % 360; }
} // namespace

int CRenderManager::QueryRotation(uint32_t port, RotationQuery query, bool* result)
{
    if (result == nullptr)
        return OXA_E_RENDER_PARAMETER;
    float angle = 0.0f;
    const int code = WithEngine([&](CRenderInterface& e) { return e.GetRotate(port, &angle); });
    if (code != 0)
        return code;
    const int a = WholeDegrees(angle);
    switch (query) {
    case RotationQuery::MeetZoom: *result = a % 360 == 0; break;
    case RotationQuery::Rotate180: *result = a % 360 != 0 && a % 180 == 0; break;
    case RotationQuery::Right90: *result = IntoOneTurn(a) == 270; break;
    case RotationQuery::ReverseXY: *result = a % 180 != 0; break;
    }
    return 0;
}

int CRenderManager::SetDisplayRate(float rate)
{
    if (!std::isfinite(rate))
        return OXA_E_RENDER_PARAMETER;
    m_displayRate = rate;
    return 0;
}

void CRenderManager::SetDisplayCB(OXA_VIDEORENDER_DISPLAY_CB cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_displayCB = {cb, user};
}

void CRenderManager::SetGetDataCB(OXA_VIDEORENDER_GETDATA_CB cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_getDataCB = {cb, user};
}

void CRenderManager::SetFrameRateCB(OXA_VIDEORENDER_FRAMERATE_CB cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_frameRateCB = {cb, user};
}

void CRenderManager::GetDisplayState(bool* state) const
{
    state[0] = m_displayEnabled;
    state[1] = IsGdiEngineNumber(m_engineNumber);
    state[2] = m_started;
}

int CRenderManager::Start()
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    m_running = true;
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&CRenderManager::RenderThreadProc, this);
        } catch (const std::exception&) {
            m_running = false;
            return OXA_E_RENDER_RESOURCE;
        }
    }
    m_started = true;
    return 0;
}

int CRenderManager::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_threadLock);
        // From the thread's own callbacks a join would never return.
        if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
            return OXA_E_RENDER_CALLORDER;
        m_running = false;
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    if (thread.joinable())
        thread.join();
    m_started = false;
    return 0;
}

void CRenderManager::Pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_threadLock);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_running; });
}

uint32_t CRenderManager::PullCapacity() const { return m_pullCapacity; }

size_t CRenderManager::QueuedFrames() const
{
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    return m_queue.size();
}

void CRenderManager::MeasureRate(uint64_t now)
{
    if (m_count == 0) {
        m_measureTick = now;
        return;
    }
    const uint64_t elapsed = now - m_measureTick;
    if ((elapsed > 1000 || (!m_rateMeasured && elapsed > 0)) && m_count > m_lastCount) {
        m_measuredRate = float(double(m_count - m_lastCount) * 1000.0 / double(elapsed));
        m_lastCount = m_count;
        m_measureTick = now;
        m_rateMeasured = true;
        m_pacer.MeasurementTaken(double(elapsed));
    }
}

void CRenderManager::RenderThreadProc()
{
    m_count = 0;
    m_lastCount = 0;
    m_rateMeasured = false;
    while (m_running) {
        if (!m_displayEnabled) {
            Pause(10);
            continue;
        }
        const uint64_t now = NowMs();
        MeasureRate(now);
        Callback<OXA_VIDEORENDER_FRAMERATE_CB> frameRate;
        {
            std::lock_guard<std::mutex> lock(m_callbackLock);
            frameRate = m_frameRateCB;
        }
        if (frameRate.fn) {
            float source = m_sourceRate;
            frameRate.fn(&source, frameRate.user);
            m_sourceRate = source;
        }
        if (m_count == 0)
            m_pacer.Restart(now);
        if (!m_pacer.Due(NowMs(), m_displayRate, m_sourceRate, m_measuredRate)) {
            Pause(1);
            continue;
        }
        bool pull = false;
        {
            std::lock_guard<std::mutex> lock(m_callbackLock);
            pull = m_getDataCB.fn != nullptr;
        }
        if (pull ? !PullOnce() : !PushOnce())
            Pause(pull ? 1 : 10);
    }
}

bool CRenderManager::PullOnce()
{
    Callback<OXA_VIDEORENDER_GETDATA_CB> getData;
    {
        std::lock_guard<std::mutex> lock(m_callbackLock);
        getData = m_getDataCB;
    }
    if (!getData.fn)
        return false;
    OXA_STRUCT_FRAME_DATA request{};
    request.pBuffer = m_pullBuffer.get();
    request.nBufferSize = m_pullCapacity;
    request.nFrameNum = m_lastFrameNumber;
    int result = -1;
    const uint64_t asked = NowMs();
    getData.fn(&request, &result, getData.user);
    const uint64_t got = NowMs();
    if (result != 0) {
        if (request.nDataLen > m_pullCapacity) {
            uint32_t capacity = 0;
            Grow(m_pullBuffer, capacity, request.nDataLen);
            m_pullCapacity = capacity;
        }
        return false;
    }
    // An owner that says it filled more than the buffer holds is not believed.
    if (m_pullBuffer == nullptr || request.nDataLen > m_pullCapacity)
        return false;
    m_lastFrameNumber = request.nFrameNum;
    RenderFrame(m_pullBuffer.get(), request.nDataLen, request.nWidth, request.nHeight);
    ++m_count;
    VIDEORENDER_LOG(3, "RenderNum %d: GetTimeDuration %d DisplayDuration %d", int(m_count), int(got - asked),
                    int(NowMs() - got));
    return true;
}

bool CRenderManager::PushOnce()
{
    std::unique_ptr<FrameRecord> record;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queueLock);
        if (m_queue.empty())
            return false;
        record = std::move(m_queue.front());
        m_queue.pop_front();
    }
    RenderFrame(record->data.get(), record->length, record->width, record->height);
    ++m_count;
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_pool.push_back(std::move(record));
    return true;
}

int CRenderManager::Convert(const void* data, uint32_t length, uint32_t width, uint32_t height, const void** out,
                            uint32_t* outLength, uint32_t* outWidth, uint32_t* outHeight)
{
    if (!m_dataProcess && OXA_DATAPROCESS_Create(&m_dataProcess) != 0) {
        m_dataProcess = nullptr;
        return OXA_E_RENDER_RESOURCE;
    }
    if (m_sourcePixelType == pixel::kJpeg) {
        // The camera reports a JPEG frame as 0x0: the picture's own size
        // comes from its header, and the buffer grows once to hold it.
        OXA_DATAPROCESS_DECODE_PARAM decode{};
        decode.pSrcData = data;
        decode.nSrcDataLen = length;
        decode.nDecodeType = OXA_DATAPROC_DECODE_JPEG;
        decode.nWidth = width;
        decode.nHeight = height;
        decode.enDstPixelType = m_renderPixelType;
        FitSize(&decode.nFitWidth, &decode.nFitHeight);
        for (int attempt = 0; attempt < 2; ++attempt) {
            decode.pDstBuf = m_convertBuffer.get();
            decode.nDstBufSize = m_convertCapacity;
            const int code = OXA_DATAPROCESS_DecodeData(m_dataProcess, &decode);
            if (code == 0) {
                *out = m_convertBuffer.get();
                *outLength = decode.nNeededSize;
                *outWidth = decode.nPictureWidth;
                *outHeight = decode.nPictureHeight;
                return 0;
            }
            if (code != OXA_E_DATAPROC_BUFFER_SMALL || attempt == 1 ||
                !oxacamera::FrameWithinLimits(decode.nPictureWidth, decode.nPictureHeight, decode.nNeededSize) ||
                !Grow(m_convertBuffer, m_convertCapacity, decode.nNeededSize))
                return code;
        }
        return OXA_E_RENDER_RESOURCE;
    }
    uint64_t bytes = 0;
    if (const int code = m_engine->GetRenderBufferSize(m_sourcePixelType, width, height, &bytes))
        return code;
    if (width > 0xFFFF || height > 0xFFFF || !oxacamera::FrameWithinLimits(width, height, bytes))
        return OXA_E_RENDER_NOT_SUPPORT;
    if (bytes > m_convertCapacity && !Grow(m_convertBuffer, m_convertCapacity, bytes))
        return OXA_E_RENDER_RESOURCE;
    OXA_DATAPROCESS_CONVERT_PARAM convert{};
    convert.nWidth = uint16_t(width);
    convert.nHeight = uint16_t(height);
    convert.enSrcPixelType = m_sourcePixelType;
    convert.pSrcData = data;
    convert.nSrcDataLen = length;
    convert.enDstPixelType = m_renderPixelType;
    convert.pDstBuf = m_convertBuffer.get();
    convert.nDstBufSize = m_convertCapacity;
    convert.nBayerInterpolation = uint32_t(m_interpolation.load());
    if (const int code = OXA_DATAPROCESS_CovertPixelType(m_dataProcess, &convert))
        return code;
    *out = m_convertBuffer.get();
    *outLength = uint32_t(bytes);
    *outWidth = width;
    *outHeight = height;
    return 0;
}

void CRenderManager::FitSize(uint32_t* width, uint32_t* height)
{
    *width = *height = 0;
    uint32_t fitWidth = 0, fitHeight = 0;
    for (const auto& [port, window] : m_ports) {
        uint32_t w = 0, h = 0;
        if (m_croppedPorts.count(uint32_t(port)) != 0 || m_engine->GetWindowSize(window, &w, &h) != 0 || w == 0 ||
            h == 0)
            return;
        float angle = 0.0f;
        m_engine->GetRotate(uint32_t(port), &angle);
        const int a = IntoOneTurn(WholeDegrees(angle));
        if (float(WholeDegrees(angle)) != angle || a % 90 != 0)
            w = h = std::max(w, h);  // turned askew: the picture's both sides may cross the window's longer one
        else if (a % 180 != 0)
            std::swap(w, h);
        fitWidth = std::max(fitWidth, w);
        fitHeight = std::max(fitHeight, h);
    }
    *width = fitWidth;
    *height = fitHeight;
}

uint32_t CRenderManager::DisplayRotation()
{
    float angle = 0.0f;
    m_engine->GetRotate(0, &angle);
    const int a = WholeDegrees(angle);
    if (a % 360 == 0)
        return 0;
    if (IntoOneTurn(a) == 270)
        return 90;
    return a % 180 == 0 ? 180 : 270;
}

int CRenderManager::RenderFrame(const void* data, uint32_t length, uint32_t width, uint32_t height)
{
    OXA_STRUCT_DISPLAY_INFO info{data, length, width, height, m_sourcePixelType, 0};
    {
        std::lock_guard<std::recursive_mutex> lock(m_engineLock);
        if (!m_engine)
            return OXA_E_RENDER_PARAMETER;
        if (!oxacamera::FrameWithinLimits(width, height, length))
            return OXA_E_RENDER_NOT_SUPPORT;
        const bool gdi = m_engine->Kind() == EngineKind::Gdi;
        const uint32_t t = m_sourcePixelType;
        // Both engines show a JPEG source as Mono8 pixels (RenderPixelType),
        // so the Direct3D engine needs the frame decoded as the GDI one does.
        const bool convert = gdi ? (t != pixel::kMono8 && t != pixel::kRgb8Packed)
                                 : (pixel::IsBayer(t) || t == pixel::kJpeg);
        const void* frame = data;
        uint32_t frameLength = length, frameWidth = width, frameHeight = height;
        if (convert) {
            if (const int code = Convert(data, length, width, height, &frame, &frameLength, &frameWidth, &frameHeight))
                return code;
        }
        if (const int code = m_engine->UpdateFrameData(frame, frameLength, frameWidth, frameHeight))
            return code;
        info.nRotation = DisplayRotation();
    }
    Callback<OXA_VIDEORENDER_DISPLAY_CB> display;
    {
        std::lock_guard<std::mutex> lock(m_callbackLock);
        display = m_displayCB;
    }
    if (display.fn)
        display.fn(&info, display.user);
    if (m_displayEnabled) {
        std::lock_guard<std::recursive_mutex> lock(m_engineLock);
        if (m_engine) {
            for (const auto& [port, window] : m_ports)
                m_engine->Display(uint32_t(port), window);
        }
    }
    return 0;
}

} // namespace videorender
