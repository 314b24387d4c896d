// "Run Monitoring" in the real main window against three simulated cameras
// (SIM0002 to SIM0004 on 127.0.0.2 to .4, one password), through the real
// enumeration, control plugin and login threads. Camera 1 is logged in to
// the main window; "Camera Monitoring" opens the view with it in the only
// cell; in "Camera Management" the other two are logged in with their
// password typed, "4-Window" is chosen, the three are dropped into cells and
// the view's defaults are set. From there: frames in the three tiles, JPEG
// mode on every camera, the bindings in the settings file, a new client
// process that logs the three in by itself and puts them back, a silenced
// camera that goes and comes back, and a tile's Edit back to the main window.
#include <gtest/gtest.h>

#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>
#include <vector>

#include "AppGlobals.h"
#include "CameraListSteps.h"
#include "COneRenderRunInfoWidget.h"
#include "ControlChainFixture.h"
#include "LocalLoginInfo.h"
#include "PluginLoader.h"
#include "QLocalCfg.h"
#include "QPrevTitleBar.h"
#include "TmLoRenderWidget.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoMultiCameraManger.h"
#include "TqLoMultiClient.h"
#include "TqLoMultiLoginDlg.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZevTools.h"

namespace lotqr::multiclient_chain {
namespace {

using lotqr::chain::kPassword;
using lotqr::chain::kUser;
namespace steps = lotqr::multicamera::test;
using Cell = ZEVCustomMultiSquare::CeilIndex;
using Bindings = QLocalCfg::CameraBindMap;

// Short, so that a silenced camera is noticed soon.
constexpr uint32_t kHeartbeatTimeoutMs = 1000;
constexpr int kConnectDelayMs = 10000;
const char* const kSerials[] = {"SIM0002", "SIM0003", "SIM0004"};
const char* const kAddresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};

// Where the dialog puts the three cameras in a grid of four: (1, 0) stays empty.
const Bindings kPlanned{{qMakePair(0, 0), QStringLiteral("SIM0003")},
                        {qMakePair(0, 1), QStringLiteral("SIM0004")},
                        {qMakePair(1, 1), QStringLiteral("SIM0002")}};

camsim::CameraOptions CameraOptionsFor(int index)
{
    camsim::CameraOptions options = lotqr::chain::chainOptions(kAddresses[index], kSerials[index]).camera;
    options.heartbeatTimeoutMs = kHeartbeatTimeoutMs;
    options.frameRate = 10;
    options.imageWidth = 320;
    options.imageHeight = 240;
    return options;
}

bool JpegModeWritten(const camsim::SimulatedCamera& camera, const char* value)
{
    for (const camsim::WriteJournalEntry& entry : camera.writeJournal())
        if (entry.feature == "ImageJpegMode" && entry.value == value)
            return true;
    return false;
}

class MultiClientChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(steps::PrepareChainApplication());
        registry = TqLoControlManager::Instance();
        settings = QLocalCfg::GetInstance();
        ASSERT_NE(settings, nullptr);
        settings->SetCameraBindRender({});
        settings->SetRunMonitor(false);
        settings->SetReconnect(false);
        settings->SetMaxWindow(false);
        SetMultiFrameCount(0);
        SetMultiCameraMode(0);

        for (int index = 0; index < 3; ++index) {
            states.push_back(std::make_unique<lotqr::test::TempDir>());
            camsim::CameraOptions options = CameraOptionsFor(index);
            options.stateFolder = states.back()->path().toStdString();
            cameras.push_back(std::make_unique<camsim::SimulatedCamera>(options));
            std::string error;
            ASSERT_TRUE(cameras.back()->start(&error)) << error;
        }
        window = std::make_unique<TqSmartCamClient>();
        ASSERT_TRUE(window->Init());
        view = window->MultiClient();
        ASSERT_TRUE(view);

