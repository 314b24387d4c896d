// Figures of the recorder, printed with their conditions, in a folder given
// as the first argument (default: a new folder under /var/tmp, on the disk;
// its files are removed at the end), each the median of rounds that take
// turns with their baseline:
// - a video of 1280x1024 JPEG frames through feed, worker and AVI, up to the
//   recording closed with its index, beside a bare write() of the same bytes
//   into the same folder, both up to the data being on the disk: this
//   process's CPU time per MB (target: at most 1.2 times the bare write's);
//   frames dropped at a camera's 60 fps;
// - image saving per image, each beside a baseline with the durability the
//   recorder gives that kind of file: .jpg as received beside a bare write of
//   the same bytes into a file of its own (the recorder writes them as they
//   are, unsynced), Mono8 .png and .bmp beside Qt's writer into a file
//   written under a temporary name, synced, then renamed, as the image
//   library's save does (target: at most 1.2 times).
// The ratio held to the target is taken at a camera's pace: frames and the
// baseline's writes come one per tick, and the CPU of the ticks alone is
// taken off both sides. Back to back, the bench's feeder must wait for the
// worker to settle, a wake per frame or two that the grab loop never asks
// for; that ratio and the wall-time ratio are printed beside it. One
// recorder serves all rounds of a part, as a camera handle keeps its own.
// The last profile (perf, cpu-clock, call graphs, each part at its pace)
// put the recorder's CPU beyond the baseline in the copy of each frame in
// Feed (the grab loop's bytes go back to the SDK at its next fetch, and the
// SDK keeps one image node unless told otherwise) at about a quarter of a
// .jpg's bare write and a sixth of the video's, and in the wake of the
// sleeping worker for each frame (a futex wake and the worker's wait, about
// a seventh of a .jpg's write). A .jpg is a small write, so these weigh most
// there.
// LOTQR_BENCH_ONLY=video, images, jpg, png or bmp runs one part alone;
// LOTQR_BENCH_PROFILE=1 the recorder's side alone (see ProfileOnly).
#include <fcntl.h>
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
#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kJpegType = 0x80180001u;
constexpr uint32_t kMono8 = 0x01080001u;
constexpr int kWidth = 1280, kHeight = 1024;
// Frames fed ahead of the worker: a camera's frames come one by one, each
// while the worker writes the one before, so that the worker's buffers stay
// the few it reuses (50 ahead kept 50 frames' buffers in flight, out of the
// caches, and cost the kernel's copy into the file three to four times a
// bare write's).
constexpr size_t kQueuedAhead = 2;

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
    sync();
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

// Feeds `count` frames: paced, or as fast as the worker takes them (the
// feeder then waits for the worker to settle, a wake the grab loop never
// asks for).
template <typename FrameAt>
void FeedFrames(cameractrl::CRecordCtrl& recorder, int count, std::chrono::microseconds interval, FrameAt frameAt)
{
    Pace pace(interval);
    for (int i = 0; i < count; ++i) {
        if (pace.Paced()) {
            pace.Wait();
        } else {
            while (recorder.QueuedFrames() >= kQueuedAhead)
                recorder.WaitSettled(std::chrono::milliseconds(1));
        }
        recorder.Feed(frameAt(i));
    }
    recorder.WaitSettled(std::chrono::seconds(60));
}

// The frames through feed, worker and AVI, up to the recording closed with
// its index and on the disk. One recorder through the rounds, as a camera
// handle keeps its own.
Span Recorded(cameractrl::CRecordCtrl& recorder, const std::string& path,
              const std::vector<std::vector<uint8_t>>& frames, int count, std::chrono::microseconds interval,
              uint64_t* dropped)
{
    const uint64_t droppedBefore = recorder.DroppedFrames();
    recorder.StartRecord(path.c_str(), 0, 80, 60.f);
    sync();
    const SpanTimer timer;
    FeedFrames(recorder, count, interval,
               [&](int i) { return Info(kJpegType, frames[size_t(i) % frames.size()], false); });
    recorder.StopRecord();
    FlushFile(path);
    const Span span = timer.Stop();
    *dropped += recorder.DroppedFrames() - droppedBefore;
    return span;
}

