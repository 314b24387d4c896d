// A camera tile over the fake control object: the run operations and what
// they leave in the camera state, the shared run indicator, the runtime
// refreshes after a stop, the end of a test-image run, the statistics from
// frames, activation and division changes, and the scheme switch.
#include <QSignalSpy>
#include <thread>

#include "COKRateLabel.h"
#include "COneRenderRunInfoWidget.h"
#include "CRunStateWidget.h"
#include "ListenRegistry.h"
#include "MultiRenderFixture.h"
#include "OxaLog.h"
#include "QPrevTitleBar.h"
#include "SchemeListRefreshThread.h"
#include "SchemeManagerWidget.h"
#include "TmLoRenderWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/Gate.h"
#include "lotqr/testsupport/LogCapture.h"

namespace lotqr::multirender::test {
namespace {

const QStringList kRunCalls = {"RunOnce", "StopRun", "StartContinuousRun", "StopAcquisition", "RunTestImageOnce"};

QStringList RunCalls(FakeControl* camera)
{
    QStringList calls;
    for (const QString& call : camera->CallLog()) {
        const QString name = call.section(QLatin1Char('('), 0, 0);
        if (kRunCalls.contains(name))
            calls << name;
    }
    return calls;
}

class TileTest : public MultiRenderTest {
protected:
    void SetUp() override
    {
        MultiRenderTest::SetUp();
        tile = std::make_unique<TqLoMultiOneRender>(kCameraA);
    }
    void TearDown() override
    {
        if (tile)
            tile->Activate(false);
        tile.reset();
        MultiRenderTest::TearDown();
    }
    QPrevTitleBar* Bar() const { return tile->Preview()->TitleBar(); }
    int Badge() const { return Bar()->RunStateBadge()->State(); }
    // Activates the tile, then forgets the calls that made.
    void Activate()
    {
        tile->Activate(true);
        ASSERT_NE(tile->RunInfo(), nullptr);
        cameraA->ClearCallLog();
    }

