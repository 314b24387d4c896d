// Figures of the recorder, printed with their conditions, in a folder given
// as the first argument (default: a new folder under /var/tmp, on the disk;
// its files are removed at the end), each the median of rounds that take
// turns with their baseline:
// - a video of 1280x1024 JPEG frames through feed, worker and AVI, beside a
//   bare write() of the same bytes into the same folder, both up to the data
//   being on the disk: this process's CPU time per MB (target: at most 1.2
//   times the bare write's) and MB/s; frames dropped at a camera's 60 fps;
// - image saving per image, each beside a baseline with the durability the
//   recorder gives that kind of file: .jpg as received beside a bare write of
//   the same bytes into a file of its own (the recorder writes them as they
//   are, unsynced), Mono8 .png and .bmp beside Qt's writer into a file
//   written under a temporary name, synced, then renamed, as the image
//   library's save does (target: at most 1.2 times).
// The last profile (perf, cpu-clock, call graphs from the video rounds) put
// the video's CPU beyond the bare write in three places of about a fifth of
// the bare write each: the copy of each frame in Feed (the grab loop's
// buffer is reused once Feed returns), the hand-over of each frame between
// the feeding thread and the worker (condition waits and wakes, as a camera's
// frames bring them), and the kernel's copy into the file, dearer from a
// buffer last written on another core (the bench pinned to one core: 1.33,
// to two: 1.46-1.52).
// LOTQR_BENCH_ONLY=video, images, jpg, png or bmp runs one part alone.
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

Span BareWrite(const std::string& path, const std::vector<std::vector<uint8_t>>& frames, int count)
{
    sync();
    const SpanTimer timer;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (int i = 0; i < count; ++i) {
        const auto& f = frames[size_t(i) % frames.size()];
        [[maybe_unused]] const ssize_t written = write(fd, f.data(), f.size());
    }
    fdatasync(fd);
    close(fd);
    return timer.Stop();
}

// The frames through feed, worker and AVI, as fast as the worker takes them.
Span Recorded(const std::string& path, const std::vector<std::vector<uint8_t>>& frames, int count,
              uint64_t* dropped)
{
    cameractrl::CRecordCtrl recorder;
    recorder.StartRecord(path.c_str(), 0, 80, 60.f);
    sync();
    const SpanTimer timer;
    for (int i = 0; i < count; ++i) {
        // As fast as the worker takes them.
        while (recorder.QueuedFrames() >= kQueuedAhead)
            recorder.WaitSettled(std::chrono::milliseconds(1));
        recorder.Feed(Info(kJpegType, frames[size_t(i) % frames.size()], false));
    }
    recorder.WaitSettled(std::chrono::seconds(60));
    FlushFile(path);
    const Span span = timer.Stop();
    *dropped += recorder.DroppedFrames();
    return span;
}

void Video(const std::string& folder, const std::vector<std::vector<uint8_t>>& frames, int count, int rounds)
{
    uint64_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += frames[size_t(i) % frames.size()].size();
    const double megabytes = bytes / 1e6;
    std::printf("video, %d JPEG frames of %dx%d (%.0f kB each on average), into %s, %d rounds after a warm-up, "
                "each side leading in turn\n",
                count, kWidth, kHeight, bytes / 1e3 / count, folder.c_str(), rounds);
    benchsupport::PrintLoadAverage("before");
    std::vector<double> cpuRatios, speedRatios, ourCpu, bareCpu;
    uint64_t dropped = 0;
    for (int round = -1; round < rounds; ++round) {
        Span ours, bare;
        if (round % 2 == 0) {
            ours = Recorded(folder + "/bench.avi", frames, count, &dropped);
            bare = BareWrite(folder + "/bare.bin", frames, count);
        } else {
            bare = BareWrite(folder + "/bare.bin", frames, count);
            ours = Recorded(folder + "/bench.avi", frames, count, &dropped);
        }
        if (round < 0)
            continue;
        cpuRatios.push_back(ours.cpuSeconds / bare.cpuSeconds);
        speedRatios.push_back(bare.seconds / ours.seconds);
        ourCpu.push_back(ours.cpuSeconds * 1e6 / megabytes);
        bareCpu.push_back(bare.cpuSeconds * 1e6 / megabytes);
    }
    benchsupport::PrintLoadAverage("after");
    std::printf("  CPU per MB: feed, worker and AVI %.0f us, bare write %.0f us; ratio %.2f (rounds %.2f-%.2f; "
                "target <= 1.2); MB/s %.2f of the bare write's; frames dropped %llu\n",
                benchsupport::MedianOf(ourCpu), benchsupport::MedianOf(bareCpu), benchsupport::MedianOf(cpuRatios),
                *std::min_element(cpuRatios.begin(), cpuRatios.end()),
                *std::max_element(cpuRatios.begin(), cpuRatios.end()), benchsupport::MedianOf(speedRatios),
                (unsigned long long)dropped);

    // A camera's pace: 60 fps for 3 s, frames dropped when the worker falls behind.
    cameractrl::CRecordCtrl recorder;
    recorder.StartRecord((folder + "/paced.avi").c_str(), 0, 80, 60.f);
    auto next = Clock::now();
    for (int i = 0; i < 180; ++i) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        recorder.Feed(Info(kJpegType, frames[size_t(i) % frames.size()], false));
    }
    recorder.WaitSettled(std::chrono::seconds(60));
    std::printf("  at 60 fps for 3 s: frames dropped %llu of 180\n", (unsigned long long)recorder.DroppedFrames());
}