// LOTQR_BENCH_PROFILE=1: the recorder's side alone at its pace, for a
// profiler to see that side whole (its ratios then mean nothing).
bool ProfileOnly()
{
    static const bool only = getenv("LOTQR_BENCH_PROFILE") != nullptr;
    return only;
}

// One round's measures: each side back to back and at a pace, and the
// pacing alone.
struct RoundSpans {
    Span fastOurs, fastBare, pacedOurs, pacedBare, pacing;
};

// The sides in turn, the recorder first in even rounds.
template <typename Ours, typename Bare>
RoundSpans TakeRound(int round, int count, std::chrono::microseconds interval, Ours ours, Bare bare)
{
    constexpr std::chrono::microseconds kBackToBack{0};
    RoundSpans r;
    if (ProfileOnly()) {
        r.pacedOurs = ours(interval);
        return r;
    }
    if (round % 2 == 0) {
        r.fastOurs = ours(kBackToBack);
        r.fastBare = bare(kBackToBack);
        r.pacedOurs = ours(interval);
        r.pacedBare = bare(interval);
        r.pacing = PacingAlone(count, interval);
    } else {
        r.pacing = PacingAlone(count, interval);
        r.fastBare = bare(kBackToBack);
        r.fastOurs = ours(kBackToBack);
        r.pacedBare = bare(interval);
        r.pacedOurs = ours(interval);
    }
    return r;
}

// The figures of the rounds, each a median with the lowest and highest round.
struct RoundFigures {
    std::vector<double> pacedCpu, fastCpu, wall, ourCpuPerItem, bareCpuPerItem, tickCpu;

