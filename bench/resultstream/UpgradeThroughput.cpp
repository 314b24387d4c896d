// A 32 MiB firmware image through the upgrade channel (1500-byte packets,
// each answered before the next goes out) to a camera peer that accepts
// everything and reports completion at once, beside bare UDP request/answer
// round trips carrying the same packets.
// Run inside a private network namespace:
//   scripts/netns-exec build/bench/sensorsdk_upgrade_throughput
#include <benchmark/benchmark.h>

#include <sys/socket.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "Upgrade/UpgradeProc.h"
#include "UpgradeCameraPeer.h"

namespace {

using tqvs::test::UpgradeCameraPeer;
namespace upgrade = tqvs::upgrade;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr size_t kImageBytes = 32u << 20;

std::optional<upgrade::Reply> AcceptAll(const upgrade::Packet& packet, size_t)
{
    upgrade::Reply reply;
    reply.sequence = packet.sequence;
    if (packet.type == upgrade::kProgressQuery) {
        reply.status = upgrade::kQueryProgress;
        reply.progress = upgrade::kDone;
    }
    return reply;
}

std::string WriteImage()
{
    const std::string path = "/tmp/lotqr-bench-firmware-" + std::to_string(getpid()) + ".dav";
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 20, '\x5A');
    for (size_t i = 0; i < kImageBytes / block.size(); ++i)
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}

void BM_UpgradeChannel(benchmark::State& state)
{
    const std::string path = WriteImage();
    UpgradeCameraPeer camera(kCameraIp, &AcceptAll);
    tqvs::UpgradeProc proc("bench");
    for (auto _ : state) {
        proc.Reset();
        proc.SetFirmwarePath(path.c_str());
        proc.SetPacketSize(upgrade::kMaxPacketSize);
        if (proc.Start(kHostIp, kCameraIp, tqvs::UpgradeProc::kSendFile) != 0) {
            state.SkipWithError("start failed");
            break;
        }
        while (proc.Busy())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        uint32_t percent = 0;
        if (proc.Progress(&percent) != 0 || percent != 100)
            state.SkipWithError("upgrade failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
    std::remove(path.c_str());
}

// The same packets as bare request/answer round trips on one UDP socket.
void BM_BareUdpRoundTrips(benchmark::State& state)
{
    UpgradeCameraPeer camera(kCameraIp, &AcceptAll);
    tqvs::Socket host = tqvs::Socket::Udp();
    host.Bind(kHostIp, 0);
    host.Connect(kCameraIp, upgrade::kPort);
    const size_t payload = upgrade::kMaxPacketSize - upgrade::kPacketOverhead;
    std::vector<uint8_t> data(payload, 0x5A);
    uint8_t reply[upgrade::kReplyBufferSize];
    for (auto _ : state) {
        uint16_t sequence = 1;
        for (size_t sent = 0; sent < kImageBytes; sent += payload, ++sequence) {
            const auto packet = upgrade::EncodePacket(upgrade::kData, sequence, data.data(), payload);
            if (send(host.fd(), packet.data(), packet.size(), 0) <= 0 || host.WaitReadable(1000000) != 1
                || recv(host.fd(), reply, sizeof reply, 0) <= 0) {
                state.SkipWithError("round trip failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
}

} // namespace

BENCHMARK(BM_UpgradeChannel)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareUdpRoundTrips)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
