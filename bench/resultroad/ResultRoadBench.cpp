// Instructions a frame (callgrind, the plugin preloaded so that its symbols are read:
//   LD_PRELOAD=build/bin/plugins/libTqLoControl.so before the callgrind command below): the
// road's JSON read of the result text 241k-248k against the pattern's 240k for the same
// text, and no other JSON read a frame (the chunk layout's parse is reused while its bytes
// repeat); the records 13k-14k beyond it; handing the frame to the view and keeping it for
// a re-send 250 (550 while the kept frame's chunk bytes were copied).
// Profile (perf, this process only): the SDK's receiving, the JSON read, the image copy and the 1 ms pauses' thread
// switches are the pattern's too; the road adds the result records (45 measures change each frame, of which only
// the values are read again), and locks and hand-overs of a few microseconds a frame.
// Per thread and per second (/proc task counts over 4 s of a 12 s measure), each with the same system calls: the
// render thread switches as often as the pattern's poller (849 / 855, once a pass), the data task as the taking
// thread (1000 / 993, once a camera frame), the SDK's receive thread alike (about 1000 voluntary and 230-360 forced
// on either side). Per shown frame the road's counts come out a little higher only because it shows 1-2 % fewer
// frames a second, while its data task and receive thread take every frame the camera sends. Of the road's CPU
// beyond the pattern's (about a tenth) the records take most; the pause's wake-up, the hand-over to the view and
// the data task take a percent or two each.
// Counted (callgrind, perf trace): per frame the road makes the pattern's system calls and context switches and no
// allocation; of its instructions beyond the pattern's, the records took 19k, the camera interface 1.4k, all else
// 1.6k. Per frame means the sum of a dump's functions' own costs: its summary line holds about 140k a frame more
// in the measures that load the plugins, found in no function.
// Callgrind counts the image copy's `rep movsb` once a byte: of the pattern's 327k / 393k instructions a frame
// (small / large pictures) 84k / 150k are that one copy, which costs the core far less. Without it the pattern
// makes 243k a frame at either size, the pattern filling the records 264k, the road 265k (1.09 of the pattern), so
// the instruction ratio with the copy (1.065 / 1.063) understates the road's own work, most of all at large pictures.
// Values that nothing reads (a measure no feature of its module shows, its name of no known kind) are left unread
// when they alone change: the records' part of the parse (the JSON read aside) fell from 20.0k to 16.6k a frame, the
// road from 357.0k / 427.0k to 353.6k / 421.0k (the copy included) against the pattern's 334.6k / 399.1k.
// A frame whose bytes differ from the last frame's only inside values arrays of plain numbers is found by one
// comparison of the bytes outside them, and its parameters' records stand but for the values read: the records'
// part of the parse fell from 16.7k to 13.7k a frame (the JSON read 239.6k on both), the road's parse with the read
// from 256.3k / 257.6k to 254.7k / 253.5k; what is left is the walk over the parameters (about 60 instructions
// each), that comparison (about 80 a parameter), the modules set back and their display items (about 700 each).
// Thread by thread (the kernel's counts below each two-thread measure): no page faults on either side, the same
// switches a frame; with large pictures the render thread takes 87-94 us a frame against the poller's 76-82, the
// data task 28-30 against the taking thread's 23-24 (the camera interface's taking thread 27), the SDK's receive
// thread 59-70 against 62 (mostly the kernel's socket copies, the same code on both sides); the road against the
// pattern filling the records 1.00-1.03.
// Result frames from the simulated camera through the device control object
// (data task, render thread, result parsing) to its image callback, with the
// display limit off, beside bare SDK loops over the same frames in the same
// run: get + release alone; with the render thread's 1 ms pause after every
// frame, the pacing that bounds the control object's frame rate; with the
// frame's result text parsed as well; and the road's own pattern (a taking
// thread, a polling thread that copies and parses) with plain means, over the
// SDK and over the camera interface plugin that the control object reads.
// Frames/s and process CPU time per frame; the simulated camera runs in a
// child process (this program started again with --camera) and resends one
// frame, its measures (the result's float values) changed each time, so
// every CPU figure is the client's alone. A warm-up round is left out; every
// other round takes the measures in the reverse order. A ratio is the median
// of the rounds' ratios, each measure against the reference taken in the same
// round; the lowest and highest round beside a CPU ratio show how far this
// machine's noise moves it.
// Run inside a private network namespace (measures named, comma-separated,
// run alone: bare, paced, parsed, pattern, interface, records, road; LOTQR_BENCH_ROUNDS
// sets the rounds, LOTQR_BENCH_MEASURE_MS the length of each measure,
// LOTQR_BENCH_CAMERA_FPS the camera's frame rate):
//   scripts/netns-exec build/bench/control_result_road [measure[,measure]]
// Its loopback connections use a congestion control that does not pace (the
// shared bench setting; LOTQR_BENCH_CONGESTION names another).
// Pinned (taskset -c ...), the camera takes the cores left over. Instructions
// per frame, steadier under load than CPU time, come from callgrind: every
// measure dumps its own counts, named with its frames (all threads in one
// dump: with --separate-threads=yes a dump holds only the thread asking), e.g.
//   LOTQR_BENCH_ROUNDS=1 LOTQR_BENCH_CAMERA_FPS=100 scripts/netns-exec
//     valgrind --tool=callgrind --keep-debuginfo=yes build/bench/control_result_road pattern,road
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CCamInterface.h"
#include "CameraJsonReader.h"
#include "OxaDeviceInfo.h"
#include "OxaInterface.h"
#include "TqLoControlPluginInterface.h"
#include "TqLoDisplaySource.h"
#include "TqLoParseResult.h"
#include "TqLoResultRecords.h"
#include "TqVisionSensorControl.h"
#include "benchsupport/ChildProcess.h"
#include "benchsupport/CongestionControl.h"
#include "benchsupport/RunConditions.h"
#include "benchsupport/ThreadTimes.h"
#include "camsim/SimulatedCamera.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LOTQR_BENCH_CALLGRIND 1
#else
#define LOTQR_BENCH_CALLGRIND 0
#endif

