// The render engine stand-in: a frame shown pixel for pixel in an offscreen
// window, scaled to any size, rotation, crop and drawings on headless
// targets, unregistered windows refused, and the test hook.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "RenderEngines.h"
#include "RenderEnginesTestHook.h"
#include "RenderTargets.h"

namespace {

using renderengines::HeadlessTarget;
using renderengines::RenderWindow;

// A 6 x 4 RGB frame whose every pixel differs.
std::vector<uint8_t> Frame()
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            rgb.insert(rgb.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t(100 + x + y)});
    return rgb;
}

QRgb At(const std::vector<uint8_t>& rgb, int x, int y)
{
    const uint8_t* p = &rgb[size_t(3 * (y * 6 + x))];
    return qRgb(p[0], p[1], p[2]);
}

class Engines : public ::testing::Test {
protected:
    void TearDown() override
    {
        renderengines::testhook::Reset();
        if (m_tq)
            TQRD_DestroyHandle(m_tq);
        if (m_br)
            BR_DestroyHandle(m_br);
    }
    void MakeBoth()
    {
        m_tq = TQRD_CreateHandle();
        m_br = BR_CreateHandle();
        ASSERT_EQ(0, TQRD_Init(m_tq, 1, 1, 0));
        ASSERT_EQ(0, BR_Init(m_br, 0x2000, 1, 0));
        ASSERT_EQ(0, TQRD_UpdateFrameData(m_tq, m_frame.data(), uint32_t(m_frame.size()), 6, 4, 0));
        ASSERT_EQ(0, BR_UpdateFrameData(m_br, m_frame.data(), uint32_t(m_frame.size()), 6, 4, 0));
    }
    std::vector<uint8_t> m_frame = Frame();
    void* m_tq = nullptr;
    void* m_br = nullptr;
};

TEST_F(Engines, OffscreenWindowShowsTheFramePixelForPixel)
{
    MakeBoth();
    RenderWindow window;
    window.resize(6, 4);
    window.show();
    ASSERT_EQ(0, TQRD_Display(m_tq, 0, window.WindowHandle()));
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(QSize(6, 4), shown.size());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(At(m_frame, x, y), shown.pixel(x, y) | 0xFF000000u) << x << "," << y;
}

TEST_F(Engines, BothTurnTheSameWayCropAndPlace)
{
    MakeBoth();
    HeadlessTarget tq{QSize()}, br{QSize()};
    const float angle = 90.0f;
    ASSERT_EQ(0, TQRD_Rotate(m_tq, 0, angle));
    ASSERT_EQ(0, BR_Rotate(m_br, 0, &angle, 1));
    ASSERT_EQ(0, TQRD_Display(m_tq, 0, tq.WindowHandle()));
    ASSERT_EQ(0, BR_Display(m_br, 0, br.WindowHandle()));
    const QImage turned = tq.LastImage(0);
    ASSERT_EQ(QSize(4, 6), turned.size());
    EXPECT_EQ(turned, br.LastImage(0));
    // Clockwise: the top-left pixel goes to the top-right corner.
    EXPECT_EQ(At(m_frame, 0, 0), turned.pixel(3, 0));

    // Port 1: the right half of the frame, placed in the target's left half.
    HeadlessTarget placed{QSize(6, 4)};
    const RENDER_RECT_F src{0.5f, 1.0f, 0.0f, 1.0f}, dst{0.0f, 0.5f, 0.0f, 1.0f};
    ASSERT_EQ(0, TQRD_SetDisplayRect(m_tq, 1, &src, &dst));
    ASSERT_EQ(0, TQRD_Display(m_tq, 1, placed.WindowHandle()));
    const QImage half = placed.LastImage(1);
    EXPECT_EQ(At(m_frame, 3, 2), half.pixel(0, 2));
    EXPECT_EQ(qRgb(0, 0, 0), half.pixel(4, 2));
}

TEST_F(Engines, DrawingsLastUntilTheNextFrame)
{
    MakeBoth();
    HeadlessTarget target{QSize()};
    const RENDER_POINT_F line[2] = {{0.0f, 0.6f}, {1.0f, 0.6f}};
    const RENDER_COLOR white{255, 255, 255, 255};
    ASSERT_EQ(0, TQRD_DrawLines(m_tq, 0, line, 2, 1, &white, 0));
    ASSERT_EQ(0, TQRD_Display(m_tq, 0, target.WindowHandle()));
    int whites = 0;
    for (int x = 0; x < 6; ++x)
        whites += target.LastImage(0).pixel(x, 2) == qRgb(255, 255, 255);
    EXPECT_GE(whites, 4);
    ASSERT_EQ(0, TQRD_UpdateFrameData(m_tq, m_frame.data(), uint32_t(m_frame.size()), 6, 4, 0));
    ASSERT_EQ(0, TQRD_Display(m_tq, 0, target.WindowHandle()));
    EXPECT_EQ(At(m_frame, 2, 2), target.LastImage(0).pixel(2, 2));
}

