// Time of a logout through the exports against the simulated camera: from the
// call to its return, with the heartbeat and the receivers of the session
// running. A second figure ends the handle while still logged in, the path of
// leaving the program with a camera open; a third ends it while the SDK
// follows a firmware installation, its thread between two progress queries
// (the camera asks for 500 ms between them).
// Run inside a private network namespace: scripts/netns-exec build/bench/sensorsdk_logout_time
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr int kRounds = 9;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char* what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    printf("%s, %zu runs: median %.1f ms, min %.1f ms, max %.1f ms\n", what, samples.size(),
           samples[samples.size() / 2], samples.front(), samples.back());
}

// Ends a handle that follows a camera's installation of a small image: timed
// from the call, once the first progress the camera reported has arrived.
// A camera of its own per round, so that each installs from the start.
bool EndWhileInstalling(int round, const std::string& image, std::vector<double>* samples)
{
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0." + std::to_string(10 + round);
    options.serial = "SIMBENCH" + std::to_string(round);
    options.password = "bench";
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error))
        return false;
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = 0x7F00000Au + uint32_t(round);
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    if (TQ_VS_CreateHandle(&handle, &info) != 0 || TQ_VS_Login(handle, "admin", "bench") != 0
        || TQ_VS_LocalUpgrade(handle, image.c_str()) != 0) {
        TQ_VS_DestroyHandle(handle);
        return false;
    }
    // Above 50: the image is out and the camera has answered a progress query.
    unsigned int percent = 0;
    const auto begin = Clock::now();
    while (percent <= 50 && MsSince(begin) < 10000) {
        if (TQ_VS_GetUpgradeProgress(handle, &percent) != 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool following = percent > 50 && percent < 100;
    const auto start = Clock::now();
    TQ_VS_DestroyHandle(handle);
    if (following)
        samples->push_back(MsSince(start));
    return following;
}

} // namespace

int main()
{
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = "bench";
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;

    std::vector<double> logouts;
    std::vector<double> endings;
    for (int i = 0; i < kRounds; ++i) {
        void* handle = nullptr;
        if (TQ_VS_CreateHandle(&handle, &info) != 0 || TQ_VS_Login(handle, "admin", "bench") != 0) {
            fprintf(stderr, "login failed\n");
            return 1;
        }
        // Let the heartbeat settle into its period, as after any real login.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto start = Clock::now();
        TQ_VS_Logout(handle);
        logouts.push_back(MsSince(start));
        if (TQ_VS_Login(handle, "admin", "bench") != 0) {
            fprintf(stderr, "second login failed\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        start = Clock::now();
        TQ_VS_DestroyHandle(handle);
        endings.push_back(MsSince(start));
    }
    const std::string image = "/tmp/lotqr-bench-logout-firmware-" + std::to_string(getpid()) + ".dav";
    {
        std::ofstream out(image, std::ios::binary);
        const std::string block(64 << 10, '\x5A');
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    std::vector<double> installing;
    for (int i = 0; i < kRounds; ++i)
        EndWhileInstalling(i, image, &installing);
    std::remove(image.c_str());

    double load[3] {};
    getloadavg(load, 3);
    printf("conditions: simulated camera in this process over loopback in a private namespace, %ld cores, "
           "load average %.2f %.2f %.2f; target: logout 20 ms or less\n",
           sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    Print("logout, call to return", logouts);
    Print("handle ended while logged in, call to return", endings);
    if (installing.empty())
        printf("handle ended while following an installation: no round reached the installation\n");
    else
        Print("handle ended while following an installation, call to return", installing);
    return 0;
}