namespace {

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr const char* kSerial = "SIMROAD";
constexpr int kImages = 4;
constexpr int kDefaultMeasureMs = 2000;
// Measures taken in turn this often, each line the median: on a shared
// machine the neighbours' load drifts within one run.
constexpr int kDefaultRounds = 9;
constexpr double kCameraFps = 1000.0; // as fast as the camera can send
constexpr float kNoDisplayLimit = 1.0e6f;
constexpr int kResultItems = 50;

// LOTQR_BENCH_CAMERA_FPS slows the camera, e.g. below what a client under
// callgrind takes, so that both sides of a ratio get every frame.
double CameraFps()
{
    static const double fps = [] {
        const int set = qEnvironmentVariableIntValue("LOTQR_BENCH_CAMERA_FPS");
        return set > 0 ? double(set) : kCameraFps;
    }();
    return fps;
}

// LOTQR_BENCH_MEASURE_MS lengthens a measure, e.g. to profile one alone.
int MeasureMs()
{
    static const int ms = [] {
        const int set = qEnvironmentVariableIntValue("LOTQR_BENCH_MEASURE_MS");
        return set > 0 ? set : kDefaultMeasureMs;
    }();
    return ms;
}

// What the process has spent so far: CPU time, the kernel's part of it,
// context switches (each a thread giving up or losing its core), page faults
// and each thread's own counts.
struct Usage {
    double cpuSeconds = 0;
    double systemSeconds = 0;
    uint64_t switches = 0;
    uint64_t minorFaults = 0;
    std::vector<benchsupport::ThreadTimes> threads;
};

// The threads are read before the process at a span's start and after it at
// its end, so that reading them (files, allocations, page faults) stays
// outside the span.
enum class SpanEdge { Start, End };

Usage UsageNow(SpanEdge edge)
{
    Usage now;
    if (edge == SpanEdge::Start)
        now.threads = benchsupport::ThreadTimesNow();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (edge == SpanEdge::End)
        now.threads = benchsupport::ThreadTimesNow();
    now.systemSeconds = usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    now.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + now.systemSeconds;
    now.switches = uint64_t(usage.ru_nvcsw + usage.ru_nivcsw);
    now.minorFaults = uint64_t(usage.ru_minflt);
    return now;
}

// Under callgrind (the camera left outside it: it is another process), each
// measure's instructions are dumped apart, named by the measure, the picture
// size and the frames it counted, so that instructions per frame can be read
// off beside the CPU time, which load on the other cores moves far more.
std::string& MeasureName()
{
    static std::string name;
    return name;
}

// The start of a measure's timed span.
Usage StartMeasure()
{
#if LOTQR_BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
    return UsageNow(SpanEdge::Start);
}

void EndMeasure(uint64_t frames)
{
#if LOTQR_BENCH_CALLGRIND
    if (RUNNING_ON_VALGRIND) {
        const std::string dump = MeasureName() + " frames=" + std::to_string(frames);
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
    }
#else
    (void)frames;
#endif
}

// Pictures with some structure, so that the JPEG size is realistic.
bool WriteImages(const QString& folder, int width, int height, qint64* jpegBytes)
{
    *jpegBytes = 0;
    for (int i = 0; i < kImages; ++i) {
        QImage image(width, height, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, QColor(30 + 20 * i, 30, 60));
        gradient.setColorAt(1, QColor(200, 180 - 20 * i, 120));
        QPainter painter(&image);
        painter.fillRect(image.rect(), gradient);
        painter.setPen(QPen(Qt::white, 3));
        for (int k = 0; k < 40; ++k)
            painter.drawEllipse(QPoint((k * 97 + i * 31) % width, (k * 53 + i * 17) % height), 20 + k, 15 + k);
        painter.end();
        const QString path = QStringLiteral("%1/part%2.jpg").arg(folder).arg(i);
        if (!image.save(path, "JPEG", 85))
            return false;
        *jpegBytes += QFileInfo(path).size();
    }
    *jpegBytes /= kImages;
    return true;
}

// One thread's share of a frame.
struct ThreadShare {
    double cpuUs = 0;        // CPU time a frame, microseconds
    double systemShare = 0;  // of which in the kernel (sampled at each tick)
    double switches = 0;     // voluntary and forced, a frame
};

struct Rate {
    double framesPerSecond = 0;
    double cpuMsPerFrame = 0;
    double systemMsPerFrame = 0;
    double switchesPerFrame = 0;
    double faultsPerFrame = 0;
    std::vector<ThreadShare> threads; // busiest first
    uint64_t frames = 0;
    bool ok = false;
};

// The round of median CPU per frame.
Rate Median(std::vector<Rate> rounds)
{
    if (rounds.empty())
        return Rate();
    std::sort(rounds.begin(), rounds.end(), [](const Rate& a, const Rate& b) {
        return a.ok != b.ok ? a.ok : a.cpuMsPerFrame < b.cpuMsPerFrame;
    });
    return rounds[rounds.size() / 2];
}

Rate Measure(uint64_t frames, double seconds, const Usage& since)
{
    const Usage now = UsageNow(SpanEdge::End);
    EndMeasure(frames);
    Rate r;
    r.frames = frames;
    r.ok = frames > 0;
    r.framesPerSecond = seconds > 0 ? double(frames) / seconds : 0;
    if (frames > 0) {
        r.cpuMsPerFrame = (now.cpuSeconds - since.cpuSeconds) * 1000.0 / double(frames);
        r.systemMsPerFrame = (now.systemSeconds - since.systemSeconds) * 1000.0 / double(frames);
        r.switchesPerFrame = double(now.switches - since.switches) / double(frames);
        r.faultsPerFrame = double(now.minorFaults - since.minorFaults) / double(frames);
        for (const auto& used : benchsupport::ThreadTimesBetween(since.threads, now.threads)) {
            ThreadShare share;
            share.cpuUs = double(used.runNs) / 1000.0 / double(frames);
            const uint64_t ticks = used.userTicks + used.systemTicks;
            share.systemShare = ticks ? double(used.systemTicks) / double(ticks) : 0;
            share.switches = double(used.voluntarySwitches + used.forcedSwitches) / double(frames);
            r.threads.push_back(share);
        }
    }
    return r;
}

// The result text of a frame's chunk data, found plainly: the chunks are
// walked from the end by their trailers (id, length; big-endian) and the
// first one that holds a JSON object is it.
bool ResultTextOf(const unsigned char* data, int64_t dataLength, const char** text, size_t* length)
{
    int64_t pos = data ? dataLength : 0;
    while (pos >= 8) {
        const int64_t chunkLength =
            int64_t(data[pos - 4]) << 24 | data[pos - 3] << 16 | data[pos - 2] << 8 | data[pos - 1];
        const int64_t start = pos - 8 - chunkLength;
        if (start < 0)
            return false;
        if (chunkLength > 0 && data[start] == '{') {
            *text = reinterpret_cast<const char*>(data + start);
            *length = size_t(chunkLength);
            return true;
        }
        pos = start;
    }
    return false;
}

bool ResultTextOf(const TQ_VS_RESULT_DATA& frame, const char** text, size_t* length)
{
    return ResultTextOf(frame.pChunkData, frame.nChunkDataLen, text, length);
}

// A logged-in SDK handle whose camera streams, holding two frames at most,
// for the length of `measure`.
template <typename Measure>
Rate WithStreamingHandle(const Measure& measure)
{
    TQ_VS_DEVICE_INFO info{};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    Rate rate;
    if (TQ_VS_CreateHandle(&handle, &info) != 0)
        return rate;
    if (TQ_VS_Login(handle, "admin", "camsim") == 0 && TQ_VS_SetImageNodeNum(handle, 2) == 0 &&
        TQ_VS_StartRun(handle) == 0) {
        rate = measure(handle);
        TQ_VS_StopRun(handle);
    }
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
    return rate;
}

// What a bare frame loop does besides get and release.
enum class Bare { Nothing, Pause, ParseAndPause };

// The SDK alone: every frame is taken and given back; with a pause, 1 ms of
// sleep after each, as the render thread does; with a parse, the frame's
// result text read by the JSON reader the client uses, before the release.
Rate SdkBareStream(uint32_t* resultBytes, Bare work)
{
    return WithStreamingHandle([&](void* handle) {
        Rate rate;
        TQ_VS_RESULT_DATA first{};
        if (TQ_VS_GetResultData(handle, &first, 3000) == 0) {
            *resultBytes = first.nChunkDataLen;
            TQ_VS_ReleaseResultData(handle, &first);
        }
        CameraJsonReader reader;
        uint64_t frames = 0, unread = 0;
        QElapsedTimer timer;
        timer.start();
        const Usage usage = StartMeasure();
        while (timer.elapsed() < MeasureMs()) {
            TQ_VS_RESULT_DATA result{};
            if (TQ_VS_GetResultData(handle, &result, 1000) != 0)
                continue;
            ++frames;
            const char* text = nullptr;
            size_t length = 0;
            if (work == Bare::ParseAndPause &&
                !(ResultTextOf(result, &text, &length) && reader.Read(text, length) && reader.Root().IsObject()))
                ++unread;
            TQ_VS_ReleaseResultData(handle, &result);
            if (work != Bare::Nothing)
                QThread::msleep(1);
        }
        rate = Measure(frames, timer.elapsed() / 1000.0, usage);
        rate.ok = rate.ok && unread == 0;
        return rate;
    });
}

// The bytes of a held frame that the road copies: the image and the result text.
struct FrameView {
    const unsigned char* image = nullptr;
    size_t imageLength = 0;
    const char* text = nullptr;
    size_t textLength = 0;
};

// Frames straight from the SDK.
struct SdkFrames {
    using Frame = TQ_VS_RESULT_DATA;
    void* handle;
    bool Get(Frame* frame) { return TQ_VS_GetResultData(handle, frame, 1000) == 0; }
    void Release(Frame* frame) { TQ_VS_ReleaseResultData(handle, frame); }
    static bool View(const Frame& frame, FrameView* view)
    {
        view->image = frame.pData;
        view->imageLength = frame.nImageLen;
        return ResultTextOf(frame, &view->text, &view->textLength);
    }
};

// Frames through the camera interface plugin, as the control object's data
// task takes them: the image and the chunk data in the SDK's buffer.
struct InterfaceFrames {
    using Frame = OXA_STRUCT_RESULT_LIST;
    CCamInterface* camera;
    bool Get(Frame* frame) { return camera->GetResultData(frame, 1000) == 0; }
    void Release(Frame* frame) { camera->ReleaseResultData(frame); }
    static bool View(const Frame& frame, FrameView* view)
    {
        const OXA_STRUCT_RESULT_ITEM* info = nullptr;
        const OXA_STRUCT_RESULT_ITEM* chunks = nullptr;
        for (int i = 0; frame.pItems && i < frame.nCount; ++i) {
            const OXA_STRUCT_RESULT_ITEM& item = frame.pItems[i];
            if (item.nType == OXA_RESULT_ITEM_IMAGE_INFO && item.pData && item.nLength == int32_t(sizeof(OXA_STRUCT_IMAGE_INFO)))
                info = &item;
            else if (item.nType == OXA_RESULT_ITEM_CHUNK_DATA && item.pData)
                chunks = &item;
        }
        if (!info || !chunks)
            return false;
        OXA_STRUCT_IMAGE_INFO image;
        std::memcpy(&image, info->pData, sizeof image);
        view->image = reinterpret_cast<const unsigned char*>(uintptr_t(image.nImageAddress));
        view->imageLength = image.nImageSize;
        return ResultTextOf(chunks->pData, chunks->nLength, &view->text, &view->textLength);
    }
};

// The road's own pattern with plain means: one thread takes every frame
// (release, then a blocking get, then a swap under a mutex, two frames held),
// the other polls for the newest one every 1 ms, copies its image and result
// text into reused buffers and parses the text.
// The pattern's parse step: the result text read by the JSON reader the
// client uses.
struct ReadText {
    CameraJsonReader reader;
    bool operator()(const unsigned char* text, size_t length)
    {
        return reader.Read(reinterpret_cast<const char*>(text), length) && reader.Root().IsObject();
    }
};

template <typename Frames, typename Parse = ReadText>
Rate TwoThreadPattern(Frames frames, Parse parse = Parse())
{
    using Frame = typename Frames::Frame;
    Rate rate;
    std::mutex mutex;
    Frame records[2]{};
    bool held[2] = {false, false};
    int front = 0;
    bool fresh = false;
    std::atomic<bool> running{true};
    std::thread taker([&] {
        int back = 1;
        while (running) {
            if (held[back])
                frames.Release(&records[back]);
            held[back] = frames.Get(&records[back]);
            if (!held[back])
                continue;
            std::lock_guard<std::mutex> lock(mutex);
            std::swap(front, back);
            fresh = true;
        }
        for (int i = 0; i < 2; ++i)
            if (held[i])
                frames.Release(&records[i]);
    });
    std::vector<unsigned char> image, text;
    uint64_t taken = 0, unread = 0;
    QElapsedTimer warmUp;
    warmUp.start();
    QElapsedTimer timer;
    Usage usage;
    while (!timer.isValid() || timer.elapsed() < MeasureMs()) {
        if (!timer.isValid() && (taken > 0 || warmUp.elapsed() > 3000)) {
            taken = 0;
            timer.start();
            usage = StartMeasure();
        }
        bool took = false;
        size_t textLength = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            FrameView view;
            if (fresh && Frames::View(records[front], &view)) {
                image.resize(std::max(image.size(), view.imageLength));
                text.resize(std::max(text.size(), view.textLength));
                if (view.imageLength > 0)
                    std::memcpy(image.data(), view.image, view.imageLength);
                std::memcpy(text.data(), view.text, view.textLength);
                textLength = view.textLength;
                fresh = false;
                took = true;
            }
        }
        if (took) {
            ++taken;
            if (!parse(text.data(), textLength))
                ++unread;
        }
        QThread::msleep(1);
    }
    rate = Measure(taken, timer.elapsed() / 1000.0, usage);
    rate.ok = rate.ok && unread == 0;
    running = false;
    taker.join();
    return rate;
}

