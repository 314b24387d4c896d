// The multi-camera window over the fake control plugin: which cameras the
// run-state task lets stream and at what rate, the window's place, entering
// the view, logins and logouts, the disconnect exception, the cell bindings,
// the edit hand-back, closing and the "More" menu.
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

#include "ListenRegistry.h"
#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "MaskImageBuilder.h"
#include "MultiRenderFixture.h"
#include "OxaLog.h"
#include "QLocalCfg.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoMultiCameraManger.h"
#include "TqLoMultiClient.h"
#include "TqLoMultiRenderWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/LogCapture.h"

namespace lotqr::multirender::test {
namespace {

using Cell = ZEVCustomMultiSquare::CeilIndex;

// The run-state task's debug lines, collected from any thread.
class DebugLines {
public:
    DebugLines()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&DebugLines::Handle);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    int Count(const QString& text) const
    {
        QMutexLocker lock(&m_mutex);
        return int(std::count(m_lines.cbegin(), m_lines.cend(), text));
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (DebugLines* self = s_self) {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines << text;
        }
    }
    static inline DebugLines* s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

class LogoutListener : public ITqLoListen {
public:
    void notify(int msg, void* arg) override
    {
        if (msg == NOTIFY_MULTI_CAMERA_LOGGED_OUT && arg)
            loggedOut << *static_cast<int*>(arg);
        if (msg == NOTIFY_STOP_RUN_FOR_EDIT)
            ++stopsForEdit;
    }
    QList<int> loggedOut;
    int stopsForEdit = 0;
};

class MultiClient : public MultiRenderTest {
protected:
    void SetUp() override
    {
        MultiRenderTest::SetUp();
        settings = QLocalCfg::GetInstance();
        ASSERT_NE(settings, nullptr);
        settings->SetCameraBindRender({});
        settings->SetReconnect(false);
        settings->SetRunMonitor(false);
        SetMultiFrameCount(4);
        SetCurrentCameraId(-1);
        client = std::make_unique<TqLoMultiClient>();
        ListenRegistry::GetInstance()->Register(&listener, 0);
    }
    void TearDown() override
    {
        ListenRegistry::GetInstance()->Unregister(&listener);
        client.reset();
        settings->SetCameraBindRender({});
        SetCurrentCameraId(-1);
        MultiRenderTest::TearDown();
    }

    // The cameras' own calls of one operation, the arguments joined.
    static QStringList Calls(FakeControl* camera, const QString& operation)
    {
        QStringList out;
        for (const QString& line : camera->CallLog())
            if (line.startsWith(operation + QLatin1Char('(')))
                out << line;
        return out;
    }
    void RunState(const QList<int>& shown)
    {
        client->StartCameraRunStateProc(shown).waitForFinished();
    }
    void ClearLogs()
    {
        for (FakeControl* camera : factory.Live())
            camera->ClearCallLog();
    }

