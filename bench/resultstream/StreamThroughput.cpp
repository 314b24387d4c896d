// Profile: three quarters of the CPU went to the simulated camera making each
// frame (scheme run, result JSON, picture copy), the SDK's share to recv.
// Result frames from the simulated camera through the exports
// (TQ_VS_GetResultData and TQ_VS_ReleaseResultData), with JPEG pictures of
// 64 KiB, 1 MiB and 5 MiB sent as fast as the camera can, beside a bare
// loopback TCP stream of frames of the same sizes read whole into one buffer,
// in the same run. Frames/s, MB/s and the process's CPU time per frame (the
// camera's side included, on both lines: it resends one frame, as cheap to
// send as the bare sender's), and the SDK's share of the bare figures.
// Run inside a private network namespace:
//   scripts/netns-exec build/bench/sensorsdk_stream_throughput
#include <arpa/inet.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kBareIp = 0x7F000003;
constexpr uint32_t kResultBuffers = 4;
constexpr double kSecondsPerSize = 2.0;
constexpr size_t kHeaderBytes = 96; // in front of every frame on the wire
// Unpaced: the camera sends the next frame as soon as the last one is out.
constexpr double kAsFastAsPossible = 1e6;

using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

struct Figures {
    uint64_t frames = 0; // taken by the reader
    uint64_t sent = 0;   // sent by the camera; the result buffers keep only the newest
    uint64_t bytes = 0;  // headers included
    double seconds = 0;
    double cpuSeconds = 0;
    bool ok = false;
};

void Print(const char* what, const Figures& f)
{
    if (!f.ok || f.frames == 0 || f.seconds <= 0) {
        printf("    %-28s: failed\n", what);
        return;
    }
    printf("    %-28s: %9.1f frames/s %9.1f MB/s %8.3f ms CPU/frame  (%llu frames of %.0f KiB", what,
           f.frames / f.seconds, f.bytes / f.seconds / 1e6, f.cpuSeconds * 1000 / f.frames,
           static_cast<unsigned long long>(f.frames), double(f.bytes) / f.frames / 1024);
    if (f.sent)
        printf(", %llu sent", static_cast<unsigned long long>(f.sent));
    printf(")\n");
}

void PrintRatio(const Figures& sdk, const Figures& bare)
{
    if (!sdk.ok || !bare.ok || !sdk.frames || !bare.frames || sdk.seconds <= 0 || bare.seconds <= 0)
        return;
    const double rate = (sdk.bytes / sdk.seconds) / (bare.bytes / bare.seconds);
    const double cpu = (sdk.cpuSeconds / sdk.frames) / (bare.cpuSeconds / bare.frames);
    printf("    %-28s: %9.0f %% of the bare MB/s, %5.2fx its CPU per frame\n", "SDK / bare", rate * 100, cpu);
}

// Frames from a simulated camera whose pictures are padded to `jpegBytes`.
Figures ThroughTheSdk(uint32_t jpegBytes)
{
    Figures f;
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = "bench";
    options.frameRate = kAsFastAsPossible;
    options.jpegBytes = jpegBytes;
    options.resendFirstFrame = true;
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return f;
    }
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    if (TQ_VS_CreateHandle(&handle, &info) != 0)
        return f;
    if (TQ_VS_Login(handle, "admin", "bench") == 0 && TQ_VS_SetImageNodeNum(handle, kResultBuffers) == 0
        && TQ_VS_StartRun(handle) == 0) {
        TQ_VS_RESULT_DATA result {};
        f.ok = true;
        for (int i = 0; i < 3 && f.ok; ++i) // the connection is up and frames flow
            f.ok = TQ_VS_GetResultData(handle, &result, 3000) == 0 && TQ_VS_ReleaseResultData(handle, &result) == 0;
        const uint64_t sentBefore = camera.status().framesSent;
        const double cpuStart = CpuSeconds();
        const auto start = Clock::now();
        while (f.ok && std::chrono::duration<double>(Clock::now() - start).count() < kSecondsPerSize) {
            f.ok = TQ_VS_GetResultData(handle, &result, 3000) == 0;
            if (f.ok) {
                f.bytes += kHeaderBytes + result.nImageLen + result.nChunkDataLen;
                ++f.frames;
                f.ok = TQ_VS_ReleaseResultData(handle, &result) == 0;
            }
        }
        f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        f.cpuSeconds = CpuSeconds() - cpuStart;
        f.sent = camera.status().framesSent - sentBefore;
        TQ_VS_StopRun(handle);
    }
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
    return f;
}

bool SendAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool ReceiveAll(int fd, uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = recv(fd, data, size, 0);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The same frame size over one loopback TCP connection, sender to reader.
Figures BareTcp(size_t frameBytes)
{
    Figures f;
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {AF_INET, 0, {htonl(kBareIp)}, {}};
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        return f;
    }
    std::atomic<bool> stop {false};
    std::thread sender([&] {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const std::vector<uint8_t> frame(frameBytes, 0x5A);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            while (!stop && SendAll(fd, frame.data(), frame.size())) {
            }
        close(fd);
    });
    const int reader = accept(listener, nullptr, nullptr);
    std::vector<uint8_t> frame(frameBytes);
    f.ok = reader >= 0 && ReceiveAll(reader, frame.data(), frame.size());
    const double cpuStart = CpuSeconds();
    const auto start = Clock::now();
    while (f.ok && std::chrono::duration<double>(Clock::now() - start).count() < kSecondsPerSize) {
        f.ok = ReceiveAll(reader, frame.data(), frame.size());
        if (f.ok) {
            f.bytes += frame.size();
            ++f.frames;
        }
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.cpuSeconds = CpuSeconds() - cpuStart;
    stop = true;
    if (reader >= 0)
        close(reader); // the sender's next write fails
    sender.join();
    close(listener);
    return f;
}

} // namespace

int main()
{
    printf("result stream on loopback, %u result buffers, %.0f s per size, camera unpaced\n", kResultBuffers,
           kSecondsPerSize);
    bool allOk = true;
    for (uint32_t jpegBytes : {64u << 10, 1u << 20, 5u << 20}) {
        printf("  JPEG of %u KiB\n", jpegBytes >> 10);
        const Figures sdk = ThroughTheSdk(jpegBytes);
        Print("SDK from the simulator", sdk);
        // Each frame: header, picture and the camera's chunk data.
        const size_t frameBytes = sdk.frames ? size_t(sdk.bytes / sdk.frames) : kHeaderBytes + jpegBytes;
        const Figures bare = BareTcp(frameBytes);
        Print("bare loopback TCP", bare);
        PrintRatio(sdk, bare);
        allOk = allOk && sdk.ok && bare.ok;
    }
    return allOk ? 0 : 1;
}
