// Result frames from the simulated camera through the exports
// (TQ_VS_GetResultData and TQ_VS_ReleaseResultData), with JPEG pictures of
// 64 KiB, 1 MiB and 5 MiB sent as fast as the camera can, beside a bare
// loopback TCP stream of frames of the same sizes that one thread reads whole
// into one buffer, and beside the least a receive thread that hands frames to
// a taker needs (the hand-over pattern: N + 1 buffers, the newest N kept, a
// mutex and a condition), and beside the same pattern whose taker waits with a
// time limit as every caller of TQ_VS_GetResultData does (the timed hand-over:
// it reads the clock only when it must wait, as the SDK does). The camera and the bare sender each run in a child
// process (this program started again), so the client's CPU is its own. After
// a warm-up round the four sides take turns, each leading in turn, and a
// ratio is the median of the rounds' ratios.
// Under `taskset` with fewer cores than the machine has, the sender (camera or
// bare) is pinned to the first core of the set and this process to the rest;
// each round states how busy each side kept its core. At 64 KiB the rounds run
// twice: quiet (the bench adds nothing) and loaded (the bench adds one busy
// thread on each core of the run). "Not handed over" counts frames the sender
// sent that the reader never took (the newest N are kept when the reader falls
// behind). LOTQR_BENCH_ROUNDS sets the rounds; a size in KiB as the one
// argument runs that size's quiet rounds alone; `--profile sdk|bare|pattern|timed
// FRAMES SIZE` runs one side alone for a fixed count of frames taken (SIZE in
// KiB of the JPEG for the SDK, in bytes of the frame for the others) and
// prints the client's CPU and context switches per frame, for strace -c -f,
// perf stat --per-thread -p or valgrind --tool=callgrind --separate-threads=yes.
// Profile (64 KiB, not pinned): the receive thread's time goes to recv's copy
// (about 30 %), waking the sleeping reader (about 27 %) and its own waits for
// bytes; the reader sleeps in its wait for most of its time. The hand-over's
// wake-up is the pattern's too: on a busy machine the woken reader comes late
// and frames are given up, in the pattern as in the SDK. Per frame the SDK and
// the pattern make the same system calls (about one receive in the receive
// thread, a futex wait and wake around each sleep of the reader) and context
// switches (about 0.45 not pinned, 2 pinned); the SDK's own code is about 1.4 %
// of the client's samples pinned (libc's locks beside it 2.8 %, the pattern's
// 2.3 %), about 680 instructions per frame received and 1,300 per frame taken
// (get and release through the exports, not counting the reader's sleeps;
// 1,900 before a reader found its handle's stream without the table lock; the
// pattern about 340 and 340). What the SDK's taker has and the pattern's has
// not is the caller's time limit: a wait with a time limit arms a kernel timer
// at each sleep. The pattern's taker waiting so (the timed hand-over) gives up
// more frames and moves about 0.96 of the untimed pattern's bytes; the SDK
// moves about 0.93 of the timed hand-over's and 0.89 of the untimed one's
// (medians of 14 runs of 7 rounds, pinned to 6,7, load 4-8).
// Every connection of the run, the children's too, uses a congestion control
// that does not pace (bench_support; reno in the run's own namespace, where
// cubic is not allowed), set before the children start; LOTQR_BENCH_CONGESTION
// names another. Under BBR the pacing held bare TCP at 64 KiB to about
// 1.6 GB/s, as it held the SDK, which looked 0.74-1.32 of it (rounds
// 0.3-3.3); without pacing bare TCP moves 5-8 GB/s here and the SDK
// 0.63-0.77, its hand-over pattern 0.73-0.97, and more frames are not handed
// over (SDK 13-16 %, pattern 7-11 %; under BBR 3-8 % and 1-6 %).
// Run inside a private network namespace:
//   scripts/netns-exec taskset -c 6,7 build/bench/sensorsdk_stream_throughput
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OxaLog.h"
#include "TqVisionSensorControl.h"
#include "benchsupport/ChildProcess.h"
#include "benchsupport/CongestionControl.h"
#include "benchsupport/LoopbackSockets.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kBareIp = 0x7F000003;
constexpr uint32_t kResultBuffers = 4;
constexpr double kRoundSeconds = 1.0;
constexpr double kWarmUpSeconds = 0.5;
constexpr int kDefaultRounds = 5;
constexpr int kLargeFrameRounds = 3;
// The time limit the SDK side passes to TQ_VS_GetResultData, and the timed hand-over's.
constexpr std::chrono::milliseconds kTakeTimeLimit {3000};
constexpr size_t kHeaderBytes = 96; // in front of every frame on the wire
// Unpaced: the camera sends the next frame as soon as the last one is out.
constexpr double kAsFastAsPossible = 1e6;
constexpr const char* kPassword = "bench";
// The receive buffer the SDK's stream server asks for; the camera's socket
// sends without delay. The bare sides set the same.
constexpr int kReceiveBuffer = 0xA00000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// ---- where the work runs ---------------------------------------------------

