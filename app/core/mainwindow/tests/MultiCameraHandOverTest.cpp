// Camera switches through the selector and the hand-over to the
// multi-camera window and back, offscreen over the fake control plugin.
#include <QComboBox>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "MainWindowFixture.h"
#include "TqLoMultiClient.h"
#include "ZEVCustomLoadingDialog.h"

namespace lotqr::test {
namespace {

// Holds the only thread of the global pool, so that the multi-camera
// window's run-state procedure stays pending (its future running) and the
// window keeps waiting for it until the gate opens.
class RunStateProcGate {
public:
    RunStateProcGate() : m_pool(QThreadPool::globalInstance()), m_maxThreads(m_pool->maxThreadCount())
    {
        m_pool->setMaxThreadCount(1);
        QSemaphore started;
        m_pool->start([this, &started] {
            started.release();
            m_open.acquire();
        });
        started.acquire();
    }
    ~RunStateProcGate()
    {
        Open();
        m_pool->waitForDone();
        m_pool->setMaxThreadCount(m_maxThreads);
    }
    void Open()
    {
        if (!m_opened.exchange(true))
            m_open.release();
    }

private:
    QThreadPool* m_pool;
    int m_maxThreads;
    QSemaphore m_open;
    std::atomic<bool> m_opened{false};
};

// Watches the window while a switch to a camera waits: whether the
// selector was ever enabled, and, once the window waits, what a key press
// on the selector does; then lets the wait end.
class SwitchWaitProbe {
public:
    SwitchWaitProbe(TqSmartCamClient& window, RunStateProcGate& gate, int cameraId)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, &window, &gate, cameraId] {
            if (++m_ticks > 600) // a wait that never shows ends the test, not the suite
                gate.Open();
            if (!ZEVCustomLoadingDialog::isLoading())
                return;
            ++m_samples;
            m_selectorEverEnabled |= window.CameraCombo()->isEnabled();
            // The camera is current outside multi-camera mode only once the
            // window waits for the run-state procedure.
            if (GetCurrentCameraId() == cameraId && !IsMultiCameraMode() && !m_keyPressed) {
                // Opened first: a switch nested by the key must not wait behind the gate.
                gate.Open();
                m_keyPressed = true;
                QTest::keyClick(window.CameraCombo(), Qt::Key_Down);
            }
        });
        m_timer.start(5);
    }
    int Samples() const { return m_samples; }
    bool SelectorEverEnabled() const { return m_selectorEverEnabled; }

private:
    QTimer m_timer;
    int m_ticks = 0;
    int m_samples = 0;
    bool m_selectorEverEnabled = false;
    bool m_keyPressed = false;
};

class CameraHandOverTest : public MainWindowTest {
protected:
    // Three cameras; the last one logged in is current.
    void LoginThree()
    {
        for (int id : {81, 82, 83})
            cameras[id] = Login(id);
        ASSERT_EQ(GetCurrentCameraId(), 83);
        window->show();
    }

    void ExpectBackInTheMainWindow(int cameraId)
    {
        EXPECT_EQ(GetCurrentCameraId(), cameraId);
        EXPECT_EQ(window->CameraCombo()->currentData().toInt(), cameraId);
        EXPECT_TRUE(window->CameraCombo()->isEnabled());
        EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading());
    }

    QMap<int, FakeControl*> cameras;
};

TEST_F(CameraHandOverTest, SelectorStaysDisabledWhileASwitchWaits)
{
    LoginThree();
    BusRecorder bus;
    {
        RunStateProcGate gate;
        SwitchWaitProbe probe(*window, gate, 81);
        window->CameraCombo()->setCurrentIndex(0); // the user picks camera 81
        EXPECT_GT(probe.Samples(), 0);
        EXPECT_FALSE(probe.SelectorEverEnabled());
    }
    ExpectBackInTheMainWindow(81);
    EXPECT_EQ(bus.messages.count(NOTIFY_LOGIN_DONE), 1);
}

TEST_F(CameraHandOverTest, OpeningTheViewHandsControlOver)
{
    LoginThree();
    cameras[83]->ClearCallLog();
    window->OnMultiCameraClicked();
    EXPECT_EQ(IsMultiCameraMode(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->MultiClient()->isVisible());
    EXPECT_EQ(window->MultiClient()->GetEditCameraId(), -1);
    // The window keeps the scheme it leaves; the camera's tile in the view reads it too.
    EXPECT_GE(cameras[83]->CallCount("GetCurrentSolutionName"), 1);

    // Events of the current camera belong to the view now.
    cameras[83]->FireEvent("DISwitch");
    QApplication::processEvents();
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading());
}

