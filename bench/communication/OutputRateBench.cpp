// Runs per second of the simulated camera, taken by the SDK as result
// frames as fast as the camera makes them (an unpaced frame rate), with the
// scheme's four communication modules switched off and with them switched
// on, each sending every run's text to a slow listener: a client of the TCP
// server and a server of the TCP client that each read 1 KiB every 100 ms,
// a UDP socket that never reads and a reader of the pseudo-terminal that
// reads 1 KiB every 100 ms. Texts of 2 KiB, so that the listeners fall
// behind at once and the queues drop. The camera runs throughout and the
// modules are switched between rounds. After a warm-up round of each, the two
// take turns for LOTQR_BENCH_ROUNDS pairs (default 15: a round that lands on a
// busy core of a shared machine runs slow whichever side it is, and the
// median needs enough pairs to stand past such rounds), each round a fixed
// count of frames; the ratio is the rate with the modules over the rate
// without, the median pair and the middle half (target: 0.95 or more).
// Profile (perf, per thread): the run thread does all but a few percent of
// the work on either side, most of it the result's JSON; its own sending
// (building the senders, queueing the text for four peers) is about 1 % of a
// run. What cost more was indirect: with a deque per peer and each text drawn
// afresh from the heap, blocks that live as long as a megabyte of texts takes
// to pass sat among the run's short-lived ones and made its allocations 3-5 %
// slower; a full queue at 16 KiB instead of 1 MiB showed it.
// Run inside a private network namespace:
//   scripts/netns-exec build/bench/camsim_output_rate
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"
#include "camsim/SimulatedCamera.h"

namespace {

using benchsupport::PairedShares;
using benchsupport::Samples;
using benchsupport::Timed;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr const char* kPassword = "bench";
constexpr int kFramesPerRound = 1500;
constexpr int kDefaultRounds = 15;
constexpr uint16_t kServerPort = 6100, kUdpPort = 6200, kClientPort = 6300;
constexpr size_t kTextBytes = 2048;
// More than the frames the SDK's buffers and the connection hold.
constexpr int kFramesOnTheirWay = 200;

// The scheme: a blob count, the output format (a 2 KiB custom text and the
// count) and the four communication modules, switched `on` or off.
std::string Scheme(bool on)
{
    const std::string list = R"({"ModuleID":5,"ModuleName":"format","SubParamList":[)"
                             R"({"IsCustomEdit":true,"ParamValue":")" +
                             std::string(kTextBytes, 'x') + R"(","Separator":","},)"
                             R"({"IsCustomEdit":false,"ParamValue":"<2 blobcount.BlobCount(%0d)>[0]","Separator":""},)"
                             R"({"IsCustomEdit":false,"ParamValue":"\\r\\n","Separator":""}]})";
    std::string escaped;
    for (char c : list)
        escaped += c == '"' ? std::string("\\\"") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    const std::string flag = on ? "true" : "false";
    return R"({"name":"Bench","modules":[{"id":1,"kind":"image"},)"
           R"({"id":2,"kind":"blobcount","params":{"BlobcountPolarity":0,"BlobcountThreshold":100}},)"
           R"({"id":5,"kind":"format","params":{"FormatEnable":true,"Editing":{"Entered":true,"AlgoPrivate":")" +
           escaped + R"("}}},)"
           R"({"id":6,"kind":"tcpserver","params":{"tcpserver_enable":)" + flag +
           R"(,"TcpserverPort":)" + std::to_string(kServerPort) + R"(}},)"
           R"({"id":7,"kind":"tcpclient","params":{"tcpclient_enable":)" + flag +
           R"(,"TcpclientServerIp":"127.0.0.1","TcpclientServerPort":)" + std::to_string(kClientPort) + R"(}},)"
           R"({"id":8,"kind":"udp","params":{"udp_enable":)" + flag +
           R"(,"UdpTargetIp":"127.0.0.1","UdpTargetPort":)" + std::to_string(kUdpPort) + R"(}},)"
           R"({"id":9,"kind":"serial","params":{"serial_enable":)" + flag + R"(}}]})";
}