pid_t ThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

bool PinTo(pid_t tid, const std::vector<int>& cores)
{
    if (cores.empty())
        return true;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int core : cores)
        CPU_SET(core, &set);
    return sched_setaffinity(tid, sizeof set, &set) == 0;
}

std::string CoreList(const std::vector<int>& cores)
{
    std::string text;
    for (int core : cores)
        text += (text.empty() ? "" : ",") + std::to_string(core);
    return text;
}

// The cores of the run: under taskset with at least two, the sender gets the
// first and this process the rest; otherwise nothing is pinned.
struct Placement {
    std::vector<int> all;
    int senderCore = -1;
    std::vector<int> clientCores;
    bool pinned() const { return senderCore >= 0; }

    static Placement FromAffinity()
    {
        Placement p;
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            for (int core = 0; core < CPU_SETSIZE; ++core)
                if (CPU_ISSET(core, &set))
                    p.all.push_back(core);
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        if (p.all.size() >= 2 && long(p.all.size()) < online) {
            p.senderCore = p.all.front();
            p.clientCores.assign(p.all.begin() + 1, p.all.end());
        }
        return p;
    }
};

// CPU ticks of a thread (`tid` > 0) or of a whole process, from /proc.
double CpuSecondsOf(pid_t pid, pid_t tid = 0)
{
    const std::string path = "/proc/" + std::to_string(pid) + (tid ? "/task/" + std::to_string(tid) : "") + "/stat";
    FILE* file = fopen(path.c_str(), "r");
    if (!file)
        return 0;
    char line[1024] = {};
    const size_t length = fread(line, 1, sizeof line - 1, file);
    fclose(file);
    line[length] = 0;
    // Fields after the command name (which may hold spaces): state is field 3,
    // utime 14 and stime 15.
    const char* rest = strrchr(line, ')');
    unsigned long long utime = 0, stime = 0;
    if (!rest || sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return 0;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Voluntary plus involuntary context switches of one thread of this process.
uint64_t SwitchesOf(pid_t tid)
{
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/status";
    FILE* file = fopen(path.c_str(), "r");
    if (!file)
        return 0;
    uint64_t total = 0;
    char line[256];
    unsigned long long count = 0;
    while (fgets(line, sizeof line, file))
        if (sscanf(line, "voluntary_ctxt_switches: %llu", &count) == 1
            || sscanf(line, "nonvoluntary_ctxt_switches: %llu", &count) == 1)
            total += count;
    fclose(file);
    return total;
}

std::map<pid_t, double> ThreadCpu()
{
    std::map<pid_t, double> cpu;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') {
                const pid_t tid = pid_t(atoi(entry->d_name));
                cpu[tid] = CpuSecondsOf(getpid(), tid);
            }
        closedir(dir);
    }
    return cpu;
}

// How busy each side kept its core over a round, in % of one core.
struct Busy {
    double sender = 0;        // the camera's or the bare sender's process
    double reader = 0;        // the thread that takes the frames (this one)
    double otherClient = 0;   // the client's other threads (the SDK's receive thread and the rest)
    double busiestOther = 0;  // the busiest of those
    double clientSeconds = 0; // CPU time of the client's threads
    uint64_t switches = 0;    // context switches of the client's threads
};

