// A 32 MiB firmware image through TQ_VS_LocalUpgrade to the simulated camera,
// both ways the SDK knows, each beside a bare reference of its own protocol:
// - a camera without the second control channel: numbered UDP packets on the
//   upgrade channel, each answered before the next goes (1472-byte datagrams);
//   beside it bare loopback UDP round trips of as many full datagrams, each
//   answered with 8 bytes;
// - a camera with it: the device file "Upgrade" over the file channel (a UDP
//   register round trip to open, one per 1 MiB piece to seek, the piece as a
//   TCP WRITEMEM with its acknowledge); beside it the same pattern over plain
//   sockets against a peer holding the file in memory (bench_support).
// Both bare sides read the image from its file inside their timed span into a
// buffer kept from round to round, as the SDK does. The transfer (until the
// camera has the whole image, the SDK's progress read every 0.2 ms) and the
// whole upgrade (until it reports 100 %, about a second of simulated
// installation on top) are timed apart. One camera of each kind takes all
// rounds (its file kept in memory, as the bare peer's); the cameras run in
// this process, so their work counts on the SDK's side, where the bare peers
// only answer. Rounds interleaved after a warm-up, ratios the median of each
// round's pair. The file channel is loopback TCP: the run sets a congestion
// control without pacing first (bench_support). Pinned to one core
// (taskset -c 7) the pairs are steadiest; unpinned, the upgrade channel's
// lock step swings with the wake-ups of idle cores. LOTQR_BENCH_ROUNDS sets
// the rounds. Run inside a private network namespace:
//   scripts/netns-exec taskset -c 7 build/bench/sensorsdk_upgrade_throughput
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "benchsupport/CongestionControl.h"
#include "benchsupport/FileChannelPattern.h"
#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"
#include "camsim/SimulatedCamera.h"

namespace {

using benchsupport::PairedShares;
using benchsupport::Samples;

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kChannelCameraIp = 0x7F000002;
constexpr uint32_t kFileCameraIp = 0x7F000004;
constexpr uint32_t kEchoIp = 0x7F000003;
constexpr uint32_t kPatternIp = 0x7F000005;
constexpr size_t kImageBytes = 32u << 20;
constexpr size_t kPacketBytes = 1472;       // the datagrams the SDK sends: upgrade header and data
constexpr size_t kPacketPayload = 1464;     // firmware bytes in each
constexpr uint32_t kTransferDone = 50;      // the SDK's percent once the image is out
constexpr int kDefaultRounds = 7;
constexpr int kWarmUps = 1;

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

// The image read whole from its file into a buffer kept from round to round,
// as the SDK reads it before sending; false when that fails.
bool ReadImage(const std::string& path, std::vector<uint8_t>& image)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    image.resize(kImageBytes);
    const bool read = fread(image.data(), 1, image.size(), file) == image.size();
    fclose(file);
    return read;
}

struct Timing {
    double transfer = -1; // seconds until the image is out
    double total = -1;    // seconds until 100 %
    int result = 0;
};

// A simulated camera of one kind, logged in once for all its upgrades.
class UpgradeTarget {
public:
    UpgradeTarget(const char* address, uint32_t ip, bool secondChannel)
    {
        camsim::CameraOptions options;
        options.bindAddress = address;
        options.serial = "SIMBENCH";
        options.password = "bench";
        options.deviceFilesInMemory = true;
        if (!secondChannel)
            options.secondGvcpPort = 0;
        m_camera = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        if (!m_camera->start(&error)) {
            fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
            return;
        }
        TQ_VS_DEVICE_INFO info {};
        info.nCurrentIp = ip;
        info.nNetExport = kHostIp;
        m_ready = TQ_VS_CreateHandle(&m_handle, &info) == 0 && TQ_VS_Login(m_handle, "admin", "bench") == 0;
    }
    ~UpgradeTarget()
    {
        if (m_handle) {
            TQ_VS_Logout(m_handle);
            TQ_VS_DestroyHandle(m_handle);
        }
    }

    Timing Upgrade(const std::string& image)
    {
        Timing t;
        if (!m_ready) {
            t.result = -1;
            return t;
        }
        const auto start = Clock::now();
        t.result = TQ_VS_LocalUpgrade(m_handle, image.c_str());
        while (t.result == 0 && SecondsSince(start) < 120) {
            unsigned int percent = 0;
            t.result = TQ_VS_GetUpgradeProgress(m_handle, &percent);
            if (t.transfer < 0 && percent >= kTransferDone)
                t.transfer = SecondsSince(start);
            if (percent >= 100) {
                t.total = SecondsSince(start);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(t.transfer < 0 ? 200 : 1000));
        }
        return t;
    }

private:
    std::unique_ptr<camsim::SimulatedCamera> m_camera;
    void* m_handle = nullptr;
    bool m_ready = false;
};

// The upgrade channel's least pattern: the image read, then one full packet
// out and an 8-byte answer back, in lock step, as often as the channel needs
// for the image.
double BareUdpRoundTrips(const std::string& path, std::vector<uint8_t>& image)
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
    std::vector<uint8_t> packet(kPacketBytes);
    uint8_t answer[64];
    const auto start = Clock::now();
    ok = ok && ReadImage(path, image);
    for (size_t sent = 0; ok && sent < image.size(); sent += kPacketPayload) {
        std::copy_n(image.data() + sent, std::min(kPacketPayload, image.size() - sent), packet.data() + 8);
        ok = send(host, packet.data(), packet.size(), 0) > 0 && recv(host, answer, sizeof answer, 0) > 0;
    }
    const double seconds = SecondsSince(start);
    stop = true;
    answerer.join();
    close(host);
    close(echo);
    return ok ? seconds : -1;
}

