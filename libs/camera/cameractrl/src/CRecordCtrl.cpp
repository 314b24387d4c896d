#include "CRecordCtrl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "CameraCtrlLog.h"
#include "OxaDataProcess.h"
#include "oxacamera/FrameLimits.h"

namespace cameractrl {
namespace {

constexpr uint32_t kJpegFrame = OXA_DATAPROC_JPEG_FRAME;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Terminated(const char (&text)[256]) { return memchr(text, '\0', sizeof text) != nullptr; }

const uint8_t* FrameBytes(const OXA_STRUCT_IMAGE_INFO& frame)
{
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(frame.nImageAddress));
}

bool WriteAll(int fd, const uint8_t* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= size_t(written);
    }
    return true;
}

} // namespace

CRecordCtrl::CRecordCtrl(RecordEnvironment env) : m_env(std::move(env)) {}

CRecordCtrl::~CRecordCtrl() { StopRecord(); }

int CRecordCtrl::SetImgSave(bool enable, const OXA_STRUCT_IMG_SAVE_PARAM* params)
{
    if (enable) {
        // Trigger 0 divides by the interval; the names are read up to their NUL.
        if (params == nullptr || (params->nTriggerType == 0 && params->nInterval == 0) ||
            !Terminated(params->chPrefix) || !Terminated(params->chDirectory))
            return OXA_E_CAMCTRL_PARAMETER;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_settings.epoch;
        if (enable) {
            m_settings.images = *params;
            ++m_settings.imageRun;
            m_mode = OXA_CAMCTRL_RECORD_IMAGES;
        } else {
            int images = OXA_CAMCTRL_RECORD_IMAGES;
            m_mode.compare_exchange_strong(images, OXA_CAMCTRL_RECORD_IDLE);
        }
        m_imageSaving = enable;
    }
    m_wake.notify_all();
    m_settled.notify_all();
    return 0;
}

int CRecordCtrl::SaveCurrent(const OXA_STRUCT_IMAGE_INFO& frame, const char* path, int imageType, int quality)
{
    if (frame.nPixelType == kJpegFrame && imageType != OXA_CAMCTRL_IMAGE_JPG)
        return OXA_E_CAMCTRL_NOT_SUPPORT;
    if (path == nullptr || FrameBytes(frame) == nullptr || frame.nImageSize == 0)
        return OXA_E_CAMCTRL_PARAMETER;
    // The image library takes names of at most 255 characters.
    if (strlen(path) >= 256)
        return OXA_E_CAMCTRL_NOT_SUPPORT;
    return WriteFile(path, frame.nPixelType, FrameBytes(frame), frame.nImageSize, frame.nWidth, frame.nHeight,
                     imageType, quality);
}

int CRecordCtrl::StartRecord(const char* path, int format, int quality, float frameRate)
{
    if (path == nullptr)
        return OXA_E_CAMCTRL_PARAMETER;
    std::lock_guard<std::mutex> workerLock(m_workerLock);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_settings.recordPath = path;
        m_settings.recordFormat = format;
        m_settings.recordQuality = quality;
        m_settings.frameRate = frameRate;
        ++m_settings.recordRun;
        ++m_settings.epoch;
        m_mode = OXA_CAMCTRL_RECORD_VIDEO;
        if (!m_worker.joinable()) {
            m_run = true;
            try {
                m_worker = std::thread(&CRecordCtrl::Work, this);
            } catch (const std::exception&) {
                m_run = false;
                return OXA_E_CAMCTRL_RESOURCE;
            }
        }
        m_recording = true;
    }
    m_wake.notify_all();
    return 0;
}

int CRecordCtrl::StopRecord()
{
    std::lock_guard<std::mutex> workerLock(m_workerLock);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_settings.epoch;
        m_recording = false;
        m_mode = OXA_CAMCTRL_RECORD_IDLE;
        m_run = false;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    // The image library closes the recording with its index when its handle
    // goes: a stopped recording plays whole, not only up to the headers'
    // last writing. The next recording or image makes a new handle.
    ReleaseProcessor();
    m_startedRecording = 0;
    m_settled.notify_all();
    return 0;
}