    void Add(const RoundSpans& r, double items)
    {
        const double pacing = r.pacing.cpuSeconds;
        pacedCpu.push_back((r.pacedOurs.cpuSeconds - pacing) / (r.pacedBare.cpuSeconds - pacing));
        fastCpu.push_back(r.fastOurs.cpuSeconds / r.fastBare.cpuSeconds);
        wall.push_back(r.fastOurs.seconds / r.fastBare.seconds);
        ourCpuPerItem.push_back((r.pacedOurs.cpuSeconds - pacing) * 1e6 / items);
        bareCpuPerItem.push_back((r.pacedBare.cpuSeconds - pacing) * 1e6 / items);
        tickCpu.push_back(pacing * 1e6 / items);
    }
    // A round in which the recorder dropped frames wrote less than its
    // baseline: it is left out and counted.
    void AddUnlessDropped(const RoundSpans& r, double items, bool dropped, int* leftOut)
    {
        if (dropped)
            ++*leftOut;
        else
            Add(r, items);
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
};

void Video(const std::string& folder, const std::vector<std::vector<uint8_t>>& frames, int count, int rounds)
{
    const std::chrono::microseconds interval{2000};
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
    uint64_t dropped = 0;
    int roundsLeftOut = 0;
    for (int round = -1; round < rounds; ++round) {
        const uint64_t droppedBefore = dropped;
        const RoundSpans r = TakeRound(
            round, count, interval,
            [&](std::chrono::microseconds pace) {
                return Recorded(recorder, folder + "/bench.avi", frames, count, pace, &dropped);
            },
            [&](std::chrono::microseconds pace) { return BareWrite(folder + "/bare.bin", frames, count, pace); });
        if (round >= 0)
            figures.AddUnlessDropped(r, megabytes, dropped != droppedBefore, &roundsLeftOut);
    }
    benchsupport::PrintLoadAverage("after");
    std::printf("  CPU per MB at the pace: feed, worker and AVI %.0f us, bare write %.0f us (the ticks alone %.0f us, "
                "taken off); ratio %s, target <= 1.2; back to back %s; wall time back to back %s; frames dropped %llu "
                "(rounds left out %d)\n",
                benchsupport::MedianOf(figures.ourCpuPerItem), benchsupport::MedianOf(figures.bareCpuPerItem),
                benchsupport::MedianOf(figures.tickCpu),
                RoundFigures::Spread(figures.pacedCpu).c_str(), RoundFigures::Spread(figures.fastCpu).c_str(),
                RoundFigures::Spread(figures.wall).c_str(), (unsigned long long)dropped, roundsLeftOut);

    // A camera's pace: 60 fps for 3 s, frames dropped when the worker falls behind.
    uint64_t droppedAt60 = 0;
    Recorded(recorder, folder + "/paced.avi", frames, 180, std::chrono::microseconds(16667), &droppedAt60);
    std::printf("  at 60 fps for 3 s: frames dropped %llu of 180\n", (unsigned long long)droppedAt60);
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
                   uint64_t* dropped)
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
    const uint64_t droppedBefore = recorder.DroppedFrames();
    recorder.SetImgSave(true, &p);
    const SpanTimer timer;
    FeedFrames(recorder, kind.count, interval, [&](int) { return info; });
    const Span span = timer.Stop();
    *saved += recorder.ImagesSaved() - savedBefore;
    *dropped += recorder.DroppedFrames() - droppedBefore;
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
    // at least; paces at which the worker keeps up.
    using us = std::chrono::microseconds;
    for (const ImageKind kind : {ImageKind{".jpg as received", OXA_CAMCTRL_IMAGE_JPG, true, "JPEG", jpgQt, 400, us(500)},
                                 ImageKind{"Mono8 .png", OXA_CAMCTRL_IMAGE_PNG, false, "PNG", pngQt, 40, us(20000)},
                                 ImageKind{"Mono8 .bmp", OXA_CAMCTRL_IMAGE_BMP, false, "BMP", -1, 100, us(5000)}}) {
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
        uint64_t dropped = 0;
        int measure = 0;
        // Every measure into a folder of its own: the recorder's names follow
        // on from the files it finds, and the baseline's would overwrite.
        const auto folderOfItsOwn = [&] {
            const std::string made = sub + "/" + std::to_string(++measure);
            std::filesystem::create_directories(made);
            return made;
        };
        int roundsLeftOut = 0;
        for (int round = -1; round < rounds; ++round) {
            const uint64_t droppedBefore = dropped;
            const RoundSpans r = TakeRound(
                round, kind.count, kind.interval,
                [&](std::chrono::microseconds pace) {
                    return RecorderSaves(recorder, folderOfItsOwn(), kind, info, quality, pace, &saved, &dropped);
                },
                [&](std::chrono::microseconds pace) {
                    return BaselineSaves(folderOfItsOwn(), kind, image, jpeg, pace);
                });
            for (; measure > 0; --measure) {
                std::error_code ignored;
                std::filesystem::remove_all(sub + "/" + std::to_string(measure), ignored);
            }
            if (round >= 0)
                figures.AddUnlessDropped(r, kind.count, dropped != droppedBefore, &roundsLeftOut);
        }
        std::printf("  %-17s %d a round, one each %lld us: CPU per image %.0f us, baseline %.0f us (the ticks alone "
                    "%.0f us, taken off); ratio %s, target <= 1.2; back to back %s; wall time back to back %s; %u "
                    "saved, %llu dropped (rounds left out %d)\n",
                    kind.name, kind.count, (long long)kind.interval.count(),
                    benchsupport::MedianOf(figures.ourCpuPerItem), benchsupport::MedianOf(figures.bareCpuPerItem),
                    benchsupport::MedianOf(figures.tickCpu),
                    RoundFigures::Spread(figures.pacedCpu).c_str(), RoundFigures::Spread(figures.fastCpu).c_str(),
                    RoundFigures::Spread(figures.wall).c_str(), saved, (unsigned long long)dropped, roundsLeftOut);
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
    const int rounds = std::max(1, atoi(getenv("LOTQR_BENCH_ROUNDS") ? getenv("LOTQR_BENCH_ROUNDS") : "9"));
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