    std::unique_ptr<TqLoMultiOneRender> tile;
};

struct RunCase {
    const char* name;
    bool testImageMode;
    bool running;
    bool once;
    const char* call;
    bool runningAfter;
    const char* indicatorText;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunOperations : public TileTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunOperations, CallTheDeviceAndSetTheFlagOnlyOnSuccess)
{
    const RunCase& c = GetParam();
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        SetState(kCameraA, c.testImageMode, c.running);
        cameraA->ClearCallLog();
        if (refused)
            cameraA->FailCall(c.call, 0x80000001u);
        lotqr::test::LogCapture log;
        tile->RunOpt(c.once);
        EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId));
        EXPECT_EQ(ZEVCustomLoadingDialog::loadingDialog(TqLoMultiOneRender::kRunLoadingId)->labelText(),
                  c.indicatorText);
        ASSERT_TRUE(FinishRun(*tile));
        EXPECT_EQ(RunCalls(cameraA), QStringList{c.call});
        EXPECT_EQ(bool(State(kCameraA).running), refused ? c.running : c.runningAfter);
        EXPECT_EQ(bool(State(kCameraA).testImageMode), c.testImageMode);
        EXPECT_EQ(log.Count(oxalog::Error, QString::fromLatin1(c.call) + " failed"), refused ? 1 : 0);
        // The buttons follow the real state.
        const bool testRunning = c.testImageMode && State(kCameraA).running;
        EXPECT_EQ(Bar()->GetRunOnceButton()->isEnabled(), !State(kCameraA).running);
        EXPECT_EQ(Bar()->GetRunAllButton()->isEnabled(), !testRunning);
        cameraA->FailCall(c.call, 0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tile, RunOperations,
    ::testing::Values(RunCase{"RunOnce", false, false, true, "RunOnce", false, "Run Once"},
                      RunCase{"RunOnceWhileRunning", false, true, true, "RunOnce", true, "Run Once"},
                      RunCase{"Stop", false, true, false, "StopRun", false, "Stop Running"},
                      RunCase{"Start", false, false, false, "StartContinuousRun", true, "Start Running"},
                      RunCase{"StopTestImages", true, true, true, "StopAcquisition", false, "Stop Running"},
                      RunCase{"DetectSample", true, false, true, "StartContinuousRun", true, "Detect Sample"},
                      RunCase{"DetectAllSamples", true, false, false, "RunTestImageOnce", true,
                              "Detect All Samples"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(TileTest, RunButtonsFollowTheCameraState)
{
    struct ButtonCase {
        bool testImageMode, running;
        const char* onceTip;
        const char* allTip;
        bool onceEnabled, allEnabled;
        const char* allPicture;
    };
    const ButtonCase cases[] = {
        {true, false, "Run", "Run All", true, true, "ic_continuousoperation_normal.png"},
        {true, true, "Run", "Run All", false, false, "ic_continuousoperation_normal.png"},
        {false, true, "Run Once", "Stop", false, true, "ic_stop_normal.png"},
        {false, false, "Run Once", "Run", true, true, "ic_continuousoperation_normal.png"},
    };
    for (const ButtonCase& c : cases) {
        SetState(kCameraA, c.testImageMode, c.running);
        tile->Retranslate();
        ZEVCustomPushButton* once = Bar()->GetRunOnceButton();
        ZEVCustomPushButton* all = Bar()->GetRunAllButton();
        EXPECT_EQ(once->toolTip(), c.onceTip);
        EXPECT_EQ(all->toolTip(), c.allTip);
        EXPECT_EQ(once->isEnabled(), c.onceEnabled);
        EXPECT_EQ(all->isEnabled(), c.allEnabled);
        EXPECT_TRUE(all->cAttributeValue(QStringLiteral("BackgroundImage"), 0).endsWith(c.allPicture))
            << all->cAttributeValue(QStringLiteral("BackgroundImage"), 0).toStdString();
        EXPECT_EQ(once->cAttributeValue(QStringLiteral("BackgroundImage"), 3),
                  ":/Client/TqSmartCamClient/ic_singlerun_disable.png");
    }
}

TEST_F(TileTest, WhileOneTileRunsAnotherIgnoresItsRunButtons)
{
    TqLoMultiOneRender other(kCameraB);
    lotqr::test::Gate gate;
    cameraA->SetCallHook("RunOnce", [&gate] { gate.Wait(); });
    Bar()->GetRunOnceButton()->click();
    gate.WaitUntilReached();
    cameraB->ClearCallLog();
    other.Preview()->TitleBar()->GetRunOnceButton()->click();
    other.Preview()->TitleBar()->GetRunAllButton()->click();
    tile->Preview()->TitleBar()->GetRunAllButton()->click();
    gate.Open();
    ASSERT_TRUE(FinishRun(*tile));
    other.WaitForRunOperations();
    EXPECT_TRUE(RunCalls(cameraB).isEmpty());
    EXPECT_EQ(RunCalls(cameraA), QStringList{"RunOnce"});
    // Once the indicator is gone the other tile runs again.
    other.Preview()->TitleBar()->GetRunOnceButton()->click();
    ASSERT_TRUE(FinishRun(other));
    EXPECT_EQ(RunCalls(cameraB), QStringList{"RunOnce"});
}

TEST_F(TileTest, AStopRefreshesTheStatisticsSixTimesAndARunOnceNever)
{
    Activate();
    TqLoControlInterface::RuntimeInfo info{};
    info.totalNumber = 8;
    info.ngNumber = 1;
    info.runningResult = 1;
    cameraA->SetRuntimeInfo(info);

    tile->RunOpt(true);
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_FALSE(tile->IsRunInfoRefreshing());

    SetState(kCameraA, false, true);
    tile->Retranslate();
    cameraA->ClearCallLog();
    Bar()->GetRunAllButton()->click();
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_EQ(RunCalls(cameraA), QStringList{"StopRun"});
    EXPECT_TRUE(tile->IsRunInfoRefreshing());
    EXPECT_EQ(tile->RunInfoTicks(), 6);
    ASSERT_TRUE(WaitUntil([this] { return !tile->IsRunInfoRefreshing(); }, 6000));
    EXPECT_EQ(cameraA->CallCount("GetRuntimeInfo"), 6);
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "8");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "1");
    EXPECT_EQ(tile->RunInfo()->OKRateLabel()->RateText(), "87.50");
    EXPECT_EQ(tile->LastResult(), 1);
    EXPECT_EQ(Badge(), 1);
}

TEST_F(TileTest, ARefreshWithNoDetectionsResetsAndAFailedOneChangesNothing)
{
    Activate();
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(3, 1, 1, 12));
    cameraA->FailCall("GetRuntimeInfo", 0x80000001u, 1);
    tile->OnUpdateRunInfoTimeout();
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "3");
    tile->OnUpdateRunInfoTimeout(); // the runtime information counts nothing
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "0");
    EXPECT_EQ(tile->RunInfo()->TimeCostValueLabel()->text(), "--");
    EXPECT_EQ(Badge(), -1);
    EXPECT_EQ(tile->RunInfo()->OKRateLabel()->RateText(), "66.66");
}