Rate SdkTwoThreadPattern()
{
    return WithStreamingHandle([](void* handle) { return TwoThreadPattern(SdkFrames{handle}); });
}

bool FindCamera(OXA_STRUCT_DEVICE_INFO* device)
{
    CInterface* object = nullptr;
    if (OxaCreateInstance(2, &object) != 0 || !object)
        return false;
    auto* camera = dynamic_cast<CCamInterface*>(object);
    OXA_STRUCT_CAMERA_INFO_LIST list{};
    bool found = false;
    if (camera && camera->EnumDevices(OXA_TLAYER_VS, &list, 0) == 0) {
        for (uint32_t i = 0; i < list.nDeviceNum && !found; ++i) {
            if (std::strcmp(list.pDeviceInfo[i]->chSerialNumber, kSerial) != 0)
                continue;
            std::memset(device, 0, sizeof *device);
            device->nDeviceID = 1;
            device->stCameraInfo = *list.pDeviceInfo[i];
            found = true;
        }
    }
    OxaReleaseInstance(object);
    return found;
}

// The module display descriptions that the result parser reads, from the
// camera's device files through the camera interface, as the control object
// reads them.
class CameraDisplaySource : public TqLoDisplaySource {
public:
    explicit CameraDisplaySource(CCamInterface* camera) : m_camera(camera) {}
    std::unique_lock<std::recursive_mutex> HoldFileSelection() override
    {
        return std::unique_lock<std::recursive_mutex>(m_selection);
    }
    bool ReadModuleDisplayJson(const char* moduleName, char* buffer, uint32_t size, uint32_t* length) override
    {
        constexpr unsigned kDisplayJsonSelector = 9;
        const auto selection = HoldFileSelection();
        m_code = unsigned(m_camera->SetStringNodeValue("FileAccessName", moduleName));
        if (m_code == 0)
            m_code = unsigned(m_camera->SetEnumNodeValue("FileSelector", kDisplayJsonSelector));
        if (m_code != 0)
            return false;
        OXA_STRUCT_FILE_ACCESS access{};
        access.pFileName = "DisplayJson";
        access.pBuffer = reinterpret_cast<unsigned char*>(buffer);
        access.nBufferSize = size;
        m_code = unsigned(m_camera->FileAccessRead(&access));
        *length = access.nFileSize;
        return m_code == 0;
    }
    QString GetLastErrorString() override { return QString::number(m_code, 16); }
    unsigned GetLastErrorCode() override { return m_code; }

private:
    CCamInterface* m_camera;
    std::recursive_mutex m_selection;
    unsigned m_code = 0;
};