class BusyMeter {
public:
    BusyMeter(pid_t sender, const std::vector<pid_t>& ignored) : m_sender(sender), m_ignored(ignored)
    {
        m_senderStart = CpuSecondsOf(sender);
        m_threadsStart = ThreadCpu();
        for (const auto& [tid, cpu] : m_threadsStart)
            m_switchesStart[tid] = SwitchesOf(tid);
        m_start = Clock::now();
    }
    Busy Read() const
    {
        const double seconds = SecondsSince(m_start);
        Busy b;
        b.sender = (CpuSecondsOf(m_sender) - m_senderStart) / seconds * 100;
        for (const auto& [tid, cpu] : ThreadCpu()) {
            if (std::find(m_ignored.begin(), m_ignored.end(), tid) != m_ignored.end())
                continue;
            const auto start = m_threadsStart.find(tid);
            const double used = cpu - (start != m_threadsStart.end() ? start->second : 0);
            const double share = used / seconds * 100;
            b.clientSeconds += used;
            const auto switchesStart = m_switchesStart.find(tid);
            b.switches += SwitchesOf(tid) - (switchesStart != m_switchesStart.end() ? switchesStart->second : 0);
            if (tid == getpid()) {
                b.reader = share;
            } else {
                b.otherClient += share;
                b.busiestOther = std::max(b.busiestOther, share);
            }
        }
        return b;
    }

private:
    pid_t m_sender;
    std::vector<pid_t> m_ignored;
    double m_senderStart = 0;
    std::map<pid_t, double> m_threadsStart;
    std::map<pid_t, uint64_t> m_switchesStart;
    Clock::time_point m_start;
};

// The load a loaded round adds: a thread spinning on each core of the run.
class AddedLoad {
public:
    void Start(const Placement& placement)
    {
        const std::vector<int> cores = placement.pinned() ? placement.all : std::vector<int> {-1, -1};
        m_stop = false;
        for (int core : cores)
            m_threads.emplace_back([this, core] {
                const pid_t tid = ThreadId();
                if (core >= 0)
                    PinTo(tid, {core});
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_tids.push_back(tid);
                }
                volatile uint64_t spins = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spins = spins + 1;
            });
        while (Tids().size() < cores.size())
            std::this_thread::yield();
    }
    void Stop()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
        m_tids.clear();
    }
    std::vector<pid_t> Tids()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_tids;
    }
    ~AddedLoad() { Stop(); }

private:
    std::atomic<bool> m_stop {false};
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::vector<pid_t> m_tids;
};

// ---- the child processes ---------------------------------------------------

using benchsupport::ChildProcess;

void PinSelf(const char* core)
{
    if (atoi(core) >= 0)
        PinTo(0, {atoi(core)});
}

// The camera's warnings and errors, not its progress lines.
class WarningsOnly : public oxalog::Sink {
public:
    void Write(int level, const char* module, const char* message) override
    {
        if (level >= oxalog::Warn)
            fprintf(stderr, "%s %s\n", module, message);
    }
    int SetConfigureFile(const char*) override { return oxalog::kNotSupported; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }
};

// Child: the camera, answering "s" with its frames sent, until stdin closes.
int RunCamera(uint32_t jpegBytes, const char* core)
{
    PinSelf(core);
    oxalog::SetSink(std::make_shared<WarningsOnly>());
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = kPassword;
    options.frameRate = kAsFastAsPossible;
    options.jpegBytes = jpegBytes;
    options.resendFirstFrame = true;
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    char command;
    while (read(STDIN_FILENO, &command, 1) > 0) {
        printf("%llu\n", static_cast<unsigned long long>(camera.status().framesSent));
        fflush(stdout);
    }
    camera.stop();
    return 0;
}

using benchsupport::ReceiveAll;
using benchsupport::SendAll;

// Child: the bare sender, one frame after another until the reader closes.
int RunBareSender(uint16_t port, size_t frameBytes, const char* core)
{
    PinSelf(core);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {AF_INET, htons(port), {htonl(kBareIp)}, {}};
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const std::vector<uint8_t> frame(frameBytes, 0x5A);
    printf("ready\n");
    fflush(stdout);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        while (SendAll(fd, frame.data(), frame.size())) {
        }
    close(fd);
    return 0;
}

