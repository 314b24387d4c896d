#pragma once
// One camera behind a camera-control handle: a camera interface from the
// interface factory, a grab thread pulling result frames (decoding the
// compressed ones), a video-render handle showing them in the caller's
// ports, and the recorder fed while it records: lent the camera's own
// frames while a result buffer is spare for them, copies beyond.
//
// Threads: the caller's (every operation, under the handle's slot lock),
// the grab thread, the video render's thread (GetFrameData and the rate)
// and the camera's exception thread. The frame lock guards the two result
// lists, the frame buffer and the port settings; the render lock the render
// handle; the recorder lock the recorder. No lock is held while a thread
// of this object or of the render handle is joined.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CCamInterface.h"
#include "LentResults.h"
#include "OxaCameraCtrl.h"

namespace cameractrl {

class CRecordCtrl;

class CCameraCtrl {
public:
    explicit CCameraCtrl(int slot);
    ~CCameraCtrl();
    CCameraCtrl(const CCameraCtrl&) = delete;
    CCameraCtrl& operator=(const CCameraCtrl&) = delete;

    // Handle table: tears down whatever runs.
    void Destroy() { Deinit(); }

    int Create(const OXA_STRUCT_CAMERA_INFO* camera, unsigned int interfaceId);
    int Connect(unsigned int accessMode);
    int DisConnect();
    int StartGrabbing();
    int StopGrabbing();
    int State() const { return m_state.load(); }

    int GetFrameData(OXA_STRUCT_FRAME_DATA* request);
    int GetDataInfo(OXA_STRUCT_RESULT_LIST* list);
    int GetEmbeddedImageInfo(int* value, OXA_STRUCT_EMBEDDED_INFO* info);
    int IsRenderPixFormat(bool* result);
    int IsBayerFrame(bool* result);
    int GetStatisticInfo(OXA_STRUCT_STATISTIC_INFO* info);

    // The camera's result buffers for this handle; grabbing asks for at
    // least kLeastResultBuffers whatever was set.
    int SetImageNodeNum(unsigned int count);
    int SetIntegerNodeValue(const char* name, int64_t value);
    int GetBoolNodeValue(const char* name, bool* value, bool flag);

    void SetDisconnectCallback(OXA_CAMERACTRL_DISCONNECT_CB cb, void* user);
    void SetFrameSizeCallback(OXA_CAMERACTRL_FRAMESIZE_CB cb, void* user);
    int SetDisplayCallback(OXA_VIDEORENDER_DISPLAY_CB cb, void* user);

    // Port settings, kept without a render handle and applied when it is made.
    int AddSubPort(int port, void* window, unsigned char type);
    int SetDisplayRect(int port, const OXA_VIDEORENDER_RECT* src, const OXA_VIDEORENDER_RECT* dst);
    int SetVerticalSync(int port, unsigned char value);
    int SetFilterType(int port, int flag);
    void SetRenderEngine(int engine) { m_engine = engine; }
    int SetDisplayRate(float rate);
    int GetBayerInterpolation() const { return m_interpolation; }
    int SetBayerInterpolation(int value);

    // Runs `call` on the render handle under the render lock; none: 0x90000003.
    template <class Call>
    int WithRender(Call&& call)
    {
        std::lock_guard<std::mutex> lock(m_renderLock);
        return m_render != nullptr ? call(m_render) : OXA_E_CAMCTRL_NOT_CONNECTED;
    }
    // The camera interface, or null before Create.
    CCamInterface* Camera() const { return m_camera; }

    int GetRecordMode(int* mode);
    int SetRecordMode(int mode);
    int SetImgSave(bool enable, const OXA_STRUCT_IMG_SAVE_PARAM* params);
    int SaveCurrentFrame(const char* path, int imageType, int quality);
    int StartRecord(const char* path, int format, int quality);
    int StopRecord();

private:
    struct PortSetting {
        void* window = nullptr;
        unsigned char type = 0;
        unsigned char verticalSync = 0;
        OXA_VIDEORENDER_RECT src{0, 1, 0, 1};
        OXA_VIDEORENDER_RECT dst{0, 1, 0, 1};
    };
    // A frame buffer that grows and is reused; `length` is the recorded length.
    struct FrameBuffer {
        std::unique_ptr<uint8_t[]> data;
        uint32_t length = 0;
        bool Ensure(uint64_t needed, uint32_t spare);
        void Free();
    };

