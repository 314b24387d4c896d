// The run page's frame handler on a device thread: what reaches the GUI
// thread for null, foreign, broken and good frames, the bound on decoded
// frames in flight, and the hand-over of the callback when the page goes.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <atomic>
#include <thread>

#include "FrameDump.h"
#include "JpegDecoder.h"
#include "RunInfoWidget.h"
#include "RunPageFixture.h"
#include "SolutionResultVariant.h"
#include "ZevTools.h"

namespace lotqr::test {
namespace {

constexpr unsigned kJpeg = 0x80180001u;

// What the preview would get: every SigImageUpdated, as delivered.
struct Delivery {
    QSize image, mask;
    bool resultValid = false;
    int total = -1;
    bool onGuiThread = false;
};

class FrameCallbackTest : public RunPageTest {
protected:
    void SetUp() override
    {
        RunPageTest::SetUp();
        QObject::connect(page.get(), &SchemeRunWidget::SigImageUpdated, &receiver,
                         [this](QImage image, QImage mask, QVariant result) {
                             Delivery d;
                             d.image = image.size();
                             d.mask = mask.size();
                             d.resultValid = result.isValid();
                             SOLUTION_RESULT r;
                             ToSolutionResult(result, r);
                             d.total = r.nTotalNum;
                             d.onGuiThread = QThread::currentThread() == qApp->thread();
                             deliveries << d;
                         });
        page->OnRunMode(RUN_MODE_ONCE, false); // registers the frame callback
        SetCurrentModuleId(5);
    }

    // Fires the frames one after another on a device thread of their own.
    void FireOnDeviceThread(const std::function<void()>& fire)
    {
        std::thread device(fire);
        device.join();
    }

    static SOLUTION_RESULT Result(int total, const QString& name = QStringLiteral("Inspect"))
    {
        SOLUTION_RESULT r;
        r.strSolutionName = name;
        r.nTotalNum = total;
        r.nNgNum = total / 2;
        r.nRunningResult = 1;
        return r;
    }

    static TqLoControlInterface::ImageFrame Frame(const QByteArray& bytes, unsigned pixelType = kJpeg)
    {
        return {const_cast<char*>(bytes.constData()), unsigned(bytes.size()), 64, 48, pixelType, 270};
    }

    QObject receiver;
    QList<Delivery> deliveries;
    BusRecorder bus;
};

TEST_F(FrameCallbackTest, NullFrameClearsTheViewsAndLeavesTheStatistics)
{
    DEVICE_RUNTIME_INFO shown = ZeroedRuntimeInfo();
    shown.totalNumber = 5;
    emit page->RunInfo()->SigUpdateRuntimeInfo(shown);
    const SOLUTION_RESULT empty;
    FireOnDeviceThread([&] { camera->FireImage(nullptr, &empty, nullptr); });
    ProcessEventsUntil([&] { return !deliveries.isEmpty() && !bus.results.isEmpty(); });
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_TRUE(deliveries[0].image.isEmpty() && deliveries[0].mask.isEmpty());
    EXPECT_FALSE(deliveries[0].resultValid) << "an invalid variant";
    ASSERT_EQ(bus.results.size(), 1);
    EXPECT_EQ(bus.results[0].nTotalNum, 0);
    EXPECT_TRUE(bus.results[0].vecModuleResult.isEmpty());
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 5");
}

TEST_F(FrameCallbackTest, AFrameOfAnotherPixelTypeIsLoggedAndDropped)
{
    LogCapture log;
    const QByteArray bytes = Fixture("frame_64x48.jpg");
    const SOLUTION_RESULT result = Result(9);
    FireOnDeviceThread([&] {
        const auto frame = Frame(bytes, 0x01080001u);
        camera->FireImage(&frame, &result, nullptr);
    });
    QApplication::processEvents();
    QThread::msleep(50);
    QApplication::processEvents();
    EXPECT_EQ(log.Count(oxalog::Warn, QStringLiteral("Unsupport PixelType 1080001")), 1);
    EXPECT_TRUE(deliveries.isEmpty());
    EXPECT_TRUE(bus.results.isEmpty());
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 0");
}

TEST_F(FrameCallbackTest, AGoodFrameArrivesDecodedWithItsMaskOnTheGuiThread)
{
    const QByteArray bytes = Fixture("frame_64x48.jpg");
    const SOLUTION_RESULT result = Result(12);
    ChunkListBuilder chunks;
    chunks.Mask(5, Fixture("mask_left.jpg")).Layout();
    FireOnDeviceThread([&] {
        const auto frame = Frame(bytes);
        camera->FireImage(&frame, &result, &chunks.List());
    });
    ProcessEventsUntil([&] { return !deliveries.isEmpty(); });
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries[0].image, QSize(64, 48));
    EXPECT_EQ(deliveries[0].mask, QSize(16, 8));
    EXPECT_EQ(deliveries[0].total, 12);
    EXPECT_TRUE(deliveries[0].onGuiThread);
    ProcessEventsUntil([&] { return !bus.results.isEmpty(); });
    ASSERT_EQ(bus.results.size(), 1);
    EXPECT_EQ(bus.results[0].nTotalNum, 12);
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 12");
    EXPECT_EQ(page->RunInfo()->NgText(), "NG: 6");
    EXPECT_EQ(page->RunInfo()->ResultImage(), ":/Client/TqSmartCamClient/bg_ng.png");
}

TEST_F(FrameCallbackTest, AFrameThatDoesNotDecodeCountsAndIsKeptForALook)
{
    LogCapture log;
    const QByteArray whole = Fixture("frame_64x48.jpg");
    const QByteArray cut = whole.left(whole.indexOf(QByteArray("\xFF\xDA", 2))); // headers, no scan
    const SOLUTION_RESULT result = Result(12);
    FireOnDeviceThread([&] {
        const auto frame = Frame(cut);
        camera->FireImage(&frame, &result, nullptr);
    });
    ProcessEventsUntil([&] { return !bus.results.isEmpty(); });
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 12") << "the statistics follow all the same";
    EXPECT_TRUE(deliveries.isEmpty()) << "no image";
    EXPECT_EQ(log.Count(oxalog::Error, QStringLiteral("QImage loadFromData Failed [TotalNum 12]")), 1);
    FrameDump dump(TQRInterface::userDataPath());
    QFile kept(dump.PathFor(12));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);
    kept.close();

