// Figures of the video render library, printed with their conditions:
// - the pull way with 1280x1024 and 2448x2048 JPEG frames into a headless
//   target of the picture's size and of half of it, and 2448x2048 into
//   1000x800, a size no decoder scale gives (decoded at half, 1224x1024, and
//   drawn scaled), beside a bare program that decodes each frame with
//   libjpeg-turbo at the scale the target allows and draws it into the
//   target scaled in one QPainter::drawImage (target: at most 1.10 times the
//   bare program's CPU per frame when the target is smaller), with the log
//   keeping level-3 lines (the default) and with them off;
// - a 60 fps source shown at 5, 15, 30 and 59 fps: measured rate (target:
//   within 3 %) and period jitter, beside a bare sleep_until loop;
// - CPU used by a running handle with display off.
// Run pinned, in a session of its own:
//   setsid taskset -c 2,3 build/bench/videorender_bench
// LOTQR_BENCH_ROUNDS sets the rounds (5), LOTQR_BENCH_ONLY=1000x800 takes
// only the targets of that size (for a profiler).
// Profile at 1000x800 (callgrind, instructions a frame): the render thread
// 287.5M against the bare program's 284.4M; the decode 251M on either side,
// the scaled draw from the grey picture 33M on either side, the hostile-input
// check of the JPEG's markers 1.9M, the decoded picture's copy into the engine
// 1.25M. Before the engine drew in one step it converted the grey picture to
// ARGB32 whole and then drew that (23M, but a fresh 5 MB picture written each
// frame), and the marker check walked the coded data byte by byte (19M).
#include <turbojpeg.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "OxaLog.h"
#include "OxaVideoRender.h"
#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"
#include "RenderTargets.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kJpegType = 0x80180001u;

std::vector<unsigned char> MakeJpeg(int w, int h)
{
    std::vector<unsigned char> grey(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grey[size_t(y) * w + x] = uint8_t((x * 3 + y * 5 + (x * y) / 97) & 0xFF);
    tjhandle c = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(c, grey.data(), w, 0, h, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 90, 0);
    std::vector<unsigned char> jpeg(out, out + size);
    tjFree(out);
    tjDestroy(c);
    return jpeg;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The bare program: each frame decoded at the smallest of libjpeg-turbo's
// 1/2, 1/4 and 1/8 scales that still covers the target (whole when none
// does), then drawn into the target as the engines draw, unless it already
// has the target's size. CPU seconds per frame.
double BareDecodeAndDraw(const std::vector<unsigned char>& jpeg, int w, int h, QSize target, int frames)
{
    tjhandle d = tjInitDecompress();
    int dw = w, dh = h;
    for (int denominator : {8, 4, 2}) {
        const tjscalingfactor factor{1, denominator};
        if (TJSCALED(w, factor) >= target.width() && TJSCALED(h, factor) >= target.height()) {
            dw = TJSCALED(w, factor);
            dh = TJSCALED(h, factor);
            break;
        }
    }
    const double cpu = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
        QImage picture(dw, dh, QImage::Format_Grayscale8);
        tjDecompress2(d, jpeg.data(), jpeg.size(), picture.bits(), dw, picture.bytesPerLine(), dh, TJPF_GRAY, 0);
        if (picture.size() != target) {
            QImage composed(target, QImage::Format_ARGB32);
            composed.fill(Qt::black);
            QPainter painter(&composed);
            painter.drawImage(QRect(QPoint(0, 0), target), picture);
        }
    }
    tjDestroy(d);
    return (CpuSeconds() - cpu) / frames;
}

// The log as a file would take it: every line kept formatted and written,
// from a level up.
class NullFileSink : public oxalog::Sink {
public:
    explicit NullFileSink(int lowest) : m_lowest(lowest), m_file(std::fopen("/dev/null", "w")) {}
    ~NullFileSink() override { std::fclose(m_file); }
    void Write(int level, const char* module, const char* message) override
    {
        std::fprintf(m_file, "%d %s %s\n", level, module ? module : "", message);
    }
    bool Wants(int level) const override { return level >= m_lowest; }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }

private:
    const int m_lowest;
    FILE* const m_file;
};

// The owner of the pull way: a copy of its frame on each request; with a
// source rate, a new frame only once per source period.
struct Owner {
    const std::vector<unsigned char>* frame = nullptr;
    double sourceRate = 0;  // 0: a new frame on every request
    Clock::time_point start = Clock::now();
    uint32_t number = 0;
    std::mutex lock;
    std::condition_variable shown;
    std::vector<Clock::time_point> displays;