    void Deinit();
    void GrabLoop();
    void MeasureRate();
    void HandleImage(OXA_STRUCT_IMAGE_INFO image);
    bool DecodeInto(const OXA_STRUCT_IMAGE_INFO& image, uint32_t baseType);
    void HandleChunk(const OXA_STRUCT_CHUNK_INFO& chunk);
    void RereadEnableValue();
    int MakeRender(uint32_t pixelType);
    void JoinGrabThread();
    // Grab thread: the lists the recorder returned and the grab loop let go
    // back to the camera.
    void GiveBackReturned();
    // Grab thread: the grab loop is done with `list`, which goes back to the
    // camera unless the recorder still has it; the list is cleared either way.
    void LetGo(OXA_STRUCT_RESULT_LIST* list);
    // With the grab thread ended: the recorder goes, and every list it had
    // back to the camera.
    void DestroyRecorder();
    bool MakeRecorder();
    const OXA_STRUCT_IMAGE_INFO* CurrentImage() const;

    static void OnException(unsigned int message, void* user);
    static void OnSourceRate(float* rate, void* user);
    static void OnGetData(OXA_STRUCT_FRAME_DATA* request, int* result, void* user);

    // The grab loop holds the current frame while it waits for the next one:
    // with fewer than two result buffers the camera could never hand it a
    // second. Those beyond two hold frames lent to the recorder.
    static constexpr unsigned int kLeastResultBuffers = 2 + kResultBuffersToLend;

    CCamInterface* m_camera = nullptr;
    unsigned int m_resultBuffers = kLeastResultBuffers; // the caller's, under the slot lock
    std::atomic<int> m_state{0};

    std::thread m_grabThread;
    std::atomic<bool> m_grabbing{false};
    std::atomic<uint32_t> m_frameCounter{0};
    uint32_t m_lastCount = 0;
    uint64_t m_measureTick = 0;
    std::atomic<float> m_rate{0.0f};
    std::atomic<float> m_bandwidth{0.0f};
    std::atomic<uint32_t> m_frameSize{0};
    std::atomic<uint32_t> m_width{0};
    std::atomic<uint32_t> m_height{0};
    std::atomic<uint32_t> m_pixelType{0x01080001u};

    mutable std::recursive_mutex m_frameLock;
    OXA_STRUCT_RESULT_LIST m_current{};
    OXA_STRUCT_RESULT_LIST m_previous{};
    // Lists lent to the recorder (grab thread), and how many may be at once:
    // the result buffers beyond the grab loop's two (none when the camera
    // refused the count).
    LentResults m_lent;
    std::atomic<size_t> m_lendable{0};
    FrameBuffer m_frame;
    bool m_converted = false;
    std::map<int, PortSetting> m_ports;

    std::mutex m_renderLock;
    void* m_render = nullptr;
    std::atomic<int> m_engine{1};
    std::atomic<float> m_displayRate{0.0f};
    std::atomic<int> m_interpolation{0};
    bool m_renderReady = false; // the grab thread's own

    // Chunk state: the grab thread's, and the flags set by node calls.
    std::atomic<bool> m_chunkSupported{false};
    std::atomic<bool> m_chunkModeActive{false};
    std::atomic<bool> m_frameSpecPending{false};
    std::atomic<bool> m_chunkEnablePending{false};
    uint32_t m_enableValue = 0;
    std::mutex m_embeddedLock;
    OXA_STRUCT_EMBEDDED_INFO m_embedded{};

    std::mutex m_recorderLock;
    std::unique_ptr<CRecordCtrl> m_recorder;

    std::mutex m_callbackLock;
    OXA_CAMERACTRL_DISCONNECT_CB m_disconnectCB = nullptr;
    void* m_disconnectUser = nullptr;
    OXA_CAMERACTRL_FRAMESIZE_CB m_frameSizeCB = nullptr;
    void* m_frameSizeUser = nullptr;
    OXA_VIDEORENDER_DISPLAY_CB m_displayCB = nullptr;
    void* m_displayUser = nullptr;
};

} // namespace cameractrl
