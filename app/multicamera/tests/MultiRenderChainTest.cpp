// Two simulated cameras (127.0.0.2 and 127.0.0.3) logged in through the
// registry's own control objects, their tiles side by side in a grid of two:
// frames reach each camera's own tile, the run buttons run one camera alone,
// the refreshes after a stop show the camera's counts, reset zeroes them, a
// run over the test images ends on the camera's "TestImageEnd_OK", and every
// run ends where it should whatever ran before.
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTest>

#include <memory>
#include <vector>

#include "AppGlobals.h"
#include "COneRenderRunInfoWidget.h"
#include "ControlChainFixture.h"
#include "PluginLoader.h"
#include "QPrevTitleBar.h"
#include "TmLoRenderWidget.h"
#include "TqLoControlManager.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace lotqr::chain {
namespace {

constexpr int kFramePeriodMs = 100;
using Cell = ZEVCustomMultiSquare::CeilIndex;

QByteArray TestPicture(int shade)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(shade, shade, shade));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return jpeg;
}

void SetCameraRunState(int cameraId, bool testImageMode, bool running)
{
    CameraRunState state;
    state.testImageMode = testImageMode ? 1 : 0;
    state.running = running ? 1 : 0;
    const quint16 packed = ToCameraState(state);
    SetCameraState(cameraId, &packed);
}

// One logged-in camera and its tile.
struct Camera {
    std::unique_ptr<ControlChain> chain;
    TqLoControlInterface* control = nullptr;
    int id = -1;
    TqLoMultiOneRender* tile = nullptr;
    int frames = 0; // pictures the tile received

    QPrevTitleBar* Bar() const { return tile->Preview()->TitleBar(); }
    QString Total() const { return tile->RunInfo()->TotalValueLabel()->text(); }
    qint64 CameraTotal() const
    {
        TqLoControlInterface::RuntimeInfo info{};
        return control->GetRuntimeInfo(&info) ? info.totalNumber : -1;
    }
    bool Running() const { return FromCameraState(GetCameraState(id)).running; }
};

class MultiRenderChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool resources =
            QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_TEST_APP_DIR));
        TqLoControlManager::Instance()->LoadPlugin();
        ASSERT_NO_FATAL_FAILURE(Login(a, "127.0.0.2", "SIM0002"));
        ASSERT_NO_FATAL_FAILURE(Login(b, "127.0.0.3", "SIM0003"));
        SetMultiCameraMode(1);
        SetMultiFrameCount(2);
        grid = std::make_unique<TqLoMultiRenderWidget>();
        grid->resize(1400, 600);
        grid->show();
        grid->PlaceCamera(Cell(0, 0), a.id);
        grid->PlaceCamera(Cell(0, 1), b.id);
        for (Camera* camera : {&a, &b}) {
            camera->tile = grid->FindTile(camera->id);
            ASSERT_NE(camera->tile, nullptr);
            ASSERT_NE(camera->tile->RunInfo(), nullptr);
            QObject::connect(camera->tile, &TqLoMultiOneRender::SigImageUpdated, grid.get(),
                             [camera](QImage image, QImage, QVariant) { camera->frames += !image.isNull(); });
        }
    }

    void TearDown() override
    {
        ZEVCustomLoadingDialog::hideLoading(TqLoMultiOneRender::kRunLoadingId);
        for (Camera* camera : {&a, &b})
            if (camera->tile)
                camera->tile->WaitForRunOperations();
        grid.reset(); // takes the tiles' callbacks along
        for (Camera* camera : {&a, &b}) {
            if (camera->control) {
                camera->control->StopRun();
                camera->control->Logout();
                TqLoControlManager::Instance()->ReleaseControlByID(camera->id);
            }
            SetCameraRunState(camera->id, false, false);
            camera->chain.reset();
        }
        SetMultiCameraMode(0);
        SetMultiFrameCount(0);
    }

    void Login(Camera& camera, const char* address, const char* serial)
    {
        ChainOptions options = chainOptions(address, serial);
        options.login = false; // the registry's own object logs in
        options.camera.frameRate = 1000 / kFramePeriodMs;
        options.camera.imageWidth = 320;
        options.camera.imageHeight = 240;
        camera.chain = std::make_unique<ControlChain>(options);
        ASSERT_TRUE(camera.chain->ready()) << camera.chain->error();
        camera.id = camera.chain->device().nDeviceID;
        camera.control = TqLoControlManager::Instance()->GetOrCreateControl(&camera.chain->device());
        ASSERT_NE(camera.control, nullptr);
        ASSERT_TRUE(camera.control->Login(kUser, kPassword)) << describeLastError(camera.control);
        SetCameraRunState(camera.id, false, false);
    }

    // The run operation's end on the GUI thread.
    static bool RunEnded(TqLoMultiOneRender* tile)
    {
        tile->WaitForRunOperations();
        return QTest::qWaitFor([] { return !ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId); });
    }

    Camera a;
    Camera b;
    std::unique_ptr<TqLoMultiRenderWidget> grid;
};

