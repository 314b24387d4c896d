// The render manager over the real engines and stand-ins: pacing, the push
// queue, the pull way, conversion per engine, JPEG frames, display info and
// ports, and frames an engine refuses.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <condition_variable>
#include <mutex>

#include "CRenderManager.h"
#include "DisplayPacer.h"
#include "RenderEnginesTestHook.h"
#include "RenderTargets.h"
#include "lotqr/testsupport/HostilePictures.h"

namespace videorender {
namespace {

using renderengines::HeadlessTarget;
constexpr uint32_t kMono8Type = 0x01080001u;
constexpr int kGdi = 0, kD3d = 2;

TEST(DisplayPacer, PeriodsFromTheRates)
{
    EXPECT_EQ(200, DisplayPacer::PeriodMs(0.0f, 0.0f));
    EXPECT_EQ(200, DisplayPacer::PeriodMs(0.0f, 30.0f));
    EXPECT_EQ(200, DisplayPacer::PeriodMs(-3.0f, 30.0f));
    EXPECT_EQ(83, DisplayPacer::PeriodMs(30.0f, 12.0f));
    EXPECT_EQ(1, DisplayPacer::PeriodMs(5000.0f, 5000.0f));
    DisplayPacer pacer;
    pacer.Restart(100);
    int due = 0;
    for (uint64_t now = 100; now < 200; ++now)
        due += pacer.Due(now, 5000.0f, 5000.0f, 0.0f);
    EXPECT_GE(due, 50);
}

// A source that always has a frame asks on every pass: the first slot of a
// count lets one pass through, not every pass of its millisecond.
TEST(DisplayPacer, TheFirstSlotLetsOnePassThroughNotABurst)
{
    for (float rate : {5.0f, 30.0f, 200.0f}) {
        DisplayPacer pacer;
        pacer.Restart(1000);
        int due = 0;
        for (uint64_t now = 1000; now < 1003; ++now)
            for (int pass = 0; pass < 30; ++pass)
                due += pacer.Due(now, rate, 1000.0f, 0.0f);
        EXPECT_EQ(1, due) << rate << " per second";
        // The next slot a period after the first.
        const uint64_t next = 1000 + uint64_t(DisplayPacer::PeriodMs(rate, 1000.0f)) + 1;
        EXPECT_FALSE(pacer.Due(next - 2, rate, 1000.0f, 0.0f)) << rate << " per second";
        EXPECT_TRUE(pacer.Due(next, rate, 1000.0f, 0.0f)) << rate << " per second";
    }
}

// A measured rate below the target lets one slot through early per
// measurement, not every frame until the next one; a measurement only one
// frame short (a slot just past the window's edge) is no lag.
TEST(DisplayPacer, OneEarlySlotPerLaggingMeasurement)
{
    struct Case {
        float measured;
        double windowMs;
        int due;
    };
    // Slots at 0, 201, 401, 601 and 801 ms, plus one early slot after a lagging measurement.
    for (const Case& c : {Case{3.0f, 1000.0, 6}, Case{3.4f, 1010.0, 6}, Case{4.0f, 1000.0, 5},
                          Case{3.96f, 1010.0, 5}, Case{5.0f, 1000.0, 5}}) {
        DisplayPacer pacer;
        pacer.Restart(1000);
        int due = 0;
        for (uint64_t now = 1000; now < 2000; ++now) {
            if (now == 1500)
                pacer.MeasurementTaken(c.windowMs);
            due += pacer.Due(now, 5.0f, 60.0f, c.measured);
        }
        EXPECT_EQ(c.due, due) << c.measured << " over " << c.windowMs << " ms";
    }
}

// Collects what the display callback is told.
struct Shown {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<OXA_STRUCT_DISPLAY_INFO> infos;
    std::vector<uint8_t> firstBytes;
    static void Callback(const OXA_STRUCT_DISPLAY_INFO* info, void* user)
    {
        auto* self = static_cast<Shown*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->infos.push_back(*info);
        self->firstBytes.push_back(static_cast<const uint8_t*>(info->pData)[0]);
        self->changed.notify_all();
    }
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return infos.size() >= count; });
    }
};

class Manager : public ::testing::Test {
protected:
    void TearDown() override
    {
        manager.Destroy();
        renderengines::testhook::Reset();
    }
    CRenderManager manager{0};
    HeadlessTarget target{QSize()};
    Shown shown;
};

