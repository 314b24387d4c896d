#include "CCameraCtrl.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "CRecordCtrl.h"
#include "CameraCtrlLog.h"
#include "OxaInterface.h"
#include "OxaVideoRender.h"
#include "PixelTypes.h"
#include "oxacamera/FrameLimits.h"

namespace cameractrl {

namespace {

constexpr uint32_t kDecodeSpare = 48;

uint64_t GrabClockMs()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void GrabPause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

bool CCameraCtrl::FrameBuffer::Ensure(uint64_t needed, uint32_t spare)
{
    if (data && length >= needed)
        return true;
    data.reset();
    length = 0;
    if (needed + spare > oxacamera::kMaxFrameBytes)
        return false;
    data.reset(new (std::nothrow) uint8_t[size_t(needed + spare)]);
    if (!data)
        return false;
    length = uint32_t(needed);
    return true;
}

void CCameraCtrl::FrameBuffer::Free()
{
    data.reset();
    length = 0;
}

CCameraCtrl::CCameraCtrl(int /*slot*/) {}

CCameraCtrl::~CCameraCtrl()
{
    Deinit();
}

int CCameraCtrl::Create(const OXA_STRUCT_CAMERA_INFO* camera, unsigned int interfaceId)
{
    if (m_camera == nullptr) {
        CInterface* object = nullptr;
        const int code = OxaCreateInstance(int(interfaceId), &object);
        if (code != 0)
            return code;
        m_camera = dynamic_cast<CCamInterface*>(object);
        if (m_camera == nullptr) {
            OxaReleaseInstance(object);
            return OXA_E_CAMCTRL_RESOURCE;
        }
    }
    return m_camera->SetDeviceInfo(camera, 0);
}

bool CCameraCtrl::MakeRecorder()
{
    std::lock_guard<std::mutex> lock(m_recorderLock);
    if (!m_recorder)
        m_recorder.reset(new (std::nothrow) CRecordCtrl());
    return m_recorder != nullptr;
}

int CCameraCtrl::Connect(unsigned int accessMode)
{
    if (m_state != OXA_CAMCTRL_STATE_DISCONNECTED)
        return 0;
    if (m_camera == nullptr)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    const int code = m_camera->OpenDevice(accessMode);
    if (code != 0)
        return code;
    m_state = OXA_CAMCTRL_STATE_CONNECTED;
    m_camera->RegisterExceptionCallBack(&CCameraCtrl::OnException, this);
    if (!MakeRecorder())
        return OXA_E_CAMCTRL_RESOURCE;
    bool active = false;
    if (m_camera->GetBoolNodeValue("ChunkModeActive", &active, true) == 0) {
        m_chunkModeActive = active;
        m_chunkSupported = true;
    }
    return 0;
}

int CCameraCtrl::DisConnect()
{
    StopGrabbing();
    // A grab thread left running by a disconnect message ends here too.
    m_grabbing = false;
    JoinGrabThread();
    // Before the lists go: it may still write frames lent to it.
    DestroyRecorder();
    if (m_camera != nullptr) {
        // The result lists point into frames the device owns: back before it closes.
        {
            std::lock_guard<std::recursive_mutex> lock(m_frameLock);
            m_camera->ReleaseResultData(&m_current);
            m_camera->ReleaseResultData(&m_previous);
            m_current = {};
            m_previous = {};
            m_frameCounter = 0;
        }
        m_camera->CloseDevice(0);
    }
    m_state = OXA_CAMCTRL_STATE_DISCONNECTED;
    return 0;
}

int CCameraCtrl::StartGrabbing()
{
    if (m_state == OXA_CAMCTRL_STATE_GRABBING)
        return 0;
    if (m_camera == nullptr)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    m_frameCounter = 0;
    m_rate = 0.0f;
    m_bandwidth = 0.0f;
    const unsigned int buffers = std::max(m_resultBuffers, kLeastResultBuffers);
    if (const int code = m_camera->SetImageNodeNum(buffers)) {
        CAMERACTRL_LOG(5, "SetImageNodeNum Ret = 0x%x", unsigned(code));
        m_lendable = 0;
    } else {
        m_lendable = buffers - 2;
    }
    const int code = m_camera->StartGrabbing();
    if (code != 0)
        return code;
    bool active = false;
    if (m_camera->GetBoolNodeValue("ChunkModeActive", &active, true) == 0)
        m_chunkModeActive = active;
    if (m_chunkModeActive)
        m_chunkEnablePending = true;
    else
        m_frameSpecPending = true;
    m_grabbing = true;
    if (!m_grabThread.joinable()) {
        try {
            m_grabThread = std::thread(&CCameraCtrl::GrabLoop, this);
        } catch (const std::system_error&) {
            m_grabbing = false;
            return OXA_E_CAMCTRL_RESOURCE;
        }
    }
    WithRender([](void* render) { return OXA_VIDEORENDER_Start(render); });
    m_state = OXA_CAMCTRL_STATE_GRABBING;
    return 0;
}

int CCameraCtrl::StopGrabbing()
{
    if (m_state != OXA_CAMCTRL_STATE_GRABBING)
        return OXA_E_CAMCTRL_PARAMETER;
    if (m_camera == nullptr)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    m_camera->StopGrabbing();
    m_grabbing = false;
    JoinGrabThread();
    WithRender([](void* render) { return OXA_VIDEORENDER_Stop(render); });
    m_state = OXA_CAMCTRL_STATE_CONNECTED;
    return 0;
}

void CCameraCtrl::JoinGrabThread()
{
    if (m_grabThread.joinable() && m_grabThread.get_id() != std::this_thread::get_id())
        m_grabThread.join();
}

void CCameraCtrl::GiveBackReturned()
{
    if (m_lent.Lent() == 0)
        return;
    std::vector<uint64_t> returned;
    {
        std::lock_guard<std::mutex> lock(m_recorderLock);
        if (m_recorder)
            m_recorder->TakeReturnedLeases(&returned);
    }
    OXA_STRUCT_RESULT_LIST list{};
    for (const uint64_t lease : returned) {
        if (m_lent.Returned(lease, &list))
            m_camera->ReleaseResultData(&list);
    }
}

void CCameraCtrl::LetGo(OXA_STRUCT_RESULT_LIST* list)
{
    if (m_lent.LetGo(*list))
        m_camera->ReleaseResultData(list);
    *list = {};
}

void CCameraCtrl::DestroyRecorder()
{
    std::unique_ptr<CRecordCtrl> recorder;
    {
        std::lock_guard<std::mutex> lock(m_recorderLock);
        recorder = std::move(m_recorder);
    }
    recorder.reset();
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    for (OXA_STRUCT_RESULT_LIST& list : m_lent.RecorderGone()) {
        if (m_camera != nullptr)
            m_camera->ReleaseResultData(&list);
    }
}

void CCameraCtrl::OnException(unsigned int message, void* user)
{
    if (message != OXA_CAM_EXCEPTION_DEV_DISCONNECT || user == nullptr)
        return;
    auto* self = static_cast<CCameraCtrl*>(user);
    OXA_CAMERACTRL_DISCONNECT_CB callback = nullptr;
    void* callbackUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(self->m_callbackLock);
        callback = self->m_disconnectCB;
        callbackUser = self->m_disconnectUser;
    }
    if (callback != nullptr)
        callback(callbackUser, self);
    else
        self->m_state = OXA_CAMCTRL_STATE_DISCONNECTED;
}

// Grab loop ---------------------------------------------------------------------

void CCameraCtrl::MeasureRate()
{
    const uint64_t now = GrabClockMs();
    const uint32_t count = m_frameCounter;
    if (count == 0) {
        m_measureTick = now;
    } else {
        const uint64_t elapsed = now - m_measureTick;
        if (elapsed > 1000 && count > m_lastCount) {
            m_rate = float(double(count - m_lastCount) * 1000.0 / double(elapsed));
            m_lastCount = count;
            m_measureTick = now;
        }
    }
    m_bandwidth = float(double(m_frameSize) * double(m_rate) * 8.0 / 1024.0 / 1024.0);
}

void CCameraCtrl::GrabLoop()
{
    if (m_camera == nullptr || !m_grabbing)
        return;
    m_frameCounter = 0;
    m_lastCount = 0;
    while (m_grabbing) {
        MeasureRate();
        GiveBackReturned();
        LetGo(&m_previous);
        const float rate = m_rate;
        if (m_camera->GetResultData(&m_previous, rate < 10.0f ? 100 : 1000) != 0) {
            GrabPause(rate > 100.0f ? 1 : 5);
            continue;
        }
        bool haveImage = false, haveChunk = false;
        OXA_STRUCT_IMAGE_INFO image{};
        OXA_STRUCT_CHUNK_INFO chunk{};
        {
            std::lock_guard<std::recursive_mutex> lock(m_frameLock);
            std::swap(m_current, m_previous);
            for (int i = 0; i < m_current.nCount && m_current.pItems != nullptr; ++i) {
                const OXA_STRUCT_RESULT_ITEM& item = m_current.pItems[i];
                if (item.pData == nullptr)
                    continue;
                if (item.nType == OXA_RESULT_ITEM_IMAGE_INFO && item.nLength == int32_t(sizeof image)) {
                    std::memcpy(&image, item.pData, sizeof image);
                    haveImage = true;
                } else if (item.nType == OXA_RESULT_ITEM_CHUNK_INFO && item.nLength == int32_t(sizeof chunk)) {
                    std::memcpy(&chunk, item.pData, sizeof chunk);
                    haveChunk = true;
                }
            }
        }
        if (haveImage)
            HandleImage(image);
        if (haveChunk)
            HandleChunk(chunk);
    }
}

// Under the frame lock: decodes into the frame buffer, sized beforehand for
// both the decoded size and the received length.
bool CCameraCtrl::DecodeInto(const OXA_STRUCT_IMAGE_INFO& image, uint32_t baseType)
{
    const uint64_t pixels = uint64_t(image.nWidth) * image.nHeight;
    if (pixels > oxacamera::kMaxFramePixels)
        return false;
    uint64_t needed = std::max<uint64_t>(pixels * DecodeFactor(baseType), image.nImageSize);
    needed = std::max<uint64_t>(needed, m_frame.length);
    if (needed > oxacamera::kMaxFrameBytes || !m_frame.Ensure(needed, kDecodeSpare))
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        OXA_STRUCT_DECODE_PARAM param{};
        param.pSrcData = reinterpret_cast<const void*>(uintptr_t(image.nImageAddress));
        param.nSrcDataLen = image.nImageSize;
        param.pDstBuf = m_frame.data.get();
        param.nDstBufSize = m_frame.length;
        if (m_camera->DecodeFrameData(&param) == 0)
            return true;
        if (attempt > 0 || param.nDstBufLen <= m_frame.length || param.nDstBufLen > oxacamera::kMaxFrameBytes)
            return false;
        m_frame.Free();
        if (!m_frame.Ensure(param.nDstBufLen, kDecodeSpare))
            return false;
    }
    return false;
}