// The parse step with the road's records: the result parser fills two
// solution records in turn, as the render thread does.
struct ParseRecords {
    explicit ParseRecords(TqLoParseResult* p) : parser(p) {}
    TqLoParseResult* parser;
    SOLUTION_RESULT records[2];
    int slot = 0;
    bool operator()(unsigned char* text, size_t length)
    {
        RESULT_BUFFER buffer{text, uint32_t(length), uint32_t(length)};
        slot ^= 1;
        return parser->ParseResult(&buffer, &records[slot]);
    }
};

// The same pattern over the camera interface plugin, opened and logged in as
// the control object opens it; with records, the poller fills the road's
// result records instead of only reading the text.
template <bool kRecords>
Rate InterfaceTwoThreadPattern()
{
    Rate rate;
    OXA_STRUCT_DEVICE_INFO device;
    CInterface* object = nullptr;
    if (!FindCamera(&device) || OxaCreateInstance(2, &object) != 0 || !object)
        return rate;
    auto* camera = dynamic_cast<CCamInterface*>(object);
    if (camera && camera->SetDeviceInfo(&device.stCameraInfo, 0) == 0 &&
        camera->OpenDevice(OXA_ACCESS_EXCLUSIVE) == 0) {
        if (camera->SetImageNodeNum(2) == 0 && camera->Login("admin", "camsim") == 0 && camera->StartGrabbing() == 0) {
            if (kRecords) {
                CameraDisplaySource descriptions(camera);
                TqLoParseResult parser(&descriptions);
                rate = TwoThreadPattern(InterfaceFrames{camera}, ParseRecords(&parser));
            } else {
                rate = TwoThreadPattern(InterfaceFrames{camera});
            }
            camera->StopGrabbing();
        }
        camera->Logout();
        camera->CloseDevice(0);
    }
    OxaReleaseInstance(object);
    return rate;
}

