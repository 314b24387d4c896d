#pragma once
// The recorder of one camera-control handle: grabbed frames into a video
// file (mode 1) or into image files on a schedule (mode 2), written on a
// worker thread of its own, and single frames saved on request. A run stops
// itself on a write error and before the disk fills; the frame it stopped
// at stays queued for the next run.
//
// Frames are copied only where their bytes cannot wait: the grab loop lends
// a frame it holds from the camera, and the worker writes it in place and
// returns the lease; an image-saving run keeps only the frames its schedule
// asks for, decided as they come. The worker is woken only when it sleeps.
//
// Threads: the caller's (under the handle's slot lock), the grab thread
// (Feed) and the worker. Mode and flags are atomics; the queue, the pool,
// the run settings and the saving schedule are guarded by one lock, held
// only around them.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FrameQueue.h"
#include "FreeSpaceWatch.h"
#include "ImageFileNamer.h"
#include "ImageSaveSchedule.h"
#include "OxaCamDefine.h"
#include "OxaCameraCtrl.h"
#include "RecordEnvironment.h"

namespace cameractrl {

class CRecordCtrl {
public:
    explicit CRecordCtrl(RecordEnvironment env = RecordEnvironment::System());
    ~CRecordCtrl();
    CRecordCtrl(const CRecordCtrl&) = delete;
    CRecordCtrl& operator=(const CRecordCtrl&) = delete;

    // With enable: a new image-saving run with these settings (mode 2);
    // without: a running one ends. Does not start the worker.
    int SetImgSave(bool enable, const OXA_STRUCT_IMG_SAVE_PARAM* params);
    // Writes one frame to `path` as it stands, at once.
    int SaveCurrent(const OXA_STRUCT_IMAGE_INFO& frame, const char* path, int imageType, int quality);
    // A new recording (mode 1) opened by the next frame; starts the worker.
    int StartRecord(const char* path, int format, int quality, float frameRate);
    // Ends any run and the worker; queued frames stay for the next run.
    int StopRecord();
    // A frame from the grab loop: its bytes at nImageAddress, nImageSize long.
    // Without a lease they are copied, if kept. With one (non-zero) they are
    // read where they are until written, and the lease comes back once
    // through TakeReturnedLeases, whether the frame was written, dropped or
    // never kept; leases of frames still queued when the recorder goes are
    // not returned.
    int Feed(const OXA_STRUCT_IMAGE_INFO& frame, uint64_t lease = 0);
    // The leases returned since the last call, oldest first, appended.
    void TakeReturnedLeases(std::vector<uint64_t>* leases);

    int Mode() const { return m_mode.load(); }
    void SetMode(int mode);
    bool Recording() const { return m_recording.load(); }
    bool ImageSaving() const { return m_imageSaving.load(); }
    uint32_t ImagesSaved() const { return m_imagesSaved.load(); }
    // Frames lost: dropped from a full queue, too large, or no memory.
    uint64_t DroppedFrames();
    size_t QueuedFrames();

    // Waits until the worker holds no frame and has none it could take now
    // (queue empty, mode 0 or no worker); false at the timeout.
    bool WaitSettled(std::chrono::milliseconds timeout);

private:
    // The settings a frame is handled with, copied by the worker per frame.
    struct RunSettings {
        OXA_STRUCT_IMG_SAVE_PARAM images{};
        uint64_t imageRun = 0;     // changes with each SetImgSave(true)
        std::string recordPath;
        int recordFormat = 0;
        int recordQuality = 0;
        float frameRate = 0.f;
        uint64_t recordRun = 0;    // changes with each StartRecord
        uint64_t epoch = 0;        // changes with every mode change by a caller
    };
    enum class Outcome { Done, KeepQueued };

    void Work();
    // Under m_lock: the record a fed frame is queued in, its bytes lent or
    // still to be copied into its buffer; null, with the code Feed answers,
    // for a frame not kept or refused, whose lease is returned at once.
    std::unique_ptr<FrameRecord> AdmitLocked(const OXA_STRUCT_IMAGE_INFO& frame, uint64_t lease, int* code);
    // Under m_lock: the record into the queue; true when the worker sleeps and
    // is to be woken once the lock is left.
    bool QueueLocked(std::unique_ptr<FrameRecord> record);
    // WaitSettled's condition; under m_lock.
    bool SettledLocked() const;
    // Under m_lock: the saving schedule's verdict on a frame of the image-saving
    // run coming at `nowMs`; none when the frame is not kept. Once the run is
    // over, its frames are kept undecided for the next run.
    std::optional<ImageDecision> DecideLocked(uint64_t nowMs);
    Outcome Handle(const FrameRecord& frame, const RunSettings& run);
    bool DiskTooFull(const FrameRecord& frame, const RunSettings& run, int mode);
    int RecordFrame(const FrameRecord& frame, const RunSettings& run);
    int RecordInto(void* processor, const FrameRecord& frame, const RunSettings& run);
    // One image of a saving run, under a name of its own.
    int SaveImage(const FrameRecord& frame, const RunSettings& run);
    // Ends the run of settings epoch `epoch`, unless a caller changed it since.
    void EndRun(uint64_t epoch, bool recording, bool imageSaving);
    int WriteFile(const char* path, uint32_t pixelType, const uint8_t* data, uint32_t length, uint16_t width,
                  uint16_t height, int imageType, int quality);
    // Calls `use` with the image library's handle (made when missing) held
    // against its release; the code of the making when it fails.
    template <typename Use>
    int WithProcessor(Use&& use);
    // Destroys the image library's handle, closing the recording it holds.
    void ReleaseProcessor();

    const RecordEnvironment m_env;
    std::atomic<int> m_mode{0};
    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_imageSaving{false};
    std::atomic<uint32_t> m_imagesSaved{0};

    std::mutex m_workerLock;             // starting and joining the worker
    std::mutex m_lock;                   // the queue, the pool, the settings and the worker's state
    std::condition_variable m_wake;      // frames or a mode for the worker, or its end
    std::condition_variable m_settled;   // the worker let a frame go
    FrameQueue m_queue;
    RunSettings m_settings;
    bool m_run = false;
    bool m_inHand = false;
    bool m_workerWaiting = false;        // asleep until a frame or a change wakes it
    ImageSaveSchedule m_schedule;
    uint64_t m_scheduleRun = 0;          // imageRun the schedule counts for
    bool m_scheduleOver = false;
    std::thread m_worker;

    // The worker's own.
    ImageFileNamer m_namer;
    FreeSpaceWatch m_freeSpace;
    uint64_t m_startedRecording = 0;     // recordRun of the open recording

    std::mutex m_processorLock;          // the image library's handle, made on first use and held while used
    void* m_processor = nullptr;
};

} // namespace cameractrl
