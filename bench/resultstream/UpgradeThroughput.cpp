// A 32 MiB firmware image through TQ_VS_LocalUpgrade to the simulated camera,
// both ways the SDK knows: numbered UDP packets on the upgrade channel (a
// camera without the second control channel) and the device file "Upgrade"
// (a camera with it). The transfer (until the camera has the whole image)
// and the whole upgrade (until it reports 100 %, about a second of simulated
// installation on top) are timed apart; beside them, bare loopback UDP
// request/answer round trips carrying the same number of full packets.
// Run inside a private network namespace:
//   scripts/netns-exec build/bench/sensorsdk_upgrade_throughput
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kEchoIp = 0x7F000003;
constexpr size_t kImageBytes = 32u << 20;
constexpr size_t kPacketBytes = 1472;       // the datagrams the SDK sends: upgrade header and data
constexpr size_t kPacketPayload = 1464;     // firmware bytes in each
constexpr uint32_t kTransferDone = 50;      // the SDK's percent once the image is out

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
double MiBps(double seconds) { return seconds > 0 ? (kImageBytes / 1048576.0) / seconds : 0; }

std::string WriteImage()
{
    const std::string path = "/tmp/lotqr-bench-firmware-" + std::to_string(getpid()) + ".dav";
    std::ofstream out(path, std::ios::binary);
    const std::string block(1 << 20, '\x5A');
    for (size_t i = 0; i < kImageBytes / block.size(); ++i)
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}

struct Timing {
    double transfer = -1; // seconds until the image is out
    double total = -1;    // seconds until 100 %
    int result = 0;
};

Timing Upgrade(const std::string& image, bool secondChannel)
{
    Timing t;
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = "bench";
    if (!secondChannel)
        options.secondGvcpPort = 0;
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        t.result = -1;
        return t;
    }
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    if (TQ_VS_CreateHandle(&handle, &info) != 0 || (t.result = TQ_VS_Login(handle, "admin", "bench")) != 0) {
        TQ_VS_DestroyHandle(handle);
        return t;
    }
    const auto start = Clock::now();
    t.result = TQ_VS_LocalUpgrade(handle, image.c_str());
    while (t.result == 0 && SecondsSince(start) < 120) {
        unsigned int percent = 0;
        t.result = TQ_VS_GetUpgradeProgress(handle, &percent);
        if (t.transfer < 0 && percent >= kTransferDone)
            t.transfer = SecondsSince(start);
        if (percent >= 100) {
            t.total = SecondsSince(start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
    return t;
}

// One full packet out and an 8-byte answer back, in lock step, as often as
// the upgrade channel needs for the image.
double BareUdpRoundTrips()
{
    const int echo = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in echoAddress {AF_INET, 0, {htonl(kEchoIp)}, {}};
    socklen_t length = sizeof echoAddress;
    if (bind(echo, reinterpret_cast<sockaddr*>(&echoAddress), sizeof echoAddress) != 0
        || getsockname(echo, reinterpret_cast<sockaddr*>(&echoAddress), &length) != 0) {
        close(echo);
        return -1;
    }
    timeval timeout {1, 0};
    setsockopt(echo, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::atomic<bool> stop {false};
    std::thread answerer([&] {
        uint8_t packet[2048];
        while (!stop) {
            sockaddr_in from {};
            socklen_t fromLength = sizeof from;
            const ssize_t n = recvfrom(echo, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n > 0)
                sendto(echo, packet, 8, 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    });
    const int host = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in hostAddress {AF_INET, 0, {htonl(kHostIp)}, {}};
    setsockopt(host, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool ok = bind(host, reinterpret_cast<sockaddr*>(&hostAddress), sizeof hostAddress) == 0
        && connect(host, reinterpret_cast<sockaddr*>(&echoAddress), sizeof echoAddress) == 0;
    const std::vector<uint8_t> packet(kPacketBytes, 0x5A);
    uint8_t answer[64];
    const auto start = Clock::now();
    for (size_t sent = 0; ok && sent < kImageBytes; sent += kPacketPayload)
        ok = send(host, packet.data(), packet.size(), 0) > 0 && recv(host, answer, sizeof answer, 0) > 0;
    const double seconds = SecondsSince(start);
    stop = true;
    answerer.join();
    close(host);
    close(echo);
    return ok ? seconds : -1;
}

void Print(const char* what, const Timing& t)
{
    if (t.result != 0 || t.total < 0) {
        printf("  %-48s: failed 0x%x\n", what, static_cast<unsigned>(t.result));
        return;
    }
    printf("  %-48s: transfer %7.3f s %7.1f MiB/s, to 100 %% %7.3f s\n", what, t.transfer, MiBps(t.transfer),
           t.total);
}

} // namespace

int main()
{
    const std::string image = WriteImage();
    printf("firmware upgrade of %zu MiB to the simulated camera on loopback\n", kImageBytes >> 20);
    const Timing packets = Upgrade(image, false);
    Print("SDK upgrade channel (UDP, 1472-byte packets)", packets);
    const Timing file = Upgrade(image, true);
    Print("SDK device file \"Upgrade\" (TCP, 1 MiB commands)", file);
    const double bare = BareUdpRoundTrips();
    if (bare < 0)
        printf("  %-48s: failed\n", "bare loopback UDP round trips");
    else
        printf("  %-48s: %7.3f s %7.1f MiB/s\n", "bare loopback UDP round trips, same packets", bare, MiBps(bare));
    std::remove(image.c_str());
    return packets.total >= 0 && file.total >= 0 && bare >= 0 ? 0 : 1;
}
