// Per piece both sides make the same exchanges with the same three threads (strace, perf sched): the
// client's, the peer's register thread and its file thread; on neither side does another thread wake
// per piece (the SDK's heartbeat and log writer and the camera's pollers together under 1 us a piece).
// The CPU split printed with each size tells the shares on one core: the SDK's thread uses up to a
// tenth more per MiB than the pattern's client (its node map and transport code, about 5,500
// instructions a piece, and the waits a deadline needs: a poll before 1.7 of a piece's answers and an
// empty read before 0.7), the camera's threads a twentieth to a sixth more than the bare peer's (its
// register map, privilege and file bookkeeping, about 7,500 instructions a piece). Taking a register
// answer already queued before polling for it (one poll fewer per seek on one core) measured no change
// with the old and new libraries alternated.
// Profile: the sockets' copies and the threads' wake-ups lead on both sides; the SDK adds no copy. Its own
// code is about 4,500 instructions a piece (callgrind: seek about 2,400, moving the piece about 2,100) and
// 15,000 an operation, well under one per cent; the camera's channel polled before each read, and a new
// file's buffer was made inside the first timed round.
// A write piece's header, address and data sent as one gathered call (or the first two together) measured
// slower than three sends, pinned and interleaved: on one core the order of the wake-ups, not the number of
// calls, sets the pace, so the client keeps the pattern's three sends.
// System calls per 1 MiB piece (strace -f, each side alone): the SDK makes about two more than the pattern
// (a poll before each seek's answer, and a poll after an empty non-blocking read before some acknowledges);
// waiting in a blocking receive instead (TCP and UDP), or for a read's whole piece in one receive, measured
// no change. Timed inside, a piece costs the SDK about 8-14 us more to seek (the camera answers a register
// command about 1 us slower than the bare peer at rest) and 8-25 us more to move, of about 420 us.
// With the BBR congestion control the connections' pacing follows each one's own history (on loopback
// 74 Gbit/s for the bare peer's, 1.7 Tbit/s for the camera's) and the slower one waits for its pacing
// timer: reads looked faster than the pattern and the SDK faster than a bare stream. So the run uses a
// congestion control without pacing (cubic, else reno) in its own namespace; LOTQR_BENCH_CONGESTION names
// another one.
// Device-file throughput through the SDK's exports against the simulated
// camera (16 and 64 MiB written and read back), the login time from connect to
// ready, and two bare references in the same run: a loopback TCP stream of the
// same bytes, and the file channel's own pattern over plain sockets (a UDP
// round trip to open, one per 1 MiB piece to seek, then the piece as a TCP
// command with its acknowledge), served by a peer that keeps the file in
// memory it has touched before, and the stream over a connection opened
// before its timing. Figures are medians of rounds in which the client and
// the references take turns after two warm-up rounds (the camera keeps the
// file it has while the next one is written, so its second file buffer is
// made in the second); the ratios are medians of each round's pair, printed
// with the middle half of the pairs, so that a swing of the machine shows.
// Pinned to one core (taskset -c 7) the pairs are steadiest: they then weigh
// the work alone, without waking idle cores; unpinned on a busy machine
// they swing by a tenth either way.
// The camera keeps the files in memory (its state in /dev/shm when there is
// one), so that its storage does not stand in for the client's speed.
// LOTQR_BENCH_ROUNDS sets the rounds; "sdk" or "pattern" as the one argument
// runs that side alone (no ratios), for counting its system calls and wake-ups
// (strace -c -f, perf stat -e context-switches).
// Run inside a private network namespace: scripts/netns-exec build/bench/sensorsdk_file_throughput
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "benchsupport/CongestionControl.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kMiB = 64;
constexpr int kDefaultRounds = 15;
constexpr int kWarmUps = 2;
constexpr int kLogins = 5;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kCopyIp = 0x7F000003;
constexpr const char* kFile = "ScriptFile";
constexpr uint32_t kPiece = 1u << 20;
constexpr int kSdkSocketBuffer = 10 << 20; // what the SDK's file channel asks for
// Sizes on the wire of the pattern: a GVCP register command and its
// acknowledge, a file-channel header, its address field and a READMEM command.
constexpr size_t kRegisterCommand = 20;
constexpr size_t kRegisterAck = 12;
constexpr size_t kHeader = 12;
constexpr size_t kAddress = 4;
constexpr size_t kReadCommand = kHeader + 8;
constexpr uint8_t kWriteMem = 0x86;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double MiBps(uint32_t size, double seconds) { return seconds > 0 ? (size / 1048576.0) / seconds : 0; }

