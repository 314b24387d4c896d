// Figures of the video render library, printed with their conditions:
// - the pull way with 1280x1024 and 2448x2048 JPEG frames into a headless
//   target, beside a bare tjDecompress2 to grey of the same frames (target:
//   at most 1.25 times the bare decoder);
// - a 60 fps source shown at 5, 15, 30 and 59 fps: measured rate (target:
//   within 3 %) and period jitter, beside a bare sleep_until loop;
// - CPU used by a running handle with display off.
#include <turbojpeg.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "OxaVideoRender.h"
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

double BareDecodeMs(const std::vector<unsigned char>& jpeg, int w, int h, int frames)
{
    tjhandle d = tjInitDecompress();
    std::vector<unsigned char> grey(size_t(w) * h);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        tjDecompress2(d, jpeg.data(), jpeg.size(), grey.data(), w, w, h, TJPF_GRAY, 0);
    tjDestroy(d);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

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

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::printf("pull way, JPEG frames into a headless target (GDI engine), 30 frames each\n");
    for (auto [w, h] : {std::pair<int, int>{1280, 1024}, {2448, 2048}}) {
        const std::vector<unsigned char> jpeg = MakeJpeg(w, h);
        const double bare = BareDecodeMs(jpeg, w, h, 30);
        renderengines::HeadlessTarget target{QSize(w, h)};
        Owner owner;
        owner.frame = &jpeg;
        void* handle = StartHandle(owner, 1000.0f, target);
        owner.WaitFor(2);
        const auto start = Clock::now();
        const size_t first = owner.displays.size();
        owner.WaitFor(first + 30);
        const double perFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 30;
        OXA_VIDEORENDER_Destroy(handle);
        std::printf("  %dx%d (%zu bytes): %.2f ms per frame, bare tjDecompress2 %.2f ms, ratio %.2f (target <= 1.25)\n",
                    w, h, jpeg.size(), perFrame, bare, perFrame / bare);
    }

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
