// Raw frames through the render widget: stored from any thread, turned into
// pictures by the render thread with the encoder stand-in, once per frame
// number and only while shown.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "FrameImageConverter.h"
#include "RenderWidget.h"
#include "RuntimeLibraryBinding.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using Samples = std::vector<short>;

class FramePathTest : public ::testing::Test {
public:
    void SetUp() override { Make(LOTQR_TEST_APP_DIR); }
    void TearDown() override
    {
        facade.reset();
        RuntimeLibraryBinding::SetLibraryFolder(std::string());
        RuntimeLibraryBinding::ForgetLibrariesForTesting();
    }
    // A facade whose converter binds the encoder of `folder`.
    void Make(const QString& folder)
    {
        facade.reset();
        RuntimeLibraryBinding::SetLibraryFolder(folder.toStdString());
        RuntimeLibraryBinding::ForgetLibrariesForTesting();
        facade = std::make_unique<BXRRenderWidget>();
        facade->resize(320, 240);
        render = facade->findChild<RenderWidget*>();
        images = 0;
        QObject::connect(render, &RenderWidget::SigImageUpdate, render, [this](QImage image) {
            QMutexLocker lock(&mutex);
            ++images;
            last = image;
        }, Qt::DirectConnection);
    }
    void Show()
    {
        facade->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(facade.get()));
    }
    void Load(const Samples& samples, int w, int h, int frameNum)
    {
        _RENDER_FRAME_INFO_ frame{};
        frame.pData = reinterpret_cast<unsigned char*>(const_cast<short*>(samples.data()));
        frame.nDataLen = int(samples.size() * sizeof(short));
        frame.nPixelType = FramePixelType::kMono16;
        frame.nWidth = w;
        frame.nHeight = h;
        frame.nFrameNum = frameNum;
        ASSERT_EQ(facade->LoadCameraImage(frame), 0);
    }
    int Images()
    {
        QMutexLocker lock(&mutex);
        return images;
    }
    QImage Last()
    {
        QMutexLocker lock(&mutex);
        return last;
    }
    // Waits until `count` images arrived, or the time is up.
    bool WaitForImages(int count, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (Images() < count && timer.elapsed() < ms)
            QTest::qWait(10);
        return Images() >= count;
    }

    std::unique_ptr<BXRRenderWidget> facade;
    RenderWidget* render = nullptr;
    QMutex mutex;
    int images = 0;
    QImage last;
    const Samples kFrame{-32768, 100, 200, 300};
};

TEST_F(FramePathTest, ARangeFrameShowsOnceInGreysAndAgainForANewRange)
{
    Show();
    facade->StartRender();
    facade->StartRender();
    EXPECT_TRUE(render->IsRendering());
    Load(kFrame, 4, 1, 1);
    ASSERT_TRUE(WaitForImages(1));
    const QImage image = Last();
    EXPECT_EQ(qGray(image.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(image.pixel(2, 0)), 127);
    EXPECT_EQ(qGray(image.pixel(3, 0)), 255);
    Load(kFrame, 4, 1, 1);  // the same number: nothing new
    QTest::qWait(100);
    EXPECT_EQ(Images(), 1);
    // The view shows what the thread made, on the GUI thread.
    EXPECT_EQ(facade->GetQImage().size(), QSize(4, 1));

    facade->SetRangeImageMode(RANGE_IMAGE_MODE_FIXED);
    facade->SetRangeImageRange(300, 100);  // the stored frame is drawn again
    ASSERT_TRUE(WaitForImages(2));
    EXPECT_EQ(qGray(Last().pixel(1, 0)), 255);
    facade->StopRender();
    EXPECT_FALSE(render->IsRendering());
}

TEST_F(FramePathTest, HiddenOrNotShowingImagesNothingIsMade)
{
    facade->StartRender();
    Load(kFrame, 4, 1, 1);
    QTest::qWait(100);
    EXPECT_EQ(Images(), 0);  // hidden
    Show();
    ASSERT_TRUE(WaitForImages(1));

    // Display type 0 takes frames as done without drawing them.
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_NONE);
    Load(kFrame, 2, 2, 2);
    QElapsedTimer timer;
    timer.start();
    while (render->LastFrameNumber() != 2 && timer.elapsed() < 5000)
        QTest::qWait(10);
    ASSERT_EQ(render->LastFrameNumber(), 2);
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_IMAGE);
    QTest::qWait(100);
    EXPECT_EQ(Images(), 1);
    Load(kFrame, 2, 2, 3);
    EXPECT_TRUE(WaitForImages(2));
}

TEST_F(FramePathTest, WithoutTheEncoderNoImageArrives)
{
    lotqr::test::TempDir empty;
    Make(empty.path());
    Show();
    facade->StartRender();
    Load(kFrame, 4, 1, 1);
    QTest::qWait(200);
    EXPECT_EQ(Images(), 0);
}

TEST_F(FramePathTest, FramesThatLieAboutTheirLengthAreRefused)
{
    _RENDER_FRAME_INFO_ frame{};
    frame.nDataLen = 16;
    EXPECT_EQ(facade->LoadCameraImage(frame), RENDER_WIDGET_INVALID_ARGUMENT);  // no data
    frame.nDataLen = -1;
    EXPECT_EQ(facade->LoadCameraImage(frame), RENDER_WIDGET_INVALID_ARGUMENT);
    frame.nDataLen = 0;
    EXPECT_EQ(facade->LoadCameraImage(frame), 0);

    // A frame claiming more pixels than its data holds never reaches the view.
    Show();
    facade->StartRender();
    Load(kFrame, 400, 300, 5);
    QTest::qWait(150);
    EXPECT_EQ(Images(), 0);
}

// Frames stored from a worker while the thread renders them, and the widget
// destroyed while rendering: clean under the sanitizers.
TEST_F(FramePathTest, WorkersAndTeardownWhileRendering)
{
    Show();
    facade->StartRender();
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        Samples samples(64 * 48);
        for (int n = 1; !stop; ++n) {
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = short((i * n) % 4000);
            _RENDER_FRAME_INFO_ frame{};
            frame.pData = reinterpret_cast<unsigned char*>(samples.data());
            frame.nDataLen = int(samples.size() * sizeof(short));
            frame.nPixelType = FramePixelType::kMono16;
            frame.nWidth = n % 2 ? 64 : 48;
            frame.nHeight = n % 2 ? 48 : 64;
            frame.nFrameNum = n;
            facade->LoadCameraImage(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    EXPECT_TRUE(WaitForImages(3));
    stop = true;
    worker.join();
    facade.reset();  // the thread still runs: teardown stops it
}

} // namespace