TEST_F(TileTest, TestImageEndEndsOneTestImageRun)
{
    Activate();
    SetState(kCameraA, true, false);
    tile->Retranslate();
    Bar()->GetRunAllButton()->click();
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_EQ(RunCalls(cameraA), QStringList{"RunTestImageOnce"});
    EXPECT_TRUE(State(kCameraA).running);
    EXPECT_FALSE(Bar()->GetRunOnceButton()->isEnabled());
    EXPECT_FALSE(Bar()->GetRunAllButton()->isEnabled());

    // Another camera's event and other events are not this run's end.
    TqLoMultiOneRender::DeviceEventCallback(nullptr, kCameraA, tile.get());
    std::thread([this] { cameraA->FireEvent("ExposureEnd"); }).join();
    OXA_STRUCT_EVENT_INFO foreign{};
    std::strcpy(foreign.chEventName, "TestImageEnd_OK");
    TqLoMultiOneRender::DeviceEventCallback(&foreign, kCameraB, tile.get());
    EXPECT_TRUE(State(kCameraA).running);

    cameraA->ClearCallLog();
    std::thread([this] { cameraA->FireEvent("TestImageEnd_OK"); }).join();
    EXPECT_EQ(RunCalls(cameraA), QStringList{"StopAcquisition"});
    EXPECT_FALSE(State(kCameraA).running);
    ASSERT_TRUE(WaitUntil([this] { return Bar()->GetRunAllButton()->isEnabled(); }));
    EXPECT_TRUE(Bar()->GetRunOnceButton()->isEnabled());
    EXPECT_TRUE(tile->IsRunInfoRefreshing());

    std::thread([this] { cameraA->FireEvent("TestImageEnd_OK"); }).join();
    EXPECT_EQ(RunCalls(cameraA), QStringList{"StopAcquisition"}) << "a second end is ignored";
}

TEST_F(TileTest, ALowerTotalCountsOnlyWhileTheCameraRuns)
{
    Activate();
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(10, 2, 1, 30));
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "10");
    EXPECT_EQ(tile->RunInfo()->OKRateLabel()->RateText(), "80.00");
    EXPECT_EQ(Badge(), 1);

    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(4, 0, 0, 9));
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "10");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "2");
    EXPECT_EQ(tile->RunInfo()->TimeCostValueLabel()->text(), "30");
    EXPECT_EQ(tile->LastResult(), 1);

    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(10, 0, 0, 11)); // equal counts
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "0");

    SetState(kCameraA, false, true);
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(4, 1, 1, 9));
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "4");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "1");
    EXPECT_EQ(tile->RunInfo()->OKRateLabel()->RateText(), "75.00");
}

TEST_F(TileTest, ATotalOfZeroLeavesTheRingAndTheBadge)
{
    Activate();
    SetState(kCameraA, false, true);
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(3, 1, 1, 12));
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(0, 0, 0, 9));
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "0");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "0");
    EXPECT_EQ(tile->RunInfo()->TimeCostValueLabel()->text(), "9");
    EXPECT_EQ(tile->LastResult(), 0);
    EXPECT_EQ(tile->RunInfo()->OKRateLabel()->RateText(), "66.66");
    EXPECT_EQ(Badge(), 1);
}