    // At most FrameDump::kKept stay; the oldest go.
    ASSERT_TRUE(kept.open(QIODevice::ReadWrite));
    ASSERT_TRUE(kept.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    kept.close();
    FireOnDeviceThread([&] {
        for (int total = 100; total < 100 + FrameDump::kKept; ++total) {
            const SOLUTION_RESULT r = Result(total);
            const auto frame = Frame(cut);
            camera->FireImage(&frame, &r, nullptr);
        }
    });
    const QStringList dumps =
        QDir(TQRInterface::userDataPath()).entryList({QStringLiteral("TotalNum_*_FrameData.jpg")}, QDir::Files);
    EXPECT_EQ(dumps.size(), FrameDump::kKept);
    EXPECT_FALSE(dumps.contains(QStringLiteral("TotalNum_12_FrameData.jpg"))) << "the oldest went";
    EXPECT_TRUE(dumps.contains(QStringLiteral("TotalNum_119_FrameData.jpg")));
    for (const QString& name : dumps)
        QFile::remove(TQRInterface::userDataPath() + QLatin1Char('/') + name);
}

TEST_F(FrameCallbackTest, AtMostTwoDecodedFramesWaitForTheGuiThread)
{
    LogCapture log;
    const QByteArray bytes = Fixture("frame_64x48.jpg");
    FireOnDeviceThread([&] {
        for (int total = 1; total <= 5; ++total) {
            const SOLUTION_RESULT r = Result(total);
            const auto frame = Frame(bytes);
            camera->FireImage(&frame, &r, nullptr);
        }
    });
    EXPECT_EQ(page->FramesInFlight(), SchemeRunWidget::kMaxFramesInFlight);
    ProcessEventsUntil([&] { return bus.results.size() == 5 && page->FramesInFlight() == 0; });
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_EQ(deliveries[0].total, 1);
    EXPECT_EQ(deliveries[1].total, 2);
    EXPECT_EQ(bus.results.size(), 5) << "every result reaches the bus";
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 5") << "and the statistics";
    EXPECT_EQ(log.Count(oxalog::Debug, QStringLiteral("Frame skipped")), 3);

    FireOnDeviceThread([&] {
        const SOLUTION_RESULT r = Result(6);
        const auto frame = Frame(bytes);
        camera->FireImage(&frame, &r, nullptr);
    });
    ProcessEventsUntil([&] { return deliveries.size() == 3; });
    EXPECT_EQ(deliveries.size(), 3) << "decoded again once the GUI caught up";
}

TEST_F(FrameCallbackTest, ThePageGoesOnlyAfterTheFrameInFlight)
{
    // The handler is held inside the mask building's module look-up.
    SetPreviewToolsState(0);
    QSemaphore entered, release;
    std::atomic<bool> handlerLeft{false};
    camera->SetCallHook("FindModuleByID", [&] {
        entered.release();
        release.acquire();
    });
    const QByteArray bytes = Fixture("frame_64x48.jpg");
    const SOLUTION_RESULT result = Result(3);
    ChunkListBuilder chunks;
    chunks.Mask(6, Fixture("mask_left.jpg")).Layout();
    std::thread device([&] {
        const auto frame = Frame(bytes);
        camera->FireImage(&frame, &result, &chunks.List());
        handlerLeft = true;
    });
    ASSERT_TRUE(entered.tryAcquire(1, 5000));
    std::thread releaser([&] {
        QThread::msleep(200);
        release.release();
    });
    QElapsedTimer timer;
    timer.start();
    page.reset(); // clears the callback
    EXPECT_GE(timer.elapsed(), 150) << "the page went while its handler ran";
    device.join();
    releaser.join();
    EXPECT_TRUE(handlerLeft);
}

// The device thread decodes into the pictures of earlier frames once the GUI
// has let go of them: in place, never into one still shown.
TEST(JpegDecoderTest, APictureIsReusedInPlaceOnlyOnceReleased)
{
    const QByteArray left = Fixture("mask_left.jpg"), right = Fixture("mask_right.jpg");
    std::thread device([&] { // a thread of its own: no pictures kept from other tests
        QImage shown, next;
        ASSERT_TRUE(JpegDecoder::Decode(left.constData(), left.size(), &shown));
        const QImage leftPixels = shown.copy();
        ASSERT_TRUE(JpegDecoder::Decode(right.constData(), right.size(), &next));
        const QImage rightPixels = next.copy();
        ASSERT_NE(leftPixels, rightPixels);
        EXPECT_EQ(shown, leftPixels) << "a picture still held is not written";
        EXPECT_NE(next.constBits(), shown.constBits());

        const qint64 released = next.cacheKey();
        next = QImage();
        QImage again;
        ASSERT_TRUE(JpegDecoder::Decode(left.constData(), left.size(), &again));
        EXPECT_EQ(again.cacheKey(), released) << "the released picture, not a copy of it";
        EXPECT_EQ(again, leftPixels) << "wholly overwritten";
        EXPECT_EQ(shown, leftPixels);
    });
    device.join();
}

} // namespace
} // namespace lotqr::test