struct Counter {
    std::atomic<uint64_t> frames{0};
    std::atomic<int> modules{0};
    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void*, void* user)
    {
        auto* self = static_cast<Counter*>(user);
        if (!frame)
            return;
        self->modules = static_cast<const SOLUTION_RESULT*>(result)->vecModuleResult.size();
        ++self->frames;
    }
};

// Through the control object: data task, render thread, parsing, callback.
Rate ControlCallback(TqLoControlPluginInterface* plugin, int* modules)
{
    Rate rate;
    OXA_STRUCT_DEVICE_INFO device;
    if (!FindCamera(&device)) {
        fprintf(stderr, "the simulated camera was not found\n");
        return rate;
    }
    TqLoControlInterface* control = nullptr;
    if (!plugin->CreateControl(&control, device.nDeviceID) || !control)
        return rate;
    control->SetDeviceInfo(&device);
    Counter counter;
    if (control->Login("admin", "camsim")) {
        control->SetImageJpegMode(true, kNoDisplayLimit); // the camera may not know the mode; the limit is kept
        control->SetImageCallback(&Counter::OnImage, &counter);
        if (control->StartGrabbing()) {
            QElapsedTimer warmUp;
            warmUp.start();
            while (counter.frames == 0 && warmUp.elapsed() < 3000)
                QThread::msleep(1);
            const uint64_t before = counter.frames;
            QElapsedTimer timer;
            timer.start();
            const Usage usage = StartMeasure();
            QThread::msleep(MeasureMs());
            rate = Measure(counter.frames - before, timer.elapsed() / 1000.0, usage);
            control->StopGrabbing();
        }
        control->SetImageCallback(nullptr, nullptr);
        control->Logout();
    } else {
        fprintf(stderr, "login failed: %s\n", control->GetLastErrorString().toLocal8Bit().constData());
    }
    *modules = counter.modules;
    plugin->ReleaseControl(control);
    return rate;
}