void CCameraCtrl::HandleImage(OXA_STRUCT_IMAGE_INFO image)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        if (Decodable(image.nPixelType)) {
            const uint32_t base = image.nPixelType & ~kCompressedBit;
            m_converted = DecodeInto(image, base);
            if (m_converted)
                image.nPixelType = base;
        } else {
            m_converted = false;
        }
        if (!m_converted && (!m_frame.data || m_frame.length < image.nImageSize)) {
            m_frame.Free();
            m_frame.Ensure(image.nImageSize, 0);
        }
    }
    if (image.nWidth != m_width || image.nHeight != m_height) {
        m_width = image.nWidth;
        m_height = image.nHeight;
        m_frameSize = image.nImageSize;
        OXA_CAMERACTRL_FRAMESIZE_CB callback = nullptr;
        void* user = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_callbackLock);
            callback = m_frameSizeCB;
            user = m_frameSizeUser;
        }
        if (callback != nullptr)
            callback(image.nWidth, image.nHeight, user);
    }
    ++m_frameCounter;
    if (image.nPixelType != m_pixelType) {
        m_pixelType = image.nPixelType;
        m_renderReady = false;
    }
    if (!m_renderReady)
        m_renderReady = MakeRender(image.nPixelType) == 0;

    std::lock_guard<std::mutex> recorderLock(m_recorderLock);
    if (m_recorder && m_recorder->Recording()) {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        // The camera's bytes are lent while a result buffer is free for it;
        // the frame buffer is the grab loop's own, written again next frame.
        uint64_t lease = 0;
        if (m_converted) {
            image.nImageAddress = reinterpret_cast<uintptr_t>(m_frame.data.get());
            image.nImageSize = m_frame.length;
        } else {
            lease = m_lent.Lend(m_current, m_lendable.load());
        }
        m_recorder->Feed(image, lease);
    }
}

