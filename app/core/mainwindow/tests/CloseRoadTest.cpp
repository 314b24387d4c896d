// Every way of closing reaches the main window's close handling, and only
// the end of that handling ends the program. The program's event loop runs
// here for real: a case ends either when the program quits or when the
// test's own deadline stops a program that is (rightly) still running.
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "MainWindowFixture.h"
#include "SmartCamClientStartup.h"
#include "TqLoMultiClient.h"
#include "ZEVCustomPushButton.h"

namespace lotqr::test {
namespace {

constexpr int kStillRunning = 77;

enum class Trigger { Escape, TitleBarClose, WindowManager };

void PrintTo(Trigger t, std::ostream* os)
{
    static const char* const names[] = {"Escape", "TitleBarClose", "WindowManager"};
    *os << names[int(t)];
}

// What the user does to a window; the window manager's close (and Alt+F4,
// which the window manager turns into one) arrives as a close event on the
// native window.
void Apply(Trigger trigger, ZEVCustomMainWindow* target)
{
    switch (trigger) {
    case Trigger::Escape:
        QTest::keyClick(target, Qt::Key_Escape);
        break;
    case Trigger::TitleBarClose:
        target->cTitleBar()->cControlButton(ZEVCustomTitleBar::CloseButton)->click();
        break;
    case Trigger::WindowManager: {
        QCloseEvent event;
        QCoreApplication::sendEvent(target->windowHandle(), &event);
        break;
    }
    }
}

class CloseRoad : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SmartCamClientStartup::BindProgramEnd(window.get());
        QObject::connect(window.get(), &TqSmartCamClient::SigClosed, [this] {
            camerasWhenClosed = TqLoControlManager::Instance()->GetControlIDs().size();
        });
    }

    void TearDown() override
    {
        QApplication::setQuitOnLastWindowClosed(true);
        MainWindowTest::TearDown();
    }

    // Runs the program's event loop, doing `act` first; the exit code, or
    // kStillRunning when nothing ended the program within the deadline.
    static int RunProgram(const std::function<void()>& act, int deadlineMs)
    {
        QTimer::singleShot(0, act);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
        deadline.start(deadlineMs);
        return QApplication::exec();
    }

    int camerasWhenClosed = -1;
};

class MainWindowCloses : public CloseRoad, public ::testing::WithParamInterface<Trigger> {};

TEST_P(MainWindowCloses, AsksThenLogsOutBeforeTheProgramEnds)
{
    Login(31);
    Login(32);
    window->show();

    hook.queueAnswer(2);
    EXPECT_EQ(RunProgram([&] { Apply(GetParam(), window.get()); }, 1500), kStillRunning);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Exit now?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(TqLoControlManager::Instance()->GetControlIDs().size(), 2);

    hook.queueAnswer(1);
    EXPECT_EQ(RunProgram([&] { Apply(GetParam(), window.get()); }, 60000), 0);
    EXPECT_EQ(hook.count(), 2);
    EXPECT_EQ(camerasWhenClosed, 0) << "the program ended before its cameras were logged out";
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Trigger, MainWindowCloses,
                         ::testing::Values(Trigger::TitleBarClose, Trigger::WindowManager));

TEST_F(CloseRoad, EscapeInTheMainWindowClosesNothing)
{
    Login(33);
    window->show();
    EXPECT_EQ(RunProgram([&] { Apply(Trigger::Escape, window.get()); }, 1500), kStillRunning);
    EXPECT_EQ(hook.count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(TqLoControlManager::Instance()->GetControlIDs(), QList<int>{33});
}

TEST_F(CloseRoad, WithoutCamerasTheProgramEndsAtOnce)
{
    window->show();
    EXPECT_EQ(RunProgram([&] { Apply(Trigger::TitleBarClose, window.get()); }, 60000), 0);
    EXPECT_EQ(hook.count(), 0);
    EXPECT_EQ(camerasWhenClosed, 0);
}

// However the multi-camera window is left, it asks itself, and a declined
// exit keeps the view and the program running.
class LeavingTheMultiCameraView : public CloseRoad, public ::testing::WithParamInterface<Trigger> {};

TEST_P(LeavingTheMultiCameraView, KeepsTheProgramRunning)
{
    Login(34);
    window->show();
    window->OnMultiCameraClicked();
    QPointer<TqLoMultiClient> view = window->MultiClient();
    ProcessEventsUntil([&] { return view->isVisible(); });

    hook.queueAnswer(2);
    EXPECT_EQ(RunProgram([&] { Apply(GetParam(), view); }, 1500), kStillRunning);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Exit now?");
    ASSERT_FALSE(view.isNull());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(TqLoControlManager::Instance()->GetControlIDs(), QList<int>{34});
    EXPECT_EQ(camerasWhenClosed, -1);
}

INSTANTIATE_TEST_SUITE_P(Trigger, LeavingTheMultiCameraView,
                         ::testing::Values(Trigger::Escape, Trigger::TitleBarClose, Trigger::WindowManager));

TEST_F(CloseRoad, LeavingTheViewAndConfirmingEndsTheProgramAfterTheLogout)
{
    Login(35);
    window->show();
    window->OnMultiCameraClicked();
    TqLoMultiClient* view = window->MultiClient();
    ProcessEventsUntil([&] { return view->isVisible(); });

    hook.queueAnswer(1);
    EXPECT_EQ(RunProgram([&] { Apply(Trigger::TitleBarClose, view); }, 60000), 0);
    EXPECT_EQ(hook.count(), 1) << "the main window asked again";
    EXPECT_EQ(hook.last().text, "Exit now?");
    EXPECT_EQ(camerasWhenClosed, 0);
}

} // namespace
} // namespace lotqr::test
