// Figures of the recorder, printed with their conditions, in a folder given
// as the first argument (default: a new folder under /var/tmp, on the disk;
// its files are removed at the end), each the median of rounds that take
// turns with their baseline:
// - a video of 1280x1024 JPEG frames through feed, worker and AVI, up to the
//   recording closed with its index, beside a bare write() of the same bytes
//   into the same folder, both up to the data being on the disk: this
//   process's CPU time per MB;
// - image saving per image, each beside a baseline with the durability the
//   recorder gives that kind of file: .jpg as received beside a bare write of
//   the same bytes into a file of its own (the recorder writes them as they
//   are, unsynced), Mono8 .png and .bmp beside Qt's writer into a file
//   written under a temporary name, synced, then renamed, as the image
//   library's save does.
// Target: back to back, at most 1.2 times each baseline's CPU. Frames come as
// the grab loop gives them: lent (the recorder writes them where they lie)
// while fewer than the result buffers it keeps for lending are out, copied
// beyond. Back to back, each frame comes as soon as the recorder can take it
// lent: the feeder waits for the worker to settle, as a camera as fast as
// the recorder would wait for its next frame. At a camera's pace, slow enough
// for the disk, frames come one per tick, lent or copied as the grab loop
// would; the ticks' own CPU is taken off both sides, the recorder's CPU
// counts per frame written, and the frames dropped and copied are printed.
// One recorder serves all rounds of a part, as a camera handle keeps its own.
// The last profile (pinned to two cores, each side alone back to back, perf
// cpu-clock with call graphs, callgrind for user code): the writes cost both
// sides the same; the recorder's own code is some 3,000 instructions an image
// (Feed about 330), under 1 % of a write; what remains is the hand-over, a
// futex wake of an idle core: of the worker per frame at the pace, of the
// worker and of the feeder waiting for room per two frames back to back.
// With one buffer to lend (both per frame, about 5 % of the video's samples)
// the video ran 1.04-1.24 back to back, 1.09 on one core; with every frame
// copied, as before the grab loop lent them, 1.20-1.38.
// LOTQR_BENCH_ONLY=video, images, jpg, png or bmp runs one part alone;
// LOTQR_BENCH_ROUNDS the rounds (10); LOTQR_BENCH_PROFILE one side alone (see
// ProfileOnly).
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CRecordCtrl.h"
#include "LentResults.h"
#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kJpegType = 0x80180001u;
constexpr uint32_t kMono8 = 0x01080001u;
constexpr int kWidth = 1280, kHeight = 1024;

std::vector<uint8_t> Grey(int seed)
{
    std::vector<uint8_t> grey(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            grey[size_t(y) * kWidth + x] = uint8_t((x * 3 + y * 5 + (x * y) / 97 + seed * 11) & 0xFF);
    return grey;
}

std::vector<uint8_t> Jpeg(const std::vector<uint8_t>& grey)
{
    tjhandle c = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(c, grey.data(), kWidth, 0, kHeight, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 90, 0);
    std::vector<uint8_t> jpeg(out, out + size);
    tjFree(out);
    tjDestroy(c);
    return jpeg;
}

OXA_STRUCT_IMAGE_INFO Info(uint32_t type, const std::vector<uint8_t>& bytes, bool sized)
{
    OXA_STRUCT_IMAGE_INFO info{};
    info.nWidth = sized ? kWidth : 0;
    info.nHeight = sized ? kHeight : 0;
    info.nPixelType = type;
    info.nImageSize = uint32_t(bytes.size());
    info.nImageAddress = reinterpret_cast<uintptr_t>(bytes.data());
    return info;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// CPU time of this process so far (all its threads), seconds.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Wall and CPU time of one measured span.
struct Span {
    double seconds = 0;
    double cpuSeconds = 0;
};

class SpanTimer {
public:
    SpanTimer() : m_start(Clock::now()), m_cpu(CpuSeconds()) {}
    Span Stop() const { return {Seconds(m_start), CpuSeconds() - m_cpu}; }

private:
    Clock::time_point m_start;
    double m_cpu;
};

// Items given out one by one at a camera's pace, or back to back when the
// interval is zero. A paced item waits for its tick, as the grab loop waits
// for the camera's next frame.
class Pace {
public:
    explicit Pace(std::chrono::microseconds interval) : m_interval(interval), m_next(Clock::now()) {}
    bool Paced() const { return m_interval.count() > 0; }
    void Wait()
    {
        if (!Paced())
            return;
        m_next += m_interval;
        std::this_thread::sleep_until(m_next);
    }

private:
    std::chrono::microseconds m_interval;
    Clock::time_point m_next;
};

// The pacing's own CPU: its ticks with nothing done at them, subtracted from
// both sides of a paced comparison.
Span PacingAlone(int count, std::chrono::microseconds interval)
{
    const SpanTimer timer;
    Pace pace(interval);
    for (int i = 0; i < count; ++i)
        pace.Wait();
    return timer.Stop();
}

// One file of the bytes as they are, as the recorder writes a JPEG frame.
bool WriteFile(const std::string& path, const void* data, size_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = write(fd, data, size) == ssize_t(size);
    return close(fd) == 0 && written;
}

// Flushes the file's pages to the disk: both sides of the comparison are
// timed up to the data being on the disk, not merely in the page cache.
void FlushFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fdatasync(fd);
        close(fd);
    }
}