struct HandBackCase {
    const char* name;
    int chosen;               // camera chosen in the view to edit
    const char* schemeInView; // the chosen camera's scheme when the view closes, or null: unchanged
    const char* schemeAfter;  // or null: the window's scheme name stays
    bool loginSwitch;         // NOTIFY_BEFORE_LOGIN_SWITCH broadcast
    bool schemeReread;        // plugins and render mode taken again from the camera
};

void PrintTo(const HandBackCase& c, std::ostream* os) { *os << c.name; }

class HandBack : public CameraHandOverTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandBack, ReturnsToTheChosenCamera)
{
    const HandBackCase& c = GetParam();
    LoginThree();
    const QString schemeBefore = window->CurrentSchemeName();
    window->OnMultiCameraClicked();
    // The view had the cameras' callbacks while it was open.
    for (FakeControl* camera : cameras) {
        camera->SetExceptionCallback(nullptr, nullptr);
        camera->SetEventCallback(nullptr, nullptr);
        camera->ClearCallLog();
    }
    if (c.schemeInView)
        cameras[c.chosen]->SetResult("GetCurrentSolutionName", QString(c.schemeInView));
    window->MultiClient()->SetEditCameraId(c.chosen);
    BusRecorder bus;
    {
        RunStateProcGate gate;
        SwitchWaitProbe probe(*window, gate, c.chosen);
        window->MultiClient()->close();
        EXPECT_GT(probe.Samples(), 0);
        EXPECT_FALSE(probe.SelectorEverEnabled());
    }

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->MultiClient()->isVisible());
    EXPECT_EQ(IsMultiCameraMode(), 0);
    ExpectBackInTheMainWindow(c.chosen);
    EXPECT_EQ(window->CurrentSchemeName(), c.schemeAfter ? QString(c.schemeAfter) : schemeBefore);
    EXPECT_EQ(bus.messages.contains(NOTIFY_BEFORE_LOGIN_SWITCH), c.loginSwitch);
    // The run-state task reads the flag once for the camera's state.
    EXPECT_EQ(cameras[c.chosen]->CallCount("GetTestImageEnable") > 1, c.schemeReread);
    for (FakeControl* camera : cameras)
        EXPECT_TRUE(camera->CallLog().contains("SetExceptionCallback(true)")) << camera->DeviceIndex();

    // Events of the chosen camera reach this window again.
    cameras[c.chosen]->FireEvent("DISwitch");
    ProcessEventsUntil([] { return ZEVCustomLoadingDialog::isLoading(); }, 1000);
    EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading());
    ZEVCustomLoadingDialog::hideLoading();
}

INSTANTIATE_TEST_SUITE_P(Choice, HandBack,
    ::testing::Values(
        HandBackCase{"OtherCamera", 81, nullptr, nullptr, true, true},
        HandBackCase{"SameCameraSameScheme", 83, nullptr, nullptr, false, false},
        HandBackCase{"SameCameraNewScheme", 83, "Sorting", "Sorting", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving the view without choosing a camera runs the main window's close.
struct LeaveCase {
    const char* name;
    bool withCamera;
    int exitAnswer;       // to "Exit now?" (asked only with a camera)
    bool programCloses;   // the view is gone and the window closed or closing
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveWithoutChoice : public MainWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWithoutChoice, ClosesTheProgram)
{
    const LeaveCase& c = GetParam();
    if (c.withCamera)
        Login(91);
    window->show();
    window->OnMultiCameraClicked();
    QPointer<TqLoMultiClient> view = window->MultiClient();
    hook.clear();
    hook.queueAnswer(c.exitAnswer);

    view->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(hook.count(), c.withCamera ? 1 : 0);
    if (c.withCamera) {
        EXPECT_EQ(hook.last().text, "Exit now?");
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(view.isNull(), c.programCloses);
    if (c.programCloses) {
        ProcessEventsUntil([] { return TqLoControlManager::Instance()->GetControlIDs().isEmpty(); });
        EXPECT_TRUE(TqLoControlManager::Instance()->GetControlIDs().isEmpty());
    } else {
        // Declined: the program keeps its camera and the view comes back.
        ASSERT_FALSE(view.isNull());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(IsMultiCameraMode(), 1);
        EXPECT_EQ(TqLoControlManager::Instance()->GetControlIDs(), QList<int>{91});
    }
}

INSTANTIATE_TEST_SUITE_P(Exit, LeaveWithoutChoice,
    ::testing::Values(
        LeaveCase{"NoCamera", false, 1, true},
        LeaveCase{"ExitConfirmed", true, 1, true},
        LeaveCase{"ExitDeclined", true, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lotqr::test