// ---- one round of each side ------------------------------------------------

struct Round {
    uint64_t frames = 0; // taken by the reader
    uint64_t sent = 0;   // sent by the sender
    uint64_t bytes = 0;  // headers included
    double seconds = 0;
    Busy busy;
    bool ok = false;
    double megabytesPerSecond() const { return seconds > 0 ? bytes / seconds / 1e6 : 0; }
    double notHandedOver() const { return sent > frames ? double(sent - frames) / double(sent) : 0; }
};

// How long a round runs: its seconds, or (profiling) a fixed count of frames taken.
struct Span {
    Span(double s) : seconds(s) {}
    double seconds = 0;
    uint64_t frames = 0;
    bool Goes(const Round& r, Clock::time_point start) const
    {
        return frames ? r.frames < frames : SecondsSince(start) < seconds;
    }
};

// A logged-in handle on the camera child, run for a round at a time.
class SdkSide {
public:
    SdkSide(uint32_t jpegBytes, const Placement& placement)
    {
        const std::string core = std::to_string(placement.senderCore);
        if (!m_camera.Start({"--camera", std::to_string(jpegBytes), core})) {
            fprintf(stderr, "simulated camera did not start; run under scripts/netns-exec\n");
            return;
        }
        TQ_VS_DEVICE_INFO info {};
        info.nCurrentIp = kCameraIp;
        info.nNetExport = kHostIp;
        if (TQ_VS_CreateHandle(&m_handle, &info) != 0) {
            m_handle = nullptr;
            return;
        }
        m_ok = TQ_VS_Login(m_handle, "admin", kPassword) == 0 && TQ_VS_SetImageNodeNum(m_handle, kResultBuffers) == 0;
    }
    ~SdkSide()
    {
        if (m_handle) {
            TQ_VS_Logout(m_handle);
            TQ_VS_DestroyHandle(m_handle);
        }
    }
    bool ok() const { return m_ok; }

    Round Run(const Span& span, const std::vector<pid_t>& ignored)
    {
        Round r;
        if (!m_ok || TQ_VS_StartRun(m_handle) != 0)
            return r;
        TQ_VS_RESULT_DATA result {};
        r.ok = true;
        for (int i = 0; i < 3 && r.ok; ++i) // the connection is up and frames flow
            r.ok = TQ_VS_GetResultData(m_handle, &result, 3000) == 0 && TQ_VS_ReleaseResultData(m_handle, &result) == 0;
        const uint64_t sentBefore = Sent();
        BusyMeter meter(m_camera.pid(), ignored);
        const auto start = Clock::now();
        while (r.ok && span.Goes(r, start)) {
            r.ok = TQ_VS_GetResultData(m_handle, &result, kTakeTimeLimit.count()) == 0;
            if (r.ok) {
                r.bytes += kHeaderBytes + result.nImageLen + result.nChunkDataLen;
                ++r.frames;
                r.ok = TQ_VS_ReleaseResultData(m_handle, &result) == 0;
            }
        }
        r.seconds = SecondsSince(start);
        r.busy = meter.Read();
        r.sent = Sent() - sentBefore;
        TQ_VS_StopRun(m_handle);
        return r;
    }

private:
    uint64_t Sent()
    {
        m_camera.Send('s');
        return strtoull(m_camera.Line().c_str(), nullptr, 10);
    }

    ChildProcess m_camera;
    void* m_handle = nullptr;
    bool m_ok = false;
};