TEST_F(Manager, EleventhPushReplacesTheOldest)
{
    ASSERT_EQ(0, manager.Create(kMono8Type, kGdi));
    std::vector<uint8_t> frame(16);
    for (uint8_t i = 1; i <= 11; ++i) {
        frame[0] = i;
        ASSERT_EQ(0, manager.UpdateData(frame.data(), uint32_t(frame.size()), 4, 4));
    }
    EXPECT_EQ(10u, manager.QueuedFrames());
    manager.SetDisplayCB(&Shown::Callback, &shown);
    manager.SetDisplayRate(1000.0f);
    ASSERT_EQ(0, manager.Start());
    ASSERT_TRUE(shown.WaitFor(10));
    manager.Stop();
    EXPECT_EQ(2, shown.firstBytes.front());
    EXPECT_EQ(11, shown.firstBytes[9]);
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, manager.UpdateData(nullptr, 16, 4, 4));
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, manager.UpdateData(frame.data(), 16, 70000, 70000));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, manager.SetDisplayRate(std::numeric_limits<float>::quiet_NaN()));
}

// An owner of the pull way that answers with `bytes` of frame.
struct PullOwner {
    uint64_t bytes = 64;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<uint32_t> capacities;
    int delivered = 0;
    static void GetData(OXA_STRUCT_FRAME_DATA* request, int* result, void* user)
    {
        auto* self = static_cast<PullOwner*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->capacities.push_back(request->nBufferSize);
        self->changed.notify_all();
        if (request->nBufferSize < self->bytes) {
            request->nDataLen = uint32_t(self->bytes);
            *result = 7;
            return;
        }
        std::fill_n(static_cast<uint8_t*>(request->pBuffer), self->bytes, 0x40);
        request->nDataLen = uint32_t(self->bytes);
        request->nWidth = 8;
        request->nHeight = uint32_t(self->bytes / 8);
        request->nFrameNum += 1;
        ++self->delivered;
        *result = 0;
    }
    bool WaitFor(size_t requests)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return capacities.size() >= requests; });
    }
};

TEST_F(Manager, PullBufferGrowsOnceAndRefusesAGibibyte)
{
    ASSERT_EQ(0, manager.Create(kMono8Type, kGdi));
    PullOwner owner;
    manager.SetGetDataCB(&PullOwner::GetData, &owner);
    manager.SetDisplayRate(1000.0f);
    std::vector<uint8_t> frame(16);
    EXPECT_EQ(OXA_E_RENDER_CALLORDER, manager.UpdateData(frame.data(), 16, 4, 4));
    ASSERT_EQ(0, manager.Start());
    ASSERT_TRUE(owner.WaitFor(4));
    manager.Stop();
    EXPECT_EQ(0u, owner.capacities[0]);
    for (size_t i = 1; i < owner.capacities.size(); ++i)
        EXPECT_EQ(64u, owner.capacities[i]);
    EXPECT_GE(owner.delivered, 3);

    PullOwner greedy;
    greedy.bytes = 1ull << 30;
    manager.SetGetDataCB(&PullOwner::GetData, &greedy);
    ASSERT_EQ(0, manager.Start());
    ASSERT_TRUE(greedy.WaitFor(3));
    manager.Stop();
    EXPECT_EQ(0u, manager.PullCapacity());
    EXPECT_EQ(0u, greedy.capacities.back());
}

TEST_F(Manager, DisplayInfoRotationFromPortZero)
{
    const uint8_t frame[16] = {9};
    for (int engine : {kD3d, kGdi}) {
        CRenderManager m(1);
        ASSERT_EQ(0, m.Create(kMono8Type, engine));
        m.SetDisplayCB(&Shown::Callback, &shown);
        m.WithEngine([](CRenderInterface& e) { return e.Rotate(0, 90.0f); });
        ASSERT_EQ(0, m.RenderFrame(frame, 16, 4, 4));
        // Direct3D stores -90, shown as 90; GDI stores 90, shown as 270.
        EXPECT_EQ(engine == kD3d ? 90u : 270u, shown.infos.back().nRotation);
        m.Destroy();
    }
}

TEST_F(Manager, DelSubPortKeepsDrawingThePort)
{
    const uint8_t frame[16] = {};
    ASSERT_EQ(0, manager.Create(kMono8Type, kGdi));
    ASSERT_EQ(0, manager.AddSubPort(2, target.WindowHandle()));
    ASSERT_EQ(0, manager.WithEngine([](CRenderInterface& e) { return e.DelSubPort(2); }));
    ASSERT_EQ(0, manager.RenderFrame(frame, 16, 4, 4));
    EXPECT_EQ(1, target.ShowCount());
    manager.ChangeDisplay();
    ASSERT_EQ(0, manager.RenderFrame(frame, 16, 4, 4));
    EXPECT_EQ(1, target.ShowCount());
    EXPECT_EQ(OXA_E_RENDER_CALLORDER, manager.Display(2));
}