// CPU seconds the calling thread and the whole process have used.
struct CpuTime {
    double thread = 0, process = 0;
    static CpuTime Now()
    {
        timespec own {}, all {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all);
        return {own.tv_sec + own.tv_nsec * 1e-9, all.tv_sec + all.tv_nsec * 1e-9};
    }
};

// One timed run: its wall seconds (negative when it failed) and the CPU
// seconds the client's thread and all other threads (the camera's or the
// bare peer's, and the idle ones, alike on both sides) used meanwhile.
struct Timed {
    double seconds = -1, client = 0, others = 0;
};

// The span of one run; the CPU clocks are read outside the wall clock's span.
class Span {
public:
    Span() : m_cpu(CpuTime::Now()), m_start(Clock::now()) {}
    Timed Stop(bool ok) const
    {
        const double seconds = SecondsSince(m_start);
        const CpuTime now = CpuTime::Now();
        if (!ok)
            return {};
        const double client = now.thread - m_cpu.thread;
        return {seconds, client, now.process - m_cpu.process - client};
    }

private:
    CpuTime m_cpu;
    Clock::time_point m_start;
};

bool SendAll(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    while (size) {
        ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool ReceiveAll(int fd, void* data, size_t size)
{
    auto* p = static_cast<uint8_t*>(data);
    while (size) {
        ssize_t n = recv(fd, p, size, 0);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

void SetOption(int fd, int level, int name, int value) { setsockopt(fd, level, name, &value, sizeof value); }

// A loopback socket of `type` bound to the copy address on a free port.
int BoundSocket(int type, sockaddr_in& address)
{
    int fd = socket(AF_INET, type, 0);
    address = {AF_INET, 0, {htonl(kCopyIp)}, {}};
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

// The same bytes over one loopback TCP connection opened before the timing,
// with the socket buffers the SDK's file channel asks for: sender to receiver.
double BareTcpCopySeconds(const std::vector<uint8_t>& data)
{
    sockaddr_in address {};
    int listener = BoundSocket(SOCK_STREAM, address);
    if (listener < 0 || listen(listener, 1) != 0)
        return -1;
    int sender = socket(AF_INET, SOCK_STREAM, 0);
    SetOption(sender, SOL_SOCKET, SO_SNDBUF, kSdkSocketBuffer);
    SetOption(sender, SOL_SOCKET, SO_RCVBUF, kSdkSocketBuffer);
    if (connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(sender);
        close(listener);
        return -1;
    }
    int peer = accept(listener, nullptr, nullptr);
    SetOption(peer, SOL_SOCKET, SO_SNDBUF, kSdkSocketBuffer);
    SetOption(peer, SOL_SOCKET, SO_RCVBUF, kSdkSocketBuffer);
    std::vector<uint8_t> sink(1 << 20);
    std::atomic<bool> go {false};
    size_t got = 0;
    std::thread receiver([&] {
        while (!go)
            std::this_thread::yield();
        while (got < data.size()) {
            ssize_t n = recv(peer, sink.data(), sink.size(), 0);
            if (n <= 0)
                break;
            got += size_t(n);
        }
    });
    const auto start = Clock::now();
    go = true;
    SendAll(sender, data.data(), data.size());
    receiver.join();
    const double seconds = SecondsSince(start);
    for (int fd : {sender, peer, listener})
        close(fd);
    return got == data.size() ? seconds : -1;
}

// The file channel's pattern over plain sockets. The peer answers every UDP
// command at once, takes WRITEMEM pieces straight into its file image and
// answers READMEM commands straight from it, on two threads as a camera would.
class BarePattern {
public:
    explicit BarePattern(size_t fileSize) : m_image(fileSize) {}
    ~BarePattern() { Stop(); }

    bool Start()
    {
        sockaddr_in udpAddress {}, tcpAddress {};
        m_udp = BoundSocket(SOCK_DGRAM, udpAddress);
        m_listener = BoundSocket(SOCK_STREAM, tcpAddress);
        if (m_udp < 0 || m_listener < 0 || listen(m_listener, 1) != 0)
            return false;
        m_udpThread = std::thread([this] { AnswerRegisters(); });
        m_tcpThread = std::thread([this] { ServeFile(); });
        m_control = socket(AF_INET, SOCK_DGRAM, 0);
        m_channel = socket(AF_INET, SOCK_STREAM, 0);
        SetOption(m_channel, IPPROTO_TCP, TCP_NODELAY, 1);
        SetOption(m_channel, SOL_SOCKET, SO_SNDBUF, kSdkSocketBuffer);
        SetOption(m_channel, SOL_SOCKET, SO_RCVBUF, kSdkSocketBuffer);
        return connect(m_control, reinterpret_cast<sockaddr*>(&udpAddress), sizeof udpAddress) == 0
            && connect(m_channel, reinterpret_cast<sockaddr*>(&tcpAddress), sizeof tcpAddress) == 0;
    }

    // Open, then per piece a seek and the piece with its acknowledge.
    Timed Write(const std::vector<uint8_t>& data)
    {
        const Span span;
        bool ok = RegisterRoundTrip();
        for (size_t done = 0; ok && done < data.size(); done += kPiece) {
            const uint32_t piece = uint32_t(std::min<size_t>(kPiece, data.size() - done));
            uint8_t header[kHeader] = {0x42, 0x01, 0x00, kWriteMem};
            PutU32(header + 4, uint32_t(kAddress + piece));
            uint8_t address[kAddress];
            PutU32(address, uint32_t(done));
            uint8_t ack[kHeader + 4];
            ok = RegisterRoundTrip() && SendAll(m_channel, header, sizeof header)
                && SendAll(m_channel, address, sizeof address) && SendAll(m_channel, data.data() + done, piece)
                && ReceiveAll(m_channel, ack, kHeader) && ReceiveAll(m_channel, ack + kHeader, 4);
        }
        return span.Stop(ok);
    }

    // Open and size, then per piece a seek and a READMEM answered with the piece.
    Timed Read(std::vector<uint8_t>& data)
    {
        const Span span;
        bool ok = RegisterRoundTrip() && RegisterRoundTrip();
        for (size_t done = 0; ok && done < data.size(); done += kPiece) {
            const uint32_t piece = uint32_t(std::min<size_t>(kPiece, data.size() - done));
            uint8_t command[kReadCommand] = {0x42, 0x01, 0x00, 0x84, 0, 0, 0, 8};
            PutU32(command + kHeader, uint32_t(done));
            PutU32(command + kHeader + 4, piece);
            uint8_t answer[kHeader + kAddress];
            ok = RegisterRoundTrip() && SendAll(m_channel, command, sizeof command)
                && ReceiveAll(m_channel, answer, kHeader) && ReceiveAll(m_channel, answer + kHeader, kAddress)
                && ReceiveAll(m_channel, data.data() + done, piece);
        }
        return span.Stop(ok);
    }

    void Stop()
    {
        m_stop = true;
        for (int* fd : {&m_control, &m_channel})
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
        if (m_udpThread.joinable())
            m_udpThread.join();
        if (m_tcpThread.joinable())
            m_tcpThread.join();
        for (int* fd : {&m_udp, &m_listener})
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
    }

private:
    static void PutU32(uint8_t* p, uint32_t v)
    {
        p[0] = uint8_t(v >> 24);
        p[1] = uint8_t(v >> 16);
        p[2] = uint8_t(v >> 8);
        p[3] = uint8_t(v);
    }
    static uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

    bool RegisterRoundTrip()
    {
        uint8_t command[kRegisterCommand] = {0x42, 0x01}, ack[kRegisterAck];
        return send(m_control, command, sizeof command, 0) == ssize_t(sizeof command)
            && recv(m_control, ack, sizeof ack, 0) == ssize_t(sizeof ack);
    }

    void AnswerRegisters()
    {
        uint8_t command[64], ack[kRegisterAck] = {};
        while (!m_stop) {
            pollfd p {m_udp, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            sockaddr_in from {};
            socklen_t length = sizeof from;
            if (recvfrom(m_udp, command, sizeof command, 0, reinterpret_cast<sockaddr*>(&from), &length) > 0)
                sendto(m_udp, ack, sizeof ack, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    void ServeFile()
    {
        int peer = accept(m_listener, nullptr, nullptr);
        SetOption(peer, IPPROTO_TCP, TCP_NODELAY, 1);
        uint8_t header[kHeader + 8];
        while (!m_stop && ReceiveAll(peer, header, kHeader)) {
            const uint32_t length = GetU32(header + 4);
            if (header[3] == kWriteMem) {
                uint8_t address[kAddress];
                const uint32_t piece = length - uint32_t(kAddress);
                if (!ReceiveAll(peer, address, sizeof address) || GetU32(address) + size_t(piece) > m_image.size()
                    || !ReceiveAll(peer, m_image.data() + GetU32(address), piece))
                    break;
                uint8_t ack[kHeader + 4] = {0, 0, 0, 0x87, 0, 0, 0, 4};
                PutU32(ack + kHeader, piece);
                if (!SendAll(peer, ack, sizeof ack))
                    break;
                continue;
            }
            if (!ReceiveAll(peer, header + kHeader, 8))
                break;
            const uint32_t address = GetU32(header + kHeader), count = GetU32(header + kHeader + 4);
            if (address + size_t(count) > m_image.size())
                break;
            uint8_t answer[kHeader + kAddress] = {0, 0, 0, 0x85};
            PutU32(answer + 4, uint32_t(kAddress + count));
            PutU32(answer + kHeader, address);
            iovec parts[2] = {{answer, sizeof answer}, {m_image.data() + address, count}};
            msghdr message {};
            message.msg_iov = parts;
            message.msg_iovlen = 2;
            size_t left = sizeof answer + count;
            while (left) {
                ssize_t n = sendmsg(peer, &message, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                left -= size_t(n);
                for (size_t skip = size_t(n); skip;) {
                    const size_t step = std::min(skip, message.msg_iov->iov_len);
                    message.msg_iov->iov_base = static_cast<uint8_t*>(message.msg_iov->iov_base) + step;
                    message.msg_iov->iov_len -= step;
                    skip -= step;
                    if (!message.msg_iov->iov_len) {
                        ++message.msg_iov;
                        --message.msg_iovlen;
                    }
                }
            }
            if (left)
                break;
        }
        close(peer);
    }

    std::vector<uint8_t> m_image; // zero filled: touched before the first round
    std::atomic<bool> m_stop {false};
    int m_udp = -1, m_listener = -1, m_control = -1, m_channel = -1;
    std::thread m_udpThread, m_tcpThread;
};

double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Timings of one measure over the rounds; negative once one failed.
struct Samples {
    std::vector<double> seconds, client, others;
    bool failed = false;
    void Take(double round)
    {
        if (round < 0)
            failed = true;
        seconds.push_back(round);
    }
    void Take(const Timed& round)
    {
        Take(round.seconds);
        client.push_back(round.client);
        others.push_back(round.others);
    }
    double Median() const { return failed ? -1 : MedianOf(seconds); }
};

// Reference time / client time of each round: the client's speed as a
// share of the reference's, each round's pair taken together; sorted.
struct PairedShares {
    std::vector<double> sorted;
    PairedShares(const Samples& client, const Samples& reference)
    {
        if (client.failed || reference.failed || client.seconds.size() != reference.seconds.size())
            return;
        for (size_t i = 0; i < client.seconds.size(); ++i)
            sorted.push_back(reference.seconds[i] / client.seconds[i]);
        std::sort(sorted.begin(), sorted.end());
    }
    double At(double share) const { return sorted.empty() ? -1 : sorted[size_t(share * (sorted.size() - 1) + 0.5)]; }
    double Median() const { return At(0.5); }
};

// "0.97 (0.93-0.99)": the median pair and the middle half of the pairs.
void PrintShare(const char* what, const PairedShares& shares)
{
    printf("%s %.2f (%.2f-%.2f)", what, shares.Median(), shares.At(0.25), shares.At(0.75));
}

void PrintMeasure(uint32_t mib, const char* what, const Samples& samples)
{
    printf("  %3u MiB %-24s: ", mib, what);
    const double seconds = samples.Median();
    if (seconds < 0) {
        printf("failed\n");
        return;
    }
    printf("median %7.3f s %8.1f MiB/s\n", seconds, MiBps(mib << 20, seconds));
}

// Median CPU microseconds per 1 MiB piece of the client's thread and of all
// others: on one core the wall time is their sum, so the pair tells the
// client's own share from the peer's (the camera does more per piece than
// the bare peer).
void PrintCpu(const char* what, uint32_t mib, const Samples& samples)
{
    if (samples.failed || samples.client.empty())
        return;
    printf(" %s %.0f + %.0f us", what, MedianOf(samples.client) * 1e6 / mib, MedianOf(samples.others) * 1e6 / mib);
}

} // namespace

int main(int argc, char** argv)
{
    const char* roundsText = getenv("LOTQR_BENCH_ROUNDS");
    const int rounds = roundsText && atoi(roundsText) > 0 ? atoi(roundsText) : kDefaultRounds;
    const std::string only = argc == 2 ? argv[1] : "";
    if (argc > 2 || (!only.empty() && only != "sdk" && only != "pattern")) {
        fprintf(stderr, "usage: %s [sdk|pattern]\n", argv[0]);
        return 2;
    }
    const bool runSdk = only != "pattern", runPattern = only != "sdk";
    const std::string congestion = benchsupport::UseRunCongestionControl();
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = "bench";
    options.deviceFilesInMemory = true;
    char memoryFolder[] = "/dev/shm/lotqr-file-bench-XXXXXX";
    const bool inMemory = std::filesystem::is_directory("/dev/shm") && mkdtemp(memoryFolder);
    if (inMemory)
        options.stateFolder = memoryFolder;
    struct RemoveAtExit {
        std::string folder;
        ~RemoveAtExit()
        {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ignored);
        }
    } removeAtExit {inMemory ? memoryFolder : ""};
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    if (TQ_VS_CreateHandle(&handle, &info) != 0)
        return 1;

    std::vector<double> logins;
    for (int i = 0; i < kLogins; ++i) {
        const auto start = Clock::now();
        if (TQ_VS_Login(handle, "admin", "bench") != 0) {
            fprintf(stderr, "login failed\n");
            return 1;
        }
        logins.push_back(SecondsSince(start) * 1000);
        if (i + 1 < kLogins)
            TQ_VS_Logout(handle);
    }
    std::sort(logins.begin(), logins.end());

    printf("device file through the SDK against the simulator, loopback, 1 MiB commands, camera state %s, "
           "medians of %d interleaved rounds after %d warm-up rounds\n",
           inMemory ? "in memory" : "on disk", rounds, kWarmUps);
    printf("baseline: the file channel's own pattern over plain sockets (a UDP round trip to open, one per 1 MiB "
           "piece to seek, the piece as a TCP command with its acknowledge) against a peer holding the file in "
           "memory; beside it one loopback TCP stream of the same bytes over a connection opened before timing\n");
    bool allMoved = true;
    for (uint32_t mib : {16u, kMiB}) {
        const uint32_t size = mib << 20;
        std::vector<uint8_t> data(size);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 131 + (i >> 12));
        std::vector<uint8_t> back(size);
        const auto sdkWrite = [&] {
            TQ_VS_FILE_ACCESS write {};
            write.pFileName = kFile;
            write.pBuffer = data.data();
            write.nBufferSize = write.nFileSize = size;
            const Span span;
            const int wrote = TQ_VS_FileAccessWrite(handle, &write);
            const Timed timed = span.Stop(wrote == 0);
            if (wrote != 0)
                fprintf(stderr, "write failed 0x%x\n", unsigned(wrote));
            return timed;
        };
        const auto sdkRead = [&] {
            std::fill(back.begin(), back.end(), 0);
            TQ_VS_FILE_ACCESS read {};
            read.pFileName = kFile;
            read.pBuffer = back.data();
            read.nBufferSize = size;
            const Span span;
            const int got = TQ_VS_FileAccessRead(handle, &read);
            const Timed timed = span.Stop(got == 0);
            if (got != 0 || back != data) {
                fprintf(stderr, "read failed 0x%x\n", unsigned(got));
                return Timed();
            }
            return timed;
        };
        BarePattern pattern(size);
        const bool patternUp = pattern.Start();
        // Rounds of the client and of its references take turns, the order
        // changing each round, so that a busy moment of the machine falls on
        // all of them alike; the negative rounds warm the caches and the camera up.
        Samples writeSeconds, readSeconds, copySeconds, patternWrite, patternRead;
        for (int round = -kWarmUps; round < rounds; ++round) {
            const bool keep = round >= 0;
            const bool clientFirst = round % 2 == 0;
            Samples scratch;
            if (clientFirst && runSdk)
                (keep ? writeSeconds : scratch).Take(sdkWrite());
            if (runPattern)
                (keep ? patternWrite : scratch).Take(patternUp ? pattern.Write(data) : Timed());
            if (!clientFirst && runSdk)
                (keep ? writeSeconds : scratch).Take(sdkWrite());
            if (runPattern)
                (keep ? copySeconds : scratch).Take(BareTcpCopySeconds(data));
            if (clientFirst && runSdk)
                (keep ? readSeconds : scratch).Take(sdkRead());
            if (runPattern)
                (keep ? patternRead : scratch).Take(patternUp ? pattern.Read(back) : Timed());
            if (!clientFirst && runSdk)
                (keep ? readSeconds : scratch).Take(sdkRead());
        }
        pattern.Stop();

        if (runPattern) {
            PrintMeasure(mib, "bare loopback TCP", copySeconds);
            PrintMeasure(mib, "bare write pattern", patternWrite);
            PrintMeasure(mib, "bare read pattern", patternRead);
        }
        if (runSdk) {
            PrintMeasure(mib, "SDK file write", writeSeconds);
            PrintMeasure(mib, "SDK file read", readSeconds);
        }
        printf("  %3u MiB CPU per 1 MiB, client thread + all others, medians:", mib);
        PrintCpu("SDK write", mib, writeSeconds);
        PrintCpu("pattern write", mib, patternWrite);
        PrintCpu("SDK read", mib, readSeconds);
        PrintCpu("pattern read", mib, patternRead);
        if (runSdk && runPattern && !writeSeconds.failed && !readSeconds.failed && !patternWrite.failed
            && !patternRead.failed)
            printf("; client thread, pattern's x SDK's: write %.2f, read %.2f",
                   MedianOf(patternWrite.client) / MedianOf(writeSeconds.client),
                   MedianOf(patternRead.client) / MedianOf(readSeconds.client));
        printf("\n");
        if (runSdk && runPattern) {
            printf("  %3u MiB ratio, SDK speed x its bare pattern (target 0.95 or more), median pair (middle half):",
                   mib);
            PrintShare(" write", PairedShares(writeSeconds, patternWrite));
            PrintShare(", read", PairedShares(readSeconds, patternRead));
            PrintShare("; x bare TCP: write", PairedShares(writeSeconds, copySeconds));
            PrintShare(", read", PairedShares(readSeconds, copySeconds));
            printf("\n");
        }
        const bool moved = !writeSeconds.failed && !readSeconds.failed;
        allMoved = allMoved && moved;
    }
    printf("login, connect to ready, %d logins: median %.1f ms, min %.1f ms, max %.1f ms\n", kLogins,
           logins[logins.size() / 2], logins.front(), logins.back());
    double load[3] {};
    getloadavg(load, 3);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int usable = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : -1;
    printf("conditions: simulated camera in this process over loopback in a private namespace, TCP congestion "
           "control %s, %ld cores, %d of them usable by this run, load average %.2f %.2f %.2f\n",
           congestion.c_str(), sysconf(_SC_NPROCESSORS_ONLN), usable, load[0], load[1], load[2]);
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
    return allMoved ? 0 : 1;
}