TEST_F(TileTest, FramesFromTheRenderThreadReachThePreviewAndThePanel)
{
    Activate();
    FrameBytes jpeg(JpegBytes());
    const SOLUTION_RESULT result = Result(5, 1, 1, 21);
    std::thread([&] { cameraA->FireImage(&jpeg.frame, &result, nullptr); }).join();
    ASSERT_TRUE(WaitUntil([this] { return !tile->Preview()->CurrentImage().isNull(); }));
    EXPECT_EQ(tile->Preview()->CurrentImage().size(), QSize(32, 24));
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "5");
    EXPECT_EQ(tile->RunInfo()->TimeCostValueLabel()->text(), "21");

    // Other pixel types and bytes that are no JPEG are dropped.
    QSignalSpy frames(tile.get(), &TqLoMultiOneRender::SigImageUpdated);
    FrameBytes raw(JpegBytes(), 0x01080001u);
    FrameBytes broken(QByteArray("not a picture at all"));
    FrameBytes empty{QByteArray()};
    std::thread([&] {
        cameraA->FireImage(&raw.frame, &result, nullptr);
        cameraA->FireImage(&broken.frame, &result, nullptr);
        cameraA->FireImage(&empty.frame, nullptr, nullptr);
    }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(frames.count(), 0);

    // A null frame clears the picture.
    std::thread([&] { cameraA->FireImage(nullptr, nullptr, nullptr); }).join();
    ASSERT_TRUE(WaitUntil([this] { return tile->Preview()->CurrentImage().isNull(); }));
}

TEST_F(TileTest, ActivationResetsClearsAndHasTheLastFrameSentAgain)
{
    tile->Activate(true);
    const QStringList first = cameraA->CallLog();
    EXPECT_TRUE(first.contains("SetEventCallback(true)"));
    EXPECT_TRUE(first.contains("SetImageCallback(true)"));
    EXPECT_TRUE(first.contains("RefreshRender(true)"));
    EXPECT_EQ(tile->RunInfo()->GetDivision(), 4);
    EXPECT_EQ(tile->RunInfo()->CameraNameLabel()->toolTip(), "SC-Sim (SIM0011)");
    EXPECT_EQ(tile->RunInfo()->SchemeName(), "Inspect");

    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    tile->OnImageUpdated(picture, QImage(), ResultVariant(6, 3, 1, 40));
    ASSERT_FALSE(tile->Preview()->CurrentImage().isNull());

    // Activated again without a frame to send: reset and cleared.
    cameraA->FailCall("RefreshRender", 0x80000001u, 1);
    tile->Activate(true);
    EXPECT_TRUE(tile->Preview()->CurrentImage().isNull());
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "0");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "0");
    EXPECT_EQ(Badge(), -1);

    // The control object sends its last frame again; its runtime counts agree.
    TqLoControlInterface::RuntimeInfo info{};
    info.totalNumber = 6;
    info.ngNumber = 3;
    info.runningResult = 1;
    cameraA->SetRuntimeInfo(info);
    FrameBytes jpeg(JpegBytes());
    const SOLUTION_RESULT result = Result(6, 3, 1, 40);
    cameraA->SetCallHook("RefreshRender", [&] { cameraA->FireImage(&jpeg.frame, &result, nullptr); });
    tile->Activate(true);
    EXPECT_FALSE(tile->Preview()->CurrentImage().isNull());
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "6");
    EXPECT_EQ(Badge(), 1);

    cameraA->ClearCallLog();
    tile->Activate(false);
    EXPECT_EQ(cameraA->CallLog(), (QStringList{"SetImageCallback(false)", "SetEventCallback(false)"}));
}

TEST_F(TileTest, WithoutAControlObjectActivationBuildsNothing)
{
    TqLoMultiOneRender orphan(99);
    orphan.Activate(true);
    EXPECT_EQ(orphan.RunInfo(), nullptr);
    orphan.RunOpt(false);
    ASSERT_TRUE(FinishRun(orphan));
    orphan.OnResetButtonClicked();
    orphan.OnUpdateRunInfoTimeout();
}

TEST_F(TileTest, ADivisionChangeCarriesTheCountsOfAStoppedCamera)
{
    Activate();
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(9, 2, 1, 30));
    TqLoControlInterface::RuntimeInfo info{};
    info.totalNumber = 20;
    info.ngNumber = 5;
    info.runningResult = 0;
    cameraA->SetRuntimeInfo(info);

    SetMultiFrameCount(1);
    tile->Activate(true);
    ASSERT_EQ(tile->RunInfo()->GetDivision(), 1);
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "20");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "5");
    EXPECT_EQ(tile->RunInfo()->OKRateLabel()->RateText(), "75.00");
    EXPECT_EQ(tile->RunInfo()->SchemeName(), "Inspect");

    // A running camera shows zeros until its next frame.
    SetState(kCameraA, false, true);
    cameraA->ClearCallLog();
    SetMultiFrameCount(9);
    tile->Activate(true);
    ASSERT_EQ(tile->RunInfo()->GetDivision(), 9);
    EXPECT_EQ(cameraA->CallCount("GetRuntimeInfo"), 0);
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "0");
    EXPECT_EQ(tile->RunInfo()->NGValueLabel()->text(), "0");
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(21, 5, 1, 30));
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "21");
}