Span BareWrite(const std::string& path, const std::vector<std::vector<uint8_t>>& frames, int count,
               std::chrono::microseconds interval)
{
    const SpanTimer timer;
    Pace pace(interval);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (int i = 0; i < count; ++i) {
        pace.Wait();
        const auto& f = frames[size_t(i) % frames.size()];
        [[maybe_unused]] const ssize_t written = write(fd, f.data(), f.size());
    }
    fdatasync(fd);
    close(fd);
    return timer.Stop();
}

// Leases as the grab loop gives them: a frame is lent while fewer than the
// result buffers it keeps for lending are out, else it is copied.
class Lending {
public:
    explicit Lending(cameractrl::CRecordCtrl& recorder) : m_recorder(recorder) {}
    uint64_t Next()
    {
        Collect();
        if (m_out >= cameractrl::kResultBuffersToLend) {
            ++m_copied;
            return 0;
        }
        ++m_out;
        return ++m_last;
    }
    // Until a frame can be lent.
    void WaitForRoom()
    {
        Collect();
        while (m_out >= cameractrl::kResultBuffersToLend) {
            m_recorder.WaitSettled(std::chrono::seconds(1));
            Collect();
        }
    }
    uint64_t Copied() const { return m_copied; }
    // The leases the recorder gave back.
    void Collect()
    {
        m_returned.clear();
        m_recorder.TakeReturnedLeases(&m_returned);
        m_out -= std::min(m_out, m_returned.size());
    }

private:
    cameractrl::CRecordCtrl& m_recorder;
    std::vector<uint64_t> m_returned;
    size_t m_out = 0;
    uint64_t m_last = 0;
    uint64_t m_copied = 0;
};

// What the recorder lost and copied in one measure.
struct FeedCounts {
    uint64_t dropped = 0, copied = 0;
    void Add(const FeedCounts& other)
    {
        dropped += other.dropped;
        copied += other.copied;
    }
};

// Feeds `count` frames, paced or back to back, and waits for the worker to
// settle.
template <typename FrameAt>
FeedCounts FeedFrames(cameractrl::CRecordCtrl& recorder, int count, std::chrono::microseconds interval,
                      FrameAt frameAt)
{
    const uint64_t droppedBefore = recorder.DroppedFrames();
    Lending lending(recorder);
    Pace pace(interval);
    for (int i = 0; i < count; ++i) {
        if (pace.Paced())
            pace.Wait();
        else
            lending.WaitForRoom();
        recorder.Feed(frameAt(i), lending.Next());
    }
    recorder.WaitSettled(std::chrono::seconds(60));
    lending.Collect();  // every lease, as the measure ends settled
    return {recorder.DroppedFrames() - droppedBefore, lending.Copied()};
}