int CRecordCtrl::Feed(const OXA_STRUCT_IMAGE_INFO& frame, uint64_t lease)
{
    std::unique_ptr<FrameRecord> record;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        int code = 0;
        record = AdmitLocked(frame, lease, &code);
        if (!record)
            return code;
        const bool copy = record->lease == 0 && record->Length() != 0;
        if (!copy)
            wake = QueueLocked(std::move(record));
    }
    if (record) {
        // Copied outside the lock, into the record's own buffer.
        memcpy(record->data.get(), FrameBytes(frame), record->Length());
        std::lock_guard<std::mutex> lock(m_lock);
        wake = QueueLocked(std::move(record));
    }
    // Outside the lock, so that the worker does not wake into it.
    if (wake)
        m_wake.notify_one();
    return 0;
}

std::unique_ptr<FrameRecord> CRecordCtrl::AdmitLocked(const OXA_STRUCT_IMAGE_INFO& frame, uint64_t lease, int* code)
{
    // Whatever is not kept gives its lease back at once.
    const auto refuse = [&](int refusal) {
        if (lease != 0)
            m_queue.Return(lease);
        *code = refusal;
        return nullptr;
    };
    if (FrameBytes(frame) == nullptr || frame.nImageSize == 0)
        return refuse(OXA_E_CAMCTRL_PARAMETER);
    ImageDecision decision = ImageDecision::Undecided;
    if (m_mode.load() == OXA_CAMCTRL_RECORD_IMAGES) {
        const std::optional<ImageDecision> verdict = DecideLocked(m_env.tickMs());
        if (!verdict)
            return refuse(0);
        decision = *verdict;
    }
    // A run's end carries no bytes.
    const bool bytes = decision != ImageDecision::End;
    if (bytes && !oxacamera::FrameWithinLimits(frame.nWidth, frame.nHeight, frame.nImageSize)) {
        m_queue.CountDropped();
        return refuse(OXA_E_CAMCTRL_RESOURCE);
    }
    std::unique_ptr<FrameRecord> record =
        bytes && lease == 0 ? m_queue.Take(frame.nImageSize) : m_queue.TakeBare();
    if (!record) {
        m_queue.CountDropped();
        return refuse(OXA_E_CAMCTRL_RESOURCE);
    }
    record->info = frame;
    record->info.nImageAddress = 0;
    record->decision = decision;
    record->decidedIn = m_settings.epoch;
    if (!bytes) {
        record->info.nImageSize = 0;
        if (lease != 0)
            m_queue.Return(lease);
    } else if (lease != 0) {
        record->lease = lease;
        record->lent = FrameBytes(frame);
    }
    return record;
}

bool CRecordCtrl::QueueLocked(std::unique_ptr<FrameRecord> record)
{
    m_queue.Queue(std::move(record));
    // Once per batch: a worker that is awake takes the frame before it sleeps.
    const bool wake = m_workerWaiting;
    m_workerWaiting = false;
    return wake;
}

void CRecordCtrl::TakeReturnedLeases(std::vector<uint64_t>* leases)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_queue.TakeReturned(leases);
}

std::optional<ImageDecision> CRecordCtrl::DecideLocked(uint64_t nowMs)
{
    const OXA_STRUCT_IMG_SAVE_PARAM& p = m_settings.images;
    if (m_scheduleRun != m_settings.imageRun) {
        m_schedule.Restart();
        m_scheduleRun = m_settings.imageRun;
        m_scheduleOver = false;
    }
    if (m_scheduleOver)
        return ImageDecision::Undecided;
    // The slot is taken when the frame comes: the frames after it count from it.
    const bool due = m_schedule.Due(p, nowMs);
    if (due)
        m_schedule.Saved(p, nowMs);
    m_scheduleOver = m_schedule.Over(p, nowMs);
    if (due)
        return m_scheduleOver ? ImageDecision::SaveAndEnd : ImageDecision::Save;
    if (m_scheduleOver)
        return ImageDecision::End;
    return std::nullopt;
}

void CRecordCtrl::SetMode(int mode)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_settings.epoch;
        m_mode = mode;
    }
    m_wake.notify_all();
    m_settled.notify_all();
}

uint64_t CRecordCtrl::DroppedFrames()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_queue.Dropped();
}

size_t CRecordCtrl::QueuedFrames()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_queue.Queued();
}

bool CRecordCtrl::WaitSettled(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_settled.wait_for(lock, timeout, [this] { return SettledLocked(); });
}

bool CRecordCtrl::SettledLocked() const
{
    return !m_inHand && (m_queue.Queued() == 0 || m_mode.load() == OXA_CAMCTRL_RECORD_IDLE || !m_run);
}

