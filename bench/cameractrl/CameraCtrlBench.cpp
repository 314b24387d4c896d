// Figures of the camera control library, printed with their conditions:
// frames per second and CPU per frame through the grab loop (with a
// headless port displaying at full rate), beside a bare
// GetResultData/ReleaseResultData loop on the same scripted camera serving
// the same 1280x1024 JPEG frames (target: at least 0.9 of its frames per
// second). Pairs run interleaved after a warm-up; the median is printed.
// A second bare loop holds the previous frame for one more pass, as the
// library's double-buffered result lists do by design: where the camera's
// own cost is copying each frame, that extra frame in the caches is what
// separates the two.
#include <sys/resource.h>
#include <turbojpeg.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "CCamInterface.h"
#include "OxaCameraCtrl.h"
#include "OxaInterface.h"
#include "RenderTargets.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace {

using Clock = std::chrono::steady_clock;
using lotqr::test::ScriptedCameraNetwork;
using lotqr::test::ScriptedFrame;

constexpr int kWidth = 1280, kHeight = 1024;
constexpr double kSpanSeconds = 2.0;

std::vector<uint8_t> CameraJpeg()
{
    std::vector<uint8_t> grey(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            grey[size_t(y) * kWidth + x] = uint8_t((x * 3 + y * 5 + (x * y) / 97) & 0xFF);
    tjhandle compressor = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(compressor, grey.data(), kWidth, 0, kHeight, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 90, 0);
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    tjDestroy(compressor);
    return bytes;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Figure {
    double framesPerSecond = 0;
    double cpuMsPerFrame = 0;
};

// On a thread of its own, as the library's grab loop runs (the frames'
// memory then comes from the same kind of allocator arena).
Figure BareLoopOnThread(bool holdPrevious);

Figure BareLoop(bool holdPrevious)
{
    CInterface* object = nullptr;
    OxaCreateInstance(OXA_INTERFACE_CAMERA, &object);
    auto* camera = dynamic_cast<CCamInterface*>(object);
    Figure figure;
    if (camera == nullptr)
        return figure;
    OXA_STRUCT_RESULT_LIST list{}, held{};
    int frames = 0;
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(kSpanSeconds);
    while (Clock::now() < end) {
        camera->ReleaseResultData(&list);
        if (camera->GetResultData(&list, 100) == 0)
            ++frames;
        if (holdPrevious)
            std::swap(list, held);
    }
    camera->ReleaseResultData(&list);
    camera->ReleaseResultData(&held);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figure.framesPerSecond = frames / seconds;
    figure.cpuMsPerFrame = frames ? (CpuSeconds() - cpu) * 1000 / frames : 0;
    OxaReleaseInstance(object);
    return figure;
}

Figure BareLoopOnThread(bool holdPrevious)
{
    Figure figure;
    std::thread([&figure, holdPrevious] { figure = BareLoop(holdPrevious); }).join();
    return figure;
}

Figure LibraryLoop(const OXA_STRUCT_CAMERA_INFO& info)
{
    renderengines::HeadlessTarget target{QSize(kWidth / 2, kHeight / 2)};
    void* h = nullptr;
    Figure figure;
    if (OXA_CAMERACTRL_Create(&h, &info, OXA_INTERFACE_CAMERA) != 0)
        return figure;
    OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE);
    OXA_CAMERACTRL_SetDisplayRate(h, 1000.0f);
    OXA_CAMERACTRL_StartGrabbing(h);
    OXA_STRUCT_STATISTIC_INFO stats{};
    // The render handle comes with the first frame; the port then.
    while (OXA_CAMERACTRL_AddSubPort(h, 0, target.WindowHandle(), 0) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The display is paced by the acquisition rate, measured after a second.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
    } while (stats.fAcquisitionRate <= 0);
    const uint32_t before = stats.nFramesReceived;
    const int shownBefore = target.ShowCount();
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSpanSeconds));
    OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const uint32_t frames = stats.nFramesReceived - before;
    figure.framesPerSecond = frames / seconds;
    figure.cpuMsPerFrame = frames ? (CpuSeconds() - cpu) * 1000 / frames : 0;
    std::printf("    shown %d of %u frames (%.1f per second)\n", target.ShowCount() - shownBefore, frames,
                (target.ShowCount() - shownBefore) / seconds);
    OXA_CAMERACTRL_Destroy(h);
    return figure;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    auto& net = ScriptedCameraNetwork::Instance();
    net.Reset();
    lotqr::test::ScriptedDevice device;
    device.info = lotqr::test::VisionSensorInfo("BENCH1", "192.168.1.20", "192.168.1.5");
    net.AddDevice(device);
    const std::vector<uint8_t> jpeg = CameraJpeg();
    net.SetFrameSource([&jpeg](ScriptedFrame& frame) {
        frame.pixelType = 0x80180001u;
        frame.data = jpeg;
        return true;
    });
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("camera control grab loop, 1280x1024 JPEG frames (%zu bytes) from the scripted camera, %u cores, "
                "load %.2f\n",
                jpeg.size(), std::thread::hardware_concurrency(), load[0]);
    std::printf("baseline: a bare GetResultData/ReleaseResultData loop on the same camera, on a thread of its own, %.0f s per run\n",
                kSpanSeconds);
    BareLoopOnThread(false); // warm-up
    std::vector<double> ratios, heldRatios;
    for (int pair = 0; pair < 3; ++pair) {
        const Figure bare = BareLoopOnThread(false);
        const Figure library = LibraryLoop(device.info);
        const Figure held = BareLoopOnThread(true);
        const double ratio = bare.framesPerSecond > 0 ? library.framesPerSecond / bare.framesPerSecond : 0;
        const double heldRatio = held.framesPerSecond > 0 ? library.framesPerSecond / held.framesPerSecond : 0;
        ratios.push_back(ratio);
        heldRatios.push_back(heldRatio);
        std::printf("  pair %d: library %.1f frames/s (%.3f ms CPU per frame, display included), bare %.1f "
                    "frames/s (%.3f ms), ratio %.2f; bare holding the previous frame %.1f frames/s, ratio %.2f\n",
                    pair + 1, library.framesPerSecond, library.cpuMsPerFrame, bare.framesPerSecond,
                    bare.cpuMsPerFrame, ratio, held.framesPerSecond, heldRatio);
    }
    std::printf("median ratio %.2f (target >= 0.9); against the bare loop holding the previous frame %.2f\n",
                Median(ratios), Median(heldRatios));
    net.SetFrameSource(nullptr);
    return 0;
}
