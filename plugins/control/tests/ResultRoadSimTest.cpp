// The whole result road against the simulated camera: the control object as
// the main program loads it, logged in over the real SDK, streaming frames
// into the view's image callback and into recordings.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPluginLoader>
#include <QThread>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ControlChainFixture.h"
#include "TqLoResultRecords.h"

namespace {

constexpr unsigned kJpegPixelType = 0x80180001u;
constexpr int64_t kLayoutChunkId = 3;

// What the view received, copied during the call.
struct View {
    struct Frame {
        QImage image;
        unsigned pixelType = 0;
        int totalNumber = 0;
        int modules = 0;
        bool hasLayout = false;
    };
    std::mutex mutex;
    std::vector<Frame> frames;
    std::atomic<int> clears{0};

    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void* drawData,
                        void* user)
    {
        auto* view = static_cast<View*>(user);
        if (!frame) {
            ++view->clears;
            return;
        }
        const auto* solution = static_cast<const SOLUTION_RESULT*>(result);
        Frame f;
        f.image = QImage::fromData(static_cast<const uchar*>(frame->data), int(frame->length), "JPEG");
        f.pixelType = frame->pixelType;
        f.totalNumber = solution->nTotalNum;
        f.modules = solution->vecModuleResult.size();
        const auto* chunks = static_cast<const CHUNK_LIST*>(drawData);
        for (uint32_t i = 0; chunks && i < chunks->nCount; ++i)
            f.hasLayout = f.hasLayout || chunks->entries[i].nChunkId == kLayoutChunkId;
        std::lock_guard<std::mutex> lock(view->mutex);
        view->frames.push_back(f);
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }
    bool WaitFor(size_t count, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (Count() < count && timer.elapsed() < timeoutMs)
            QThread::msleep(5);
        return Count() >= count;
    }
};

struct Recorder {
    std::mutex mutex;
    QStringList paths;
    static void OnSave(const QString& jpgPath, const QImage& image, const void* result, void* user)
    {
        auto* self = static_cast<Recorder*>(user);
        image.save(jpgPath, "JPEG");
        std::lock_guard<std::mutex> lock(self->mutex);
        self->paths << jpgPath;
    }
};

class ResultRoadSimTest : public lotqr::chain::ControlChainFixture {
protected:
    lotqr::chain::ChainOptions firstChainOptions() override
    {
        lotqr::chain::ChainOptions o = lotqr::chain::chainOptions();
        o.camera.frameRate = 60.0;
        return o;
    }
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_control = control();
        m_sim = &camera();
        // The plugin object the control object came from: its root object is shared.
        m_loader.setFileName(QStringLiteral(LOTQR_TEST_APP_DIR "/plugins/libTqLoControl.so"));
        m_plugin = qobject_cast<TqLoControlPluginInterface*>(m_loader.instance());
        ASSERT_NE(nullptr, m_plugin);
    }
    void TearDown() override
    {
        if (m_control)
            m_control->StopGrabbing();
        ControlChainFixture::TearDown();
    }

    QPluginLoader m_loader;
    TqLoControlPluginInterface* m_plugin = nullptr;
    TqLoControlInterface* m_control = nullptr;
    camsim::SimulatedCamera* m_sim = nullptr;
};

TEST_F(ResultRoadSimTest, FramesReachTheViewAtTheDisplayRateAndStopInTime)
{
    View view;
    m_control->SetImageCallback(&View::OnImage, &view);
    ASSERT_TRUE(m_control->StartGrabbing());
    ASSERT_TRUE(view.WaitFor(1));
    // The limiter's first rate sample comes from the first frame, the next one a
    // second later: measured after that, over two of its windows. A window
    // that came out below the maximum lets early frames through during the
    // next one, so the view gets about 30 frames a second on average, well
    // below the 60 the camera sends (fewer on a busy machine, but they keep coming).
    QThread::msleep(1100);
    const uint64_t sentBefore = m_sim->status().framesSent;
    const size_t shownBefore = view.Count();
    QThread::msleep(2000);
    const uint64_t sent = m_sim->status().framesSent - sentBefore;
    const size_t shown = view.Count() - shownBefore;
    EXPECT_GT(sent, 60u);
    EXPECT_GE(shown, 10u);
    EXPECT_LE(double(shown), 0.8 * double(sent)) << shown << " of " << sent;
    EXPECT_LE(shown, 2u * 48u) << shown << " of " << sent;

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(m_control->StopGrabbing());
    // One fetch time-out plus at most one second of draining.
    EXPECT_LT(timer.elapsed(), 3000);
    const size_t afterStop = view.Count();
    QThread::msleep(100);
    EXPECT_EQ(afterStop, view.Count());

    std::lock_guard<std::mutex> lock(view.mutex);
    ASSERT_FALSE(view.frames.empty());
    EXPECT_GE(view.clears, 1); // the render thread clears the view first
    for (const View::Frame& f : view.frames) {
        EXPECT_FALSE(f.image.isNull());
        EXPECT_EQ(kJpegPixelType, f.pixelType);
        EXPECT_TRUE(f.hasLayout);
    }
}