        // Camera 1 logged in as the login window leaves it: its record from a
        // camera list, the registry's control object, then the main window.
        List()->DeviceTree()->updateDeviceTypes(OXA_TLAYER_VS, false);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ItemOf("SIM0002") != nullptr; }, 30000)) << "camera 1 is not listed";
        firstId = IdOf(ItemOf("SIM0002"));
        OXA_STRUCT_DEVICE_INFO record{};
        ASSERT_TRUE(List()->GetCameraLoginRequest(firstId, &record));
        TqLoControlInterface* control = registry->GetOrCreateControl(&record);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->Login(kUser, kPassword)) << lotqr::chain::describeLastError(control);
        window->show();
        window->OnSigLogin(firstId);
        ASSERT_EQ(GetCurrentCameraId(), firstId);
    }

    void TearDown() override
    {
        hook.setDialogHandler(nullptr);
        window.reset();
        steps::ReleaseEveryCamera();
        for (auto& camera : cameras)
            camera->stop();
        if ((settings = QLocalCfg::GetInstance())) {
            settings->SetCameraBindRender({});
            settings->SetRunMonitor(false);
            settings->SetReconnect(false);
        }
        SetCurrentCameraId(-1);
        SetMultiCameraMode(0);
        SetMultiFrameCount(0);
    }

    camsim::SimulatedCamera& Camera(int index) const { return *cameras[size_t(index)]; }
    TqLoDeviceOptWidget* List() const { return view->CameraManger()->DevicePanel(); }
    QTreeWidgetItem* ItemOf(const char* serial) const { return steps::ItemOf(List(), serial); }
    static int IdOf(QTreeWidgetItem* item) { return steps::IdOf(item); }
    // The serial of the camera whose tile fills the cell, empty when none does.
    QString SerialInCell(int row, int column) const
    {
        auto* tile = qobject_cast<TqLoMultiOneRender*>(view->RenderWidget()->CellTile(Cell(row, column, -1, -1)));
        TqLoControlInterface* control = tile ? registry->FindControl(tile->GetCameraId()) : nullptr;
        return control ? control->GetSerialNumber() : QString();
    }
    Bindings Shown() const
    {
        TqLoMultiRenderWidget::CellBindings layout;
        view->RenderWidget()->CollectBindings(layout);
        Bindings shown;
        for (auto it = layout.constBegin(); it != layout.constEnd(); ++it)
            if (TqLoControlInterface* control = registry->FindControl(it.value()))
                shown[qMakePair(it.key().row, it.key().column)] = control->GetSerialNumber();
        return shown;
    }

    // "Log In" from the list's context menu; the password is typed into the
    // multi-login dialog that follows.
    void LogInFromTheList(const char* serial)
    {
        ASSERT_NO_FATAL_FAILURE(steps::LoginAction(List(), ItemOf(serial))) << serial;
        ASSERT_TRUE(registry->FindControl(IdOf(ItemOf(serial)))) << serial << " is not logged in";
    }
    void DropOnCell(const char* serial, const Cell& cell)
    {
        ASSERT_NO_FATAL_FAILURE(steps::DropOnCell(view->CameraManger()->FrameLayout(), ItemOf(serial), cell))
            << serial;
    }

    // "Camera Monitoring" with camera 1 logged in, then "Camera Management":
    // cameras 2 and 3 logged in, "4-Window", the three dropped into cells,
    // the defaults set, OK.
    void PlaceThreeCameras(bool reconnect)
    {
        ZEVCustomPushButton* monitoring = window->ToolButton(TqSmartCamClient::TOOL_MULTI_CAMERA);
        ASSERT_TRUE(monitoring && monitoring->isEnabled());
        monitoring->click();
        view = window->MultiClient();
        ASSERT_TRUE(view && view->isVisible());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Run Monitoring"));
        EXPECT_EQ(Shown(), (Bindings{{qMakePair(0, 0), QStringLiteral("SIM0002")}}));

        TqLoMultiCameraManger* dialog = view->CameraManger();
        bool planned = false;
        hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
            if (auto* login = dynamic_cast<TqLoMultiLoginDlg*>(shown)) {
                login->LoginPanel()->PasswordField()->setText(QString::fromLatin1(kPassword));
                login->LoginPanel()->LoginButton()->click();
                EXPECT_TRUE(QTest::qWaitFor([login] { return login->result() == QDialog::Accepted; }, 30000));
                return login->result();
            }
            if (shown != dialog)
                return 0;
            dialog->show(); // the operator works in it while it runs
            List()->RefreshButton()->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return ItemOf("SIM0003") && ItemOf("SIM0004"); }, 30000))
                << "the cameras are not listed";
            LogInFromTheList("SIM0003");
            LogInFromTheList("SIM0004");
            dialog->DivisionButton(4)->click();
            DropOnCell("SIM0003", Cell(0, 0, -1, -1));
            DropOnCell("SIM0004", Cell(0, 1, -1, -1));
            DropOnCell("SIM0002", Cell(1, 1, -1, -1));
            dialog->RunMonitorBox()->setChecked(true);
            dialog->ReconnectBox()->setChecked(reconnect);
            dialog->ConnectDelaySlider()->cSetValue(kConnectDelayMs);
            planned = true;
            dialog->cOnOKClicked();
            return dialog->result();
        });
        for (int index = 0; index < 3; ++index)
            Camera(index).clearWriteJournal();
        view->ManagementButton()->click();
        hook.setDialogHandler(nullptr);
        ASSERT_TRUE(planned) << "the dialog did not run";
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(GetMultiFrameCount(), 4);
        EXPECT_EQ(Shown(), kPlanned);
        EXPECT_EQ(SerialInCell(1, 0), QString());
    }

    // Run, frames and Stop on one tile.
    void RunAndStop(const QString& serialText)
    {
        const std::string serial = serialText.toStdString();
        for (auto it = kPlanned.constBegin(); it != kPlanned.constEnd(); ++it) {
            auto* tile = qobject_cast<TqLoMultiOneRender*>(
                view->RenderWidget()->CellTile(Cell(it.key().first, it.key().second, -1, -1)));
            if (!tile || it.value() != serialText)
                continue;
            int frames = 0;
            QObject counter; // on the GUI thread: counts the frames delivered there
            QObject::connect(tile, &TqLoMultiOneRender::SigImageUpdated, &counter,
                             [&frames](QImage image, QImage, QVariant) { frames += !image.isNull(); });
            QPrevTitleBar* bar = tile->Preview()->TitleBar();
            bar->GetRunAllButton()->click();
            ASSERT_TRUE(RunEnded(tile)) << serial;
            ASSERT_TRUE(QTest::qWaitFor([&] { return frames >= 2; }, 15000)) << serial << ": " << frames << " frames";
            EXPECT_EQ(tile->Preview()->CurrentImage().size(), QSize(320, 240)) << serial;
            bar->GetRunAllButton()->click();
            ASSERT_TRUE(RunEnded(tile)) << serial;
            return;
        }
        ADD_FAILURE() << serial << " has no tile";
    }
    static bool RunEnded(TqLoMultiOneRender* tile)
    {
        tile->WaitForRunOperations();
        return QTest::qWaitFor([] { return !ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId); });
    }

    ZEVCustomModalHook hook;
    TqLoControlManager* registry = nullptr;
    QLocalCfg* settings = nullptr;
    std::vector<std::unique_ptr<lotqr::test::TempDir>> states;
    std::vector<std::unique_ptr<camsim::SimulatedCamera>> cameras;
    std::unique_ptr<TqSmartCamClient> window;
    QPointer<TqLoMultiClient> view;
    int firstId = -1;
};