// The least a receive thread that hands frames to a taker needs: whole frames
// read into N + 1 buffers, the newest N kept, each handed over under a mutex
// and a condition that wakes a waiting taker.
class HandOver {
public:
    HandOver(size_t frameBytes, bool timedTake)
        : m_buffers(kResultBuffers + 1, std::vector<uint8_t>(frameBytes)), m_timedTake(timedTake)
    {
        for (size_t i = 0; i < m_buffers.size(); ++i)
            m_free.push_back(i);
    }
    // The receive thread: reads until the connection ends.
    void Receive(int fd)
    {
        for (;;) {
            size_t index;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                if (m_free.empty()) { // the oldest ready frame is given up
                    m_free.push_back(m_ready.front());
                    m_ready.pop_front();
                }
                index = m_free.back();
                m_free.pop_back();
            }
            const bool ok = ReceiveAll(fd, m_buffers[index].data(), m_buffers[index].size());
            bool wake = false;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                if (!ok) {
                    m_ended = true;
                    wake = true;
                } else {
                    ++m_received;
                    m_ready.push_back(index);
                    if (m_ready.size() > kResultBuffers) {
                        m_free.push_back(m_ready.front());
                        m_ready.pop_front();
                    }
                    wake = m_waiting;
                }
            }
            if (wake)
                m_frameReady.notify_one();
            if (!ok)
                return;
        }
    }
    // The taker: the oldest kept frame, or -1 when the connection ended.
    long Take()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_waiting = true;
        const auto ready = [this] { return !m_ready.empty() || m_ended; };
        if (!m_timedTake)
            m_frameReady.wait(lock, ready);
        else if (!ready())
            m_frameReady.wait_until(lock, Clock::now() + kTakeTimeLimit, ready);
        m_waiting = false;
        if (m_ready.empty())
            return -1;
        const size_t index = m_ready.front();
        m_ready.pop_front();
        return long(index);
    }
    void Give(long index)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_free.push_back(size_t(index));
    }
    uint64_t received()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_received;
    }

private:
    std::vector<std::vector<uint8_t>> m_buffers;
    const bool m_timedTake;
    std::mutex m_lock;
    std::condition_variable m_frameReady;
    std::deque<size_t> m_ready;
    std::vector<size_t> m_free;
    uint64_t m_received = 0;
    bool m_waiting = false;
    bool m_ended = false;
};

enum class BareKind { Direct, HandedOver, HandedOverTimed };

// The same frame size over one loopback TCP connection from a child sender:
// read by this thread, or by a receive thread that hands frames to this one.
Round BareTcp(size_t frameBytes, const Span& span, const Placement& placement, const std::vector<pid_t>& ignored,
              BareKind kind = BareKind::Direct)
{
    Round r;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {AF_INET, 0, {htonl(kBareIp)}, {}};
    socklen_t length = sizeof address;
    setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        return r;
    }
    int reader = -1;
    {
        ChildProcess sender;
        if (sender.Start({"--sender", std::to_string(ntohs(address.sin_port)), std::to_string(frameBytes),
                          std::to_string(placement.senderCore)}))
            reader = accept(listener, nullptr, nullptr);
        if (kind == BareKind::Direct) {
            // A thread of its own, as the SDK's receive thread: a 1 MiB frame
            // read into a buffer from the first thread's heap came at half the
            // speed of one from a thread's own heap.
            std::thread receiver([&] {
                std::vector<uint8_t> frame(frameBytes);
                r.ok = reader >= 0 && ReceiveAll(reader, frame.data(), frame.size());
                BusyMeter meter(sender.pid(), ignored);
                const auto start = Clock::now();
                while (r.ok && span.Goes(r, start)) {
                    r.ok = ReceiveAll(reader, frame.data(), frame.size());
                    if (r.ok) {
                        r.bytes += frame.size();
                        ++r.frames;
                    }
                }
                r.seconds = SecondsSince(start);
                r.busy = meter.Read();
            });
            receiver.join();
            r.sent = r.frames; // a byte stream loses nothing
        } else if (reader >= 0) {
            HandOver handOver(frameBytes, kind == BareKind::HandedOverTimed);
            std::thread receiver([&] { handOver.Receive(reader); });
            long index = handOver.Take();
            r.ok = index >= 0;
            if (r.ok)
                handOver.Give(index);
            const uint64_t receivedBefore = handOver.received();
            BusyMeter meter(sender.pid(), ignored);
            const auto start = Clock::now();
            while (r.ok && span.Goes(r, start)) {
                index = handOver.Take();
                r.ok = index >= 0;
                if (r.ok) {
                    r.bytes += frameBytes;
                    ++r.frames;
                    handOver.Give(index);
                }
            }
            r.seconds = SecondsSince(start);
            r.busy = meter.Read();
            r.sent = handOver.received() - receivedBefore;
            shutdown(reader, SHUT_RDWR); // the receive thread's next read ends
            receiver.join();
        }
        if (reader >= 0) {
            // Closed with a reset, so that the sender's write fails and it ends
            // at once: after a plain close a sender blocked on a full window
            // waited out the closed end's window probes, up to two minutes
            // when the sends are not paced.
            const linger reset {1, 0};
            setsockopt(reader, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            close(reader);
        }
    }
    close(listener);
    return r;
}

