// Masks and range frames come from the camera: short buffers, odd lengths
// and huge sizes must give no tip, no marks and no reads past a buffer.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "DisplayImageWithPosWidget.h"
#include "DrawMaskEraserImageWidget.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

TEST(ViewRobustnessTest, ShortAndOddFramesGiveNoValue)
{
    ShownView<DisplayImageWithPosWidget> shown;
    DisplayImageWithPosWidget* view = shown.view;
    view->SetQImage(FilledImage(640, 480));
    int value = 0;
    for (int type : {DisplayImageWithPosWidget::kPixelTypeMono16, 0x01080001}) {
        std::vector<char> shortFrame(640 * 480 * 2 - 1, 1);
        view->SetFrameData(shortFrame.data(), int(shortFrame.size()), type);
        EXPECT_FALSE(view->GetPixelValue(639, 479, &value));
        view->SetFrameData(shortFrame.data(), -5, type);
        EXPECT_FALSE(view->GetPixelValue(0, 0, &value));
        view->SetFrameData(shortFrame.data(), 0, type);
        EXPECT_FALSE(view->GetPixelValue(0, 0, &value));
        view->OnUpdatePosLabel({639, 479});
    }
    view->SetFrameData(nullptr, INT_MAX, DisplayImageWithPosWidget::kPixelTypeMono16);
    // A full frame whose image then grows: the bigger image is not read from it.
    std::vector<uint16_t> frame(640 * 480, 3);
    view->SetFrameData(frame.data(), int(frame.size() * 2), DisplayImageWithPosWidget::kPixelTypeMono16);
    EXPECT_TRUE(view->GetPixelValue(639, 479, &value));
    view->SetQImage(FilledImage(4000, 3000));
    EXPECT_FALSE(view->GetPixelValue(3999, 2999, &value));
    EXPECT_FALSE(view->GetPixelValue(INT_MAX, INT_MAX, &value));
}

TEST(ViewRobustnessTest, HugeMasksAndMismatchedBytesAreRefused)
{
    DrawMaskEraserImageWidget eraser;
    eraser.resize(100, 100);
    eraser.SetEnableDrawTrail(true);
    eraser.SetImageSize(UINT_MAX, UINT_MAX);
    EXPECT_TRUE(eraser.IsNull());
    Press(&eraser, {50, 50});
    Release(&eraser, {50, 50});
    eraser.SetImageSize(70000, 70000);
    EXPECT_TRUE(eraser.IsNull());
    EXPECT_FALSE(eraser.IsTrailContainPixel(0, 0));

    eraser.SetImageSize(64, 32);
    std::vector<uchar> bytes(16, 1);
    eraser.SetImageData(bytes.data(), int(bytes.size()));
    eraser.SetImageData(bytes.data(), -1);
    eraser.SetImageData(bytes.data(), INT_MAX);
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(0, 0).alpha(), 0);

    eraser.SetDrawRadius(INT_MAX);
    Press(&eraser, {50, 50});
    Move(&eraser, {5000, -300});
    Release(&eraser, {0, 0});
    EXPECT_TRUE(eraser.IsTrailContainPixel(63, 31));
    eraser.grab();

    QImage grey(64, 32, QImage::Format_Indexed8);
    grey.setColorCount(1);
    grey.setColor(0, qRgb(200, 200, 200));
    grey.fill(0);
    eraser.ReplaceImage(grey);
    eraser.SetDrawRadius(2);
    Press(&eraser, {10, 10});
    eraser.SetImageData(grey);
    eraser.ResetData();
    eraser.grab();
}

} // namespace