// The simulated camera of this bench, streaming the pictures of `folder`.
camsim::CameraOptions CameraOptionsFor(const char* folder)
{
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = kSerial;
    options.imageFolder = folder;
    options.frameRate = CameraFps();
    options.resultItems = kResultItems;
    options.resendFirstFrame = true;
    options.varyResentMeasures = true;
    return options;
}

// When this program was pinned to some cores (taskset), the camera leaves
// them to the client and runs on the others, so that its sending does not
// take the client's cores.
void LeavePinnedCores()
{
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    if (sched_getaffinity(0, sizeof pinned, &pinned) != 0)
        return;
    cpu_set_t others;
    CPU_ZERO(&others);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long core = 0; core < cores && core < CPU_SETSIZE; ++core)
        if (!CPU_ISSET(core, &pinned))
            CPU_SET(core, &others);
    if (CPU_COUNT(&others) > 0)
        sched_setaffinity(0, sizeof others, &others);
}

// The child: the camera until its standard input closes.
int RunCamera(const char* folder)
{
    LeavePinnedCores();
    camsim::SimulatedCamera camera(CameraOptionsFor(folder));
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    camera.stop();
    return 0;
}


// Measures named on the command line run alone (for profiling one of them).
bool Runs(const char* only, const char* measure)
{
    if (!only)
        return true;
    const size_t length = std::strlen(measure);
    for (const char* name = only; *name;) {
        const char* end = std::strchr(name, ',');
        const size_t nameLength = end ? size_t(end - name) : std::strlen(name);
        if (nameLength == length && std::strncmp(name, measure, length) == 0)
            return true;
        if (!end)
            break;
        name = end + 1;
    }
    return false;
}

int Rounds()
{
    const int rounds = qEnvironmentVariableIntValue("LOTQR_BENCH_ROUNDS");
    return rounds > 0 ? rounds : kDefaultRounds;
}

// A measure's figure against the reference's figure in the same round,
// round by round, sorted: the measures of a round are taken one after the
// other, so load that drifts within the run weighs on both sides of a ratio.
template <typename Figure>
std::vector<double> PairedRatios(const std::vector<Rate>& rounds, const std::vector<Rate>& reference, Figure figure)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < rounds.size() && i < reference.size(); ++i)
        if (rounds[i].ok && reference[i].ok && figure(reference[i]) > 0)
            ratios.push_back(figure(rounds[i]) / figure(reference[i]));
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

