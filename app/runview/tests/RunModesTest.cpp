// The run page's run modes against the fake control object: what the
// camera is told, what the bus hears, and how the buttons follow; the
// statistics after a stop and after a reset; the bus messages it obeys.
#include <QTest>
#include <cstring>

#include "RunInfoWidget.h"
#include "RunPageFixture.h"
#include "ToolItemListWidget.h"
#include "ToolListWidget.h"
#include "ZEVCustomPushButton.h"

namespace lotqr::test {
namespace {

const QStringList kRunCalls = {"SetImageCallback", "StartContinuousRun", "RunOnce", "StopRun", "RunSingleModule",
                               "RunBaseImageMode", "PauseGrabbing", "ResetRunCount", "RunTestImageOnce",
                               "StopAcquisition", "RefreshRender"};

class RunModesTest : public RunPageTest {
protected:
    // The run control calls since the last ClearCallLog, without arguments
    // except the callback's.
    QStringList RunCalls() const
    {
        QStringList calls;
        for (const QString& call : camera->CallLog()) {
            const QString name = call.section(QLatin1Char('('), 0, 0);
            if (kRunCalls.contains(name))
                calls << (name == QLatin1String("SetImageCallback") ? call : name);
        }
        return calls;
    }
    QString RunIcon() const { return page->RunButton()->cAttributeValue(QStringLiteral("Icon"), 0); }
    int Reads() const { return camera->CallCount(QStringLiteral("GetRuntimeInfo")); }
};

struct ModeCase {
    const char* name;
    int from;
    int mode;
    bool uiOnly;
    const char* fails; // a device call that answers false
    QStringList calls;
    QList<int> broadcasts;
    int stateAfter;
    const char* runText;
    bool runHighlighted;
    bool runOnceEnabled;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class RunModeTransitions : public RunModesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RunModeTransitions, TellTheCameraAndTheBusAndRestyleTheButtons)
{
    const ModeCase& c = GetParam();
    SetRunState(c.from);
    if (c.fails)
        camera->FailCall(c.fails);
    BusRecorder bus;
    page->OnRunMode(c.mode, c.uiOnly);
    EXPECT_EQ(RunCalls(), c.calls);
    EXPECT_EQ(bus.messages, c.broadcasts);
    EXPECT_EQ(GetRunState(), c.stateAfter);
    if (!c.runText)
        return;
    EXPECT_EQ(page->RunButton()->text(), c.runText);
    EXPECT_EQ(page->RunButton()->toolTip(), c.runText);
    EXPECT_EQ(RunIcon(), QString(c.runText) == "Stop" ? ":/Client/TqSmartCamClient/ic_stop_normal.png"
                                                       : ":/Client/TqSmartCamClient/ic_continuousoperation_normal.png");
    EXPECT_EQ(Highlighted(page->RunButton()), c.runHighlighted);
    EXPECT_EQ(page->RunOnceButton()->isEnabled(), c.runOnceEnabled);
    EXPECT_EQ(page->RunAllButton()->isEnabled(), c.runOnceEnabled);
    EXPECT_TRUE(page->EditButton()->isEnabled()) << "camera mode";
}

const QString kSet = QStringLiteral("SetImageCallback(true)");

INSTANTIATE_TEST_SUITE_P(Modes, RunModeTransitions,
    ::testing::Values(
        ModeCase{"Continuous", 0, 2, false, nullptr, {kSet, "StartContinuousRun"}, {NOTIFY_RUN_STARTED}, 2, "Stop",
                 true, false},
        ModeCase{"ContinuousUiOnly", 0, 2, true, nullptr, {kSet}, {NOTIFY_RUN_STARTED}, 2, "Stop", true, false},
        ModeCase{"ContinuousRefused", 0, 2, false, "StartContinuousRun", {kSet, "StartContinuousRun", "StopRun"},
                 {NOTIFY_RUN_STARTED, NOTIFY_RUN_STOPPED}, 0, "Run", false, true},
        ModeCase{"StopAfterContinuous", 2, 0, false, nullptr, {"StopRun"}, {NOTIFY_RUN_STOPPED}, 0, "Run", false,
                 true},
        ModeCase{"StopWhileStopped", 0, 0, false, nullptr, {"StopRun"}, {NOTIFY_RUN_STOPPED}, 0, "Run", false, true},
        ModeCase{"StopUiOnly", 2, 0, true, nullptr, {}, {NOTIFY_RUN_STOPPED}, 0, "Run", false, true},
        ModeCase{"Once", 0, 1, false, nullptr, {kSet, "RunOnce"}, {NOTIFY_RUN_IDLE}, 0, "Run", false, true},
        ModeCase{"OnceRefusedIsOnlyLogged", 0, 1, false, "RunOnce", {kSet, "RunOnce"}, {NOTIFY_RUN_IDLE}, 0, "Run",
                 false, true},
        ModeCase{"SingleModule", 0, 3, false, nullptr, {kSet, "RunSingleModule"}, {NOTIFY_RUN_STARTED}, 3, nullptr,
                 false, false},
        ModeCase{"BaseImageResetsFirst", 0, 4, false, nullptr, {"ResetRunCount", kSet, "RunBaseImageMode"},
                 {NOTIFY_RUN_STARTED}, 4, nullptr, false, false},
        ModeCase{"Pause", 2, 5, true, nullptr, {"PauseGrabbing"}, {}, 5, nullptr, false, false},
        ModeCase{"SameModeOnlyRegistersAgain", 2, 2, false, nullptr, {kSet}, {}, 2, nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunModesTest, ARefusedContinuousRunSaysSo)
{
    camera->FailCall("StartContinuousRun");
    page->OnRunMode(RUN_MODE_CONTINUOUS, false);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().text, "Start Continue Grabbing Failed.");
    EXPECT_EQ(hook.last().buttons, 3);
}

TEST_F(RunModesTest, TheRunButtonStartsOnlyFromStopAndTheEditButtonFollowsTheImageMode)
{
    page->RunButton()->click();
    EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
    EXPECT_FALSE(Highlighted(page->EditButton()));
    page->RunButton()->click();
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_TRUE(Highlighted(page->EditButton()));
    for (int mode : {RUN_MODE_SINGLE_MODULE, RUN_MODE_BASE_IMAGE, RUN_MODE_PAUSE}) {
        SetRunState(mode);
        page->RunButton()->click();
        EXPECT_EQ(GetRunState(), RUN_MODE_STOP) << mode;
    }
    SetRenderMode(1, true); // image mode
    ASSERT_TRUE(page->IsImageMode());
    page->OnRunMode(RUN_MODE_CONTINUOUS, false);
    EXPECT_FALSE(page->EditButton()->isEnabled()) << "no editing while the test images run";
}

TEST_F(RunModesTest, AfterAContinuousRunStopsTheStatisticsAreReadSixTimes)
{
    page->OnRunMode(RUN_MODE_CONTINUOUS, false);
    page->OnRunMode(RUN_MODE_STOP, false);
    EXPECT_EQ(Reads(), 0);
    QElapsedTimer timer;
    timer.start();
    ProcessEventsUntil([&] { return Reads() >= 3; }, 10000);
    page->OnRunMode(RUN_MODE_CONTINUOUS, false);
    page->OnRunMode(RUN_MODE_STOP, false); // a new stop starts the count again
    const int before = Reads();
    ProcessEventsUntil([&] { return Reads() >= before + 6; }, 10000);
    EXPECT_GE(timer.elapsed(), 4 * SchemeRunWidget::kRunInfoPollMs);
    QTest::qWait(3 * SchemeRunWidget::kRunInfoPollMs);
    EXPECT_EQ(Reads(), before + SchemeRunWidget::kRunInfoPolls) << "six reads, then no more";

    camera->ClearCallLog();
    page->OnRunMode(RUN_MODE_ONCE, false);
    QTest::qWait(2 * SchemeRunWidget::kRunInfoPollMs);
    EXPECT_EQ(Reads(), 0) << "a single run starts no poll";
}

TEST_F(RunModesTest, AResetWhileStoppedHoldsTheStatisticsUntilARunStarts)
{
    DEVICE_RUNTIME_INFO info = ZeroedRuntimeInfo();
    info.totalNumber = 40;
    info.ngNumber = 4;
    emit page->RunInfo()->SigUpdateRuntimeInfo(info);
    ASSERT_EQ(page->RunInfo()->TotalText(), "Total: 40");

    camera->FailCall("ResetRunCount", FakeControl::kDefaultFailure, 1);
    page->RunInfo()->OnBtnResetClicked();
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 40") << "a refused reset keeps the counts";

    page->RunInfo()->OnBtnResetClicked();
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 0");
    EXPECT_FALSE(page->RunInfo()->AcceptsUpdates());
    EXPECT_FALSE(page->ToolResultList()->IsRunning());
    EXPECT_FALSE(page->StatisticsList()->IsRunning());
    emit page->RunInfo()->SigUpdateRuntimeInfo(info); // a late poll tick
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 0");

    page->OnRunMode(RUN_MODE_ONCE, false);
    emit page->RunInfo()->SigUpdateRuntimeInfo(info);
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 40");
}

TEST_F(RunModesTest, RunAllRunsTheTestImagesAndTheCameraEndsIt)
{
    SetRenderMode(1, true);
    EXPECT_TRUE(page->RunAllButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->RunOnceButton()->isVisibleTo(page.get()));
    camera->ClearCallLog();
    BusRecorder bus;

    camera->FailCall("RunTestImageOnce", FakeControl::kDefaultFailure, 1);
    page->RunAllButton()->click();
    EXPECT_EQ(hook.last().text, "RunAllTestImage Failed");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_EQ(hook.last().buttons, 1);
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_TRUE(bus.messages.isEmpty());

    camera->ClearCallLog();
    page->RunAllButton()->click();
    EXPECT_EQ(RunCalls(), (QStringList{kSet, "RunTestImageOnce"}));
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_RUN_STARTED});
    EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
    EXPECT_EQ(page->RunButton()->text(), "Stop");
    EXPECT_FALSE(page->RunAllButton()->isEnabled());
    EXPECT_FALSE(page->EditButton()->isEnabled());