TEST_F(MultiRenderChainTest, RunOnceRunsOnlyItsOwnCameraAndBothTilesShowFrames)
{
    a.Bar()->GetRunOnceButton()->click();
    ASSERT_TRUE(RunEnded(a.tile));
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.frames >= 1; }, 10000));
    QTest::qWait(5 * kFramePeriodMs); // what else would be on its way
    EXPECT_EQ(a.frames, 1);
    EXPECT_EQ(b.frames, 0);
    EXPECT_FALSE(a.tile->Preview()->CurrentImage().isNull());
    EXPECT_EQ(a.tile->Preview()->CurrentImage().size(), QSize(320, 240));
    EXPECT_TRUE(b.tile->Preview()->CurrentImage().isNull());
    EXPECT_EQ(a.Total(), "1");
    EXPECT_FALSE(a.Running());

    b.Bar()->GetRunOnceButton()->click();
    ASSERT_TRUE(RunEnded(b.tile));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.frames >= 1; }, 10000));
    EXPECT_FALSE(b.tile->Preview()->CurrentImage().isNull());
    EXPECT_FALSE(a.tile->Preview()->CurrentImage().isNull());
    EXPECT_EQ(a.frames, 1);
}

TEST_F(MultiRenderChainTest, StartRunsOneCameraAloneStopShowsItsCountsAndResetZeroesThem)
{
    b.Bar()->GetRunAllButton()->click();
    ASSERT_TRUE(RunEnded(b.tile));
    EXPECT_TRUE(b.Running());
    EXPECT_EQ(b.Bar()->GetRunAllButton()->toolTip(), "Stop");
    EXPECT_FALSE(b.Bar()->GetRunOnceButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.frames >= 3; }, 10000)) << b.frames << " frames";
    EXPECT_EQ(a.frames, 0);
    EXPECT_FALSE(a.chain->camera().status().acquiring);
    EXPECT_TRUE(b.chain->camera().status().acquiring);
    EXPECT_FALSE(a.Running());

    b.Bar()->GetRunAllButton()->click();
    ASSERT_TRUE(RunEnded(b.tile));
    EXPECT_FALSE(b.Running());
    EXPECT_TRUE(b.Bar()->GetRunOnceButton()->isEnabled());
    EXPECT_TRUE(b.tile->IsRunInfoRefreshing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b.tile->IsRunInfoRefreshing(); }, 6000));
    const qint64 counted = b.CameraTotal();
    EXPECT_GE(counted, 3);
    EXPECT_EQ(b.Total(), QString::number(counted)) << "the refreshes show the camera's count";
    EXPECT_EQ(a.Total(), "0");

    b.tile->RunInfo()->ResetButton()->click();
    EXPECT_EQ(b.Total(), "0");
    EXPECT_EQ(b.CameraTotal(), 0);
    EXPECT_EQ(b.Bar()->RunStateBadge() != nullptr, true);
}

TEST_F(MultiRenderChainTest, RunAllOverTheTestImagesEndsOnTheCamerasEvent)
{
    for (int i = 0; i < 3; ++i) {
        const QByteArray jpeg = TestPicture(60 + 60 * i);
        const QByteArray name = QByteArrayLiteral("test") + QByteArray::number(i) + ".jpg";
        ASSERT_TRUE(a.control->WriteTestImage(name.constData(), jpeg.constData(), jpeg.size()))
            << describeLastError(a.control);
    }
    ASSERT_TRUE(a.control->SetTestImageEnable(true)) << describeLastError(a.control);
    SetCameraRunState(a.id, true, false);
    a.tile->Retranslate();
    EXPECT_EQ(a.Bar()->GetRunAllButton()->toolTip(), "Run All");

    CapturedLog log;
    a.Bar()->GetRunAllButton()->click();
    ASSERT_TRUE(RunEnded(a.tile));
    EXPECT_FALSE(a.Bar()->GetRunAllButton()->isEnabled() && a.Running()) << "disabled while the images run";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.Running() && a.Bar()->GetRunAllButton()->isEnabled(); }, 15000))
        << "the run over the test images did not end; " << a.frames << " frames";
    EXPECT_TRUE(log.contains("the test images ran")) << "the camera told the end";
    EXPECT_TRUE(a.Bar()->GetRunOnceButton()->isEnabled());
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId));
    EXPECT_GE(a.frames, 1);
    EXPECT_EQ(b.frames, 0);
}