    QLocalCfg* settings = nullptr;
    std::unique_ptr<TqLoMultiClient> client;
    LogoutListener listener;
    ZEVCustomModalHook hook;
};

// --- the run-state task ---

struct RateCase {
    int shown;
    const char* jpegMode;
    const char* rate;
};

class RunStateRates : public MultiClient, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RunStateRates, ShownCamerasStreamAtTheirShareAndTheOthersAreDetached)
{
    QList<FakeControl*> cameras{cameraA, cameraB};
    QList<int> ids{kCameraA, kCameraB};
    for (int id = 20; id < 28; ++id) {
        cameras << Login(id, qPrintable(QStringLiteral("SIM%1").arg(id)));
        ids << id;
    }
    const RateCase c = GetParam();
    ClearLogs();
    RunState(ids.mid(0, c.shown));
    const QString jpeg = QStringLiteral("SetImageJpegMode(%1, %2)").arg(QLatin1String(c.jpegMode), QLatin1String(c.rate));
    for (int i = 0; i < cameras.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        if (i < c.shown) {
            EXPECT_EQ(Calls(cameras[i], "SetImageJpegMode"), QStringList{jpeg});
            EXPECT_EQ(cameras[i]->CallCount("RecoverGrabbing"), 1);
            EXPECT_EQ(cameras[i]->CallCount("PauseGrabbing"), 0);
            EXPECT_EQ(Calls(cameras[i], "SetImageCallback"), QStringList{});
        } else {
            EXPECT_EQ(Calls(cameras[i], "SetImageCallback"), QStringList{"SetImageCallback(false)"});
            EXPECT_EQ(cameras[i]->CallCount("PauseGrabbing"), 1);
            EXPECT_EQ(cameras[i]->CallCount("SetImageJpegMode"), 0);
            EXPECT_EQ(cameras[i]->CallCount("RecoverGrabbing"), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, RunStateRates,
                         ::testing::Values(RateCase{0, "", ""}, RateCase{1, "false", "30"}, RateCase{2, "true", "15"},
                                           RateCase{3, "true", "10"}, RateCase{4, "true", "7.5"},
                                           RateCase{6, "true", "5"}, RateCase{9, "true", "5"}));

TEST_F(MultiClient, RunStateRebuildsEachCamerasState)
{
    cameraA->SetBoolNode("TestImageEnable", true);
    cameraB->FailCall("IsContinuousRunning");
    SetState(kCameraB, true, true);
    RunState({kCameraA});
    EXPECT_EQ(State(kCameraA).running, 1);
    EXPECT_EQ(State(kCameraA).testImageMode, 1);
    EXPECT_EQ(State(kCameraB).running, 0);
    EXPECT_EQ(State(kCameraB).testImageMode, 0);
}

TEST_F(MultiClient, ASecondStartStopsTheFirstBeforeItsNextCamera)
{
    DebugLines lines;
    std::atomic<bool> held{true};
    std::atomic<bool> entered{false};
    cameraA->SetCallHook("SetImageJpegMode", [&] {
        // The first task is held in its first camera until the second start asks it to stop.
        if (held.exchange(false)) {
            entered = true;
            while (!client->IsRunStateStopRequested())
                QThread::yieldCurrentThread();
        }
    });
    client->StartCameraRunStateProc({kCameraA, kCameraB});
    // On the pool: a task not yet started would be run by the waiting thread itself.
    while (!entered)
        QThread::yieldCurrentThread();
    RunState({kCameraA, kCameraB});
    EXPECT_EQ(cameraA->CallCount("SetImageJpegMode"), 2);
    EXPECT_EQ(cameraA->CallCount("RecoverGrabbing"), 1);
    EXPECT_EQ(cameraB->CallCount("SetImageJpegMode"), 1);
    EXPECT_EQ(lines.Count("LOTQR Enter ExecCameraRunStateProc"), 2);
    EXPECT_EQ(lines.Count("LOTQR Leave ExecCameraRunStateProc"), 1);
}

// --- the window's place ---

TEST(MultiClientGeometry, FollowsTheAvailableArea)
{
    EXPECT_EQ(TqLoMultiClient::GeometryFor(QSize(1280, 1024)), QRect(QPoint(140, 25), QPoint(998, 972)));
    EXPECT_EQ(TqLoMultiClient::GeometryFor(QSize(1920, 1080)), QRect(277, 156, 1366, 768));
    EXPECT_EQ(TqLoMultiClient::GeometryFor(QSize(1366, 768)), QRect(0, 0, 1366, 768));
}

// --- entering the view ---

TEST_F(MultiClient, FirstEntryPlacesTheCurrentCameraInTheOnlyCell)
{
    SetMultiFrameCount(0);
    SetCurrentCameraId(kCameraA);
    client->InitMonitor();
    EXPECT_EQ(GetMultiFrameCount(), 1);
    QLocalCfg::CameraBindMap expected{{qMakePair(0, 0), QStringLiteral("SIM0011")}};
    EXPECT_EQ(settings->GetCameraBindRender(), expected);
    TqLoMultiRenderWidget::CellBindings layout;
    client->RenderWidget()->CollectBindings(layout);
    EXPECT_EQ(layout, (TqLoMultiRenderWidget::CellBindings{{Cell(0, 0), kCameraA}}));
    // The shown camera streams alone, the other is detached.
    EXPECT_EQ(Calls(cameraA, "SetImageJpegMode"), QStringList{"SetImageJpegMode(false, 30)"});
    EXPECT_EQ(cameraB->CallCount("PauseGrabbing"), 1);
    EXPECT_EQ(client->GetEditCameraId(), -1);
}

TEST_F(MultiClient, EntryPlacesTheBoundCamerasAndHandsEachAnExceptionCallback)
{
    settings->SetCameraBindRender({{qMakePair(0, 1), QStringLiteral("SIM0012")},
                                   {qMakePair(1, 0), QStringLiteral("SIM0011")},
                                   {qMakePair(1, 1), QStringLiteral("SIM0099")}});
    client->InitMonitor();
    TqLoMultiRenderWidget::CellBindings layout;
    client->RenderWidget()->CollectBindings(layout);
    EXPECT_EQ(layout, (TqLoMultiRenderWidget::CellBindings{{Cell(0, 1), kCameraB}, {Cell(1, 0), kCameraA}}));
    EXPECT_EQ(Calls(cameraA, "SetExceptionCallback"), QStringList{"SetExceptionCallback(true)"});
    EXPECT_EQ(Calls(cameraB, "SetImageJpegMode"), QStringList{"SetImageJpegMode(true, 15)"});
}

TEST_F(MultiClient, EntryWithoutCamerasStartsNoTask)
{
    for (int id : registry->GetControlIDs())
        registry->ReleaseControlByID(id);
    DebugLines lines;
    client->InitMonitor();
    client->RunStateFuture().waitForFinished();
    EXPECT_EQ(lines.Count("LOTQR Enter ExecCameraRunStateProc"), 0);
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading());
}

// --- logins and logouts ---

TEST_F(MultiClient, ALoginPlacesTheBoundCameraAndRestartsTheTask)
{
    settings->SetCameraBindRender({{qMakePair(0, 1), QStringLiteral("SIM0012")}});
    client->InitMonitor();
    FakeControl* cameraC = Login(13, "SIM0013");
    settings->SetCameraBindRender({{qMakePair(0, 1), QStringLiteral("SIM0012")}, {qMakePair(1, 1), "SIM0013"}});
    client->OnSigLogin(13);
    client->RunStateFuture().waitForFinished();
    EXPECT_EQ(client->RenderWidget()->CellTile(Cell(1, 1)), client->RenderWidget()->FindTile(13));
    EXPECT_EQ(Calls(cameraC, "SetImageJpegMode"), QStringList{"SetImageJpegMode(true, 15)"});
    EXPECT_EQ(Calls(cameraC, "SetExceptionCallback"), QStringList{"SetExceptionCallback(true)"});
}

TEST_F(MultiClient, ALoginWhileTheDialogIsOpenMakesATileAndNothingMore)
{
    settings->SetCameraBindRender({{qMakePair(0, 0), QStringLiteral("SIM0013")}});
    FakeControl* cameraC = Login(13, "SIM0013");
    DebugLines lines;
    client->CameraManger()->show();
    client->OnSigLogin(13);
    client->RunStateFuture().waitForFinished();
    client->CameraManger()->hide();
    ASSERT_NE(client->RenderWidget()->FindTile(13), nullptr);
    EXPECT_EQ(client->RenderWidget()->CellTile(Cell(0, 0)), nullptr);
    EXPECT_EQ(lines.Count("LOTQR Enter ExecCameraRunStateProc"), 0);
    EXPECT_EQ(cameraC->CallCount("SetImageJpegMode"), 0);
}

TEST_F(MultiClient, ALogoutDeletesTheTileAndReleasesTheCamera)
{
    settings->SetCameraBindRender({{qMakePair(0, 0), QStringLiteral("SIM0011")},
                                   {qMakePair(0, 1), QStringLiteral("SIM0012")}});
    client->InitMonitor();
    QImage mask;
    MaskImageBuilder::GetInstance()->ComposeOverlay(kCameraA, {QImage(16, 8, QImage::Format_Grayscale8)}, mask);
    const int released = factory.ReleasedCount();
    ClearLogs();
    client->OnSigLogout(kCameraA);
    client->RunStateFuture().waitForFinished();
    EXPECT_EQ(client->RenderWidget()->FindTile(kCameraA), nullptr);
    EXPECT_EQ(listener.loggedOut, QList<int>{kCameraA});
    EXPECT_EQ(registry->FindControl(kCameraA), nullptr);
    EXPECT_EQ(factory.ReleasedCount(), released + 1);
    EXPECT_FALSE(MaskImageBuilder::GetInstance()->HasBuffer(kCameraA));
    EXPECT_EQ(Calls(cameraB, "SetImageJpegMode"), QStringList{"SetImageJpegMode(false, 30)"});
}

// --- the disconnect exception ---

class Disconnect : public MultiClient, public ::testing::WithParamInterface<bool> {};

TEST_P(Disconnect, LogsTheCameraOutAsOffline)
{
    settings->SetReconnect(GetParam());
    settings->SetCameraBindRender({{qMakePair(0, 0), QStringLiteral("SIM0011")}});
    client->InitMonitor();
    ASSERT_NE(client->RenderWidget()->FindTile(kCameraA), nullptr);
    QSignalSpy disconnects(client.get(), &TqLoMultiClient::SigCameraExceptionDisconnect);
    lotqr::test::LogCapture log;
    cameraA->FireException(0x8002);
    cameraA->FireException(TqLoMultiClient::kDisconnectException);
    EXPECT_EQ(disconnects.count(), 1);
    EXPECT_TRUE(WaitUntil([&] { return registry->FindControl(kCameraA) == nullptr; }));
    // One warning that names the camera and why its tile went.
    EXPECT_EQ(log.Count(oxalog::Warn, QStringLiteral("SIM0011")), 1);
    EXPECT_EQ(log.Count(oxalog::Warn, QStringLiteral("stopped answering: logged out and removed from its cell")), 1);
    EXPECT_EQ(log.Count(oxalog::Warn, QStringLiteral("logged in again when it answers")), GetParam() ? 1 : 0);
    EXPECT_EQ(client->RenderWidget()->FindTile(kCameraA), nullptr);
    EXPECT_EQ(listener.loggedOut, QList<int>{kCameraA});
    EXPECT_NE(registry->FindControl(kCameraB), nullptr);
    const QStringList expected = GetParam() ? QStringList{QStringLiteral("SIM0011")} : QStringList{};
    EXPECT_EQ(client->CameraManger()->DevicePanel()->ReconnectCameras(), expected);
}

INSTANTIATE_TEST_SUITE_P(Reconnect, Disconnect, ::testing::Bool());

// --- bindings ---

TEST_F(MultiClient, BindingsRoundTripThroughTheSettingsText)
{
    const QLocalCfg::CameraBindMap bindings =
        TqLoMultiClient::BuildBindings({{Cell(0, 1), kCameraA}, {Cell(1, 0), kCameraB}, {Cell(1, 1), 77}});
    const QLocalCfg::CameraBindMap expected{{qMakePair(0, 1), QStringLiteral("SIM0011")},
                                            {qMakePair(1, 0), QStringLiteral("SIM0012")}};
    EXPECT_EQ(bindings, expected);
    QLocalCfg::CameraBindMap parsed;
    QLocalCfg::ParseCameraBindRender(QLocalCfg::FormatCameraBindRender(bindings), parsed);
    EXPECT_EQ(parsed, expected);
    EXPECT_EQ(TqLoMultiClient::LayoutFromBindings({kCameraA, kCameraB}, parsed),
              (TqLoMultiClient::CellLayout{{Cell(0, 1), kCameraA}, {Cell(1, 0), kCameraB}}));
}

TEST_F(MultiClient, ASerialThatWouldAddBindingsIsNotBound)
{
    FakeControl* forged = Login(13, "SN,1;");
    ASSERT_NE(forged, nullptr);
    EXPECT_TRUE(TqLoMultiClient::BuildBindings({{Cell(0, 0), 13}}).isEmpty());
    for (const char* serial : {"SN;", "SN,", "S\nN", "", "SN\t"})
        EXPECT_FALSE(TqLoMultiClient::IsBindableSerial(QString::fromLatin1(serial))) << serial;
    EXPECT_TRUE(TqLoMultiClient::IsBindableSerial(QStringLiteral("SIM0002")));
}

TEST_F(MultiClient, BindingRemembersThePasswordUnderSerialAndMac)
{
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 14;
    info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::strncpy(info.stCameraInfo.chSerialNumber, "SIM0014", sizeof info.stCameraInfo.chSerialNumber - 1);
    info.stCameraInfo.SpecialInfo.stVsInfo.nMacAddrHigh = 0x0011;
    info.stCameraInfo.SpecialInfo.stVsInfo.nMacAddrLow = 0x22334455;
    registry->GetOrCreateControl(&info);
    FakeControl* camera = nullptr;
    for (FakeControl* live : factory.Live())
        camera = live->DeviceIndex() == 14 ? live : camera;
    ASSERT_NE(camera, nullptr);
    camera->SetDeviceInfo(&info);
    camera->Login("admin", "pw-14");
    TqLoMultiClient::BuildBindings({{Cell(0, 0), 14}});
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    char password[LocalLoginInfo::kPasswordBufferSize] = {};
    ASSERT_TRUE(store->GetLoginPassword(LoginStoreKey(info.stCameraInfo).constData(), password));
    EXPECT_STREQ(password, "pw-14");
    EXPECT_FALSE(store->IsEnableAutoLogin("SIM0014"));
    store->DisableAutoLogin(LoginStoreKey(info.stCameraInfo).constData());
}

// --- edit and closing ---

TEST_F(MultiClient, EditHandsTheCameraBackAndClosesWithoutAsking)
{
    settings->SetCameraBindRender({{qMakePair(0, 0), QStringLiteral("SIM0011")}});
    client->InitMonitor();
    client->show();
    QSignalSpy closed(client.get(), &TqLoMultiClient::SigCloseMultiClient);
    ClearLogs();
    client->OnEditCameraID(kCameraA);
    EXPECT_EQ(client->GetEditCameraId(), kCameraA);
    EXPECT_EQ(Calls(cameraA, "SetImageCallback"), QStringList{"SetImageCallback(false)"});
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(client->isVisible());
    EXPECT_EQ(hook.count(), 0);
    EXPECT_EQ(registry->GetControlIDs().size(), 2);
    TqLoControlInterface::RuntimeInfo info{};
    EXPECT_TRUE(client->GetCameraCellState(kCameraA, &info));
    EXPECT_FALSE(client->GetCameraCellState(99, &info));
}

enum class CloseCase { NoCamera, AfterEdit, Declined, Confirmed, SavingImages };

struct CloseExpectation {
    CloseCase what;
    int questions;
    int closeSignals;
    int camerasLeft;
    int stopsForEdit;
};

class Closing : public MultiClient, public ::testing::WithParamInterface<CloseExpectation> {};

TEST_P(Closing, AsksOnlyForARealExitAndLogsOutFirst)
{
    const CloseExpectation c = GetParam();
    int camerasAtClose = -1;
    QObject::connect(client.get(), &TqLoMultiClient::SigCloseMultiClient,
                     [&] { camerasAtClose = registry->GetControlIDs().size(); });
    switch (c.what) {
    case CloseCase::NoCamera:
        for (int id : registry->GetControlIDs())
            registry->ReleaseControlByID(id);
        break;
    case CloseCase::AfterEdit:
        client->SetEditCameraId(kCameraB);
        break;
    case CloseCase::Declined:
        hook.queueAnswer(ZEVCustomMessageBox::Cancel);
        break;
    case CloseCase::SavingImages:
        factory.SetSaveImageBusy(true);
        break;
    case CloseCase::Confirmed:
        break;
    }
    client->show();
    QCloseEvent event;
    QCoreApplication::sendEvent(client.get(), &event);
    factory.SetSaveImageBusy(false);
    int questions = 0;
    for (const ZEVCustomModalRecord& record : hook.records())
        questions += record.kind == QLatin1String("ask") && record.text == QLatin1String("Exit now?") ? 1 : 0;
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(event.isAccepted(), c.closeSignals == 1);
    EXPECT_EQ(camerasAtClose, c.closeSignals ? c.camerasLeft : -1);
    EXPECT_EQ(registry->GetControlIDs().size(), c.camerasLeft);
    EXPECT_EQ(listener.stopsForEdit, c.stopsForEdit);
    if (c.what == CloseCase::SavingImages) {
        EXPECT_EQ(hook.last().className, QStringLiteral("CSaveImageInfoDlg"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Closing,
                         ::testing::Values(CloseExpectation{CloseCase::NoCamera, 0, 1, 0, 0},
                                           CloseExpectation{CloseCase::AfterEdit, 0, 1, 2, 0},
                                           CloseExpectation{CloseCase::Declined, 1, 0, 2, 0},
                                           CloseExpectation{CloseCase::Confirmed, 1, 1, 0, 0},
                                           CloseExpectation{CloseCase::SavingImages, 0, 0, 2, 1}));

// --- the "More" menu ---

TEST_F(MultiClient, LanguageActionsSwitchAndMarkTheLanguage)
{
    QAction* chinese = client->MoreMenu()->findChild<QAction*>(QStringLiteral("ChsAction"));
    QAction* english = client->MoreMenu()->findChild<QAction*>(QStringLiteral("EngAction"));
    ASSERT_TRUE(chinese && english);
    EXPECT_TRUE(english->isChecked());
    chinese->trigger();
    EXPECT_EQ(TQRInterface::language(), QStringLiteral("CH"));
    EXPECT_TRUE(chinese->isChecked());
    EXPECT_FALSE(english->isChecked());
    english->trigger();
    EXPECT_EQ(TQRInterface::language(), QStringLiteral("ENG"));
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    EXPECT_EQ(client->windowTitle(), QStringLiteral("Run Monitoring"));
}

TEST_F(MultiClient, TheManualActionAsksForTheManual)
{
    QSignalSpy manual(client.get(), &TqLoMultiClient::SigOpenUserManual);
    QAction* action = client->MoreMenu()->findChild<QAction*>(QStringLiteral("UserManualAction"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(manual.count(), 1);
}

} // namespace
} // namespace lotqr::multirender::test