// The frames through feed, worker and AVI, up to the recording closed with
// its index and on the disk. One recorder through the rounds, as a camera
// handle keeps its own.
Span Recorded(cameractrl::CRecordCtrl& recorder, const std::string& path,
              const std::vector<std::vector<uint8_t>>& frames, int count, std::chrono::microseconds interval,
              FeedCounts* counts)
{
    recorder.StartRecord(path.c_str(), 0, 80, 60.f);
    const SpanTimer timer;
    counts->Add(FeedFrames(recorder, count, interval,
                           [&](int i) { return Info(kJpegType, frames[size_t(i) % frames.size()], false); }));
    recorder.StopRecord();
    FlushFile(path);
    return timer.Stop();
}

// LOTQR_BENCH_PROFILE=1: the recorder's side alone back to back, =bare the
// baseline's, =paced or =bare,paced at the pace, for a profiler to see one
// side whole (the ratios then mean nothing).
enum class Profile { None, Ours, Bare };
Profile ProfileOnly()
{
    static const Profile only = [] {
        const char* side = getenv("LOTQR_BENCH_PROFILE");
        return side == nullptr ? Profile::None
                               : std::string(side).rfind("bare", 0) == 0 ? Profile::Bare : Profile::Ours;
    }();
    return only;
}
bool ProfilePaced()
{
    static const bool paced = getenv("LOTQR_BENCH_PROFILE") &&
                              std::string(getenv("LOTQR_BENCH_PROFILE")).find("paced") != std::string::npos;
    return paced;
}

// One round's measures: each side back to back and at a pace, and the
// pacing alone, with what the recorder dropped and copied at the pace.
struct RoundSpans {
    Span fastOurs, fastBare, pacedOurs, pacedBare, pacing;
    FeedCounts fastCounts, pacedCounts;
};

// The sides in turn, the recorder first in even rounds. Each measure starts
// with nothing of this process's left to write back, and `clear` removes what
// it wrote, untimed, so that no measure pays for another's pages.
template <typename Ours, typename Bare, typename Clear>
RoundSpans TakeRound(int round, int count, std::chrono::microseconds interval, Ours ours, Bare bare, Clear clear)
{
    constexpr std::chrono::microseconds kBackToBack{0};
    const auto alone = [&](auto measure) {
        sync();
        const auto span = measure();
        clear();
        sync();
        return span;
    };
    RoundSpans r;
    const std::chrono::microseconds profiled = ProfilePaced() ? interval : kBackToBack;
    if (ProfileOnly() == Profile::Ours) {
        r.fastOurs = alone([&] { return ours(profiled, &r.fastCounts); });
        return r;
    }
    if (ProfileOnly() == Profile::Bare) {
        r.fastBare = alone([&] { return bare(profiled); });
        return r;
    }
    const auto fastOurs = [&] { r.fastOurs = alone([&] { return ours(kBackToBack, &r.fastCounts); }); };
    const auto fastBare = [&] { r.fastBare = alone([&] { return bare(kBackToBack); }); };
    const auto pacedOurs = [&] { r.pacedOurs = alone([&] { return ours(interval, &r.pacedCounts); }); };
    const auto pacedBare = [&] { r.pacedBare = alone([&] { return bare(interval); }); };
    if (round % 2 == 0) {
        fastOurs();
        fastBare();
        pacedOurs();
        pacedBare();
        r.pacing = PacingAlone(count, interval);
    } else {
        r.pacing = PacingAlone(count, interval);
        fastBare();
        fastOurs();
        pacedBare();
        pacedOurs();
    }
    return r;
}

// The figures of the rounds, each a median with the lowest and highest round.
struct RoundFigures {
    std::vector<double> fastCpu, wall, pacedCpu, ourCpuPerItem, bareCpuPerItem, tickCpu;
    FeedCounts fast, paced;

