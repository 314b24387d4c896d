// Round trip of one register read through the SDK's control channel against
// a bare GVCP responder thread (it answers every READREG at once), beside a
// bare UDP echo of the same sizes on the same loopback, and against the
// simulated camera for reference. The whole process runs on one pinned core,
// so that every measure pays the same thread hand-overs; the measures take
// turns in blocks after a warm-up block, each block giving its median, and
// the ratio is the median of the blocks' SDK / echo ratios, with its spread.
// The SDK waits for an answer with one blocking receive, as the echo does
// (its deadline the socket's receive timeout; a close shuts the socket down).
// An echo that polls before it receives stays beside it for reference: what
// a wait that watches a wake signal beside the socket costs.
// Run inside a private network namespace: scripts/netns-exec build/bench/sensorsdk_register_rtt
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "GVCPModule/GVCPModule.h"
#include "GVCPModule/GvcpProtocol.h"
#include "NetModule/NetUDP.h"
#include "NetModule/Socket.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr int kBlocks = 15;
constexpr int kReadsPerBlock = 300;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kEchoIp = 0x7F000003;
constexpr uint32_t kResponderIp = 0x7F000004;
constexpr uint16_t kEchoPort = 4000;
constexpr uint16_t kResponderPort = 4001; // the simulated camera holds the control port on every address

using Clock = std::chrono::steady_clock;

// One block of timed rounds, in microseconds; empty once a round failed.
std::vector<double> Block(const std::function<bool()>& round)
{
    std::vector<double> samples;
    samples.reserve(kReadsPerBlock);
    for (int i = 0; i < kReadsPerBlock; ++i) {
        const auto start = Clock::now();
        if (!round())
            return {};
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return samples;
}

// A datagram server thread on (ip, port) that answers each request with
// what `answer` makes of it (nothing when it returns 0 bytes).
class DatagramServer {
public:
    using Answer = std::function<size_t(const uint8_t* request, size_t length, uint8_t* reply)>;
    bool Start(uint32_t ip, uint16_t port, Answer answer)
    {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = tqvs::MakeAddress(ip, port);
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        timeval timeout {0, 100000};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        m_thread = std::thread([this, answer] {
            uint8_t request[600], reply[600];
            while (m_running) {
                sockaddr_in from {};
                socklen_t length = sizeof from;
                const ssize_t n =
                    recvfrom(m_fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length);
                if (n <= 0)
                    continue;
                if (const size_t size = answer(request, size_t(n), reply))
                    sendto(m_fd, reply, size, 0, reinterpret_cast<sockaddr*>(&from), length);
            }
        });
        return true;
    }
    ~DatagramServer()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            close(m_fd);
    }

private:
    int m_fd = -1;
    std::atomic<bool> m_running {true};
    std::thread m_thread;
};

// The least a camera does for a READREG: the acknowledge with the request's
// id and a value, no register map behind it.
size_t AnswerReadRegister(const uint8_t* request, size_t length, uint8_t* reply)
{
    using namespace tqvs::gvcp;
    if (length < kHeaderSize + 4 || request[0] != kKey || ReadU16(request + 2) != kReadRegCmd)
        return 0;
    WriteU16(reply, 0);
    WriteU16(reply + 2, kReadRegAck);
    WriteU16(reply + 4, 4);
    WriteU16(reply + 6, ReadU16(request + 6));
    WriteU32(reply + 8, 5000);
    return kHeaderSize + 4;
}