void CCameraCtrl::RereadEnableValue()
{
    if (!m_chunkSupported)
        return;
    bool active = false;
    GetBoolNodeValue("ChunkModeActive", &active, true);
    if (!active) {
        m_enableValue = 1;
        return;
    }
    OXA_STRUCT_INTVALUE value{};
    if (m_camera->GetIntegerNodeValue("ChunkEnable_Reg", &value, true) == 0)
        m_enableValue = uint32_t(value.nCurValue);
}

void CCameraCtrl::HandleChunk(const OXA_STRUCT_CHUNK_INFO& chunk)
{
    if (m_chunkModeActive) {
        if (m_chunkEnablePending.exchange(false))
            RereadEnableValue();
    } else if (m_frameSpecPending.exchange(false)) {
        OXA_STRUCT_INTVALUE value{};
        if (m_camera->GetIntegerNodeValue("FrameSpecInfo_Reg", &value, true) == 0)
            m_enableValue = uint32_t(value.nCurValue);
    }
    std::lock_guard<std::mutex> lock(m_embeddedLock);
    std::copy(chunk.nValue, chunk.nValue + 5, m_embedded.nValue);
    m_embedded.fScale = 1.0f;
    std::copy(chunk.nValue + 5, chunk.nValue + 13, m_embedded.nMoreValue);
    std::copy(chunk.nShortValue, chunk.nShortValue + 4, m_embedded.nShortValue);
}

