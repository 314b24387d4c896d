// Profile: with one frame resent, the render thread's result parsing leads: Qt's JSON reader, the scan for
// repeated names before it (a heap string and set per name), and the chunk layout parsed anew every frame.
// Result frames from the simulated camera through the device control object
// (data task, render thread, result parsing) to its image callback, with the
// display limit off, beside the SDK's bare stream rate (GetResultData and
// ReleaseResultData only) for the same frames in the same run, and beside the
// same with the render thread's 1 ms pause after every frame, the pacing that
// bounds the control object's frame rate. Frames/s and
// process CPU time per frame; the simulated camera runs in this process and
// resends one frame, so its sending, small now, is in both CPU figures.
// Run inside a private network namespace:
//   scripts/netns-exec build/bench/control_result_road
#include <sys/resource.h>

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
#include <string>
#include <vector>

#include "CCamInterface.h"
#include "OxaDeviceInfo.h"
#include "OxaInterface.h"
#include "TqLoControlPluginInterface.h"
#include "TqLoResultRecords.h"
#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr const char* kSerial = "SIMROAD";
constexpr int kImages = 4;
constexpr int kMeasureMs = 2000;
// Measures taken in turn this often, each line the median: on a shared
// machine the neighbours' load drifts within one run.
constexpr int kRounds = 3;
constexpr double kCameraFps = 1000.0; // as fast as the camera can send
constexpr float kNoDisplayLimit = 1.0e6f;
constexpr int kResultItems = 50;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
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

struct Rate {
    double framesPerSecond = 0;
    double cpuMsPerFrame = 0;
    uint64_t frames = 0;
    bool ok = false;
};

// The round of median CPU per frame.
Rate Median(std::vector<Rate> rounds)
{
    std::sort(rounds.begin(), rounds.end(), [](const Rate& a, const Rate& b) {
        return a.ok != b.ok ? a.ok : a.cpuMsPerFrame < b.cpuMsPerFrame;
    });
    return rounds[rounds.size() / 2];
}

Rate Measure(uint64_t frames, double seconds, double cpu)
{
    Rate r;
    r.frames = frames;
    r.ok = frames > 0;
    r.framesPerSecond = seconds > 0 ? double(frames) / seconds : 0;
    r.cpuMsPerFrame = frames > 0 ? cpu * 1000.0 / double(frames) : 0;
    return r;
}

// The SDK alone: every frame is taken and given back, nothing else; with
// `pauseMs`, that long a sleep after each frame, as the render thread does.
Rate SdkBareStream(uint32_t* resultBytes, int pauseMs)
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
        TQ_VS_RESULT_DATA first{};
        if (TQ_VS_GetResultData(handle, &first, 3000) == 0) {
            *resultBytes = first.nChunkDataLen;
            TQ_VS_ReleaseResultData(handle, &first);
        }
        uint64_t frames = 0;
        QElapsedTimer timer;
        timer.start();
        const double cpu = CpuSeconds();
        while (timer.elapsed() < kMeasureMs) {
            TQ_VS_RESULT_DATA result{};
            if (TQ_VS_GetResultData(handle, &result, 1000) != 0)
                continue;
            ++frames;
            TQ_VS_ReleaseResultData(handle, &result);
            if (pauseMs > 0)
                QThread::msleep(pauseMs);
        }
        rate = Measure(frames, timer.elapsed() / 1000.0, CpuSeconds() - cpu);
        TQ_VS_StopRun(handle);
    }
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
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
            const double cpu = CpuSeconds();
            QThread::msleep(kMeasureMs);
            rate = Measure(counter.frames - before, timer.elapsed() / 1000.0, CpuSeconds() - cpu);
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

// One line per measure, with its ratio to the reference measure.
void Print(const char* what, const Rate& r, const char* referenceName = nullptr, const Rate* reference = nullptr)
{
    if (!r.ok) {
        printf("  %-40s: failed\n", what);
        return;
    }
    printf("  %-40s: %7.1f frames/s  %6.3f ms CPU/frame", what, r.framesPerSecond, r.cpuMsPerFrame);
    if (reference && reference->ok && reference->framesPerSecond > 0 && reference->cpuMsPerFrame > 0)
        printf("  = %3.0f %% of the %s frames/s, %4.2fx its CPU/frame", r.framesPerSecond / reference->framesPerSecond * 100,
               referenceName, r.cpuMsPerFrame / reference->cpuMsPerFrame);
    printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QPluginLoader loader(QStringLiteral(LOTQR_BENCH_APP_DIR "/plugins/libTqLoControl.so"));
    auto* plugin = qobject_cast<TqLoControlPluginInterface*>(loader.instance());
    if (!plugin) {
        fprintf(stderr, "control plugin not loaded: %s\n", loader.errorString().toLocal8Bit().constData());
        return 1;
    }
    printf("result frames from the simulated camera (sending at up to %.0f frames/s), loopback, "
           "display limit off, each measure the median of %d rounds of %d s taken in turn\n",
           kCameraFps, kRounds, kMeasureMs / 1000);
    bool ok = true;
    const struct {
        int width, height;
    } sizes[] = {{1280, 1024}, {2448, 2048}};
    for (const auto& size : sizes) {
        QTemporaryDir folder;
        qint64 jpegBytes = 0;
        if (!folder.isValid() || !WriteImages(folder.path(), size.width, size.height, &jpegBytes))
            return 1;
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = kSerial;
        options.imageFolder = folder.path().toStdString();
        options.frameRate = kCameraFps;
        options.resultItems = kResultItems;
        options.resendFirstFrame = true;
        camsim::SimulatedCamera camera(options);
        std::string error;
        if (!camera.start(&error)) {
            fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
            return 1;
        }
        uint32_t chunkBytes = 0;
        int modules = 0;
        std::vector<Rate> sdkRounds, pacedRounds, roadRounds;
        for (int round = 0; round < kRounds; ++round) {
            sdkRounds.push_back(SdkBareStream(&chunkBytes, 0));
            pacedRounds.push_back(SdkBareStream(&chunkBytes, 1));
            roadRounds.push_back(ControlCallback(plugin, &modules));
        }
        const Rate sdk = Median(sdkRounds), paced = Median(pacedRounds), road = Median(roadRounds);
        printf("%dx%d JPEG (%lld bytes average), chunk data %u bytes (result JSON of at least %d items), "
               "%d module results per frame\n",
               size.width, size.height, static_cast<long long>(jpegBytes), chunkBytes, kResultItems, modules);
        Print("SDK bare stream (get + release)", sdk);
        Print("SDK get + release, 1 ms pause after each", paced, "bare", &sdk);
        Print("control object to the image callback", road, "bare", &sdk);
        Print("control object to the image callback", road, "paced bare", &paced);
        ok = ok && sdk.ok && paced.ok && road.ok;
        camera.stop();
    }
    return ok ? 0 : 1;
}