// A frame shown at a size that is no whole fraction of it, grey as a decoded
// JPEG frame or in colour, whole or a part of it placed in a part of the
// target: every pixel of the place holds the frame's value where it lies in
// the frame, within a step of the frame's gradients, and the rest is black.
TEST(EngineScaling, FrameDrawnAtAnySizeShowsEachPixelFromItsPlace)
{
    constexpr int kWidth = 120, kHeight = 90;
    // Grey x + y, or red 2x, green 2y and blue 77.
    std::vector<uint8_t> grey, rgb;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            grey.push_back(uint8_t(x + y));
            rgb.insert(rgb.end(), {uint8_t(2 * x), uint8_t(2 * y), 77});
        }
    const RENDER_RECT_F whole{0, 1, 0, 1}, rightHalf{0.5f, 1, 0, 1}, leftPart{0, 0.6f, 0, 1},
        lowerPart{0.25f, 1, 0.5f, 1};
    const struct {
        const char* what;
        QSize target;
        RENDER_RECT_F src, dst;
        QRect srcPixels, dstPixels;
    } cases[] = {
        {"shrunk", {50, 37}, whole, whole, {0, 0, 120, 90}, {0, 0, 50, 37}},
        {"enlarged", {173, 101}, whole, whole, {0, 0, 120, 90}, {0, 0, 173, 101}},
        {"a part into a part", {70, 40}, rightHalf, leftPart, {60, 0, 60, 90}, {0, 0, 42, 40}},
        {"the whole into a corner", {64, 48}, whole, lowerPart, {0, 0, 120, 90}, {16, 24, 48, 24}},
    };
    for (const bool colour : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (colour ? ", colour" : ", grey"));
            void* engine = TQRD_CreateHandle();
            ASSERT_EQ(0, TQRD_Init(engine, colour ? 1 : 3, 1, 0));
            const std::vector<uint8_t>& frame = colour ? rgb : grey;
            ASSERT_EQ(0, TQRD_UpdateFrameData(engine, frame.data(), uint32_t(frame.size()), kWidth, kHeight, 0));
            ASSERT_EQ(0, TQRD_SetDisplayRect(engine, 0, &c.src, &c.dst));
            HeadlessTarget target{c.target};
            ASSERT_EQ(0, TQRD_Display(engine, 0, target.WindowHandle()));
            TQRD_DestroyHandle(engine);
            const QImage shown = target.LastImage(0);
            ASSERT_EQ(c.target, shown.size());
            int wrong = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb pixel = shown.pixel(x, y);
                    QRgb expected = qRgb(0, 0, 0);
                    int tolerance = 0;
                    if (c.dstPixels.contains(x, y)) {
                        // Where the pixel's centre falls in the frame.
                        const double fx = c.srcPixels.x() + (x - c.dstPixels.x() + 0.5) * c.srcPixels.width() /
                                                                c.dstPixels.width();
                        const double fy = c.srcPixels.y() + (y - c.dstPixels.y() + 0.5) * c.srcPixels.height() /
                                                                c.dstPixels.height();
                        const int g = int(std::lround(fx + fy));
                        expected = colour ? qRgb(int(std::lround(2 * fx)), int(std::lround(2 * fy)), 77) : qRgb(g, g, g);
                        tolerance = 3;
                    }
                    const bool near = std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
                                      std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
                                      std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
                    if (!near && ++wrong <= 3)
                        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << pixel << ", expected "
                                      << expected;
                }
            }
            EXPECT_EQ(0, wrong);
        }
    }
}

TEST_F(Engines, UnregisteredWindowsAndHandlesAreRefused)
{
    MakeBoth();
    int stranger = 0;
    EXPECT_EQ(TQRD_E_PARAMETER, TQRD_Display(m_tq, 0, &stranger));
    EXPECT_EQ(BR_E_PARAMETER, BR_Display(m_br, 0, &stranger));
    void* window = nullptr;
    {
        HeadlessTarget gone{QSize()};
        window = gone.WindowHandle();
        ASSERT_EQ(0, BR_Display(m_br, 0, window));
    }
    EXPECT_EQ(BR_E_PARAMETER, BR_Display(m_br, 0, window));
    EXPECT_EQ(TQRD_E_HANDLE, TQRD_Display(&stranger, 0, nullptr));
    EXPECT_EQ(BR_E_HANDLE, BR_Init(&stranger, 0x2000, 1, 0));
    EXPECT_EQ(TQRD_E_NOT_SUPPORT, TQRD_Init(m_tq, 0x2000, 1, 0));
}

TEST_F(Engines, HookForcesCodesFailsCreatesAndCounts)
{
    MakeBoth();
    renderengines::testhook::Reset();
    renderengines::testhook::ForceResult(int(0x8005000B));
    EXPECT_EQ(int(0x8005000B), BR_AddSubPort(m_br, 0, 0));
    renderengines::testhook::ForceResult(0);
    EXPECT_EQ(0, BR_AddSubPort(m_br, 0, 0));
    EXPECT_EQ(2, renderengines::testhook::Calls("BR_AddSubPort"));
    renderengines::testhook::FailNextCreate();
    EXPECT_EQ(nullptr, TQRD_CreateHandle());
}

} // namespace