TEST_F(Manager, FilterTypeReappliesTheRotationOnDirect3DOnly)
{
    CRenderManager gdi(1);
    ASSERT_EQ(0, gdi.Create(kMono8Type, kGdi));
    EXPECT_EQ(OXA_E_RENDER_CALLORDER, gdi.SetFilterType(0, 1));
    gdi.Destroy();
    ASSERT_EQ(0, manager.Create(kMono8Type, kD3d));
    manager.WithEngine([](CRenderInterface& e) { return e.Rotate(0, 90.0f); });
    renderengines::testhook::Reset();
    ASSERT_EQ(0, manager.SetFilterType(0, 1));
    EXPECT_EQ(1, renderengines::testhook::Calls("BR_DelSubPort"));
    EXPECT_EQ(1, renderengines::testhook::Calls("BR_AddSubPortEx"));
    EXPECT_EQ(1, renderengines::testhook::Calls("BR_Rotate"));
    float angle = 0;
    manager.WithEngine([&](CRenderInterface& e) { return e.GetRotate(0, &angle); });
    EXPECT_EQ(-90.0f, angle);
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, manager.SetFilterType(0, 4));
}

// Mono10 and BayerRG8 frames shown on both engines: the GDI engine gets
// both converted, the Direct3D engine the Bayer frame only.
TEST_F(Manager, ConversionPerEngineShowsTheSamePicture)
{
    const std::vector<uint8_t> mono10{0xFC, 0x03, 0x00, 0x02, 0x04, 0x00, 0x00, 0x01};  // 255 128 1 64
    const std::vector<uint8_t> bayer{10, 20, 30, 40};                                   // R G / G B
    const struct { uint32_t type; const std::vector<uint8_t>* frame; QRgb topLeft; } rows[] = {
        {0x01100003u, &mono10, qRgb(255, 255, 255)}, {0x01080009u, &bayer, qRgb(10, 25, 40)}};
    for (const auto& row : rows) {
        for (int engine : {kGdi, kD3d}) {
            SCOPED_TRACE(testing::Message() << std::hex << row.type << " engine " << engine);
            CRenderManager m(1);
            HeadlessTarget shownOn{QSize()};
            ASSERT_EQ(0, m.Create(row.type, engine));
            ASSERT_EQ(0, m.AddSubPort(0, shownOn.WindowHandle()));
            ASSERT_EQ(0, m.RenderFrame(row.frame->data(), uint32_t(row.frame->size()), 2, 2));
            const QImage picture = shownOn.LastImage(0);
            ASSERT_EQ(QSize(2, 2), picture.size());
            EXPECT_EQ(row.topLeft, picture.pixel(0, 0) | 0xFF000000u);
            m.Destroy();
        }
    }
}

TEST_F(Manager, ZeroSizedJpegFrameShownAtItsPictureSize)
{
    QImage grey(40, 30, QImage::Format_Grayscale8);
    grey.fill(200);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(grey.save(&buffer, "JPG"));
    for (int engine : {kGdi, kD3d}) {
        CRenderManager m(1);
        HeadlessTarget shownOn{QSize()};
        ASSERT_EQ(0, m.Create(0x80180001u, engine));
        ASSERT_EQ(0, m.AddSubPort(0, shownOn.WindowHandle()));
        ASSERT_EQ(0, m.RenderFrame(jpeg.constData(), uint32_t(jpeg.size()), 0, 0)) << engine;
        EXPECT_EQ(QSize(40, 30), shownOn.LastImage(0).size()) << engine;
        EXPECT_NEAR(200, qGray(shownOn.LastImage(0).pixel(20, 15)), 2);
        EXPECT_NE(OXA_E_RENDER_CALLORDER, m.RenderFrame("not a jpeg", 10, 0, 0));
        EXPECT_NE(0, m.RenderFrame("not a jpeg", 10, 0, 0));
        m.Destroy();
    }
}

