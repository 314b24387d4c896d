// Median round trip of one register read through the SDK's control channel
// against the simulated camera, beside a bare UDP echo on the same loopback.
// Run inside a private network namespace: scripts/netns-exec build/bench/sensorsdk_register_rtt
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "GVCPModule/GVCPModule.h"
#include "NetModule/NetUDP.h"
#include "NetModule/Socket.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr int kRounds = 2000;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kEchoIp = 0x7F000003;
constexpr uint16_t kEchoPort = 4000;

using Clock = std::chrono::steady_clock;

double MedianUs(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

template <typename Round>
std::vector<double> Measure(Round&& round)
{
    std::vector<double> samples;
    samples.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        if (!round())
            return {};
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return samples;
}

// A bare UDP echo: the least a request/answer over loopback can cost.
std::vector<double> EchoRoundTrips()
{
    int server = socket(AF_INET, SOCK_DGRAM, 0);
    int client = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in serverAddress = tqvs::MakeAddress(kEchoIp, kEchoPort);
    sockaddr_in clientAddress = tqvs::MakeAddress(kHostIp, 0);
    if (bind(server, reinterpret_cast<sockaddr*>(&serverAddress), sizeof serverAddress) != 0
        || bind(client, reinterpret_cast<sockaddr*>(&clientAddress), sizeof clientAddress) != 0
        || connect(client, reinterpret_cast<sockaddr*>(&serverAddress), sizeof serverAddress) != 0)
        return {};
    std::atomic<bool> running {true};
    std::thread echo([&] {
        uint8_t buffer[64];
        timeval timeout {0, 100000};
        setsockopt(server, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        while (running) {
            sockaddr_in from {};
            socklen_t length = sizeof from;
            ssize_t n = recvfrom(server, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n > 0)
                sendto(server, buffer, n, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    // The same sizes as a READREG request (12 bytes) and its answer.
    uint8_t request[12] = {0x42, 0x01, 0x00, 0x80};
    uint8_t answer[64];
    auto samples = Measure([&] {
        return send(client, request, sizeof request, 0) == sizeof request && recv(client, answer, sizeof answer, 0) > 0;
    });
    running = false;
    echo.join();
    close(server);
    close(client);
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    tqvs::NetUDP socket;
    if (socket.Init(true, 0) != 0 || socket.Connect(kHostIp, 0, kCameraIp, tqvs::gvcp::kPort) != 0) {
        fprintf(stderr, "control socket could not be connected\n");
        return 1;
    }
    tqvs::GVCPModule gvcp("bench");
    tqvs::TQ_VS_NetModuleParams params;
    params.deviceIp = kCameraIp;
    params.hostIp = kHostIp;
    gvcp.SetNetParams(params);
    gvcp.SetSocket(&socket);

    const auto sdk = Measure([&] {
        uint32_t value = 0;
        return gvcp.ReadRegister(tqvs::gvcp::kRegHeartbeatTimeout, value) == 0;
    });
    const auto echo = EchoRoundTrips();
    if (sdk.empty() || echo.empty()) {
        fprintf(stderr, "a round trip failed\n");
        return 1;
    }
    printf("register read round trip over loopback, %d rounds each, 12-byte request\n", kRounds);
    printf("  SDK READREG against simulator : median %8.1f us\n", MedianUs(sdk));
    printf("  bare UDP echo                 : median %8.1f us\n", MedianUs(echo));
    fflush(stdout);
    return 0;
}