    // `items` each side was given; at the pace the recorder's CPU counts per
    // item it wrote, dropped items aside.
    void Add(const RoundSpans& r, double items)
    {
        // LOTQR_BENCH_SHOW_ROUNDS=1: each round's CPU milliseconds.
        if (getenv("LOTQR_BENCH_SHOW_ROUNDS"))
            std::printf("    round: back to back %.1f / %.1f, paced %.1f / %.1f, ticks %.1f\n",
                        r.fastOurs.cpuSeconds * 1e3, r.fastBare.cpuSeconds * 1e3, r.pacedOurs.cpuSeconds * 1e3,
                        r.pacedBare.cpuSeconds * 1e3, r.pacing.cpuSeconds * 1e3);
        fastCpu.push_back(r.fastOurs.cpuSeconds / r.fastBare.cpuSeconds);
        wall.push_back(r.fastOurs.seconds / r.fastBare.seconds);
        const double pacing = r.pacing.cpuSeconds;
        const double written = items - double(r.pacedCounts.dropped);
        const double ours = (r.pacedOurs.cpuSeconds - pacing) / std::max(written, 1.0);
        const double bare = (r.pacedBare.cpuSeconds - pacing) / items;
        pacedCpu.push_back(ours / bare);
        ourCpuPerItem.push_back(ours * 1e6);
        bareCpuPerItem.push_back(bare * 1e6);
        tickCpu.push_back(pacing * 1e6 / items);
        fast.Add(r.fastCounts);
        paced.Add(r.pacedCounts);
    }
    static std::string Spread(const std::vector<double>& v)
    {
        if (v.empty())
            return "none";
        char text[64];
        std::snprintf(text, sizeof text, "%.2f (rounds %.2f-%.2f)", benchsupport::MedianOf(v),
                      *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
        return text;
    }
    // The part's figures; at the pace per `unit`, `itemsPerUnit` items each.
    void Print(const char* unit, double itemsPerUnit) const
    {
        std::printf("    back to back: CPU ratio %s, target <= 1.2; wall time ratio %s; dropped %llu, copied %llu\n",
                    Spread(fastCpu).c_str(), Spread(wall).c_str(), (unsigned long long)fast.dropped,
                    (unsigned long long)fast.copied);
        std::printf("    at the pace: CPU per %s %.0f us, baseline %.0f us (the ticks alone %.0f us, taken off); "
                    "ratio %s; dropped %llu, copied %llu\n",
                    unit, benchsupport::MedianOf(ourCpuPerItem) * itemsPerUnit,
                    benchsupport::MedianOf(bareCpuPerItem) * itemsPerUnit, benchsupport::MedianOf(tickCpu) * itemsPerUnit,
                    Spread(pacedCpu).c_str(), (unsigned long long)paced.dropped, (unsigned long long)paced.copied);
    }
};

// The cores this process may run on, as a list.
std::string Cores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return "unknown";
    std::string list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            list += (list.empty() ? "" : ",") + std::to_string(cpu);
    }
    return list;
}

void Video(const std::string& folder, const std::vector<std::vector<uint8_t>>& frames, int count, int rounds)
{
    // About 100 MB/s, well within what the disk writes (about 250 MB/s here).
    const std::chrono::microseconds interval{6000};
    uint64_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += frames[size_t(i) % frames.size()].size();
    const double megabytes = bytes / 1e6;
    std::printf("video, %d JPEG frames of %dx%d (%.0f kB each on average), into %s, %d rounds after a warm-up, "
                "each side leading in turn; paced one frame each %lld us\n",
                count, kWidth, kHeight, bytes / 1e3 / count, folder.c_str(), rounds, (long long)interval.count());
    benchsupport::PrintLoadAverage("before");
    cameractrl::CRecordCtrl recorder;
    RoundFigures figures;
    for (int round = -1; round < rounds; ++round) {
        const RoundSpans r = TakeRound(
            round, count, interval,
            [&](std::chrono::microseconds pace, FeedCounts* counts) {
                return Recorded(recorder, folder + "/bench.avi", frames, count, pace, counts);
            },
            [&](std::chrono::microseconds pace) { return BareWrite(folder + "/bare.bin", frames, count, pace); },
            [&] {
                for (const char* made : {"/bench.avi", "/bare.bin"})
                    std::remove((folder + made).c_str());
            });
        if (round >= 0 && ProfileOnly() == Profile::None)
            figures.Add(r, count);
    }
    benchsupport::PrintLoadAverage("after");
    std::printf("  feed, worker and AVI against a bare write, CPU per MB:\n");
    figures.Print("MB", count / megabytes);

    // A camera's pace: 60 fps for 3 s, frames dropped when the worker falls behind.
    FeedCounts at60;
    Recorded(recorder, folder + "/paced.avi", frames, 180, std::chrono::microseconds(16667), &at60);
    std::printf("  at 60 fps for 3 s: frames dropped %llu of 180, copied %llu\n", (unsigned long long)at60.dropped,
                (unsigned long long)at60.copied);
}