// ---- printing ----------------------------------------------------------------

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintLoad(const char* when)
{
    double load[3] {};
    getloadavg(load, 3);
    printf("    load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

// Median ratios of a set of rounds (failed when a round failed).
struct Rounds {
    std::vector<double> ratios;         // SDK x bare TCP
    std::vector<double> handOverRatios; // the hand-over pattern x bare TCP
    std::vector<double> notHandedOver;
    std::vector<double> patternNotHandedOver;
    std::vector<double> timedRatios;       // the timed hand-over x bare TCP
    std::vector<double> sdkToTimedRatios;  // SDK x the timed hand-over
    std::vector<double> timedNotHandedOver;
    bool ok = true;
};

Rounds RunRounds(uint32_t jpegBytes, int count, const Placement& placement, bool loaded)
{
    Rounds rounds;
    SdkSide sdk(jpegBytes, placement);
    AddedLoad load;
    if (!sdk.ok()) {
        rounds.ok = false;
        return rounds;
    }
    if (loaded)
        load.Start(placement);
    const std::vector<pid_t> ignored = load.Tids();
    // The warm-up round also gives the frame size the bare sides send.
    const Round warmSdk = sdk.Run(kWarmUpSeconds, ignored);
    const size_t frameBytes = warmSdk.frames ? size_t(warmSdk.bytes / warmSdk.frames) : kHeaderBytes + jpegBytes;
    const Round warmBare = BareTcp(frameBytes, kWarmUpSeconds, placement, ignored);
    const Round warmPattern = BareTcp(frameBytes, kWarmUpSeconds, placement, ignored, BareKind::HandedOver);
    const Round warmTimed = BareTcp(frameBytes, kWarmUpSeconds, placement, ignored, BareKind::HandedOverTimed);
    printf("    frames of %zu bytes; warm-up: SDK %.0f MB/s, bare %.0f MB/s, hand-over %.0f MB/s, timed %.0f MB/s "
           "(left out)\n",
           frameBytes, warmSdk.megabytesPerSecond(), warmBare.megabytesPerSecond(), warmPattern.megabytesPerSecond(),
           warmTimed.megabytesPerSecond());
    printf("    round   MB/s: SDK   bare  hand-over | SDK/bare  h-o/bare | not handed over: SDK      h-o   "
           "| %% of one core: SDK camera reader receive+rest | bare sender reader | h-o sender reader receive "
           "| timed hand-over: /bare SDK/timed not handed over, reader\n");
    for (int i = 0; i < count; ++i) {
        // Each side leads in turn.
        Round s, b, h, t;
        for (int k = 0; k < 4; ++k) {
            switch ((i + k) % 4) {
            case 0: s = sdk.Run(kRoundSeconds, ignored); break;
            case 1: b = BareTcp(frameBytes, kRoundSeconds, placement, ignored); break;
            case 2: h = BareTcp(frameBytes, kRoundSeconds, placement, ignored, BareKind::HandedOver); break;
            default: t = BareTcp(frameBytes, kRoundSeconds, placement, ignored, BareKind::HandedOverTimed); break;
            }
        }
        if (!s.ok || !b.ok || !h.ok || !t.ok || !s.frames || !b.frames || !h.frames || !t.frames) {
            printf("    %5d  failed (SDK %s, bare %s, hand-over %s, timed hand-over %s)\n", i + 1,
                   s.ok ? "ok" : "failed", b.ok ? "ok" : "failed", h.ok ? "ok" : "failed", t.ok ? "ok" : "failed");
            rounds.ok = false;
            continue;
        }
        const double ratio = s.megabytesPerSecond() / b.megabytesPerSecond();
        const double patternRatio = h.megabytesPerSecond() / b.megabytesPerSecond();
        rounds.ratios.push_back(ratio);
        rounds.handOverRatios.push_back(patternRatio);
        rounds.notHandedOver.push_back(s.notHandedOver());
        rounds.patternNotHandedOver.push_back(h.notHandedOver());
        const double timedRatio = t.megabytesPerSecond() / b.megabytesPerSecond();
        rounds.timedRatios.push_back(timedRatio);
        rounds.sdkToTimedRatios.push_back(s.megabytesPerSecond() / t.megabytesPerSecond());
        rounds.timedNotHandedOver.push_back(t.notHandedOver());
        printf("    %5d  %9.0f %6.0f %10.0f | %8.2f %9.2f | %18.1f %% %6.1f %% | %21.0f %6.0f %7.0f (%3.0f) | %11.0f "
               "%6.0f | %10.0f %6.0f %7.0f | %21.2f %9.2f %8.1f %% %6.0f\n",
               i + 1, s.megabytesPerSecond(), b.megabytesPerSecond(), h.megabytesPerSecond(), ratio, patternRatio,
               s.notHandedOver() * 100, h.notHandedOver() * 100, s.busy.sender, s.busy.reader, s.busy.otherClient,
               s.busy.busiestOther, b.busy.sender, b.busy.reader + b.busy.otherClient, h.busy.sender, h.busy.reader,
               h.busy.otherClient, timedRatio, s.megabytesPerSecond() / t.megabytesPerSecond(),
               t.notHandedOver() * 100, t.busy.reader);
        fflush(stdout);
    }
    load.Stop();
    return rounds;
}

bool Measure(uint32_t jpegBytes, int count, const Placement& placement, bool loaded, const char* label,
             bool targetRow)
{
    printf("  JPEG of %u KiB, %s\n", jpegBytes >> 10, label);
    PrintLoad("before");
    const Rounds rounds = RunRounds(jpegBytes, count, placement, loaded);
    PrintLoad("after");
    if (rounds.ratios.empty()) {
        printf("    failed\n");
        return false;
    }
    const auto [low, high] = std::minmax_element(rounds.ratios.begin(), rounds.ratios.end());
    printf("    median of %zu rounds: SDK %.2f of bare TCP's MB/s (%.2f-%.2f)%s, frames not handed over %.1f %%; "
           "hand-over pattern %.2f, not handed over %.1f %%; timed hand-over %.2f, not handed over %.1f %%, the "
           "SDK %.2f of it\n",
           rounds.ratios.size(), Median(rounds.ratios), *low, *high, targetRow ? " (target 0.70 or more)" : "",
           Median(rounds.notHandedOver) * 100, Median(rounds.handOverRatios),
           Median(rounds.patternNotHandedOver) * 100, Median(rounds.timedRatios),
           Median(rounds.timedNotHandedOver) * 100, Median(rounds.sdkToTimedRatios));
    return rounds.ok;
}

// One side alone for a fixed count of frames, for profilers (strace -c -f,
// perf stat, valgrind --tool=callgrind): its counts less those of a short
// run, divided by the difference in frames, are its costs per frame.
int Profile(const std::string& side, uint64_t frames, uint32_t size, const Placement& placement)
{
    Span span(0);
    span.frames = frames;
    Round r;
    if (side == "sdk") {
        SdkSide sdk(size << 10, placement);
        r = sdk.Run(span, {});
    } else if (side == "bare" || side == "pattern" || side == "timed") {
        r = BareTcp(size, span, placement, {},
                    side == "bare"      ? BareKind::Direct
                    : side == "pattern" ? BareKind::HandedOver
                                        : BareKind::HandedOverTimed);
    } else {
        fprintf(stderr,
                "sides: sdk (size in KiB of the JPEG), bare, pattern or timed (size in bytes of the frame)\n");
        return 2;
    }
    if (!r.ok || !r.frames)
        return 1;
    printf("%s: %llu frames taken of %llu sent in %.3f s, %.0f MB/s; per frame taken: client CPU %.2f us, "
           "context switches %.2f\n",
           side.c_str(), static_cast<unsigned long long>(r.frames), static_cast<unsigned long long>(r.sent),
           r.seconds, r.megabytesPerSecond(), r.busy.clientSeconds / double(r.frames) * 1e6,
           double(r.busy.switches) / double(r.frames));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "--camera") == 0)
        return RunCamera(uint32_t(strtoul(argv[2], nullptr, 10)), argv[3]);
    if (argc == 5 && strcmp(argv[1], "--sender") == 0)
        return RunBareSender(uint16_t(atoi(argv[2])), size_t(strtoull(argv[3], nullptr, 10)), argv[4]);

    // Before the camera and the bare senders start: they share this namespace and its setting.
    const std::string congestion = benchsupport::UseRunCongestionControl();
    const Placement placement = Placement::FromAffinity();
    if (argc == 5 && strcmp(argv[1], "--profile") == 0) {
        if (placement.pinned())
            PinTo(0, placement.clientCores);
        return Profile(argv[2], strtoull(argv[3], nullptr, 10), uint32_t(strtoul(argv[4], nullptr, 10)), placement);
    }
    const char* roundsText = getenv("LOTQR_BENCH_ROUNDS");
    const int rounds = roundsText && atoi(roundsText) > 0 ? atoi(roundsText) : kDefaultRounds;
    printf("result stream on loopback, %u result buffers, camera unpaced, rounds of %.0f s of each side in turn "
           "after a warm-up round\n",
           kResultBuffers, kRoundSeconds);
    if (placement.pinned()) {
        PinTo(0, placement.clientCores);
        printf("cores %s: the camera / bare sender process on core %d, this process (the reader; the SDK's receive "
               "thread and the rest) on %s\n",
               CoreList(placement.all).c_str(), placement.senderCore, CoreList(placement.clientCores).c_str());
    } else {
        printf("cores: not pinned (any of %s); run under taskset with two or more cores to pin\n",
               CoreList(placement.all).c_str());
    }
    const std::string addedLoad =
        placement.pinned() ? "loaded: the bench adds a busy thread on each of cores " + CoreList(placement.all)
                           : std::string("loaded: the bench adds two busy threads, not pinned");
    // A size in KiB on the command line runs its quiet rounds alone (for profiling).
    const uint32_t only = argc == 2 ? uint32_t(strtoul(argv[1], nullptr, 10)) << 10 : 0;
    bool ok = true;
    if (only) {
        ok = Measure(only, rounds, placement, false, "quiet: the bench adds no load", only == 64u << 10);
    } else {
        ok = Measure(64u << 10, rounds, placement, false, "quiet: the bench adds no load", true);
        ok = Measure(64u << 10, rounds, placement, true, addedLoad.c_str(), false) && ok;
        ok = Measure(1u << 20, kLargeFrameRounds, placement, false, "quiet", false) && ok;
        ok = Measure(5u << 20, kLargeFrameRounds, placement, false, "quiet", false) && ok;
    }
    printf("ratio: the SDK's MB/s of frames taken (get + release) x bare TCP's, median of rounds\n");
    printf("baseline: a child process sends frames of the same size over one loopback TCP connection (no delay, "
           "the SDK's receive buffer size) as fast as it can, one thread here reads each whole into one buffer; "
           "beside it the hand-over pattern: a receive thread reads whole frames into %u + 1 buffers, keeps the "
           "newest %u and wakes this thread, which takes each under a mutex; the timed hand-over's taker waits "
           "at most %lld ms as the SDK's does\n",
           kResultBuffers, kResultBuffers, static_cast<long long>(kTakeTimeLimit.count()));
    double load[3] {};
    getloadavg(load, 3);
    printf("conditions: camera and bare senders in child processes over loopback in a private namespace, TCP "
           "congestion control %s, %ld cores online, load average %.2f %.2f %.2f\n",
           congestion.c_str(), sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    return ok ? 0 : 1;
}
