// An edit request while a scheme runs: the question, the answers, and the
// image recording of the current camera.
#include <QStackedWidget>

#include "MainWindowFixture.h"
#include "SchemeEditWidget.h"
#include "SchemeRunWidget.h"
#include "TqLoCentralWindow.h"

namespace lotqr::test {
namespace {

const QString kStopToEdit =
    QStringLiteral("Before editing the project or the tools, the running of the project will stop. Continue?");

struct EditCase {
    const char* name;
    int runState;
    int answer;       // to the question, when it is asked
    int recording;    // camera the image recording runs for: 0 none, 1 current, 2 the other one
    bool asked;
    bool edits;       // the edit page opens
    bool recordingStopped;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditWhileRunning : public MainWindowTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditWhileRunning, AsksFirstAndStopsTheRecording)
{
    const EditCase& c = GetParam();
    Login(101);
    Login(102);
    const int recordingFor[] = {-2, 102, 101};
    FakeControlFactory::Instance().SetSaveImageDeviceId(recordingFor[c.recording]);
    SetRunState(c.runState);
    hook.clear();
    hook.queueAnswer(c.answer);
    BusRecorder bus;

    window->OnSigEditScheme();
    const int stateAfter = GetRunState();
    SetRunState(RUN_MODE_STOP);

    ASSERT_EQ(hook.count(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(hook.last().kind, "ask");
        EXPECT_EQ(hook.last().text, kStopToEdit);
        EXPECT_EQ(hook.last().title, "");
        EXPECT_EQ(hook.last().buttons, 3);
    }
    TqLoCentralWindow* central = window->CentralWindow();
    const QWidget* expectedPage = c.edits ? static_cast<QWidget*>(central->EditPage())
                                          : static_cast<QWidget*>(central->RunPage());
    EXPECT_EQ(central->Pages()->currentWidget(), expectedPage);
    EXPECT_EQ(bus.messages.contains(NOTIFY_EDIT_PAGE_SHOWN), c.edits);
    if (!c.edits) {
        EXPECT_EQ(stateAfter, c.runState);
    }
    EXPECT_EQ(bus.messages.contains(NOTIFY_STOP_RUN_FOR_EDIT), c.recordingStopped);
    const QList<QPair<int, int>> stops = FakeControlFactory::Instance().SaveImageStops();
    if (c.recordingStopped) {
        EXPECT_EQ(stops, (QList<QPair<int, int>>{{102, 1}})); // queued frames are kept
    } else {
        EXPECT_TRUE(stops.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EditWhileRunning,
    ::testing::Values(
        EditCase{"Stopped", RUN_MODE_STOP, 1, 0, false, true, false},
        EditCase{"StoppedWhileRecording", RUN_MODE_STOP, 1, 1, false, true, true},
        EditCase{"ContinuousOk", RUN_MODE_CONTINUOUS, 1, 0, true, true, false},
        EditCase{"ContinuousOkWhileRecording", RUN_MODE_CONTINUOUS, 1, 1, true, true, true},
        EditCase{"ContinuousOkOtherCameraRecording", RUN_MODE_CONTINUOUS, 1, 2, true, true, false},
        EditCase{"ContinuousCancelWhileRecording", RUN_MODE_CONTINUOUS, 2, 1, true, false, false},
        EditCase{"ContinuousClosedWhileRecording", RUN_MODE_CONTINUOUS, 0, 1, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lotqr::test