void CRecordCtrl::Work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    RunSettings run = m_settings;
    for (;;) {
        while (m_run && (m_mode.load() == OXA_CAMCTRL_RECORD_IDLE || m_queue.Queued() == 0)) {
            m_workerWaiting = true;
            m_wake.wait(lock);
        }
        m_workerWaiting = false;
        if (!m_run)
            break;
        // Out of the queue while it is written, so that a full queue drops
        // the next oldest, never the frame in hand.
        std::unique_ptr<FrameRecord> frame = m_queue.TakeOldest();
        if (run.epoch != m_settings.epoch)
            run = m_settings;
        // A frame that came in another mode is decided as it is taken.
        std::optional<ImageDecision> verdict = frame->decision;
        if (frame->decision == ImageDecision::Undecided && m_mode.load() == OXA_CAMCTRL_RECORD_IMAGES) {
            verdict = DecideLocked(m_env.tickMs());
            frame->decision = verdict.value_or(ImageDecision::Undecided);
            frame->decidedIn = m_settings.epoch;
            if (verdict == ImageDecision::Undecided) {
                // The run is over, its end dropped from a full queue: it ends here.
                m_queue.PutBack(std::move(frame));
                lock.unlock();
                EndRun(run.epoch, false, true);
                lock.lock();
                continue;
            }
        }
        m_inHand = true;
        lock.unlock();
        const Outcome outcome = verdict ? Handle(*frame, run) : Outcome::Done;
        lock.lock();
        if (outcome == Outcome::KeepQueued)
            m_queue.PutBack(std::move(frame));
        else
            m_queue.Recycle(std::move(frame));
        m_inHand = false;
        // Waiters wait for a settled worker: a wake per frame would only send
        // them back to sleep while frames remain. Woken outside the lock, so
        // that they do not wake into it.
        if (SettledLocked()) {
            lock.unlock();
            m_settled.notify_all();
            lock.lock();
        }
    }
    m_settled.notify_all();
}

CRecordCtrl::Outcome CRecordCtrl::Handle(const FrameRecord& frame, const RunSettings& run)
{
    const int mode = m_mode.load();
    if (mode == OXA_CAMCTRL_RECORD_IDLE)
        return Outcome::KeepQueued;
    // An image run's end carries no frame.
    if (frame.decision == ImageDecision::End) {
        if (mode == OXA_CAMCTRL_RECORD_IMAGES)
            EndRun(frame.decidedIn, false, true);
        return Outcome::Done;
    }
    if (DiskTooFull(frame, run, mode)) {
        EndRun(run.epoch, true, true);
        return Outcome::KeepQueued;
    }
    if (mode == OXA_CAMCTRL_RECORD_VIDEO) {
        const int code = RecordFrame(frame, run);
        if (code != 0) {
            CAMERACTRL_LOG(5, "RecordFrame Ret = 0x%x", unsigned(code));
            EndRun(run.epoch, true, false);
        }
    } else if (mode == OXA_CAMCTRL_RECORD_IMAGES) {
        const int code = SaveImage(frame, run);
        if (code != 0) {
            CAMERACTRL_LOG(5, "SaveImage Ret = 0x%x", unsigned(code));
            EndRun(run.epoch, false, true);
        } else if (frame.decision == ImageDecision::SaveAndEnd) {
            EndRun(frame.decidedIn, false, true);
        }
    }
    return Outcome::Done;
}

bool CRecordCtrl::DiskTooFull(const FrameRecord& frame, const RunSettings& run, int mode)
{
    // A JPEG frame reported as 0 x 0 needs about its own length.
    uint64_t need = frame.info.nWidth != 0 && frame.info.nHeight != 0
                        ? uint64_t(frame.info.nWidth) * frame.info.nHeight * 2
                        : frame.Length();
    if (mode == OXA_CAMCTRL_RECORD_VIDEO)
        need *= 2;
    const std::string folder =
        mode == OXA_CAMCTRL_RECORD_VIDEO ? FolderOf(run.recordPath) : std::string(run.images.chDirectory);
    uint64_t available = 0;
    if (!m_freeSpace.TooFull(m_env, run.epoch, folder, need, &available))
        return false;
    CAMERACTRL_LOG(5, "Disk free space %llu, need %llu: run stopped", (unsigned long long)available,
                   (unsigned long long)need);
    return true;
}

void CRecordCtrl::EndRun(uint64_t epoch, bool recording, bool imageSaving)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_settings.epoch != epoch)
            return;
        m_mode = OXA_CAMCTRL_RECORD_IDLE;
        if (recording)
            m_recording = false;
        if (imageSaving)
            m_imageSaving = false;
    }
    m_settled.notify_all();
}