// One kind of image file: the recorder's saving of `count` frames beside
// the baseline's writing of as many files.
struct ImageKind {
    const char* name;
    int type;
    bool jpegFrame;
    const char* qtFormat;
    int qtQuality;
    int count;  // images each side writes in a round
    std::chrono::microseconds interval;  // between images at the pace
};

Span RecorderSaves(cameractrl::CRecordCtrl& recorder, const std::string& sub, const ImageKind& kind,
                   const OXA_STRUCT_IMAGE_INFO& info, int quality, std::chrono::microseconds interval, uint32_t* saved,
                   FeedCounts* counts)
{
    OXA_STRUCT_IMG_SAVE_PARAM p{};
    p.nTriggerType = 0;
    p.nInterval = 1;
    p.nQuality = quality;
    p.nNamingRule = 1;
    p.nImageType = kind.type;
    snprintf(p.chPrefix, sizeof p.chPrefix, "i");
    snprintf(p.chDirectory, sizeof p.chDirectory, "%s", sub.c_str());
    const uint32_t savedBefore = recorder.ImagesSaved();
    recorder.SetImgSave(true, &p);
    const SpanTimer timer;
    counts->Add(FeedFrames(recorder, kind.count, interval, [&](int) { return info; }));
    const Span span = timer.Stop();
    *saved += recorder.ImagesSaved() - savedBefore;
    return span;
}

// The baseline: the JPEG's bytes as they are into a plain file, or Qt's
// writer into a file written under a temporary name, synced and renamed.
Span BaselineSaves(const std::string& sub, const ImageKind& kind, const QImage& image,
                   const std::vector<uint8_t>& jpeg, std::chrono::microseconds interval)
{
    const SpanTimer timer;
    Pace pace(interval);
    for (int i = 0; i < kind.count; ++i) {
        pace.Wait();
        const std::string path = sub + "/bare" + std::to_string(i);
        if (kind.jpegFrame) {
            WriteFile(path, jpeg.data(), jpeg.size());
            continue;
        }
        const std::string temporary = path + ".part";
        QFile file(QString::fromStdString(temporary));
        if (!file.open(QIODevice::WriteOnly))
            continue;
        QImageWriter writer(&file, kind.qtFormat);
        if (kind.qtQuality >= 0)
            writer.setQuality(kind.qtQuality);
        const bool written = writer.write(image) && file.flush() && fdatasync(file.handle()) == 0;
        file.close();
        if (written)
            rename(temporary.c_str(), path.c_str());
    }
    return timer.Stop();
}