    static void GetData(OXA_STRUCT_FRAME_DATA* r, int* result, void* user)
    {
        auto* o = static_cast<Owner*>(user);
        uint32_t current = o->number + 1;
        if (o->sourceRate > 0)
            current = uint32_t(std::chrono::duration<double>(Clock::now() - o->start).count() * o->sourceRate) + 1;
        *result = 1;
        if (current == r->nFrameNum)
            return;
        r->nDataLen = uint32_t(o->frame->size());
        if (r->nBufferSize < o->frame->size())
            return;
        std::memcpy(r->pBuffer, o->frame->data(), o->frame->size());
        r->nWidth = r->nHeight = 0;  // as the camera reports a JPEG frame
        r->nFrameNum = o->number = current;
        *result = 0;
    }
    static void Rate(float* rate, void* user)
    {
        auto* o = static_cast<Owner*>(user);
        *rate = o->sourceRate > 0 ? float(o->sourceRate) : 1000.0f;
    }
    static void Display(const OXA_STRUCT_DISPLAY_INFO*, void* user)
    {
        auto* o = static_cast<Owner*>(user);
        std::lock_guard<std::mutex> guard(o->lock);
        o->displays.push_back(Clock::now());
        o->shown.notify_all();
    }
    size_t Shown()
    {
        std::lock_guard<std::mutex> guard(lock);
        return displays.size();
    }
    void WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> guard(lock);
        shown.wait_for(guard, std::chrono::seconds(60), [&] { return displays.size() >= count; });
    }
};

void* StartHandle(Owner& owner, float displayRate, renderengines::HeadlessTarget& target)
{
    void* h = nullptr;
    OXA_VIDEORENDER_Create(&h, kJpegType, 0);
    OXA_VIDEORENDER_AddSubPort(h, 0, target.WindowHandle());
    OXA_VIDEORENDER_SetGetDataCB(h, &Owner::GetData, &owner);
    OXA_VIDEORENDER_SetGetFrameRateCB(h, &Owner::Rate, &owner);
    OXA_VIDEORENDER_SetDisplayCB(h, &Owner::Display, &owner);
    OXA_VIDEORENDER_SetDisplayRate(h, displayRate);
    owner.start = Clock::now();
    OXA_VIDEORENDER_Start(h);
    return h;
}

// Mean and standard deviation of the gaps, in ms.
void Gaps(const std::vector<Clock::time_point>& at, double* mean, double* deviation)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < at.size(); ++i)
        gaps.push_back(std::chrono::duration<double, std::milli>(at[i] - at[i - 1]).count());
    double sum = 0, squares = 0;
    for (double g : gaps)
        sum += g;
    *mean = gaps.empty() ? 0 : sum / gaps.size();
    for (double g : gaps)
        squares += (g - *mean) * (g - *mean);
    *deviation = gaps.empty() ? 0 : std::sqrt(squares / gaps.size());
}

// CPU seconds per frame of the library showing `frames` frames of `jpeg`
// into a target of `target`, as fast as it takes them.
double LibraryPerFrame(const std::vector<unsigned char>& jpeg, QSize target, int frames);