// One kind of image file: the recorder's saving of `count` frames beside
// the baseline's writing of as many files.
struct ImageKind {
    const char* name;
    int type;
    bool jpegFrame;
    const char* qtFormat;
    int qtQuality;
};

Span RecorderSaves(const std::string& sub, const ImageKind& kind, const OXA_STRUCT_IMAGE_INFO& info, int quality,
                   int count, uint32_t* saved, uint64_t* dropped)
{
    OXA_STRUCT_IMG_SAVE_PARAM p{};
    p.nTriggerType = 0;
    p.nInterval = 1;
    p.nQuality = quality;
    p.nNamingRule = 1;
    p.nImageType = kind.type;
    snprintf(p.chPrefix, sizeof p.chPrefix, "i");
    snprintf(p.chDirectory, sizeof p.chDirectory, "%s", sub.c_str());
    cameractrl::CRecordCtrl recorder;
    recorder.StartRecord((sub + "/unused.avi").c_str(), 0, 80, 60.f);
    recorder.SetImgSave(true, &p);
    const SpanTimer timer;
    for (int i = 0; i < count; ++i) {
        while (recorder.QueuedFrames() >= kQueuedAhead)
            recorder.WaitSettled(std::chrono::milliseconds(1));
        recorder.Feed(info);
    }
    recorder.WaitSettled(std::chrono::seconds(120));
    const Span span = timer.Stop();
    *saved += recorder.ImagesSaved();
    *dropped += recorder.DroppedFrames();
    return span;
}

// The baseline: the JPEG's bytes as they are into a plain file, or Qt's
// writer into a file written under a temporary name, synced and renamed.
Span BaselineSaves(const std::string& sub, const ImageKind& kind, const QImage& image,
                   const std::vector<uint8_t>& jpeg, int count)
{
    const SpanTimer timer;
    for (int i = 0; i < count; ++i) {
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

void Images(const std::string& folder, const std::vector<uint8_t>& grey, const std::vector<uint8_t>& jpeg, int count,
            int rounds, const std::string& only)
{
    const int quality = 80;
    const int pngQt = 100 - cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_PNG, quality) * 30;
    const int jpgQt = cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_JPG, quality);
    const QImage image(grey.data(), kWidth, kHeight, kWidth, QImage::Format_Grayscale8);
    std::printf("image saving, %d images of a %dx%d frame each, quality %d, %d rounds after a warm-up, each side "
                "leading in turn\n",
                count, kWidth, kHeight, quality, rounds);
    benchsupport::PrintLoadAverage("before");
    for (const ImageKind kind : {ImageKind{".jpg as received", OXA_CAMCTRL_IMAGE_JPG, true, "JPEG", jpgQt},
                                 ImageKind{"Mono8 .png", OXA_CAMCTRL_IMAGE_PNG, false, "PNG", pngQt},
                                 ImageKind{"Mono8 .bmp", OXA_CAMCTRL_IMAGE_BMP, false, "BMP", -1}}) {
        if (!only.empty() && only != "images" && only != cameractrl::ImageExtension(kind.type) + 1)
            continue;
        const std::string sub = folder + "/" + std::to_string(kind.type);
        const OXA_STRUCT_IMAGE_INFO info = kind.jpegFrame ? Info(kJpegType, jpeg, false) : Info(kMono8, grey, true);
        std::vector<double> ourMs, bareMs, wallRatios, cpuRatios;
        uint32_t saved = 0;
        uint64_t dropped = 0;
        for (int round = -1; round < rounds; ++round) {
            // A folder of its own each round: the recorder's names follow on from the files it finds.
            const std::string roundFolder = sub + "/" + std::to_string(round + 1);
            std::filesystem::create_directories(roundFolder);
            Span ours, bare;
            if (round % 2 == 0) {
                ours = RecorderSaves(roundFolder, kind, info, quality, count, &saved, &dropped);
                bare = BaselineSaves(roundFolder, kind, image, jpeg, count);
            } else {
                bare = BaselineSaves(roundFolder, kind, image, jpeg, count);
                ours = RecorderSaves(roundFolder, kind, info, quality, count, &saved, &dropped);
            }
            if (round < 0)
                continue;
            ourMs.push_back(ours.seconds * 1000 / count);
            bareMs.push_back(bare.seconds * 1000 / count);
            wallRatios.push_back(ours.seconds / bare.seconds);
            cpuRatios.push_back(ours.cpuSeconds / bare.cpuSeconds);
        }
        std::printf("  %-17s %.2f ms per image (%u saved, %llu dropped); baseline %.2f ms; ratio %.2f (rounds "
                    "%.2f-%.2f), CPU %.2f (target <= 1.2)\n",
                    kind.name, benchsupport::MedianOf(ourMs), saved, (unsigned long long)dropped,
                    benchsupport::MedianOf(bareMs), benchsupport::MedianOf(wallRatios),
                    *std::min_element(wallRatios.begin(), wallRatios.end()),
                    *std::max_element(wallRatios.begin(), wallRatios.end()), benchsupport::MedianOf(cpuRatios));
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
    const int rounds = std::max(1, atoi(getenv("LOTQR_BENCH_ROUNDS") ? getenv("LOTQR_BENCH_ROUNDS") : "5"));
    const std::string only = getenv("LOTQR_BENCH_ONLY") ? getenv("LOTQR_BENCH_ONLY") : "";
    if (only.empty() || only == "video")
        Video(folder, frames, 300, rounds);
    if (only != "video")
        Images(folder, grey, frames.back(), 40, rounds, only);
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
