// Figures of the recorder, printed with their conditions, in a folder given
// as the first argument (default: a new folder under /tmp; its files are
// removed at the end):
// - a video of 1280x1024 JPEG frames through feed, worker and AVI, beside a
//   bare write() of the same bytes into the same folder, both up to the data
//   being on the disk (target: at least 0.8 of its MB/s); frames dropped at
//   a camera's 60 fps;
// - image saving per image (.jpg as received, Mono8 .png and .bmp) beside a
//   bare QImage::save of the same frame (target: at most 1.2 times).
#include <fcntl.h>
#include <stdlib.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CRecordCtrl.h"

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

double BareWriteMBs(const std::string& path, const std::vector<std::vector<uint8_t>>& frames, int count)
{
    sync();
    const auto start = Clock::now();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    uint64_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const auto& f = frames[size_t(i) % frames.size()];
        bytes += uint64_t(write(fd, f.data(), f.size()));
    }
    fdatasync(fd);
    close(fd);
    return bytes / 1e6 / Seconds(start);
}

void Video(const std::string& folder, const std::vector<std::vector<uint8_t>>& frames, int count)
{
    uint64_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += frames[size_t(i) % frames.size()].size();
    // The bare write before and after the recorder; the faster one counts.
    const double bareBefore = BareWriteMBs(folder + "/bare.bin", frames, count);
    double recorded = 0;
    uint64_t dropped = 0;
    {
        cameractrl::CRecordCtrl recorder;
        recorder.StartRecord((folder + "/bench.avi").c_str(), 0, 80, 60.f);
        sync();
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            // As fast as the worker takes them: the queue never overflows.
            while (recorder.QueuedFrames() >= 50)
                recorder.WaitSettled(std::chrono::milliseconds(1));
            recorder.Feed(Info(kJpegType, frames[size_t(i) % frames.size()], false));
        }
        recorder.WaitSettled(std::chrono::seconds(60));
        FlushFile(folder + "/bench.avi");
        recorded = bytes / 1e6 / Seconds(start);
        dropped = recorder.DroppedFrames();
    }
    const double bare = std::max(bareBefore, BareWriteMBs(folder + "/bare.bin", frames, count));
    std::printf("video, %d JPEG frames of %dx%d (%.0f kB each on average), into %s\n", count, kWidth, kHeight,
                bytes / 1e3 / count, folder.c_str());
    std::printf("  feed, worker and AVI: %.0f MB/s; bare write: %.0f MB/s; ratio %.2f (target >= 0.8); "
                "frames dropped %llu\n",
                recorded, bare, recorded / bare, (unsigned long long)dropped);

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

void Images(const std::string& folder, const std::vector<uint8_t>& grey, const std::vector<uint8_t>& jpeg, int count)
{
    struct Kind {
        const char* name;
        int type;
        bool jpegFrame;
        const char* qtFormat;
        int qtQuality;
    };
    const int quality = 80;
    const int pngQt = 100 - cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_PNG, quality) * 30;
    const int jpgQt = cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_JPG, quality);
    const QImage image(grey.data(), kWidth, kHeight, kWidth, QImage::Format_Grayscale8);
    std::printf("image saving, %d images of a %dx%d frame each, quality %d\n", count, kWidth, kHeight, quality);
    for (const Kind kind : {Kind{".jpg as received", OXA_CAMCTRL_IMAGE_JPG, true, "JPEG", jpgQt},
                            Kind{"Mono8 .png", OXA_CAMCTRL_IMAGE_PNG, false, "PNG", pngQt},
                            Kind{"Mono8 .bmp", OXA_CAMCTRL_IMAGE_BMP, false, "BMP", -1}}) {
        const std::string sub = folder + "/" + std::to_string(kind.type);
        std::filesystem::create_directories(sub);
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
        const OXA_STRUCT_IMAGE_INFO info = kind.jpegFrame ? Info(kJpegType, jpeg, false) : Info(kMono8, grey, true);
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            while (recorder.QueuedFrames() >= 50)
                recorder.WaitSettled(std::chrono::milliseconds(1));
            recorder.Feed(info);
        }
        recorder.WaitSettled(std::chrono::seconds(120));
        const double ours = Seconds(start) * 1000 / count;
        const uint32_t saved = recorder.ImagesSaved();
        const auto bareStart = Clock::now();
        for (int i = 0; i < count; ++i)
            image.save(QString::fromStdString(sub + "/bare" + std::to_string(i)), kind.qtFormat, kind.qtQuality);
        const double bare = Seconds(bareStart) * 1000 / count;
        std::printf("  %-17s %.2f ms per image (%u saved, %llu dropped); bare QImage::save %.2f ms; ratio %.2f "
                    "(target <= 1.2)\n",
                    kind.name, ours, saved, (unsigned long long)recorder.DroppedFrames(), bare, ours / bare);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char pattern[] = "/tmp/recorder-bench-XXXXXX";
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
    Video(folder, frames, 300);
    Images(folder, grey, frames.back(), 40);
    std::error_code ignored;
    for (const char* made : {"bench.avi", "paced.avi", "bare.bin", "0", "1", "3"})
        std::filesystem::remove_all(folder + "/" + made, ignored);
    if (argc <= 1)
        std::filesystem::remove(folder, ignored);
    return 0;
}