double LibraryPerFrame(const std::vector<unsigned char>& jpeg, QSize target, int frames)
{
    renderengines::HeadlessTarget window{target};
    Owner owner;
    owner.frame = &jpeg;
    void* handle = StartHandle(owner, 1000.0f, window);
    owner.WaitFor(2);
    const size_t first = owner.Shown();
    const double cpu = CpuSeconds();
    owner.WaitFor(first + size_t(frames));
    const double perFrame = (CpuSeconds() - cpu) / frames;
    OXA_VIDEORENDER_Destroy(handle);
    return perFrame;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const int rounds = std::max(1, atoi(getenv("LOTQR_BENCH_ROUNDS") ? getenv("LOTQR_BENCH_ROUNDS") : "5"));
    std::printf("pull way, JPEG frames into a headless target (GDI engine), CPU per frame, %d rounds after a "
                "warm-up, each side leading in turn\n",
                rounds);
    benchsupport::PrintLoadAverage("before");
    const char* only = getenv("LOTQR_BENCH_ONLY");
    for (auto [w, h] : {std::pair<int, int>{1280, 1024}, {2448, 2048}}) {
        const std::vector<unsigned char> jpeg = MakeJpeg(w, h);
        const int frames = w > 2000 ? 20 : 60;
        std::vector<QSize> targets = {QSize(w, h), QSize(w / 2, h / 2)};
        if (w > 2000)
            targets.push_back(QSize(1000, 800)); // no decoder scale gives it
        for (const QSize target : targets) {
            char size[32];
            std::snprintf(size, sizeof size, "%dx%d", target.width(), target.height());
            if (only && std::strcmp(only, size) != 0)
                continue;
            for (const int lowest : {oxalog::Info, oxalog::Warn}) {
                oxalog::SetSink(std::make_shared<NullFileSink>(lowest));
                std::vector<double> ratios, ours, bare;
                for (int round = -1; round < rounds; ++round) {
                    double library = 0, baseline = 0;
                    if (round % 2 == 0) {
                        library = LibraryPerFrame(jpeg, target, frames);
                        baseline = BareDecodeAndDraw(jpeg, w, h, target, frames);
                    } else {
                        baseline = BareDecodeAndDraw(jpeg, w, h, target, frames);
                        library = LibraryPerFrame(jpeg, target, frames);
                    }
                    if (round < 0)
                        continue;
                    ratios.push_back(library / baseline);
                    ours.push_back(library * 1000);
                    bare.push_back(baseline * 1000);
                }
                std::printf("  %dx%d (%zu bytes) into %dx%d, log %s: %.2f ms per frame, bare %.2f ms, ratio %.2f "
                            "(rounds %.2f-%.2f; target <= 1.10 when smaller)\n",
                            w, h, jpeg.size(), target.width(), target.height(),
                            lowest == oxalog::Info ? "keeping level 3" : "level-3 lines off",
                            benchsupport::MedianOf(ours), benchsupport::MedianOf(bare), benchsupport::MedianOf(ratios),
                            *std::min_element(ratios.begin(), ratios.end()),
                            *std::max_element(ratios.begin(), ratios.end()));
            }
        }
    }
    oxalog::SetSink(nullptr);
    benchsupport::PrintLoadAverage("after");
    std::printf("baseline: libjpeg-turbo tjDecompress2 to grey at the smallest of 1/2, 1/4, 1/8 covering the target "
                "(else whole), then QPainter::drawImage of it scaled into a black ARGB32 picture of the target's size "
                "when the sizes differ; CPU of this process per frame\n");
    std::printf("conditions: %d cores usable by this run (%s)\n", benchsupport::UsableCores(),
                benchsupport::UsableCoreList().c_str());
    if (only)
        return 0;

    std::printf("pacing, 60 fps source of 320x240 JPEG frames, 2 s per rate\n");
    const std::vector<unsigned char> small = MakeJpeg(320, 240);
    for (float rate : {5.0f, 15.0f, 30.0f, 59.0f}) {
        renderengines::HeadlessTarget target{QSize(320, 240)};
        Owner owner;
        owner.frame = &small;
        owner.sourceRate = 60.0;
        void* handle = StartHandle(owner, rate, target);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        OXA_VIDEORENDER_Destroy(handle);
        double mean = 0, deviation = 0;
        Gaps(owner.displays, &mean, &deviation);
        const double measured = mean > 0 ? 1000.0 / mean : 0;

        std::vector<Clock::time_point> bare;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        auto next = Clock::now();
        for (int i = 0; i < int(rate * 2); ++i) {
            next += period;
            std::this_thread::sleep_until(next);
            bare.push_back(Clock::now());
        }
        double bareMean = 0, bareDeviation = 0;
        Gaps(bare, &bareMean, &bareDeviation);
        std::printf("  target %4.0f fps: measured %6.2f fps (%+.1f %%, target within 3 %%), jitter %.2f ms; "
                    "bare sleep_until jitter %.2f ms\n",
                    rate, measured, (measured / rate - 1) * 100, deviation, bareDeviation);
    }

    {
        renderengines::HeadlessTarget target{QSize(320, 240)};
        Owner owner;
        owner.frame = &small;
        owner.sourceRate = 60.0;
        void* handle = StartHandle(owner, 30.0f, target);
        OXA_VIDEORENDER_ChangeDisplay(handle);
        const double cpu = CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::printf("display off, 1 s: %.1f ms of CPU\n", (CpuSeconds() - cpu) * 1000);
        OXA_VIDEORENDER_Destroy(handle);
    }
    return 0;
}