TEST_F(TileTest, ASwitchStopsTheCameraAndItsEndStartsItWithTheNewScheme)
{
    Activate();
    int other = kCameraB;
    int self = kCameraA;
    SetState(kCameraA, false, true);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_SWITCH_STARTED, &other);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_SWITCH_STARTED, nullptr);
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId));
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_SWITCH_STARTED, &self);
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_EQ(RunCalls(cameraA), QStringList{"StopRun"});
    EXPECT_FALSE(State(kCameraA).running);

    // A stopped camera is left alone.
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_SWITCH_STARTED, &self);
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId));

    cameraA->SetResult("GetCurrentSolutionName", QStringLiteral("Sorting"));
    tile->OnEndSwitchScheme(false);
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_EQ(RunCalls(cameraA), (QStringList{"StopRun", "StartContinuousRun"}));
    EXPECT_TRUE(State(kCameraA).running);
    EXPECT_EQ(tile->RunInfo()->SchemeName(), "Sorting");
}

TEST_F(TileTest, SwitchOpensTheCamerasSchemeManagerOnceAndItsSwitchRestartsTheRun)
{
    Activate();
    ZEVCustomModalHook hook;
    SchemeManagerWidget* shown = nullptr;
    hook.setDialogHandler([&shown](ZEVCustomMainWindow* dialog) {
        shown = qobject_cast<SchemeManagerWidget*>(dialog);
        if (shown)
            emit shown->SigSwitchScheme(false); // a switch the window carried out ended
        return 0;
    });
    tile->RunInfo()->SwitchButton()->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, tile->SchemeManager());
    EXPECT_EQ(shown->parent(), tile.get());
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_EQ(RunCalls(cameraA), QStringList{"StartContinuousRun"});
    tile->RunInfo()->SwitchButton()->click();
    EXPECT_EQ(tile->SchemeManager(), shown) << "kept";
    ASSERT_TRUE(FinishRun(*tile));
    EXPECT_EQ(RunCalls(cameraA), (QStringList{"StartContinuousRun", "StopRun"}));
    shown->RefreshThread()->wait();
}

TEST_F(TileTest, ResetEditAndRunInfo)
{
    Activate();
    tile->OnImageUpdated(QImage(), QImage(), ResultVariant(3, 1, 1, 12));
    TqLoControlInterface::RuntimeInfo out{};
    out.runningTime = 77;
    tile->GetRunInfo(&out);
    EXPECT_EQ(out.runningState, 0);
    EXPECT_EQ(out.totalNumber, 3);
    EXPECT_EQ(out.ngNumber, 1);
    EXPECT_EQ(out.runningResult, 1);
    EXPECT_EQ(out.runningTime, 77);

    SetState(kCameraA, false, true);
    TqLoControlInterface::RuntimeInfo running{};
    tile->GetRunInfo(&running);
    EXPECT_EQ(running.runningState, 1);
    EXPECT_EQ(running.totalNumber, 0) << "left as it was";

    cameraA->FailCall("ResetRunCount", 0x80000001u, 1);
    tile->RunInfo()->ResetButton()->click();
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "3");
    tile->RunInfo()->ResetButton()->click();
    EXPECT_EQ(cameraA->CallCount("ResetRunCount"), 2);
    EXPECT_EQ(tile->RunInfo()->TotalValueLabel()->text(), "0");
    EXPECT_EQ(tile->LastResult(), -1);
    EXPECT_EQ(Badge(), -1);

    QSignalSpy edit(tile.get(), &TqLoMultiOneRender::SigEditCamera);
    tile->RunInfo()->EditButton()->click();
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.at(0).at(0).toInt(), kCameraA);
}

} // namespace
} // namespace lotqr::multirender::test