TEST_F(ResultRoadSimTest, RefreshAndClearReachTheView)
{
    View view;
    m_control->SetImageCallback(&View::OnImage, &view);
    EXPECT_FALSE(m_control->RefreshRender(true)); // no render manager before the first frame
    m_control->ClearRender();
    EXPECT_EQ(0, view.clears);
    ASSERT_TRUE(m_control->StartGrabbing());
    ASSERT_TRUE(view.WaitFor(2));
    EXPECT_FALSE(m_control->RefreshRender(false));
    ASSERT_TRUE(m_control->StopGrabbing());
    const int clears = view.clears;
    m_control->ClearRender();
    EXPECT_EQ(clears + 1, view.clears);
}

TEST_F(ResultRoadSimTest, RecordsFramesToJpegFiles)
{
    lotqr::test::TempDir root;
    Recorder recorder;
    m_plugin->SetSaveImagePath(root.path());
    m_plugin->SetSaveImageCallback(&Recorder::OnSave, &recorder);
    ASSERT_TRUE(m_control->StartGrabbing());
    ASSERT_TRUE(m_control->StartSaveImage());
    EXPECT_EQ(m_control->GetDeviceID(), m_plugin->GetSaveImageDeviceID());
    EXPECT_FALSE(m_control->StartSaveImage()); // one recording at a time
    // The waits end as soon as what they wait for is there; their deadlines
    // only catch a hang, on however busy a machine.
    constexpr int kHangMs = 30000;
    QElapsedTimer timer;
    timer.start();
    int converted = 0, received = 0;
    while (received < 10 && timer.elapsed() < kHangMs) {
        m_plugin->GetSaveImageProgress(m_control->GetDeviceID(), &converted, &received);
        QThread::msleep(10);
    }
    m_plugin->StopSaveImage(m_control->GetDeviceID(), 1);
    EXPECT_EQ(-2, m_plugin->GetSaveImageDeviceID());
    // A finished device is reported complete once, then forgotten.
    timer.restart();
    do {
        QThread::msleep(10);
        m_plugin->GetSaveImageProgress(m_control->GetDeviceID(), &converted, &received);
    } while (converted < received && timer.elapsed() < kHangMs);
    EXPECT_GE(received, 10);
    EXPECT_EQ(converted, received);
    EXPECT_FALSE(m_plugin->IsSaveImageBusy(m_control->GetDeviceID()));
    m_plugin->SetSaveImageCallback(nullptr, nullptr);

    // Frames keep coming after the recording stopped; once they stop too, no
    // frame is half way through its writing and every spool file is gone.
    ASSERT_TRUE(m_control->StopGrabbing());
    const QString dir = root.path() + QStringLiteral("/") + m_control->GetDisplayName();
    EXPECT_TRUE(QDir(dir).entryList({QStringLiteral("*.raw")}, QDir::Files).isEmpty());
    std::lock_guard<std::mutex> lock(recorder.mutex);
    if (recorder.paths.isEmpty())
        GTEST_SKIP() << "the simulated camera sends no result JSON the parser takes yet";
    for (const QString& path : recorder.paths) {
        EXPECT_TRUE(path.startsWith(dir + QLatin1Char('/'))) << path.toStdString();
        EXPECT_FALSE(QImage(path, "JPEG").isNull()) << path.toStdString();
    }
}

} // namespace