int CRecordCtrl::RecordFrame(const FrameRecord& frame, const RunSettings& run)
{
    return WithProcessor([&](void* processor) { return RecordInto(processor, frame, run); });
}

int CRecordCtrl::RecordInto(void* processor, const FrameRecord& frame, const RunSettings& run)
{
    if (m_startedRecording != run.recordRun) {
        OXA_DATAPROCESS_RECORD_PARAM start{};
        start.enPixelType = frame.info.nPixelType;
        start.nWidth = frame.info.nWidth;
        start.nHeight = frame.info.nHeight;
        start.fFrameRate = run.frameRate;
        start.nBitRate = RecordBitRate(run.recordQuality);
        start.enRecordFormat = uint32_t(run.recordFormat);
        start.pchFilePath = run.recordPath.c_str();
        const int code = OXA_DATAPROCESS_RecordStart(processor, &start);
        if (code != 0)
            return code;
        m_startedRecording = run.recordRun;
    }
    return OXA_DATAPROCESS_RecordDataIn(processor, frame.Bytes(), frame.Length());
}

int CRecordCtrl::SaveImage(const FrameRecord& frame, const RunSettings& run)
{
    const OXA_STRUCT_IMG_SAVE_PARAM& p = run.images;
    if (frame.info.nPixelType == kJpegFrame && p.nImageType != OXA_CAMCTRL_IMAGE_JPG)
        return OXA_E_CAMCTRL_NOT_SUPPORT;
    // The image library takes names of at most 255 characters.
    ClaimedName name = m_namer.Claim(p, frame.info.nHostTimeMs, m_env.wallSeconds(), 256);
    if (name.Path().empty())
        return OXA_E_CAMCTRL_NOT_SUPPORT;
    const bool created = name.Created();
    int code = 0;
    if (created && frame.info.nPixelType == kJpegFrame) {
        // Into the file that took the name: one open per image.
        const bool written = WriteAll(name.Fd(), frame.Bytes(), frame.Length());
        code = name.Close() && written ? 0 : OXA_E_CAMCTRL_OPEN_FILE;
    } else {
        name.Close();
        code = WriteFile(name.Path().c_str(), frame.info.nPixelType, frame.Bytes(), frame.Length(),
                         frame.info.nWidth, frame.info.nHeight, p.nImageType, p.nQuality);
    }
    if (code != 0) {
        if (created)
            std::remove(name.Path().c_str()); // the file that took the name
        return code;
    }
    // Counted once written: a failed write saved nothing, and the count is reported as images saved.
    ++m_imagesSaved;
    return 0;
}

int CRecordCtrl::WriteFile(const char* path, uint32_t pixelType, const uint8_t* data, uint32_t length,
                           uint16_t width, uint16_t height, int imageType, int quality)
{
    if (pixelType == kJpegFrame) {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return OXA_E_CAMCTRL_OPEN_FILE;
        const bool written = WriteAll(fd, data, length);
        return ::close(fd) == 0 && written ? 0 : OXA_E_CAMCTRL_OPEN_FILE;
    }
    OXA_DATAPROCESS_ENCODE_PARAM encode{};
    encode.enPixelType = pixelType;
    encode.pData = data;
    encode.nDataLen = length;
    encode.nWidth = width;
    encode.nHeight = height;
    encode.nImageType = uint32_t(imageType);
    encode.nQuality = uint32_t(ImageQualityValue(imageType, quality));
    snprintf(encode.chFileName, sizeof encode.chFileName, "%s", path);
    return WithProcessor([&](void* processor) { return OXA_DATAPROCESS_Encode2File(processor, &encode); });
}

template <typename Use>
int CRecordCtrl::WithProcessor(Use&& use)
{
    std::lock_guard<std::mutex> lock(m_processorLock);
    if (m_processor == nullptr) {
        const int code = OXA_DATAPROCESS_Create(&m_processor);
        if (m_processor == nullptr)
            return code != 0 ? code : OXA_E_CAMCTRL_RESOURCE;
    }
    return use(m_processor);
}

void CRecordCtrl::ReleaseProcessor()
{
    std::lock_guard<std::mutex> lock(m_processorLock);
    if (m_processor != nullptr)
        OXA_DATAPROCESS_Destroy(m_processor);
    m_processor = nullptr;
}

} // namespace cameractrl