// A tile's runs one after another: Run Once, and Run ended by Stop, outside
// the test-image mode; Run All in it, ended by the camera. Every ordered pair
// occurs once, Run All after Run All among them.
enum class TileRun { Once, Run, All };

const char* Name(TileRun run)
{
    return run == TileRun::Once ? "Run Once" : run == TileRun::Run ? "Run" : "Run All";
}

const TileRun kTileRuns[] = {TileRun::All, TileRun::All,  TileRun::Once, TileRun::Once, TileRun::Run,
                             TileRun::Run, TileRun::All,  TileRun::Run,  TileRun::Once, TileRun::All};

TEST_F(MultiRenderChainTest, EveryRunOfATileEndsWhereItShouldWhateverRanBefore)
{
    constexpr int kImages = 3;
    for (int i = 0; i < kImages; ++i) {
        const QByteArray jpeg = TestPicture(60 + 60 * i);
        const QByteArray name = QByteArrayLiteral("test") + QByteArray::number(i) + ".jpg";
        ASSERT_TRUE(a.control->WriteTestImage(name.constData(), jpeg.constData(), jpeg.size()))
            << describeLastError(a.control);
    }
    ASSERT_TRUE(a.control->SetTestImageEnable(true)) << describeLastError(a.control);
    const auto sent = [&] { return a.chain->camera().status().framesSent; };
    const auto quiet = [&] {
        const uint64_t before = sent();
        QTest::qWait(4 * kFramePeriodMs);
        return sent() == before;
    };
    ZEVCustomPushButton* runOnce = a.Bar()->GetRunOnceButton();
    ZEVCustomPushButton* runAll = a.Bar()->GetRunAllButton();

    int step = 0;
    for (const TileRun run : kTileRuns) {
        SCOPED_TRACE(testing::Message() << "step " << step++ << ": " << Name(run));
        SetCameraRunState(a.id, run == TileRun::All, false);
        a.tile->Retranslate();
        const uint64_t before = sent();
        switch (run) {
        case TileRun::Once:
            ASSERT_EQ(runOnce->toolTip(), "Run Once");
            runOnce->click();
            ASSERT_TRUE(RunEnded(a.tile));
            ASSERT_TRUE(QTest::qWaitFor([&] { return sent() == before + 1; }));
            break;
        case TileRun::Run:
            ASSERT_EQ(runAll->toolTip(), "Run");
            runAll->click();
            ASSERT_TRUE(RunEnded(a.tile));
            EXPECT_TRUE(a.Running());
            EXPECT_EQ(runAll->toolTip(), "Stop");
            ASSERT_TRUE(QTest::qWaitFor([&] { return sent() >= before + 3; })) << "frames while it runs";
            runAll->click();
            ASSERT_TRUE(RunEnded(a.tile));
            EXPECT_FALSE(a.chain->camera().status().acquiring);
            break;
        case TileRun::All:
            ASSERT_EQ(runAll->toolTip(), "Run All");
            runAll->click();
            ASSERT_TRUE(RunEnded(a.tile));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !a.Running() && runAll->isEnabled(); }, 15000))
                << "the run over the test images did not end";
            EXPECT_EQ(sent(), before + kImages) << "one frame per test image";
            EXPECT_FALSE(a.chain->camera().status().acquiring) << "the end stops the acquisition";
            break;
        }
        EXPECT_FALSE(a.Running());
        EXPECT_TRUE(runOnce->isEnabled());
        EXPECT_TRUE(runAll->isEnabled());
        EXPECT_EQ(runAll->toolTip(), run == TileRun::All ? "Run All" : "Run") << "the tile is back on its run button";
        for (ZEVCustomPushButton* button : {runOnce, runAll})
            for (int status : {ZEVCustom::Normal, ZEVCustom::Hover, ZEVCustom::Disabled}) {
                const QString picture = button->cAttributeValue(QStringLiteral("BackgroundImage"), status);
                EXPECT_TRUE(QFile::exists(picture)) << qPrintable(picture);
            }
        EXPECT_TRUE(quiet()) << "the camera still sends frames";
    }
    EXPECT_EQ(b.frames, 0);
}

} // namespace
} // namespace lotqr::chain