void Images(const std::string& folder, const std::vector<uint8_t>& grey, const std::vector<uint8_t>& jpeg, int rounds,
            const std::string& only)
{
    const int quality = 80;
    const int pngQt = 100 - cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_PNG, quality) * 30;
    const int jpgQt = cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_JPG, quality);
    const QImage image(grey.data(), kWidth, kHeight, kWidth, QImage::Format_Grayscale8);
    std::printf("image saving, images of a %dx%d frame each, quality %d, %d rounds after a warm-up, each side "
                "leading in turn\n",
                kWidth, kHeight, quality, rounds);
    benchsupport::PrintLoadAverage("before");
    // Counts that give each side of a round some tens of milliseconds of CPU
    // at least; paces at which the worker and the disk keep up (this one
    // writes about 250 MB/s): about 100 MB/s of .jpg, 65 MB/s of synced .bmp.
    using us = std::chrono::microseconds;
    const ImageKind kinds[] = {{".jpg as received", OXA_CAMCTRL_IMAGE_JPG, true, "JPEG", jpgQt, 400, us(6000)},
                               {"Mono8 .png", OXA_CAMCTRL_IMAGE_PNG, false, "PNG", pngQt, 40, us(50000)},
                               {"Mono8 .bmp", OXA_CAMCTRL_IMAGE_BMP, false, "BMP", -1, 100, us(20000)}};
    for (const ImageKind& kind : kinds) {
        if (!only.empty() && only != "images" && only != cameractrl::ImageExtension(kind.type) + 1)
            continue;
        const std::string sub = folder + "/" + std::to_string(kind.type);
        const OXA_STRUCT_IMAGE_INFO info = kind.jpegFrame ? Info(kJpegType, jpeg, false) : Info(kMono8, grey, true);
        // One recorder through the rounds, as a camera handle keeps its own:
        // its buffers are made once, not charged again to every round.
        cameractrl::CRecordCtrl recorder;
        std::filesystem::create_directories(sub);
        recorder.StartRecord((sub + "/unused.avi").c_str(), 0, 80, 60.f);
        RoundFigures figures;
        uint32_t saved = 0;
        int measure = 0;
        // Every measure into a folder of its own: the recorder's names follow
        // on from the files it finds, and the baseline's would overwrite.
        const auto folderOfItsOwn = [&] {
            const std::string made = sub + "/" + std::to_string(++measure);
            std::filesystem::create_directories(made);
            return made;
        };
        for (int round = -1; round < rounds; ++round) {
            const RoundSpans r = TakeRound(
                round, kind.count, kind.interval,
                [&](std::chrono::microseconds pace, FeedCounts* counts) {
                    return RecorderSaves(recorder, folderOfItsOwn(), kind, info, quality, pace, &saved, counts);
                },
                [&](std::chrono::microseconds pace) {
                    return BaselineSaves(folderOfItsOwn(), kind, image, jpeg, pace);
                },
                [&] {
                    std::error_code ignored;
                    std::filesystem::remove_all(sub + "/" + std::to_string(measure), ignored);
                });
            if (round >= 0 && ProfileOnly() == Profile::None)
                figures.Add(r, kind.count);
        }
        std::printf("  %s, %d a round, paced one each %lld us, %u saved:\n", kind.name, kind.count,
                    (long long)kind.interval.count(), saved);
        figures.Print("image", 1.0);
    }
    benchsupport::PrintLoadAverage("after");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char pattern[] = "/var/tmp/recorder-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 1;
        folder = pattern;
    }
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> grey;
    for (int i = 0; i < 8; ++i) {
        grey = Grey(i);
        frames.push_back(Jpeg(grey));
    }
    // An even count: each side leads in as many rounds.
    const int rounds = std::max(1, atoi(getenv("LOTQR_BENCH_ROUNDS") ? getenv("LOTQR_BENCH_ROUNDS") : "10"));
    std::printf("recorder bench on cores %s (%d); frames lent while fewer than %u are out\n", Cores().c_str(),
                benchsupport::UsableCores(), cameractrl::kResultBuffersToLend);
    const std::string only = getenv("LOTQR_BENCH_ONLY") ? getenv("LOTQR_BENCH_ONLY") : "";
    if (only.empty() || only == "video")
        Video(folder, frames, 300, rounds);
    if (only != "video")
        Images(folder, grey, frames.back(), rounds, only);
    std::printf("baselines: a bare write() of the video's bytes into one file, then fdatasync; per .jpg a bare "
                "write() of its bytes into a file; per .png and .bmp Qt's writer into a file under a temporary name, "
                "fdatasync, renamed; each with the durability the recorder gives that file; CPU of this process\n");
    std::error_code ignored;
    for (const char* made : {"bench.avi", "paced.avi", "bare.bin", "0", "1", "3"})
        std::filesystem::remove_all(folder + "/" + made, ignored);
    if (argc <= 1)
        std::filesystem::remove(folder, ignored);
    return 0;
}