TEST_F(MultiClientChain, PlacedCamerasStreamAreBoundAndANewClientBringsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(PlaceThreeCameras(false));
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(JpegModeWritten(Camera(index), "1")) << kSerials[index] << " is not in JPEG mode";
    for (const char* serial : kSerials)
        ASSERT_NO_FATAL_FAILURE(RunAndStop(QString::fromLatin1(serial)));
    EXPECT_EQ(settings->GetCameraBindRender(), kPlanned);

    // The exit: one question, every camera logged out before the program ends.
    QSignalSpy ended(window.get(), &TqSmartCamClient::SigClosed);
    hook.clear();
    view->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 20000)) << "the program did not end";
    int questions = 0;
    for (const ZEVCustomModalRecord& record : hook.records())
        questions += record.kind == QLatin1String("ask") ? 1 : 0;
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(registry->GetControlIDs().isEmpty());
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Camera(index).status().privilegeHeld; }, 10000))
            << kSerials[index] << " is still held";
    window.reset();

    // The settings file holds the three bindings once the program has written it.
    QLocalCfg::DestroyInstance();
    LocalLoginInfo::GetInstance()->SaveLoginInfo();
    QSettings file(TQRInterface::programDataPath() + QStringLiteral("/LocalConfig.ini"), QSettings::IniFormat);
    Bindings stored;
    QLocalCfg::ParseCameraBindRender(file.value(QStringLiteral("MultiCamera/CameraBindRender")).toString(), stored);
    EXPECT_EQ(stored, kPlanned);
    EXPECT_TRUE(file.value(QStringLiteral("MultiCamera/RunMonitor")).toBool());

    // A new client process starts in the view and logs the three in by itself.
    QProcess probe;
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lotqr_multiclient_restart_probe"),
                {QStringLiteral(LOTQR_TEST_APP_DIR), QStringLiteral("3"), QString::number(kConnectDelayMs + 20000)});
    if (!probe.waitForFinished(90000)) {
        probe.kill();
        probe.waitForFinished();
        FAIL() << "the new client did not end";
    }
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().constData();
    QStringList cells;
    QStringList modals;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("cell:")))
            cells << line;
        if (line.startsWith(QLatin1String("modal:")))
            modals << line;
    }
    EXPECT_EQ(cells, (QStringList{"cell:0,0:SIM0003", "cell:0,1:SIM0004", "cell:1,1:SIM0002"})) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("visible:1")));
    // No password dialog: the only modal run is the question before the exit.
    EXPECT_EQ(modals, QStringList{"modal:ask:ZEVCustomMessageBox:Exit now?"});
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(JpegModeWritten(Camera(index), "1")) << kSerials[index];
    QLocalCfg::GetInstance();
}

