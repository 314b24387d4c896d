// Against the simulated camera itself the same pattern (its login untimed) has the SDK's peer. Each round has
// two halves, the SDK's and the pattern's, the second repeating the first with the pattern in the SDK's place,
// so that the same traffic passes before each one's transfers. A read right after its own write finds the
// camera's file in the caches the write filled: the pattern's turn used to read so, and the SDK looked a tenth
// slower reading 16 MiB (0.87-0.92 in six processes) than in matched halves (0.93-0.99 in eight; writing
// 0.94-0.99; 64 MiB 0.92-0.97 writing, 0.93-0.99 reading). Against the bare peer 16 MiB reads stay at
// 0.87-0.94: per MiB the camera's threads use 8-18 us more than the bare peer's there, and the SDK's thread
// 5-10 us more than the pattern's client. A blocking receive in the SDK's file channel in place of a poll and
// an empty read (strace: a read piece then makes the pattern's six calls) measured no change. Whichever client
// writes first after taking the camera over pays about 2.5 ms more on the camera's side than in its next
// write, so each writes once untimed after its login.
// Per piece both sides make the same exchanges with the same three threads (strace, perf sched): the
// client's, the peer's register thread and its file thread; on neither side does another thread wake
// per piece (the SDK's heartbeat and log writer and the camera's pollers together under 1 us a piece).
// The CPU split printed with each size tells the shares on one core: the SDK's thread uses up to a
// tenth more per MiB than the pattern's client (its node map and transport code, about 5,500
// instructions a piece, and the waits a deadline needs: a poll before 1.7 of a piece's answers and an
// empty read before 0.7), the camera's threads a twentieth to a sixth more than the bare peer's (its
// register map, privilege and file bookkeeping, about 4,500 instructions a piece: callgrind, its register
// thread about 2,400 a seek and its file thread about 2,100 a piece, down from 4,300 and 3,500 once its
// acknowledges were built in place instead of grown byte by byte; the line about a stored file is logged
// after the last piece's acknowledge; system calls unchanged). Counted per command over a whole run
// (callgrind, buffer fills taken out), the register thread went from about 3,800 instructions to 2,500
// and the file thread from 2,300 to 1,700 once the camera took most of its register thread's locks and a
// third of its file thread's out (its socket kept until a rebind, the heartbeat watch every 10 ms, faults
// and the log level read without a lock), built its register acknowledges in the answer before last and
// asked for datagrams' destination addresses on its broadcast socket alone. Pinned and alternated at load
// 6-10 the 16 MiB ratios did not move (27 pairs: 0.91 / 0.90-0.91 before, 0.91 / 0.92 after); at 64 MiB
// (13 pairs) writes 0.90 before and 0.93-0.95 after, within the spread of the runs before (0.88-0.95).
// perf (task-clock) puts most of the register thread's remaining samples in the kernel where it enables
// interrupts again, in work done with them off, not in the camera's code. Taking a register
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
// Two cameras in turn, each line naming its mode: the shipped camera (its
// state folder on disk, as scripts/run keeps it; a large file is stored after
// its answer, and each transfer waits untimed until the one before is
// stored, so that no timing holds the store of another), and the camera that
// keeps the files in memory (its state in /dev/shm when there is one), so
// that its storage does not stand in for the client's speed. Beside those,
// each round times a write that follows the SDK's last at once ("back to
// back"), the camera still storing that one's file (its write into the page
// cache, fdatasync and rename: 50-100 ms for 16 MiB on this machine), against
// the bare pattern and against the SDK's own write after the store. With the
// store's thread at the process's priority that write went at 0.65-0.76 of
// its own speed pinned to one core, 0.79-0.84 on two (taskset -c 6,7) or
// none: the store's copy into the page cache ran before the channel's pieces
// (the other threads' CPU a MiB 400 us above a write's own). With the store's
// thread at the lowest priority 0.97-1.06 on one core, still 0.83 on two: the
// kernel gave a waking thread the core only when the store's one 16 MiB
// write returned. Written in 256 KiB pieces, 0.99-1.48 on two cores and
// 1.13-1.20 on one or none (under load 9-11). The shipped
// camera reached 0.10 of the pattern writing 16 MiB and 0.46 reading while it
// stored each file before the answer (QSaveFile: 13-35 ms for 16 MiB into
// the page cache of this machine, with no sync) and read each one from the
// folder into fresh memory.
// A transfer's fixed cost shows at 4 KiB (LOTQR_BENCH_SIZES=4k,1,4,16,64): the same
// three round trips on both sides for a write, four for a read. It was 20-47 us above the
// pattern's 21-33 us, most of it the camera's: a line logged per file written (a write
// into the pipe behind stderr, waking its reader from the client's core: about 15 us)
// and the current module found in a copy of the whole scheme (about 9,000 instructions
// a file). A file kept in memory now logs at debug level and the camera copies the one
// module: 7-14 us more than the pattern writing, 10-28 us reading (the SDK's node map
// about 12,000 instructions an operation, the camera's open and store about 3,000). At 1-4
// MiB the camera's memory weighs too: it keeps the file it holds whole while the next one
// arrives, in a second buffer; against a pattern peer doing the same the 4 MiB ratios were
// 0.86-0.93 instead of 0.73-0.87, with no change at 16 MiB and more.
// At 16 MiB a transfer is about 5 ms and the pieces cost the same from the first to the
// last (no ramp, no page faults on either side). Pinned and interleaved, the SDK's thread
// uses up to a tenth more CPU than the pattern client; against the bare peer the camera's
// threads looked like the larger part of the gap: its file thread's copies into and out of the file it
// holds cost a sixth to a quarter more than the bare peer's (perf: the kernel's copy
// routines, not its own code), and its register thread about twice the bare responder's
// per seek (4-5 us more). Moving each piece straight through the ports instead of the
// nodes (a trial) and waiting in a blocking receive instead of a poll (tried in the
// pattern) changed neither side measurably. The line "other threads' CPU above the
// pattern's" prints that share each run, with the ratio left without it; on one core
// that CPU is wall time. Each side alone ("sdk", "pattern") leans on the memory it keeps
// warm: the bare peer writes over the one file it holds, the camera into a second buffer
// so that the file it has stays whole until the new one is complete.
// LOTQR_BENCH_PEER=keeps-previous gives the bare peer that second buffer too.
// LOTQR_BENCH_ROUNDS sets the rounds; "sdk" or "pattern" as the one argument
// runs that side alone (no ratios), for counting its system calls and wake-ups
// (strace -c -f, perf stat -e context-switches).
// Run inside a private network namespace: scripts/netns-exec build/bench/sensorsdk_file_throughput
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "benchsupport/CameraFilePattern.h"
#include "benchsupport/CongestionControl.h"
#include "benchsupport/FileChannelPattern.h"
#include "benchsupport/LoopbackSockets.h"
#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"
#include "camsim/SimulatedCamera.h"