    camera->ClearCallLog();
    page->EndRunAllTestImage();
    EXPECT_EQ(RunCalls(), QStringList{"StopAcquisition"});
    EXPECT_EQ(bus.messages.last(), NOTIFY_RUN_STOPPED);
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_EQ(page->RunButton()->text(), "Run");
    EXPECT_TRUE(page->RunAllButton()->isEnabled());
    EXPECT_TRUE(page->EditButton()->isEnabled());
    EXPECT_TRUE(Highlighted(page->EditButton()));
    ProcessEventsUntil([&] { return Reads() >= 1; }, 5000);
    EXPECT_EQ(Reads(), 1) << "the statistics poll started";
}

TEST_F(RunModesTest, TheStatisticsToggleSwapsTheToolLists)
{
    page->show();
    EXPECT_TRUE(page->StatisticsToggle()->toolTip().isEmpty());
    EXPECT_TRUE(page->ToolResultList()->isVisible());
    EXPECT_FALSE(page->StatisticsList()->isVisible());
    page->StatisticsToggle()->click();
    EXPECT_EQ(page->StatisticsToggle()->toolTip(), "Hide Statistics");
    EXPECT_TRUE(page->StatisticsToggle()->isChecked());
    EXPECT_FALSE(page->ToolResultList()->isVisible());
    EXPECT_TRUE(page->StatisticsList()->isVisible());
    page->OnRunMode(RUN_MODE_CONTINUOUS, false);
    EXPECT_TRUE(page->StatisticsList()->isVisible()) << "run modes leave the toggle alone";
    page->StatisticsToggle()->click();
    EXPECT_EQ(page->StatisticsToggle()->toolTip(), "Show Statistics");
    EXPECT_FALSE(page->StatisticsToggle()->isChecked());
    EXPECT_TRUE(page->ToolResultList()->isVisible());
    EXPECT_FALSE(page->StatisticsList()->isVisible());
}

TEST_F(RunModesTest, ALanguageChangeReadsTheRunModeAgain)
{
    SetRunState(RUN_MODE_CONTINUOUS);
    page->RetranslateUi();
    EXPECT_EQ(page->RunButton()->text(), "Stop");
    SetRunState(RUN_MODE_SINGLE_MODULE);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(page.get(), &change);
    EXPECT_EQ(page->RunButton()->text(), "Run");
    EXPECT_EQ(page->RunOnceButton()->text(), "Run Once");
    EXPECT_EQ(page->EditButton()->toolTip(), "Edit");
}

struct BusCase {
    const char* name;
    int msg;
    int from;
    int argument; // -100: none, else an int (or a bool for the base image)
    int stateAfter;
    QStringList calls;
};

void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class RunPageOnTheBus : public RunModesTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(RunPageOnTheBus, FollowsEachMessage)
{
    const BusCase& c = GetParam();
    SetRunState(c.from);
    int number = c.argument;
    bool flag = c.argument != 0;
    void* arg = c.argument == -100 ? nullptr : c.msg == NOTIFY_RUN_BASE_IMAGE ? static_cast<void*>(&flag) : &number;
    ListenRegistry::GetInstance()->Broadcast(c.msg, arg);
    EXPECT_EQ(GetRunState(), c.stateAfter);
    EXPECT_EQ(RunCalls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Messages, RunPageOnTheBus,
    ::testing::Values(
        BusCase{"BaseImage", NOTIFY_RUN_BASE_IMAGE, 0, -100, 4, {"ResetRunCount", kSet, "RunBaseImageMode"}},
        BusCase{"BaseImageAgain", NOTIFY_RUN_BASE_IMAGE, 4, 1, 4, {"RunBaseImageMode"}},
        BusCase{"BaseImageAlreadyRunning", NOTIFY_RUN_BASE_IMAGE, 4, -100, 4, {}},
        BusCase{"Continuous", NOTIFY_RUN_CONTINUOUS, 0, -100, 2, {kSet, "StartContinuousRun"}},
        BusCase{"Once", NOTIFY_RUN_ONCE, 0, -100, 0, {kSet, "RunOnce"}},
        BusCase{"StopForDeviceOperation", NOTIFY_STOP_FOR_DEVICE_OPERATION, 2, -100, 0, {"StopRun", "ResetRunCount"}},
        BusCase{"SingleModule", NOTIFY_RUN_SINGLE_MODULE, 0, -100, 3, {kSet, "RunSingleModule"}},
        BusCase{"LoggedOut", NOTIFY_CAMERA_LOGGED_OUT, 2, -100, 0, {}},
        BusCase{"AsyncOperationEnded", NOTIFY_ASYNC_OPERATION_ENDED, 2, -100, 2,
                {"StopRun", kSet, "StartContinuousRun"}},
        BusCase{"SwitchOfThisCamera", NOTIFY_LOHEME_SWITCH_STARTED, 2, RunPageTest::kCameraId, 0, {"StopRun"}},
        BusCase{"SwitchOfTheCurrentCamera", NOTIFY_LOHEME_SWITCH_STARTED, 2, -1, 0, {"StopRun"}},
        BusCase{"SwitchOfAnotherCamera", NOTIFY_LOHEME_SWITCH_STARTED, 2, 99, 2, {}},
        BusCase{"SwitchWithoutCamera", NOTIFY_LOHEME_SWITCH_STARTED, 2, -100, 2, {}},
        BusCase{"Switched", NOTIFY_LOHEME_SWITCHED, 0, -100, 2, {kSet, "StartContinuousRun"}},
        BusCase{"StopForDeviceQuery", NOTIFY_STOP_FOR_DEVICE_QUERY, 2, -100, 0, {"StopRun"}},
        BusCase{"BeforeLoginSwitch", NOTIFY_BEFORE_LOGIN_SWITCH, 2, -100, 5, {"PauseGrabbing"}},
        BusCase{"Ignored", NOTIFY_EDIT_PAGE_SHOWN, 2, -100, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunModesTest, ARenderModeChangeStopsAndSwapsRunOnceForRunAll)
{
    SetRunState(RUN_MODE_CONTINUOUS);
    SetRenderMode(1, true);
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_EQ(RunCalls(), (QStringList{"StopRun"}));
    EXPECT_EQ(Reads(), 1);
    EXPECT_TRUE(page->IsImageMode());
    EXPECT_FALSE(page->RunOnceButton()->isVisibleTo(page.get()));
    SetRenderMode(0, true);
    EXPECT_FALSE(page->IsImageMode());
    EXPECT_TRUE(page->RunOnceButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->RunAllButton()->isVisibleTo(page.get()));
}

TEST_F(RunModesTest, SyncWithTheCameraAndResumeAfterTheMultiCameraView)
{
    DEVICE_RUNTIME_INFO running = ZeroedRuntimeInfo();
    running.runningState = 1;
    running.totalNumber = 30;
    std::strcpy(running.currentSolutionName, "Line 2");
    camera->SetRuntimeInfo(running);
    page->SyncRunStateWithDevice(false);
    EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
    EXPECT_EQ(RunCalls(), QStringList{kSet}) << "the camera already runs";
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 30");
    EXPECT_EQ(page->RunInfo()->SchemeName(), "Line 2");

    camera->SetRuntimeInfo(ZeroedRuntimeInfo());
    camera->ClearCallLog();
    page->SyncRunStateWithDevice(true);
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_EQ(RunCalls(), QStringList{"RefreshRender"});

    DEVICE_RUNTIME_INFO cell = ZeroedRuntimeInfo();
    cell.totalNumber = 8;
    cell.ngNumber = 2;
    BusRecorder bus;
    camera->ClearCallLog();
    page->ResumeDisplay(&cell);
    EXPECT_EQ(RunCalls(), (QStringList{kSet, "RefreshRender"}));
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_RUN_IDLE});
    EXPECT_STREQ(cell.currentSolutionName, "Inspect") << "the camera's scheme name goes into the record";
    EXPECT_EQ(page->RunInfo()->TotalText(), "Total: 8");
    EXPECT_EQ(page->RunInfo()->SchemeName(), "Inspect");
}

TEST_F(RunModesTest, WithoutACameraNothingHappens)
{
    SetCurrentCameraId(-1);
    BusRecorder bus;
    page->OnRunMode(RUN_MODE_CONTINUOUS, false);
    page->RunButton()->click();
    page->RunAllButton()->click();
    page->EndRunAllTestImage();
    page->OnSigReset();
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_TRUE(bus.messages.isEmpty());
    EXPECT_EQ(hook.count(), 0);
    SetCurrentCameraId(kCameraId);
}

} // namespace
} // namespace lotqr::test