sockaddr_in Address(uint32_t ip, uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

// The slow listeners, each on a thread of its own that takes 1 KiB every
// 100 ms from whatever it is connected to.
class SlowListeners {
public:
    explicit SlowListeners(std::string serialPathFile) : m_serialPathFile(std::move(serialPathFile))
    {
        m_udp = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int small = 4096;
        ::setsockopt(m_udp, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const sockaddr_in udp = Address(kHostIp, kUdpPort);
        ::bind(m_udp, reinterpret_cast<const sockaddr*>(&udp), sizeof udp);
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const sockaddr_in server = Address(kHostIp, kClientPort);
        ::bind(m_listen, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        ::listen(m_listen, 4);
        m_thread = std::thread([this] { Run(); });
    }
    ~SlowListeners()
    {
        m_stop = true;
        m_thread.join();
        for (int fd : {m_udp, m_listen, m_client, m_accepted, m_terminal})
            if (fd >= 0)
                ::close(fd);
    }

    // Drops every connection and the terminal, to take them afresh: a
    // connection the camera closed may still hold the bytes it sent before.
    void Reset() { m_reset = true; }

private:
    void Run()
    {
        char buffer[1024];
        while (!m_stop) {
            if (m_reset.exchange(false))
                for (int* fd : {&m_client, &m_accepted, &m_terminal})
                    if (*fd >= 0) {
                        ::close(*fd);
                        *fd = -1;
                    }
            if (m_client < 0) {
                const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                const int small = 4096;
                ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
                const sockaddr_in camera = Address(kCameraIp, kServerPort);
                if (::connect(fd, reinterpret_cast<const sockaddr*>(&camera), sizeof camera) == 0) {
                    ::fcntl(fd, F_SETFL, O_NONBLOCK);
                    m_client = fd;
                }
                else
                    ::close(fd);
            }
            pollfd waiting {m_listen, POLLIN, 0};
            if (m_accepted < 0 && ::poll(&waiting, 1, 0) == 1)
                m_accepted = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK);
            if (m_terminal < 0) {
                std::ifstream file(m_serialPathFile);
                std::string path;
                if (file >> path)
                    m_terminal = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
            }
            // A module switched off ends its connection or terminal: found again later.
            for (int* fd : {&m_client, &m_accepted, &m_terminal}) {
                if (*fd < 0)
                    continue;
                const ssize_t n = ::read(*fd, buffer, sizeof buffer);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                    ::close(*fd);
                    *fd = -1;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::string m_serialPathFile;
    int m_udp = -1, m_listen = -1, m_client = -1, m_accepted = -1, m_terminal = -1;
    std::atomic<bool> m_stop {false}, m_reset {false};
    std::thread m_thread;
};

// A logged-in handle with the camera running throughout, so that both
// sides run on the same run thread (a thread started afresh for each round
// lands on whichever core, and on a shared machine one core can be a third
// slower than another for seconds), taking `frames` result frames at a time.
class FrameTaker {
public:
    FrameTaker()
    {
        TQ_VS_DEVICE_INFO info {};
        info.nCurrentIp = kCameraIp;
        info.nNetExport = kHostIp;
        m_ok = TQ_VS_CreateHandle(&m_handle, &info) == 0 && TQ_VS_Login(m_handle, "admin", kPassword) == 0 &&
               TQ_VS_SetImageNodeNum(m_handle, 4) == 0 && TQ_VS_StartRun(m_handle) == 0;
    }
    ~FrameTaker()
    {
        if (m_handle) {
            TQ_VS_StopRun(m_handle);
            TQ_VS_Logout(m_handle);
            TQ_VS_DestroyHandle(m_handle);
        }
    }
    bool ok() const { return m_ok; }
    // Seconds for `frames` frames after those already on their way (made
    // before the scheme changed), and the CPU the process used meanwhile
    // (camera, listeners and SDK); negative on a failure.
    benchsupport::Timed Take(int frames)
    {
        if (!m_ok)
            return {};
        TQ_VS_RESULT_DATA result {};
        bool ok = true;
        for (int i = 0; i < kFramesOnTheirWay && ok; ++i)
            ok = TQ_VS_GetResultData(m_handle, &result, 3000) == 0 && TQ_VS_ReleaseResultData(m_handle, &result) == 0;
        const benchsupport::Span span;
        for (int i = 0; i < frames && ok; ++i)
            ok = TQ_VS_GetResultData(m_handle, &result, 3000) == 0 && TQ_VS_ReleaseResultData(m_handle, &result) == 0;
        return span.Stop(ok);
    }

private:
    void* m_handle = nullptr;
    bool m_ok = false;
};

} // namespace

int main()
{
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = kPassword;
    options.frameRate = 1e6; // unpaced: as fast as the camera runs
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    SlowListeners listeners(camera.stateFolder() + "/serial9.pty");
    FrameTaker taker;
    if (!taker.ok()) {
        fprintf(stderr, "login failed\n");
        return 1;
    }
    const char* roundsText = getenv("LOTQR_BENCH_ROUNDS");
    const int rounds = roundsText ? std::max(1, atoi(roundsText)) : kDefaultRounds;
    // The endpoints as the last round with the modules left them.
    uint64_t dropped = 0;
    size_t peers = 0;
    std::string kinds;
    const auto Round = [&](bool on) {
        camera.loadScheme(Scheme(on));
        if (on)
            listeners.Reset();
        // The listeners are on their ends before the round counts.
        const auto until = Clock::now() + std::chrono::seconds(3);
        while (on && Clock::now() < until) {
            size_t peers = 0;
            for (const camsim::OutputLink& link : camera.outputLinks())
                peers += link.peers;
            if (peers == 4)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const benchsupport::Timed timed = taker.Take(kFramesPerRound);
        if (on) {
            dropped = 0;
            peers = 0;
            kinds.clear();
            for (const camsim::OutputLink& link : camera.outputLinks()) {
                dropped += link.droppedTexts;
                peers += link.peers;
                kinds += (kinds.empty() ? "" : ", ") + link.kind + " " + std::to_string(link.peers);
            }
        }
        return timed;
    };
    const auto CpuPerFrame = [](const Samples& s) {
        std::vector<double> perFrame;
        for (size_t i = 0; i < s.client.size(); ++i)
            perFrame.push_back((s.client[i] + s.others[i]) / kFramesPerRound * 1e6);
        return benchsupport::MedianOf(perFrame);
    };
    Round(false);
    Round(true);
    Samples without, with;
    for (int i = 0; i < rounds; ++i) {
        // Each side leads in turn.
        const bool onFirst = i % 2 == 1;
        const benchsupport::Timed first = Round(onFirst);
        const benchsupport::Timed second = Round(!onFirst);
        with.Take(onFirst ? first : second);
        without.Take(onFirst ? second : first);
    }

    printf("runs per second, %d frames a round, %d rounds each (median): without the modules %.0f, with four "
           "sending to slow listeners %.0f\n",
           kFramesPerRound, rounds, kFramesPerRound / without.Median(), kFramesPerRound / with.Median());
    printf("  ratio, runs with the modules over runs without, paired rounds (method: each pair's rates, median "
           "pair and middle half; target 0.95 or more):");
    benchsupport::PrintShare("", PairedShares(with, without));
    printf("\n  CPU of the whole process per run (camera, listeners, SDK; median): without %.0f us, with %.0f us\n",
           CpuPerFrame(without), CpuPerFrame(with));
    printf("  last round with the modules: %zu peers attached (%s), %llu texts dropped by full queues\n", peers,
           kinds.c_str(), static_cast<unsigned long long>(dropped));
    double load[3] {};
    getloadavg(load, 3);
    printf("conditions: simulated camera in this process over loopback in a private namespace, texts of %zu bytes, "
           "%d cores usable by this run, load average %.2f %.2f %.2f\n",
           kTextBytes + 4, benchsupport::UsableCores(), load[0], load[1], load[2]);
    return without.failed || with.failed ? 1 : 0;
}
