// The preview's road end to end: frames and result masks that the simulated
// camera sends through the real control chain, decoded on the render thread
// and shown on a facade with SetQImage and the eraser overlay's
// ReplaceImage, as the run view hosts it. With LOTQR_FACADE_SHOT set, the
// shown facade is saved there (run under Xvfb for a picture to review).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QThread>

#include <atomic>

#include "BXRRenderWidget.h"
#include "ControlChainFixture.h"
#include "DrawMaskEraserImageWidget.h"
#include "MaskImageBuilder.h"

namespace {

constexpr unsigned kJpegPixelType = 0x80180001u;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The host's side: decode on the control object's render thread, show on
// the GUI thread.
class Preview {
public:
    explicit Preview(int cameraId) : m_cameraId(cameraId)
    {
        facade.resize(640, 480);
        facade.show();
    }
    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void*, const void* drawData, void* user)
    {
        auto* self = static_cast<Preview*>(user);
        if (!frame || frame->pixelType != kJpegPixelType)
            return;
        const QImage image = QImage::fromData(static_cast<const uchar*>(frame->data), int(frame->length), "JPEG");
        QImage mask;
        std::vector<QImage> masks;
        if (drawData &&
            MaskImageBuilder::DecodeMasks(*static_cast<const CHUNK_LIST*>(drawData), image.size(), [](int) { return true; },
                                          &masks))
            MaskImageBuilder::GetInstance()->ComposeOverlay(self->m_cameraId, masks, mask);
        QMetaObject::invokeMethod(
            &self->facade,
            [self, image, mask] {
                self->facade.SetQImage(image);
                if (!mask.isNull()) {
                    self->facade.GetDrawEraserWidget()->ReplaceImage(mask);
                    ++self->masksShown;
                }
                ++self->framesShown;
            },
            Qt::QueuedConnection);
    }
    bool WaitForFrames(int count, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while ((framesShown < count || masksShown < count) && timer.elapsed() < ms)
            QTest::qWait(10);
        return framesShown >= count && masksShown >= count;
    }

    BXRRenderWidget facade;
    std::atomic<int> framesShown{0};
    std::atomic<int> masksShown{0};

private:
    const int m_cameraId;
};

class FacadeChainTest : public lotqr::chain::ControlChainFixture {
protected:
    lotqr::chain::ChainOptions firstChainOptions() override
    {
        lotqr::chain::ChainOptions options = lotqr::chain::chainOptions();
        options.camera.frameRate = 10;
        options.camera.imageWidth = kWidth;
        options.camera.imageHeight = kHeight;
        return options;
    }
    void TearDown() override
    {
        if (control()) {
            control()->SetImageCallback(nullptr, nullptr);  // returns once no call runs
            control()->StopGrabbing();
        }
        ControlChainFixture::TearDown();
    }
};

// Mask pixels the overlay marks, counted.
int Marked(const QImage& overlay)
{
    int marked = 0;
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x)
            marked += qAlpha(overlay.pixel(x, y)) > 0;
    return marked;
}

TEST_F(FacadeChainTest, CameraFramesAndMasksShowOnTheFacade)
{
    // The blob counter sends a mask of the blobs it found with every frame.
    ASSERT_TRUE(control()->IsValidModule(control()->AddModule(QStringLiteral("blobcount"), 0))) << lastError();
    Preview preview(control()->GetDeviceID());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview.facade));
    control()->SetImageCallback(&Preview::OnImage, &preview);
    ASSERT_TRUE(control()->StartGrabbing()) << lastError();
    ASSERT_TRUE(preview.WaitForFrames(3)) << preview.framesShown << " frames, " << preview.masksShown << " masks";

    EXPECT_EQ(preview.facade.GetDisplayType(), RENDER_WIDGET_DISPLAY_IMAGE);
    EXPECT_EQ(preview.facade.GetQImage().size(), QSize(kWidth, kHeight));
    const QImage overlay = preview.facade.GetDrawEraserWidget()->GetImageInfo();
    ASSERT_EQ(overlay.size(), QSize(kWidth, kHeight));
    const int marked = Marked(overlay);
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, kWidth * kHeight);  // blobs, not the whole picture
    // Fitted: the 4:3 picture fills the 4:3 facade.
    EXPECT_NEAR(preview.facade.GetCurrentZoomRatio(), 2.0, 0.05);

    const QString shot = qEnvironmentVariable("LOTQR_FACADE_SHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(preview.facade.grab().save(shot));
    }
}

} // namespace