// The median of one figure over the rounds.
template <typename Figure>
double MedianOf(const std::vector<Rate>& rounds, Figure figure)
{
    std::vector<double> values;
    for (const Rate& r : rounds)
        if (r.ok)
            values.push_back(figure(r));
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Where a measure's CPU goes, medians over the rounds: the kernel's part,
// page faults, and thread by thread (busiest first) CPU, kernel share and
// switches a frame. Threads are told apart by their CPU alone: two that come
// close (pinned, the poller and the receive thread) may swap places between
// rounds.
void PrintCosts(const std::vector<Rate>& rounds)
{
    if (MedianOf(rounds, [](const Rate& r) { return r.cpuMsPerFrame; }) <= 0)
        return;
    printf("    kernel %5.3f ms/frame, %4.2f page faults/frame; threads (us/frame, kernel %%, switches/frame):",
           MedianOf(rounds, [](const Rate& r) { return r.systemMsPerFrame; }),
           MedianOf(rounds, [](const Rate& r) { return r.faultsPerFrame; }));
    for (size_t i = 0;; ++i) {
        const auto rank = [i](const Rate& r) { return i < r.threads.size() ? r.threads[i].cpuUs : 0.0; };
        const double cpuUs = MedianOf(rounds, rank);
        if (cpuUs < 1.0)
            break;
        printf(" %.1f (%2.0f %%, %4.2f)", cpuUs, 100 * MedianOf(rounds, [i](const Rate& r) {
                   return i < r.threads.size() ? r.threads[i].systemShare : 0.0;
               }),
               MedianOf(rounds, [i](const Rate& r) { return i < r.threads.size() ? r.threads[i].switches : 0.0; }));
    }
    printf("\n");
}

// One line per measure (the round of median CPU per frame), with its ratios
// to the reference measure, round by round.
void Print(const char* what, const std::vector<Rate>& rounds, const char* referenceName = nullptr,
           const std::vector<Rate>* reference = nullptr)
{
    const Rate r = Median(rounds);
    if (!r.ok) {
        printf("  %-40s: failed\n", what);
        return;
    }
    printf("  %-40s: %7.1f frames/s  %6.3f ms CPU/frame  %4.2f switches/frame", what, r.framesPerSecond,
           r.cpuMsPerFrame, r.switchesPerFrame);
    if (!reference) {
        printf("\n");
        return;
    }
    const auto frames = PairedRatios(rounds, *reference, [](const Rate& x) { return x.framesPerSecond; });
    const auto cpu = PairedRatios(rounds, *reference, [](const Rate& x) { return x.cpuMsPerFrame; });
    // The CPU ratio's spread over the rounds shows the machine's noise
    // beside the median.
    if (!frames.empty() && !cpu.empty())
        printf("\n    = %3.0f %% of the %s frames/s, %4.2fx its CPU/frame (rounds %4.2f-%4.2f)",
               frames[frames.size() / 2] * 100, referenceName, cpu[cpu.size() / 2], cpu.front(), cpu.back());
    printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--camera") == 0)
        return RunCamera(argv[2]);
    // Before the camera starts: it shares this namespace and its setting.
    const std::string congestion = benchsupport::UseRunCongestionControl();
    QCoreApplication app(argc, argv);
    const char* only = argc > 1 ? argv[1] : nullptr;
    // Beside the program first, so that a copy of the build's bench and bin
    // folders runs its own plugins (e.g. an older build against a newer).
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/plugins/libTqLoControl.so");
    QPluginLoader loader(QFileInfo::exists(besideProgram) ? besideProgram
                                                          : QStringLiteral(LOTQR_BENCH_APP_DIR "/plugins/libTqLoControl.so"));
    auto* plugin = qobject_cast<TqLoControlPluginInterface*>(loader.instance());
    if (!plugin) {
        fprintf(stderr, "control plugin not loaded: %s\n", loader.errorString().toLocal8Bit().constData());
        return 1;
    }
    printf("result frames from the simulated camera in another process (sending at up to %.0f frames/s), loopback, "
           "display limit off, each measure the median of %d rounds of %.1f s taken in turn after a warm-up round\n",
           CameraFps(), Rounds(), MeasureMs() / 1000.0);
    bool ok = true;
    const struct {
        int width, height;
    } sizes[] = {{1280, 1024}, {2448, 2048}};
    for (const auto& size : sizes) {
        QTemporaryDir folder;
        qint64 jpegBytes = 0;
        if (!folder.isValid() || !WriteImages(folder.path(), size.width, size.height, &jpegBytes))
            return 1;
        benchsupport::ChildProcess camera; // the camera, its CPU out of this process's
        if (!camera.Start({"--camera", folder.path().toStdString()})) {
            fprintf(stderr, "simulated camera did not start; run under scripts/netns-exec\n");
            return 1;
        }
        uint32_t chunkBytes = 0;
        int modules = 0;
        std::vector<Rate> sdkRounds, pacedRounds, parsedRounds, patternRounds, interfaceRounds, recordsRounds,
            roadRounds;
        const std::vector<std::pair<const char*, std::function<void()>>> measures = {
            {"bare", [&] { sdkRounds.push_back(SdkBareStream(&chunkBytes, Bare::Nothing)); }},
            {"paced", [&] { pacedRounds.push_back(SdkBareStream(&chunkBytes, Bare::Pause)); }},
            {"parsed", [&] { parsedRounds.push_back(SdkBareStream(&chunkBytes, Bare::ParseAndPause)); }},
            {"pattern", [&] { patternRounds.push_back(SdkTwoThreadPattern()); }},
            {"interface", [&] { interfaceRounds.push_back(InterfaceTwoThreadPattern<false>()); }},
            {"records", [&] { recordsRounds.push_back(InterfaceTwoThreadPattern<true>()); }},
            {"road", [&] { roadRounds.push_back(ControlCallback(plugin, &modules)); }},
        };
        for (int round = -1, rounds = Rounds(); round < rounds; ++round) {
            if (round == 0) // the first round warmed up
                for (auto* list : {&sdkRounds, &pacedRounds, &parsedRounds, &patternRounds, &interfaceRounds,
                                   &recordsRounds, &roadRounds})
                    list->clear();
            // Every other round in the reverse order, so that no measure
            // always runs first after the one before it.
            for (size_t i = 0; i < measures.size(); ++i) {
                const auto& measure = measures[round % 2 == 0 ? i : measures.size() - 1 - i];
                MeasureName() = std::string(measure.first) + " " + std::to_string(size.width) + "x" +
                                std::to_string(size.height) + " round " + std::to_string(round);
                if (Runs(only, measure.first))
                    measure.second();
            }
        }
        const Rate sdk = Median(sdkRounds), paced = Median(pacedRounds), parsed = Median(parsedRounds),
                   pattern = Median(patternRounds), overInterface = Median(interfaceRounds),
                   withRecords = Median(recordsRounds), road = Median(roadRounds);
        // Only the bare measures see the chunk data's size, only the road the modules.
        const std::string chunks = chunkBytes ? "chunk data " + std::to_string(chunkBytes) + " bytes" : "chunk data";
        const std::string results = modules ? ", " + std::to_string(modules) + " module results per frame" : "";
        printf("%dx%d JPEG (%lld bytes average), %s (result JSON of at least %d items)%s\n", size.width, size.height,
               static_cast<long long>(jpegBytes), chunks.c_str(), kResultItems, results.c_str());
        Print("SDK bare stream (get + release)", sdkRounds);
        Print("SDK get + release, 1 ms pause after each", pacedRounds, "bare", &sdkRounds);
        Print("SDK get + parse + release, 1 ms pause", parsedRounds, "bare", &sdkRounds);
        Print("SDK two threads: take / copy + parse, 1 ms", patternRounds, "bare", &sdkRounds);
        PrintCosts(patternRounds);
        Print("the same over the camera interface", interfaceRounds, "two-thread bare", &patternRounds);
        PrintCosts(interfaceRounds);
        Print("the same, parsed into the road's records", recordsRounds, "camera interface two-thread",
              &interfaceRounds);
        PrintCosts(recordsRounds);
        Print("control object to the image callback", roadRounds, "bare", &sdkRounds);
        PrintCosts(roadRounds);
        Print("control object to the image callback", roadRounds, "paced bare", &pacedRounds);
        Print("control object to the image callback", roadRounds, "parsing bare", &parsedRounds);
        Print("control object to the image callback", roadRounds, "two-thread bare", &patternRounds);
        Print("control object to the image callback", roadRounds, "camera interface two-thread", &interfaceRounds);
        Print("control object to the image callback", roadRounds, "two-thread with records", &recordsRounds);
        ok = ok && (sdk.ok || !Runs(only, "bare")) && (paced.ok || !Runs(only, "paced")) &&
             (parsed.ok || !Runs(only, "parsed")) && (pattern.ok || !Runs(only, "pattern")) &&
             (overInterface.ok || !Runs(only, "interface")) && (withRecords.ok || !Runs(only, "records")) &&
             (road.ok || !Runs(only, "road"));
        const auto cpu = PairedRatios(roadRounds, patternRounds, [](const Rate& x) { return x.cpuMsPerFrame; });
        if (!cpu.empty())
            printf("ratio: the control object's CPU per frame x its two-thread pattern over the SDK, %.2f "
                   "(target 1.10 or less; %zu rounds, %.2f-%.2f)\n",
                   cpu[cpu.size() / 2], cpu.size(), cpu.front(), cpu.back());
    }
    double load[3] {};
    getloadavg(load, 3);
    printf("baseline: the road's own pattern with plain means (a thread taking every frame, another polling each "
           "1 ms that copies the newest and parses its result), CPU of this process only, the camera in another\n");
    printf("switches: voluntary and forced context switches of this process\n");
    printf("conditions: TCP congestion control %s, %d of %ld cores usable by this run (%s), the camera on the "
           "others when pinned, load average %.2f %.2f %.2f\n",
           congestion.c_str(), benchsupport::UsableCores(), sysconf(_SC_NPROCESSORS_ONLN),
           benchsupport::UsableCoreList().c_str(), load[0], load[1], load[2]);
    return ok ? 0 : 1;
}