// The render handle, made on the grab thread for the frames' pixel type.
int CCameraCtrl::MakeRender(uint32_t pixelType)
{
    std::map<int, PortSetting> ports;
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        ports = m_ports;
    }
    OXA_VIDEORENDER_DISPLAY_CB display = nullptr;
    void* displayUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_callbackLock);
        display = m_displayCB;
        displayUser = m_displayUser;
    }
    std::lock_guard<std::mutex> lock(m_renderLock);
    if (m_render != nullptr) {
        OXA_VIDEORENDER_Destroy(m_render);
        m_render = nullptr;
    }
    int code = OXA_VIDEORENDER_Create(&m_render, pixelType, m_engine);
    if (code != 0)
        return code;
    OXA_VIDEORENDER_SetGetFrameRateCB(m_render, &CCameraCtrl::OnSourceRate, this);
    OXA_VIDEORENDER_SetGetDataCB(m_render, &CCameraCtrl::OnGetData, this);
    OXA_VIDEORENDER_SetDisplayCB(m_render, display, displayUser);
    for (const auto& [port, setting] : ports) {
        if ((code = OXA_VIDEORENDER_AddSubPort(m_render, port, setting.window)) != 0)
            return code;
        if ((code = OXA_VIDEORENDER_SetDisplayRect(m_render, unsigned(port), &setting.src, &setting.dst)) != 0)
            return code;
        OXA_VIDEORENDER_SetVerticalSync(m_render, unsigned(port), setting.verticalSync);
    }
    OXA_VIDEORENDER_SetDisplayRate(m_render, m_displayRate);
    return OXA_VIDEORENDER_Start(m_render);
}

void CCameraCtrl::OnSourceRate(float* rate, void* user)
{
    if (rate != nullptr)
        *rate = static_cast<CCameraCtrl*>(user)->m_rate;
}

void CCameraCtrl::OnGetData(OXA_STRUCT_FRAME_DATA* request, int* result, void* user)
{
    const int code = static_cast<CCameraCtrl*>(user)->GetFrameData(request);
    if (result != nullptr)
        *result = code;
}

// Frame access ------------------------------------------------------------------