// The SDK's control channel to a device at `deviceIp`.
struct SdkChannel {
    tqvs::NetUDP socket;
    tqvs::GVCPModule gvcp {"bench"};
    bool Open(uint32_t deviceIp, uint16_t port)
    {
        if (socket.Init(true, 0) != 0 || socket.Connect(kHostIp, 0, deviceIp, port) != 0)
            return false;
        tqvs::TQ_VS_NetModuleParams params;
        params.deviceIp = deviceIp;
        params.hostIp = kHostIp;
        params.gvcpPort = port;
        gvcp.SetNetParams(params);
        gvcp.SetSocket(&socket);
        return true;
    }
    bool Read()
    {
        uint32_t value = 0;
        return gvcp.ReadRegister(tqvs::gvcp::kRegHeartbeatTimeout, value) == 0;
    }
};

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Every thread made from here on shares this one core.
    const int core = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    const bool pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    DatagramServer responder, echo;
    SdkChannel toResponder, toCamera;
    int echoClient = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in echoAddress = tqvs::MakeAddress(kEchoIp, kEchoPort);
    sockaddr_in clientAddress = tqvs::MakeAddress(kHostIp, 0);
    const auto echoAnswer = [](const uint8_t* request, size_t length, uint8_t* reply) {
        std::copy(request, request + length, reply);
        return length;
    };
    const bool serving = responder.Start(kResponderIp, kResponderPort, AnswerReadRegister)
        && echo.Start(kEchoIp, kEchoPort, echoAnswer);
    if (!serving || !toResponder.Open(kResponderIp, kResponderPort) || !toCamera.Open(kCameraIp, tqvs::gvcp::kPort)
        || bind(echoClient, reinterpret_cast<sockaddr*>(&clientAddress), sizeof clientAddress) != 0
        || connect(echoClient, reinterpret_cast<sockaddr*>(&echoAddress), sizeof echoAddress) != 0) {
        fprintf(stderr, "the sockets could not be set up (%s)\n", strerror(errno));
        return 1;
    }
    // A READREG request is 12 bytes and its answer 12: the echo moves the same.
    const auto echoRound = [&] {
        uint8_t request[12] = {0x42, 0x01, 0x00, 0x80}, answer[64];
        return send(echoClient, request, sizeof request, 0) == sizeof request
            && recv(echoClient, answer, sizeof answer, 0) > 0;
    };
    // The same echo waiting as a cancellable wait on a poll would: a poll
    // with the time left (beside a wake signal, it would be), then the receive.
    const auto polledEchoRound = [&] {
        uint8_t request[12] = {0x42, 0x01, 0x00, 0x80}, answer[64];
        pollfd entry {echoClient, POLLIN, 0};
        timespec timeout {0, 200000000};
        return send(echoClient, request, sizeof request, 0) == sizeof request && ppoll(&entry, 1, &timeout, nullptr) == 1
            && recv(echoClient, answer, sizeof answer, 0) > 0;
    };
    constexpr int kMeasures = 4;
    const std::function<bool()> rounds[kMeasures] = {[&] { return toResponder.Read(); }, echoRound,
                                                     [&] { return toCamera.Read(); }, polledEchoRound};
    std::vector<double> medians[kMeasures], ratios, polledRatios;
    for (int block = -1; block < kBlocks; ++block) {
        double blockMedian[kMeasures] = {};
        for (int turn = 0; turn < kMeasures; ++turn) {
            const int which = (turn + block + kMeasures) % kMeasures; // each block starts with another measure
            const std::vector<double> samples = Block(rounds[which]);
            if (samples.empty()) {
                fprintf(stderr, "a round trip failed\n");
                return 1;
            }
            blockMedian[which] = SpreadOf(samples).median;
        }
        if (block < 0)
            continue; // warm-up
        for (int i = 0; i < kMeasures; ++i)
            medians[i].push_back(blockMedian[i]);
        ratios.push_back(blockMedian[0] / blockMedian[1]);
        polledRatios.push_back(blockMedian[0] / blockMedian[3]);
    }
    close(echoClient);
    double load[3] {};
    getloadavg(load, 3);
    printf("register read round trip over loopback, %d blocks of %d reads after a warm-up block, %s; %ld cores, "
           "load average %.2f %.2f %.2f\n",
           kBlocks, kReadsPerBlock, pinned ? "every thread on one core" : "not pinned (affinity refused)",
           sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    printf("baseline: a bare UDP echo thread answering the same 12 bytes, each answer awaited in one blocking "
           "receive; the SDK reads from a bare responder thread that acknowledges each READREG at once\n");
    const char* names[kMeasures] = {"SDK READREG, bare responder", "bare UDP echo", "SDK READREG, simulated camera",
                                    "bare UDP echo, poll then receive"};
    for (int i = 0; i < kMeasures; ++i) {
        const Spread s = SpreadOf(medians[i]);
        printf("  %-33s: block medians %6.1f us (%.1f-%.1f)\n", names[i], s.median, s.low, s.high);
    }
    const Spread r = SpreadOf(ratios);
    printf("ratio, SDK against the bare responder x the echo: %.2f (blocks %.2f-%.2f; target 1.10 or less)\n",
           r.median, r.low, r.high);
    const Spread p = SpreadOf(polledRatios);
    printf("ratio, SDK against the bare responder x the echo that polls before it receives (reference: a wait "
           "that polls for a wake beside the socket): %.2f (blocks %.2f-%.2f)\n",
           p.median, p.low, p.high);
    fflush(stdout);
    return 0;
}