TEST_F(MultiClientChain, ASilencedCameraComesBackAndEditReturnsToTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(PlaceThreeCameras(true));
    const int silencedId = IdOf(ItemOf("SIM0004"));

    camsim::FaultSwitches silent;
    silent.silent = true;
    Camera(2).setFaults(silent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->RenderWidget()->FindTile(silencedId); }, 20000))
        << "the silent camera's tile stays";
    EXPECT_EQ(registry->FindControl(silencedId), nullptr);
    EXPECT_EQ(List()->ReconnectCameras(), QStringList{"SIM0004"});
    EXPECT_EQ(SerialInCell(0, 1), QString());

    Camera(2).setFaults(camsim::FaultSwitches{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return SerialInCell(0, 1) == QLatin1String("SIM0004"); }, 40000))
        << "the camera did not come back to its cell";
    EXPECT_TRUE(List()->ReconnectCameras().isEmpty());
    EXPECT_EQ(Shown(), kPlanned);

    // Edit on the tile of SIM0003 hands that camera back to the main window.
    auto* tile = qobject_cast<TqLoMultiOneRender*>(view->RenderWidget()->CellTile(Cell(0, 0, -1, -1)));
    ASSERT_NE(tile, nullptr);
    const int edited = tile->GetCameraId();
    hook.clear();
    tile->RunInfo()->EditButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible() && !ZEVCustomLoadingDialog::isLoading(); }, 20000));
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(IsMultiCameraMode(), 0);
    EXPECT_EQ(GetCurrentCameraId(), edited);
    EXPECT_EQ(registry->GetControlIDs().size(), 3);
    for (const ZEVCustomModalRecord& record : hook.records())
        EXPECT_NE(record.text, QStringLiteral("Exit now?"));
}

} // namespace
} // namespace lotqr::multiclient_chain