// The file channel's pattern carrying the image read from its file.
double BareFilePattern(benchsupport::FileChannelPattern& pattern, bool up, const std::string& path,
                       std::vector<uint8_t>& image)
{
    if (!up)
        return -1;
    const auto start = Clock::now();
    if (!ReadImage(path, image))
        return -1;
    const double write = pattern.Write(image).seconds;
    return write < 0 ? -1 : SecondsSince(start);
}

void PrintMedian(const char* what, const Samples& samples)
{
    const double seconds = samples.Median();
    if (seconds < 0)
        printf("  %-52s: failed\n", what);
    else
        printf("  %-52s: median %7.3f s %8.1f MiB/s\n", what, seconds, MiBps(seconds));
}

void PrintUpgrade(const char* what, const Samples& transfer, const Samples& total)
{
    const double seconds = transfer.Median();
    if (seconds < 0 || total.Median() < 0)
        printf("  %-52s: failed\n", what);
    else
        printf("  %-52s: median transfer %7.3f s %8.1f MiB/s, to 100 %% %7.3f s\n", what, seconds, MiBps(seconds),
               total.Median());
}

} // namespace

int main()
{
    const char* roundsText = getenv("LOTQR_BENCH_ROUNDS");
    const int rounds = roundsText && atoi(roundsText) > 0 ? atoi(roundsText) : kDefaultRounds;
    const std::string congestion = benchsupport::UseRunCongestionControl();
    const std::string image = WriteImage();
    printf("firmware upgrade of %zu MiB to the simulated camera on loopback, medians of %d interleaved rounds after "
           "%d warm-up round\n",
           kImageBytes >> 20, rounds, kWarmUps);
    printf("baselines: the upgrade channel's against bare UDP round trips of as many 1472-byte datagrams, each "
           "answered with 8 bytes; the device file's against the file channel's own pattern over plain sockets "
           "(UDP round trip to open and to seek each 1 MiB piece, the piece as a TCP command with its acknowledge) "
           "to a peer holding the file in memory; each bare side reads the image from its file, as the SDK does; the SDK's "
           "progress read every 0.2 ms\n");
    UpgradeTarget channelCamera("127.0.0.2", kChannelCameraIp, false);
    UpgradeTarget fileCamera("127.0.0.4", kFileCameraIp, true);
    benchsupport::FileChannelPattern pattern(kPatternIp, kImageBytes);
    const bool patternUp = pattern.Start();
    std::vector<uint8_t> bareImage;
    Samples channelTransfer, channelTotal, udpBare, fileTransfer, fileTotal, fileBare;
    for (int round = -kWarmUps; round < rounds; ++round) {
        const bool keep = round >= 0;
        const bool clientFirst = round % 2 == 0;
        Samples scratch;
        const auto sdk = [&](UpgradeTarget& camera, Samples& transfer, Samples& total) {
            const Timing t = camera.Upgrade(image);
            if (t.result != 0)
                fprintf(stderr, "upgrade failed 0x%x\n", static_cast<unsigned>(t.result));
            (keep ? transfer : scratch).Take(t.result == 0 ? t.transfer : -1);
            (keep ? total : scratch).Take(t.result == 0 ? t.total : -1);
        };
        if (clientFirst)
            sdk(channelCamera, channelTransfer, channelTotal);
        (keep ? udpBare : scratch).Take(BareUdpRoundTrips(image, bareImage));
        if (!clientFirst)
            sdk(channelCamera, channelTransfer, channelTotal);
        if (clientFirst)
            sdk(fileCamera, fileTransfer, fileTotal);
        (keep ? fileBare : scratch).Take(BareFilePattern(pattern, patternUp, image, bareImage));
        if (!clientFirst)
            sdk(fileCamera, fileTransfer, fileTotal);
    }
    pattern.Stop();
    PrintUpgrade("SDK upgrade channel (UDP, 1472-byte packets)", channelTransfer, channelTotal);
    PrintMedian("bare UDP round trips, same datagrams", udpBare);
    PrintUpgrade("SDK device file \"Upgrade\" (file channel, 1 MiB)", fileTransfer, fileTotal);
    PrintMedian("bare file channel pattern, same pieces", fileBare);
    printf("  ratio, SDK transfer speed x its bare pattern, median pair (middle half):");
    benchsupport::PrintShare(" upgrade channel", PairedShares(channelTransfer, udpBare));
    benchsupport::PrintShare(", device file", PairedShares(fileTransfer, fileBare));
    printf("\n");
    double load[3] {};
    getloadavg(load, 3);
    const int usable = benchsupport::UsableCores();
    printf("conditions: simulated cameras in this process (their work counted on the SDK's side) over loopback in a "
           "private namespace, TCP congestion control %s, %d cores usable by this run, load average %.2f %.2f %.2f\n",
           congestion.c_str(), usable, load[0], load[1], load[2]);
    std::remove(image.c_str());
    const bool moved = channelTotal.Median() >= 0 && fileTotal.Median() >= 0 && udpBare.Median() >= 0
        && fileBare.Median() >= 0;
    return moved ? 0 : 1;
}