// A JPEG frame is decoded at the smallest of 1/2, 1/4 and 1/8 of its size
// that covers every port's window (turned with the port), and whole when a
// port shows a part of it or a window's size is unknown.
TEST_F(Manager, JpegFrameDecodedAtTheSizeItsWindowsShowIt)
{
    QImage grey(160, 120, QImage::Format_Grayscale8);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            grey.setPixel(x, y, qRgb(x, x, x));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(grey.save(&buffer, "JPG", 95));
    const OXA_VIDEORENDER_RECT leftHalf{0.0f, 0.5f, 0.0f, 1.0f}, whole{0.0f, 1.0f, 0.0f, 1.0f};
    const struct Case {
        const char* what;
        QSize window, second;  // second: a port of its own when valid
        float angle;
        const OXA_VIDEORENDER_RECT* source;
        QSize decoded;
    } cases[] = {
        {"half", {80, 60}, {}, 0, nullptr, {80, 60}},
        {"wider than half", {100, 60}, {}, 0, nullptr, {160, 120}},
        {"a quarter covers it", {30, 20}, {}, 0, nullptr, {40, 30}},
        {"an eighth", {20, 15}, {}, 0, nullptr, {20, 15}},
        {"larger than the picture", {320, 240}, {}, 0, nullptr, {160, 120}},
        {"turned a quarter", {60, 80}, {}, 90, nullptr, {80, 60}},
        {"turned a quarter, too tall for half", {60, 100}, {}, 270, nullptr, {160, 120}},
        {"turned askew", {40, 20}, {}, 30, nullptr, {80, 60}},
        {"the larger of two windows", {80, 60}, {20, 15}, 0, nullptr, {80, 60}},
        {"a part shown", {20, 15}, {}, 0, &leftHalf, {160, 120}},
        {"the whole shown again", {20, 15}, {}, 0, &whole, {20, 15}},
        {"a window of no size", {}, {}, 0, nullptr, {160, 120}},
    };
    for (const Case& c : cases) {
        for (int engine : {kGdi, kD3d}) {
            SCOPED_TRACE(testing::Message() << c.what << ", engine " << engine);
            CRenderManager m(1);
            HeadlessTarget window{c.window}, second{c.second};
            ASSERT_EQ(0, m.Create(0x80180001u, engine));
            ASSERT_EQ(0, m.AddSubPort(0, window.WindowHandle()));
            if (c.second.isValid()) {
                ASSERT_EQ(0, m.AddSubPort(1, second.WindowHandle()));
            }
            if (c.angle != 0) {
                ASSERT_EQ(0, m.WithEngine([&](CRenderInterface& e) { return e.Rotate(0, c.angle); }));
            }
            if (c.source == &whole) {
                ASSERT_EQ(0, m.SetDisplayRect(0, &leftHalf, nullptr));
            }
            if (c.source != nullptr) {
                ASSERT_EQ(0, m.SetDisplayRect(0, c.source, nullptr));
            }
            ASSERT_EQ(0, m.RenderFrame(jpeg.constData(), uint32_t(jpeg.size()), 0, 0));
            uint32_t w = 0, h = 0;
            renderengines::testhook::LastFrameSize(&w, &h);
            EXPECT_EQ(c.decoded, QSize(int(w), int(h)));
            if (c.angle == 0 && c.source == nullptr && c.window.isValid()) {
                // The window shows the picture as it is, scaled: the grey of a column at its place.
                const QImage shown = window.LastImage(0);
                ASSERT_EQ(c.window, shown.size());
                const int x = shown.width() * 3 / 4;
                EXPECT_NEAR(160 * 3 / 4, qGray(shown.pixel(x, shown.height() / 2)), 4);
            }
            m.Destroy();
        }
    }
}

// A frame of more scans than any encoder writes, or whose header claims more
// pixels than the cap, is refused before it is decoded; the last frame shown stays.
TEST_F(Manager, ManyScanAndOversizedJpegFramesAreRefused)
{
    const QByteArray progressive = lotqr::test::EncodedPicture("jpeg", QSize(40, 30), true);
    const QByteArray manyScans = lotqr::test::JpegWithLastScanRepeated(progressive, 10000);
    const QByteArray oversized = lotqr::test::JpegClaimingSize(lotqr::test::EncodedPicture("jpeg"), QSize(9000, 9000));
    ASSERT_FALSE(manyScans.isEmpty());
    ASSERT_EQ(0, manager.Create(0x80180001u, kGdi));
    ASSERT_EQ(0, manager.AddSubPort(0, target.WindowHandle()));
    ASSERT_EQ(0, manager.RenderFrame(progressive.constData(), uint32_t(progressive.size()), 0, 0));
    ASSERT_EQ(QSize(40, 30), target.LastImage(0).size());
    for (const QByteArray& frame : {manyScans, oversized}) {
        EXPECT_NE(0, manager.RenderFrame(frame.constData(), uint32_t(frame.size()), 0, 0));
        EXPECT_EQ(QSize(40, 30), target.LastImage(0).size());
    }
}

TEST_F(Manager, EngineErrorSkipsThatFrameOnly)
{
    const uint8_t frame[16] = {};
    ASSERT_EQ(0, manager.Create(kMono8Type, kGdi));
    manager.SetDisplayCB(&Shown::Callback, &shown);
    renderengines::testhook::ForceResult(0x80000002);
    EXPECT_EQ(OXA_E_RENDER_RESOURCE, manager.RenderFrame(frame, 16, 4, 4));
    EXPECT_TRUE(shown.infos.empty());
    renderengines::testhook::ForceResult(0);
    EXPECT_EQ(0, manager.RenderFrame(frame, 16, 4, 4));
    EXPECT_EQ(1u, shown.infos.size());
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, manager.RenderFrame(frame, 16, 70000, 70000));
}

} // namespace
} // namespace videorender
