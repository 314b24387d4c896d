// Result masks of a frame into one green overlay: which masks are drawn,
// the grey threshold, and chunk lists that are broken in every way the
// camera's bytes can break them.
#include "MaskImageBuilder.h"
#include "RunPageFixture.h"

namespace lotqr::test {
namespace {

const QRgb kGreen = qRgba(13, 225, 13, 100);

class MaskImageBuilderTest : public RunPageTest {
protected:
    void SetUp() override
    {
        RunPageTest::SetUp();
        TqLoControlInterface::Module drawn;
        drawn.id = 6;
        drawn.resultDrawEnable = 1;
        TqLoControlInterface::Module hidden;
        hidden.id = 7;
        camera->SetModules({drawn, hidden});
        SetCurrentModuleId(5);
        MaskImageBuilder::GetInstance()->RemoveCamera(kCameraId);
    }
    bool Build(ChunkListBuilder& chunks, QImage& out, QSize frame = QSize(16, 8))
    {
        return MaskImageBuilder::GetInstance()->BuildMaskImage(kCameraId, chunks.List(), frame, out);
    }
    // Green pixels of the overlay in the left and the right 8 x 8 block.
    static std::pair<bool, bool> GreenBlocks(const QImage& overlay)
    {
        return {overlay.pixel(3, 3) == kGreen, overlay.pixel(12, 3) == kGreen};
    }
};

TEST_F(MaskImageBuilderTest, OnlyPixelsBrighterThan128AreMarked)
{
    QImage out;
    ChunkListBuilder dark;
    dark.Mask(5, Fixture("mask_gray128.jpg")).Layout();
    EXPECT_TRUE(Build(dark, out)) << "a decoded mask, even without a marked pixel";
    ASSERT_EQ(out.size(), QSize(16, 8));
    EXPECT_EQ(out.format(), QImage::Format_ARGB32);
    EXPECT_EQ(out.pixel(4, 4), 0u) << "128 stays transparent";

    ChunkListBuilder bright;
    bright.Mask(5, Fixture("mask_gray129.jpg")).Layout();
    ASSERT_TRUE(Build(bright, out));
    EXPECT_EQ(out.pixel(4, 4), kGreen) << "129 is marked";
    const uchar* bytes = out.constBits();
    EXPECT_EQ((std::vector<int>{bytes[0], bytes[1], bytes[2], bytes[3]}), (std::vector<int>{13, 225, 13, 100}))
        << "blue, green, red, alpha";
}

TEST_F(MaskImageBuilderTest, WhichModulesMasksAreDrawn)
{
    // Module 5 is current, 6 has result drawing on, 7 has it off.
    const struct {
        const char* name;
        int toolsState;
        int multi;
        int current;
        int leftModule, rightModule;
        bool built;
        std::pair<bool, bool> green;
    } cases[] = {
        {"current and drawn unite", 0, 0, 5, 5, 6, true, {true, true}},
        {"drawing switched off", 0, 0, 5, 5, 7, true, {true, false}},
        {"editing: the current module alone", 2, 0, 5, 5, 6, true, {true, false}},
        {"no current module", 0, 0, -1, 5, 6, false, {false, false}},
        {"multi-camera: every drawn module", 2, 1, -1, 6, 7, true, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPreviewToolsState(c.toolsState);
        SetMultiCameraMode(c.multi);
        SetCurrentModuleId(c.current);
        ChunkListBuilder chunks;
        chunks.Mask(c.leftModule, Fixture("mask_left.jpg")).Mask(c.rightModule, Fixture("mask_right.jpg")).Layout();
        QImage out;
        EXPECT_EQ(Build(chunks, out), c.built);
        if (c.built) {
            EXPECT_EQ(GreenBlocks(out), c.green);
        } else {
            EXPECT_TRUE(out.isNull());
        }
    }
    SetMultiCameraMode(0);
}

TEST_F(MaskImageBuilderTest, AFrameWhoseMasksAllFailClearsTheBufferAndGivesNothing)
{
    ChunkListBuilder good;
    good.Mask(5, Fixture("mask_left.jpg")).Layout();
    QImage out;
    ASSERT_TRUE(Build(good, out));
    ASSERT_FALSE(MaskImageBuilder::GetInstance()->IsBufferClear(kCameraId));

    ChunkListBuilder broken;
    broken.Mask(5, QByteArray("not a picture")).Layout();
    QImage untouched(2, 2, QImage::Format_RGB32);
    untouched.fill(Qt::red);
    QImage kept = untouched;
    EXPECT_FALSE(Build(broken, kept));
    EXPECT_EQ(kept, untouched) << "out stays as it was";
    EXPECT_TRUE(MaskImageBuilder::GetInstance()->IsBufferClear(kCameraId));
}

TEST_F(MaskImageBuilderTest, BrokenChunkListsGiveNoOverlayAndNeverReadPastTheirBytes)
{
    const QByteArray left = Fixture("mask_left.jpg");
    const struct {
        const char* name;
        std::function<void(ChunkListBuilder&)> make;
        bool built;
        std::pair<bool, bool> green;
    } cases[] = {
        {"no layout entry", [&](ChunkListBuilder& c) { c.Mask(5, left); }, false, {}},
        {"layout without data", [&](ChunkListBuilder& c) { c.Mask(5, left).Layout(); c.Last().pData = nullptr; },
         false, {}},
        {"layout shorter than its chunk id", [&](ChunkListBuilder& c) { c.Mask(5, left).Layout(); c.Last().nCapacity = 2; },
         false, {}},
        {"masks under the layout's own kind", [&](ChunkListBuilder& c) { c.Mask(5, left, 3).Layout(3); }, false, {}},
        {"the last layout entry counts", [&](ChunkListBuilder& c) { c.Layout(999).Mask(5, left).Layout(); }, true,
         {true, false}},
        {"mask without data", [&](ChunkListBuilder& c) { c.Mask(5, left); c.Last().pData = nullptr; c.Layout(); },
         false, {}},
        {"length beyond the block: only the block is read",
         [&](ChunkListBuilder& c) { c.Mask(5, left); c.Last().nLength = 1u << 30; c.Layout(); }, true, {true, false}},
        {"cut mask", [&](ChunkListBuilder& c) { c.Mask(5, left); c.Last().nCapacity = 20; c.Layout(); }, false, {}},
        {"not a JPEG", [&](ChunkListBuilder& c) { c.Mask(5, Fixture("README.md")).Layout(); }, false, {}},
        {"over 64 megapixels", [&](ChunkListBuilder& c) { c.Mask(5, WithClaimedSize(left, 10000, 8000)).Layout(); },
         false, {}},
        {"a mask of another size is left out",
         [&](ChunkListBuilder& c) { c.Mask(5, Fixture("mask_right.jpg")).Mask(5, Fixture("mask_small.jpg")).Layout(); },
         true, {false, true}},
        {"count beyond the list: 128 entries are read",
         [&](ChunkListBuilder& c) { c.Mask(5, left).Layout(); c.List().nCount = 100000; }, true, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkListBuilder chunks;
        c.make(chunks);
        QImage out;
        EXPECT_EQ(Build(chunks, out), c.built);
        if (c.built) {
            EXPECT_EQ(GreenBlocks(out), c.green);
        }
    }
}

TEST_F(MaskImageBuilderTest, MasksLargerThanTheirFrameAreLeftOut)
{
    const QByteArray left = Fixture("mask_left.jpg"); // 16 x 8
    const struct {
        const char* name;
        QByteArray mask;
        QSize frame;
        bool built;
    } cases[] = {
        {"the frame's size", left, QSize(16, 8), true},
        {"smaller than the frame", left, QSize(640, 480), true},
        {"wider than the frame", left, QSize(15, 8), false},
        {"higher than the frame", left, QSize(16, 7), false},
        {"a few bytes claiming 60 megapixels", WithClaimedSize(left, 8000, 7500), QSize(1280, 1024), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkListBuilder chunks;
        chunks.Mask(5, c.mask).Layout();
        QImage out;
        EXPECT_EQ(Build(chunks, out, c.frame), c.built);
    }
}

TEST_F(MaskImageBuilderTest, RemovingACameraFreesItsBufferOnly)
{
    ChunkListBuilder chunks;
    chunks.Mask(5, Fixture("mask_left.jpg")).Layout();
    QImage out;
    ASSERT_TRUE(Build(chunks, out));
    MaskImageBuilder::GetInstance()->RemoveCamera(kCameraId + 1);
    EXPECT_TRUE(MaskImageBuilder::GetInstance()->HasBuffer(kCameraId));
    MaskImageBuilder::GetInstance()->RemoveCamera(kCameraId);
    EXPECT_FALSE(MaskImageBuilder::GetInstance()->HasBuffer(kCameraId));
}

} // namespace
} // namespace lotqr::test