// Under the frame lock: the first image item of the current list.
const OXA_STRUCT_IMAGE_INFO* CCameraCtrl::CurrentImage() const
{
    for (int i = 0; i < m_current.nCount && m_current.pItems != nullptr; ++i) {
        const OXA_STRUCT_RESULT_ITEM& item = m_current.pItems[i];
        if (item.nType == OXA_RESULT_ITEM_IMAGE_INFO && item.nLength == int32_t(sizeof(OXA_STRUCT_IMAGE_INFO)) &&
            item.pData != nullptr)
            return reinterpret_cast<const OXA_STRUCT_IMAGE_INFO*>(item.pData);
    }
    return nullptr;
}

int CCameraCtrl::GetFrameData(OXA_STRUCT_FRAME_DATA* request)
{
    if (request == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    if (m_frameCounter == 0)
        return OXA_E_CAMCTRL_NODATA;
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    const OXA_STRUCT_IMAGE_INFO* image = CurrentImage();
    if (image == nullptr || image->nBlockIdLow == request->nFrameNum)
        return OXA_E_CAMCTRL_NODATA;
    const uint32_t length = m_converted ? m_frame.length : image->nImageSize;
    if (length > request->nBufferSize || (image->nImageSize > request->nBufferSize && !m_converted)) {
        request->nDataLen = length;
        return OXA_E_CAMCTRL_BUFFER_OVER;
    }
    if (request->pBuffer == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    const void* source = m_converted ? static_cast<const void*>(m_frame.data.get())
                                     : reinterpret_cast<const void*>(uintptr_t(image->nImageAddress));
    if (length > 0)
        std::memcpy(request->pBuffer, source, length);
    request->nDataLen = length;
    request->nWidth = image->nWidth;
    request->nHeight = image->nHeight;
    request->nFrameNum = image->nBlockIdLow;
    return 0;
}

int CCameraCtrl::GetDataInfo(OXA_STRUCT_RESULT_LIST* list)
{
    if (list == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    if (m_frameCounter == 0)
        return OXA_E_CAMCTRL_NODATA;
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    list->nCount = m_current.nCount;
    list->pItems = m_current.pItems;
    return 0;
}

int CCameraCtrl::GetEmbeddedImageInfo(int* value, OXA_STRUCT_EMBEDDED_INFO* info)
{
    if (value == nullptr || info == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    *value = m_frameSpecPending ? 1 : 0;
    std::lock_guard<std::mutex> lock(m_embeddedLock);
    *info = m_embedded;
    return 0;
}

int CCameraCtrl::IsRenderPixFormat(bool* result)
{
    if (result == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    *result = false;
    uint32_t type = m_pixelType;
    if (m_state != OXA_CAMCTRL_STATE_GRABBING && m_camera != nullptr) {
        OXA_STRUCT_ENUMVALUE value{};
        if (m_camera->GetEnumNodeValue("ImageCompressionMode", &value, true) == 0 && value.nCurValue == 1) {
            type = kJpeg;
        } else {
            value = {};
            m_camera->GetEnumNodeValue("PixelFormat", &value, true);
            type = value.nCurValue;
        }
    }
    return WithRender([&](void* render) {
        const int code = OXA_VIDEORENDER_IsRenderPixFormat(render, type, result);
        return code != 0 ? code : 0;
    });
}

int CCameraCtrl::IsBayerFrame(bool* result)
{
    if (result == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    *result = IsBayerType(m_pixelType);
    return 0;
}

int CCameraCtrl::GetStatisticInfo(OXA_STRUCT_STATISTIC_INFO* info)
{
    if (info == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    info->nFramesReceived = m_frameCounter;
    info->fAcquisitionRate = m_rate;
    info->fBandwidth = m_bandwidth;
    info->bFrameReceived = m_frameCounter != 0;
    info->nWidth = m_width;
    info->nHeight = m_height;
    info->bRecording = 0;
    info->bImageSaving = 0;
    {
        std::lock_guard<std::mutex> lock(m_recorderLock);
        if (m_recorder) {
            info->nImagesSaved = m_recorder->ImagesSaved();
            info->bRecording = m_recorder->Recording();
            info->bImageSaving = m_recorder->ImageSaving();
        }
    }
    std::memset(info->bDisplayState, 0, sizeof info->bDisplayState);
    WithRender([&](void* render) {
        float rate = 0.0f;
        if (OXA_VIDEORENDER_GetDisplayRate(render, &rate) == 0)
            info->fDisplayRate = rate;
        bool state[3] = {};
        if (OXA_VIDEORENDER_GetDisplayState(render, state) == 0) {
            for (int i = 0; i < 3; ++i)
                info->bDisplayState[i] = state[i];
        }
        return 0;
    });
    return 0;
}

// Nodes -------------------------------------------------------------------------

int CCameraCtrl::SetImageNodeNum(unsigned int count)
{
    if (m_camera == nullptr)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    const int code = m_camera->SetImageNodeNum(count);
    if (code == 0)
        m_resultBuffers = count;
    return code;
}

int CCameraCtrl::SetIntegerNodeValue(const char* name, int64_t value)
{
    if (name == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    if (std::strcmp(name, "FrameSpecInfo_Reg") == 0)
        m_frameSpecPending = true;
    else if (std::strcmp(name, "ChunkEnable_Reg") == 0)
        m_chunkEnablePending = true;
    if (m_camera == nullptr)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    return m_camera->SetIntegerNodeValue(name, value);
}

int CCameraCtrl::GetBoolNodeValue(const char* name, bool* value, bool flag)
{
    if (name == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    if (std::strcmp(name, "ChunkModeActive") == 0)
        m_chunkEnablePending = true;
    if (m_camera == nullptr)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    return m_camera->GetBoolNodeValue(name, value, flag);
}

// Callbacks and display ---------------------------------------------------------

void CCameraCtrl::SetDisconnectCallback(OXA_CAMERACTRL_DISCONNECT_CB cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_disconnectCB = cb;
    m_disconnectUser = user;
}

void CCameraCtrl::SetFrameSizeCallback(OXA_CAMERACTRL_FRAMESIZE_CB cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_frameSizeCB = cb;
    m_frameSizeUser = user;
}

int CCameraCtrl::SetDisplayCallback(OXA_VIDEORENDER_DISPLAY_CB cb, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_callbackLock);
        m_displayCB = cb;
        m_displayUser = user;
    }
    std::lock_guard<std::mutex> lock(m_renderLock);
    return m_render != nullptr ? OXA_VIDEORENDER_SetDisplayCB(m_render, cb, user) : 0;
}

int CCameraCtrl::AddSubPort(int port, void* window, unsigned char type)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        PortSetting& setting = m_ports[port];
        setting.window = window;
        setting.type = type;
    }
    return WithRender([&](void* render) { return OXA_VIDEORENDER_AddSubPort(render, port, window); });
}

int CCameraCtrl::SetDisplayRect(int port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst)
{
    PortSetting setting;
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        PortSetting& kept = m_ports[port];
        if (src != nullptr)
            kept.src = *src;
        if (dst != nullptr)
            kept.dst = *dst;
        setting = kept;
    }
    return WithRender(
        [&](void* render) { return OXA_VIDEORENDER_SetDisplayRect(render, unsigned(port), &setting.src, &setting.dst); });
}

int CCameraCtrl::SetVerticalSync(int port, unsigned char value)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        m_ports[port].verticalSync = value;
    }
    return WithRender([&](void* render) { return OXA_VIDEORENDER_SetVerticalSync(render, unsigned(port), value); });
}

int CCameraCtrl::SetFilterType(int port, int flag)
{
    return SetVerticalSync(port, flag != 0 ? 1 : 0);
}

int CCameraCtrl::SetDisplayRate(float rate)
{
    m_displayRate = rate;
    WithRender([&](void* render) { return OXA_VIDEORENDER_SetDisplayRate(render, rate); });
    return 0;
}

int CCameraCtrl::SetBayerInterpolation(int value)
{
    m_interpolation = value;
    return WithRender([&](void* render) {
        OXA_VIDEORENDER_SetInterpolation(render, value);
        return 0;
    });
}

// Recording -----------------------------------------------------------------------

int CCameraCtrl::GetRecordMode(int* mode)
{
    if (mode == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    std::lock_guard<std::mutex> lock(m_recorderLock);
    if (!m_recorder)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    *mode = m_recorder->Mode();
    return 0;
}

int CCameraCtrl::SetRecordMode(int mode)
{
    std::lock_guard<std::mutex> lock(m_recorderLock);
    if (!m_recorder)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    if (mode < OXA_CAMCTRL_RECORD_IDLE || mode > OXA_CAMCTRL_RECORD_IMAGES)
        return OXA_E_CAMCTRL_PARAMETER;
    m_recorder->SetMode(mode);
    return 0;
}

int CCameraCtrl::SetImgSave(bool enable, const OXA_STRUCT_IMG_SAVE_PARAM* params)
{
    if (!MakeRecorder())
        return OXA_E_CAMCTRL_RESOURCE;
    std::lock_guard<std::mutex> lock(m_recorderLock);
    return m_recorder->SetImgSave(enable, params);
}

int CCameraCtrl::StartRecord(const char* path, int format, int quality)
{
    if (m_state != OXA_CAMCTRL_STATE_GRABBING)
        return OXA_E_CAMCTRL_PARAMETER;
    if (!MakeRecorder())
        return OXA_E_CAMCTRL_RESOURCE;
    std::lock_guard<std::mutex> lock(m_recorderLock);
    return m_recorder->StartRecord(path, format, quality, m_rate);
}

int CCameraCtrl::StopRecord()
{
    std::lock_guard<std::mutex> lock(m_recorderLock);
    if (!m_recorder)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    m_recorder->StopRecord();
    return 0;
}

int CCameraCtrl::SaveCurrentFrame(const char* path, int imageType, int quality)
{
    if (m_frameCounter == 0)
        return OXA_E_CAMCTRL_NODATA;
    OXA_STRUCT_IMAGE_INFO frame{};
    std::lock_guard<std::recursive_mutex> frameLock(m_frameLock);
    const OXA_STRUCT_IMAGE_INFO* image = CurrentImage();
    if (image == nullptr)
        return OXA_E_CAMCTRL_NODATA;
    frame = *image;
    const uint32_t base = frame.nPixelType & ~kCompressedBit;
    if (Decodable(frame.nPixelType) && m_converted) {
        // Decoded by the grab loop: the frame buffer holds the base type.
        const uint64_t length = uint64_t(frame.nWidth) * frame.nHeight * DecodeFactor(base);
        if (length > m_frame.length)
            return OXA_E_CAMCTRL_NODATA;
        frame.nPixelType = base;
        frame.nImageSize = uint32_t(length);
    } else {
        // As received; the frame buffer is filled only when a frame is decoded.
        if (!m_frame.Ensure(frame.nImageSize, 0))
            return OXA_E_CAMCTRL_RESOURCE;
        if (frame.nImageSize > 0)
            std::memcpy(m_frame.data.get(), reinterpret_cast<const void*>(uintptr_t(frame.nImageAddress)),
                        frame.nImageSize);
    }
    frame.nImageAddress = reinterpret_cast<uintptr_t>(m_frame.data.get());
    std::lock_guard<std::mutex> lock(m_recorderLock);
    if (!m_recorder)
        return OXA_E_CAMCTRL_NOT_CONNECTED;
    return m_recorder->SaveCurrent(frame, path, imageType, quality);
}

// Teardown --------------------------------------------------------------------------

void CCameraCtrl::Deinit()
{
    int code = StopRecord();
    if (code != 0)
        CAMERACTRL_LOG(5, "StopRecord Ret = 0x%x", unsigned(code));
    code = WithRender([](void* render) { return OXA_VIDEORENDER_Stop(render); });
    if (code != 0)
        CAMERACTRL_LOG(5, "StopDisplay Ret = 0x%x", unsigned(code));
    code = StopGrabbing();
    if (code != 0)
        CAMERACTRL_LOG(5, "StopGrabbing Ret = 0x%x", unsigned(code));
    m_grabbing = false;
    JoinGrabThread();
    DestroyRecorder();
    {
        std::lock_guard<std::mutex> lock(m_renderLock);
        if (m_render != nullptr)
            OXA_VIDEORENDER_Destroy(m_render);
        m_render = nullptr;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        m_frame.Free();
        if (m_camera != nullptr) {
            m_camera->ReleaseResultData(&m_current);
            m_camera->ReleaseResultData(&m_previous);
        }
        m_current = {};
        m_previous = {};
    }
    if (m_camera != nullptr) {
        // Waits for an exception call in flight, which may still read this object.
        OxaReleaseInstance(m_camera);
        m_camera = nullptr;
    }
}

} // namespace cameractrl