namespace {

using benchsupport::BoundSocket;
using benchsupport::FileChannelPattern;
using benchsupport::kFileChannelSocketBuffer;
using benchsupport::MedianOf;
using benchsupport::PairedShares;
using benchsupport::PrintShare;
using benchsupport::Samples;
using benchsupport::SendAll;
using benchsupport::SetOption;
using benchsupport::Span;
using benchsupport::Timed;

constexpr uint32_t kMiB = 64;
constexpr uint32_t kDefaultSizes[] = {16, kMiB};
constexpr int kDefaultRounds = 15;
constexpr int kWarmUps = 2;
constexpr int kLogins = 5;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kCopyIp = 0x7F000003;
constexpr const char* kFile = "ScriptFile";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double MiBps(uint32_t size, double seconds) { return seconds > 0 ? (size / 1048576.0) / seconds : 0; }

// The same bytes over one loopback TCP connection opened before the timing,
// with the socket buffers the SDK's file channel asks for: sender to receiver.
double BareTcpCopySeconds(const std::vector<uint8_t>& data)
{
    sockaddr_in address {};
    int listener = BoundSocket(SOCK_STREAM, kCopyIp, address);
    if (listener < 0 || listen(listener, 1) != 0)
        return -1;
    int sender = socket(AF_INET, SOCK_STREAM, 0);
    SetOption(sender, SOL_SOCKET, SO_SNDBUF, kFileChannelSocketBuffer);
    SetOption(sender, SOL_SOCKET, SO_RCVBUF, kFileChannelSocketBuffer);
    if (connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(sender);
        close(listener);
        return -1;
    }
    int peer = accept(listener, nullptr, nullptr);
    SetOption(peer, SOL_SOCKET, SO_SNDBUF, kFileChannelSocketBuffer);
    SetOption(peer, SOL_SOCKET, SO_RCVBUF, kFileChannelSocketBuffer);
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

// "16 MiB", or "4 KiB" for less than a MiB.
std::string SizeText(uint32_t size)
{
    return size % (1u << 20) ? std::to_string(size >> 10) + " KiB" : std::to_string(size >> 20) + " MiB";
}

void PrintMeasure(uint32_t size, const char* what, const Samples& samples)
{
    printf("  %7s %-24s: ", SizeText(size).c_str(), what);
    const double seconds = samples.Median();
    if (seconds < 0) {
        printf("failed\n");
        return;
    }
    printf("median %9.3f ms %8.1f MiB/s\n", seconds * 1000, MiBps(size, seconds));
}

// Median CPU microseconds per 1 MiB piece of the client's thread and of all
// others: on one core the wall time is their sum, so the pair tells the
// client's own share from the peer's (the camera does more per piece than
// the bare peer).
void PrintCpu(const char* what, uint32_t size, const Samples& samples)
{
    const double mib = size / 1048576.0;
    if (samples.failed || samples.client.empty())
        return;
    printf(" %s %.0f + %.0f us", what, MedianOf(samples.client) * 1e6 / mib, MedianOf(samples.others) * 1e6 / mib);
}

// The client's rounds less the CPU the other threads used beyond what they
// used in the same round's reference: pinned to one core that CPU is wall
// time, and beside the SDK it is mostly the camera's work per piece, which
// the bare peer does not do. What is left bounds the SDK's own share.
Samples WithoutOthersExtra(const Samples& client, const Samples& reference)
{
    Samples left;
    left.failed = client.failed || reference.failed || client.others.size() != reference.others.size();
    for (size_t i = 0; !left.failed && i < client.others.size(); ++i)
        left.Take(client.seconds[i] - (client.others[i] - reference.others[i]));
    return left;
}

// Median CPU microseconds per 1 MiB the other threads used beyond the reference's.
double OthersExtraPerMiB(uint32_t size, const Samples& client, const Samples& reference)
{
    std::vector<double> extra;
    for (size_t i = 0; i < client.others.size() && i < reference.others.size(); ++i)
        extra.push_back(client.others[i] - reference.others[i]);
    return MedianOf(extra) * 1e6 / (size / 1048576.0);
}

// The sizes LOTQR_BENCH_SIZES lists in MiB, or in KiB with a "k" ("4k,1,16,64"),
// else 16 and 64 MiB: beside each other they tell a transfer's fixed cost
// from its cost per MiB.
std::vector<uint32_t> Sizes()
{
    std::vector<uint32_t> sizes;
    if (const char* text = getenv("LOTQR_BENCH_SIZES"))
        for (const char* p = text; *p;) {
            char* end = nullptr;
            const unsigned long count = strtoul(p, &end, 10);
            if (end == p)
                break;
            const bool kib = *end == 'k';
            end += kib;
            if (count > 0 && count <= (kib ? kMiB << 10 : kMiB))
                sizes.push_back(uint32_t(count << (kib ? 10 : 20)));
            p = *end == ',' ? end + 1 : end;
        }
    if (sizes.empty())
        for (uint32_t mib : kDefaultSizes)
            sizes.push_back(mib << 20);
    return sizes;
}

} // namespace

// The camera's storage of device files: the shipped camera's (the files in
// its state folder on disk, as the camera scripts/run starts keeps them) or
// the in-memory mode that takes the camera's storage out of the figures.
enum class CameraMode { Shipped, InMemory };

const char* ModeName(CameraMode mode)
{
    return mode == CameraMode::Shipped ? "shipped camera, files in its state folder on disk"
                                       : "camera keeping files in memory";
}

struct Run {
    int rounds;
    bool runSdk, runPattern, keepsPrevious;
    benchsupport::PeerStorage storage;
};

// One camera's whole measure: its logins, then each size in interleaved rounds.
bool MeasureCamera(CameraMode mode, const Run& run)
{
    const int rounds = run.rounds;
    const bool runSdk = run.runSdk, runPattern = run.runPattern, keepsPrevious = run.keepsPrevious;
    const benchsupport::PeerStorage storage = run.storage;
    const char* const modeName = ModeName(mode);
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = "bench";
    options.deviceFilesInMemory = mode == CameraMode::InMemory;
    // In memory: the state in /dev/shm when there is one. Shipped: the state
    // folder on disk, as scripts/run keeps it below the user's data folder.
    char memoryFolder[] = "/dev/shm/lotqr-file-bench-XXXXXX";
    char diskFolder[] = "/var/tmp/lotqr-file-bench-XXXXXX";
    const bool inMemory =
        mode == CameraMode::InMemory && std::filesystem::is_directory("/dev/shm") && mkdtemp(memoryFolder);
    const bool onDisk = mode == CameraMode::Shipped && mkdtemp(diskFolder);
    if (inMemory)
        options.stateFolder = memoryFolder;
    else if (onDisk)
        options.stateFolder = diskFolder;
    struct RemoveAtExit {
        std::string folder;
        ~RemoveAtExit()
        {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ignored);
        }
    } removeAtExit {inMemory ? memoryFolder : onDisk ? diskFolder : ""};
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return false;
    }
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    if (TQ_VS_CreateHandle(&handle, &info) != 0)
        return false;

    std::vector<double> logins;
    for (int i = 0; i < kLogins; ++i) {
        const auto start = Clock::now();
        if (TQ_VS_Login(handle, "admin", "bench") != 0) {
            fprintf(stderr, "login failed\n");
            return false;
        }
        logins.push_back(SecondsSince(start) * 1000);
        if (i + 1 < kLogins)
            TQ_VS_Logout(handle);
    }
    std::sort(logins.begin(), logins.end());

    double loadBefore[3] {};
    getloadavg(loadBefore, 3);
    printf("%s: device file through the SDK against the simulator, loopback, 1 MiB commands, camera state %s, "
           "medians of %d interleaved rounds after %d warm-up rounds; load average %.2f %.2f %.2f\n",
           modeName, inMemory ? "in /dev/shm" : onDisk ? "on disk" : "in a temporary folder", rounds, kWarmUps,
           loadBefore[0], loadBefore[1], loadBefore[2]);
    printf("baseline: the file channel's own pattern over plain sockets (a UDP round trip to open, one per 1 MiB "
           "piece to seek, the piece as a TCP command with its acknowledge) against a peer holding the file in "
           "memory (%s), and the same pattern against the simulated camera in a half round repeating the SDK's "
           "(its login and the SDK's left out of the timing); beside it one loopback TCP stream of the same "
           "bytes over a connection opened before timing\n",
           keepsPrevious ? "a file written goes beside the held one, which it replaces once complete, as on the camera"
                         : "a file written goes over the held one");
    bool allMoved = true;
    for (uint32_t size : Sizes()) {
        const std::string sizeText = SizeText(size);
        std::vector<uint8_t> data(size);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 131 + (i >> 12));
        std::vector<uint8_t> back(size);
        // The shipped camera stores a large file after its answer: the next
        // transfer waits for that (untimed), so that no timing holds the
        // camera's store of a file written before it.
        const auto untilStored = [&] {
            const auto limit = Clock::now() + std::chrono::seconds(30);
            while (camera.status().filesBeingStored > 0 && Clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        const auto sdkWriteOnly = [&] {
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
        const auto sdkWrite = [&] {
            const Timed timed = sdkWriteOnly();
            untilStored();
            return timed;
        };
        // A write that follows the last at once, the camera still storing
        // that one's file: timed the second of two.
        const auto sdkWriteBackToBack = [&] {
            sdkWriteOnly();
            return sdkWrite();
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
        FileChannelPattern pattern(kCopyIp, size, storage);
        const bool patternUp = pattern.Start();
        benchsupport::CameraFilePattern cameraPattern(
            {kCameraIp, options.gvcpPort, camera.fileChannelPort(), "admin", options.password}, kFile);
        const auto cameraWriteOnce = [&] {
            const Timed timed = cameraPattern.Write(data);
            untilStored();
            return timed;
        };
        const auto cameraReadOnce = [&] {
            std::fill(back.begin(), back.end(), 0);
            const Timed timed = cameraPattern.Read(back);
            return back == data ? timed : Timed();
        };
        // Half a round: a client's write and read with the bare pattern's and
        // the stream between them, in the order the round gives. The camera
        // pattern's half repeats the SDK's with the pattern in its place, so
        // that the same traffic passes before each one's transfers: a read
        // right after its own write finds the camera's file in the caches the
        // write filled, a tenth faster at 16 MiB.
        const auto half = [&](bool client, auto&& clientWrite, auto&& clientRead, bool clientFirst, Samples& write,
                              Samples& read, Samples& referenceWrite, Samples& copy, Samples& referenceRead) {
            if (client && clientFirst)
                write.Take(clientWrite());
            if (runPattern)
                referenceWrite.Take(patternUp ? pattern.Write(data) : Timed());
            if (client && !clientFirst)
                write.Take(clientWrite());
            if (runPattern)
                copy.Take(BareTcpCopySeconds(data));
            if (client && clientFirst)
                read.Take(clientRead());
            if (runPattern) {
                std::fill(back.begin(), back.end(), 0); // as before the client's read
                referenceRead.Take(patternUp ? pattern.Read(back) : Timed());
            }
            if (client && !clientFirst)
                read.Take(clientRead());
        };
        // Rounds of the client and of its references take turns, the order
        // changing each round, so that a busy moment of the machine falls on
        // all of them alike; the negative rounds warm the caches and the camera up.
        Samples writeSeconds, readSeconds, copySeconds, patternWrite, patternRead, cameraWrite, cameraRead, backToBack;
        for (int round = -kWarmUps; round < rounds; ++round) {
            const bool keep = round >= 0;
            const bool clientFirst = round % 2 == 0;
            Samples scratch;
            half(runSdk, sdkWrite, sdkRead, clientFirst, keep ? writeSeconds : scratch, keep ? readSeconds : scratch,
                 keep ? patternWrite : scratch, keep ? copySeconds : scratch, keep ? patternRead : scratch);
            if (runSdk)
                (keep ? backToBack : scratch).Take(sdkWriteBackToBack());
            if (!runPattern)
                continue;
            // The camera serves one application at a time: the SDK gives it
            // up for the pattern's half and logs in again after it. A
            // client's first write after its login costs the camera about
            // 2.5 ms more than the next, so an untimed write follows each login.
            TQ_VS_Logout(handle);
            std::string why;
            const bool in = cameraPattern.Login(&why);
            if (!in)
                fprintf(stderr, "pattern's login failed: %s\n", why.c_str());
            if (in)
                cameraWriteOnce();
            if (!in) {
                (keep ? cameraWrite : scratch).Take(Timed());
                (keep ? cameraRead : scratch).Take(Timed());
            }
            Samples unkept;
            half(in, cameraWriteOnce, cameraReadOnce, clientFirst, keep ? cameraWrite : scratch,
                 keep ? cameraRead : scratch, unkept, unkept, unkept);
            cameraPattern.Logout();
            if (!runSdk)
                continue;
            if (TQ_VS_Login(handle, "admin", options.password.c_str()) != 0)
                fprintf(stderr, "login after the pattern's turn failed\n");
            sdkWrite();
        }
        pattern.Stop();

        if (runPattern) {
            PrintMeasure(size, "bare loopback TCP", copySeconds);
            PrintMeasure(size, "bare write pattern", patternWrite);
            PrintMeasure(size, "bare read pattern", patternRead);
            PrintMeasure(size, "write pattern, camera", cameraWrite);
            PrintMeasure(size, "read pattern, camera", cameraRead);
        }
        if (runSdk) {
            PrintMeasure(size, "SDK file write", writeSeconds);
            PrintMeasure(size, "SDK file read", readSeconds);
            PrintMeasure(size, "SDK write back to back", backToBack);
        }
        printf("  %7s CPU per 1 MiB, client thread + all others, medians:", sizeText.c_str());
        PrintCpu("SDK write", size, writeSeconds);
        PrintCpu("SDK write back to back", size, backToBack);
        PrintCpu("pattern write", size, patternWrite);
        PrintCpu("SDK read", size, readSeconds);
        PrintCpu("pattern read", size, patternRead);
        PrintCpu("camera pattern write", size, cameraWrite);
        PrintCpu("camera pattern read", size, cameraRead);
        if (runSdk && runPattern && !writeSeconds.failed && !readSeconds.failed && !patternWrite.failed
            && !patternRead.failed)
            printf("; client thread, pattern's x SDK's: write %.2f, read %.2f",
                   MedianOf(patternWrite.client) / MedianOf(writeSeconds.client),
                   MedianOf(patternRead.client) / MedianOf(readSeconds.client));
        if (runSdk && runPattern && !writeSeconds.failed && !readSeconds.failed && !cameraWrite.failed
            && !cameraRead.failed)
            printf("; the camera pattern's x SDK's: write %.2f, read %.2f",
                   MedianOf(cameraWrite.client) / MedianOf(writeSeconds.client),
                   MedianOf(cameraRead.client) / MedianOf(readSeconds.client));
        printf("\n");
        if (runSdk && runPattern) {
            printf("  %7s ratio (%s), SDK speed x its bare pattern (target %s), median pair (middle half):",
                   sizeText.c_str(), modeName, mode == CameraMode::Shipped ? "0.8 or more" : "0.95 or more");
            PrintShare(" write", PairedShares(writeSeconds, patternWrite));
            PrintShare(", read", PairedShares(readSeconds, patternRead));
            PrintShare("; x bare TCP: write", PairedShares(writeSeconds, copySeconds));
            PrintShare(", read", PairedShares(readSeconds, copySeconds));
            printf("\n");
            printf("  %7s other threads' CPU per MiB above the pattern's (the camera's against the bare peer's): "
                   "write %+.0f us, read %+.0f us; SDK x pattern without it:",
                   sizeText.c_str(), OthersExtraPerMiB(size, writeSeconds, patternWrite),
                   OthersExtraPerMiB(size, readSeconds, patternRead));
            PrintShare(" write", PairedShares(WithoutOthersExtra(writeSeconds, patternWrite), patternWrite));
            PrintShare(", read", PairedShares(WithoutOthersExtra(readSeconds, patternRead), patternRead));
            printf("\n");
            printf("  %7s back to back, %s: SDK speed x its bare pattern (target %s),", sizeText.c_str(),
                   mode == CameraMode::Shipped ? "the write before still being stored" : "nothing being stored",
                   mode == CameraMode::Shipped ? "0.8 or more" : "0.95 or more");
            PrintShare("", PairedShares(backToBack, patternWrite));
            PrintShare("; x its own write after the store (1.0: the store holds nothing back)",
                       PairedShares(backToBack, writeSeconds));
            printf("\n");
            printf("  %7s ratio, SDK speed x the pattern against the same camera, median pair (middle half):",
                   sizeText.c_str());
            PrintShare(" write", PairedShares(writeSeconds, cameraWrite));
            PrintShare(", read", PairedShares(readSeconds, cameraRead));
            printf("\n");
        }
        const bool moved = !writeSeconds.failed && !readSeconds.failed;
        allMoved = allMoved && moved;
    }
    printf("login, connect to ready, %d logins: median %.1f ms, min %.1f ms, max %.1f ms\n", kLogins,
           logins[logins.size() / 2], logins.front(), logins.back());
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
    return allMoved;
}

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
    const char* peerText = getenv("LOTQR_BENCH_PEER");
    const bool keepsPrevious = peerText && std::string(peerText) == "keeps-previous";
    const benchsupport::PeerStorage storage =
        keepsPrevious ? benchsupport::PeerStorage::KeepsPrevious : benchsupport::PeerStorage::InPlace;
    const std::string congestion = benchsupport::UseRunCongestionControl();
    const Run run {rounds, runSdk, runPattern, keepsPrevious, storage};
    bool allMoved = true;
    for (const CameraMode mode : {CameraMode::Shipped, CameraMode::InMemory})
        allMoved = MeasureCamera(mode, run) && allMoved;
    double load[3] {};
    getloadavg(load, 3);
    const int usable = benchsupport::UsableCores();
    printf("conditions: simulated camera in this process over loopback in a private namespace, TCP congestion "
           "control %s, %ld cores, %d of them usable by this run, load average %.2f %.2f %.2f\n",
           congestion.c_str(), sysconf(_SC_NPROCESSORS_ONLN), usable, load[0], load[1], load[2]);
    return allMoved ? 0 : 1;
}
