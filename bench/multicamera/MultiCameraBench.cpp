// Simulated cameras streaming into the "Run Monitoring" window: 4 cameras at
// 7.5 frames/s in a grid of four and 9 at 5 frames/s in a grid of nine, each
// camera placed by its binding, the window's run-state task giving them JPEG
// mode and their share of the display rate, and every camera running. Beside
// each, one camera at the same rate and picture size in the single-camera
// preview (the main window's central area: run page and preview). Figures:
// frames shown (reaching a tile's or the preview's frame update on the GUI
// thread) per frame the cameras sent, and the GUI thread's CPU time per
// shown frame. Targets: at least 0.95 frames shown per frame sent, and GUI
// CPU per shown frame at most 1.5 times the single-camera preview's.
//   QT_QPA_PLATFORM=offscreen scripts/netns-exec build/bench/multicamera_view_bench
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QResource>
#include <QTimer>

#include <atomic>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ControlChainFixture.h"
#include "PluginLoader.h"
#include "QLocalCfg.h"
#include "SchemeRunWidget.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlManager.h"
#include "TqLoMultiClient.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "ZevTools.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

using lotqr::chain::ControlChain;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWarmUpMs = 1500;
constexpr int kMeasureMs = 8000;
constexpr int kDrainMs = 1000;
constexpr double kLeastShownShare = 0.95;
constexpr double kMostCpuRatio = 1.5;

double GuiThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Camera {
    std::unique_ptr<ControlChain> chain;
    TqLoControlInterface* control = nullptr;
    int id = -1;
    QString serial;
};

struct Figures {
    unsigned long long sent = 0;
    unsigned long long shown = 0;    // whole run, after the drain
    unsigned long long shownInWindow = 0;
    double guiCpuMs = 0;
    double Share() const { return sent ? double(shown) / double(sent) : 0; }
    double CpuPerFrame() const { return shownInWindow ? guiCpuMs / double(shownInWindow) : 0; }
};

unsigned long long SentBy(const std::vector<Camera*>& cameras)
{
    unsigned long long sent = 0;
    for (const Camera* camera : cameras)
        sent += camera->chain->camera().status().framesSent;
    return sent;
}

// Runs the cameras for the measured window: start, warm up, measure, stop, drain.
Figures Measure(const std::vector<Camera*>& cameras, const std::atomic<unsigned long long>& shown,
                const std::function<void(Camera*, bool)>& run)
{
    for (Camera* camera : cameras)
        run(camera, true);
    RunEventsFor(kWarmUpMs);
    Figures figures;
    const unsigned long long sentBefore = SentBy(cameras);
    const unsigned long long shownBefore = shown;
    const double cpuBefore = GuiThreadCpuMs();
    RunEventsFor(kMeasureMs);
    figures.guiCpuMs = GuiThreadCpuMs() - cpuBefore;
    figures.shownInWindow = shown - shownBefore;
    for (Camera* camera : cameras)
        run(camera, false);
    figures.sent = SentBy(cameras) - sentBefore;
    RunEventsFor(kDrainMs);
    figures.shown = shown - shownBefore;
    return figures;
}

// One camera in the main window's central area, as the single-camera view runs it.
Figures SingleCameraPreview(Camera& camera)
{
    SetMultiCameraMode(0);
    SetCurrentCameraId(camera.id);
    camera.control->SetImageJpegMode(false, TqLoMultiClient::FrameRateFor(1));
    TqLoCentralWindow central;
    central.Init();
    central.resize(TqLoMultiClient::kMinWidth, TqLoMultiClient::kMinHeight);
    central.show();
    std::atomic<unsigned long long> shown{0};
    QObject::connect(central.RunPage(), &SchemeRunWidget::SigImageUpdated, &central,
                     [&shown](QImage image, QImage, QVariant) { shown += !image.isNull(); });
    const Figures figures = Measure({&camera}, shown, [&central](Camera*, bool start) {
        central.RunPage()->OnRunMode(start ? RUN_MODE_CONTINUOUS : RUN_MODE_STOP, false);
    });
    SetCurrentCameraId(-1);
    return figures;
}

// The cameras bound row by row into a grid of `division` cells.
Figures MonitoringWindow(const std::vector<Camera*>& cameras, int division)
{
    QLocalCfg::CameraBindMap bindings;
    const int columns = division == 4 ? 2 : 3;
    for (size_t i = 0; i < cameras.size(); ++i)
        bindings[qMakePair(int(i) / columns, int(i) % columns)] = cameras[i]->serial;
    QLocalCfg::GetInstance()->SetCameraBindRender(bindings);
    SetMultiFrameCount(division);
    SetMultiCameraMode(1);
    SetCurrentCameraId(-1);
    TqLoMultiClient window;
    window.InitMonitor();
    window.show();
    std::atomic<unsigned long long> shown{0};
    for (Camera* camera : cameras) {
        TqLoMultiOneRender* tile = window.RenderWidget()->FindTile(camera->id);
        if (!tile) {
            std::fprintf(stderr, "%s has no tile\n", qPrintable(camera->serial));
            return {};
        }
        QObject::connect(tile, &TqLoMultiOneRender::SigImageUpdated, tile,
                         [&shown](QImage image, QImage, QVariant) { shown += !image.isNull(); });
    }
    const Figures figures = Measure(cameras, shown, [](Camera* camera, bool start) {
        if (start)
            camera->control->StartContinuousRun();
        else
            camera->control->StopRun();
    });
    SetMultiCameraMode(0);
    return figures;
}

bool StartCameras(int count, double fps, std::vector<std::unique_ptr<Camera>>* cameras)
{
    for (int i = 0; i < count; ++i) {
        const std::string address = "127.0.0." + std::to_string(2 + i);
        const std::string serial = "SIMB" + std::to_string(100 + i);
        lotqr::chain::ChainOptions options = lotqr::chain::chainOptions(address.c_str(), serial.c_str());
        options.login = false; // the registry's own object logs in
        options.camera.frameRate = fps;
        options.camera.imageWidth = kWidth;
        options.camera.imageHeight = kHeight;
        options.camera.resendFirstFrame = true;
        auto camera = std::make_unique<Camera>();
        camera->chain = std::make_unique<ControlChain>(options);
        if (!camera->chain->ready()) {
            std::fprintf(stderr, "%s: %s (run under scripts/netns-exec)\n", serial.c_str(),
                         camera->chain->error().c_str());
            return false;
        }
        camera->id = camera->chain->device().nDeviceID;
        camera->serial = QString::fromStdString(serial);
        camera->control = TqLoControlManager::Instance()->GetOrCreateControl(&camera->chain->device());
        if (!camera->control || !camera->control->Login(lotqr::chain::kUser, lotqr::chain::kPassword)) {
            std::fprintf(stderr, "%s: login failed\n", serial.c_str());
            return false;
        }
        cameras->push_back(std::move(camera));
    }
    return true;
}

void StopCameras(std::vector<std::unique_ptr<Camera>>* cameras)
{
    for (auto& camera : *cameras) {
        camera->control->Logout();
        TqLoControlManager::Instance()->ReleaseControlByID(camera->id);
    }
    cameras->clear();
}

bool Scenario(int count, int division, double fps)
{
    std::vector<std::unique_ptr<Camera>> cameras;
    if (!StartCameras(count, fps, &cameras)) {
        StopCameras(&cameras);
        return false;
    }
    const Figures single = SingleCameraPreview(*cameras.front());
    std::vector<Camera*> shown;
    for (auto& camera : cameras)
        shown.push_back(camera.get());
    const Figures multi = MonitoringWindow(shown, division);
    StopCameras(&cameras);

    const double ratio = single.CpuPerFrame() > 0 ? multi.CpuPerFrame() / single.CpuPerFrame() : 0;
    std::printf("%d cameras at %.1f frames/s, %dx%d JPEG, grid of %d, %.1f s measured:\n", count, fps, kWidth,
                kHeight, division, kMeasureMs / 1000.0);
    std::printf("  monitoring window:      sent %llu, shown %llu (%.3f per frame sent; target >= %.2f: %s)\n",
                multi.sent, multi.shown, multi.Share(), kLeastShownShare,
                multi.Share() >= kLeastShownShare ? "met" : "NOT met");
    std::printf("                          GUI thread %.3f ms per shown frame (%llu frames in %.0f ms)\n",
                multi.CpuPerFrame(), multi.shownInWindow, multi.guiCpuMs);
    std::printf("  single-camera preview:  sent %llu, shown %llu, GUI thread %.3f ms per shown frame\n",
                single.sent, single.shown, single.CpuPerFrame());
    std::printf("  GUI CPU per shown frame, window / preview: %.2f (target <= %.1f: %s)\n", ratio, kMostCpuRatio,
                ratio > 0 && ratio <= kMostCpuRatio ? "met" : "NOT met");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    lotqr::test::XdgRedirect home; // the settings and logs stay out of the user's folders
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QResource::registerResource(QStringLiteral(LOTQR_BENCH_APP_DIR "/rcc/Client.rcc"));
    TQRInterface::setLanguage(QStringLiteral("ENG"));
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_BENCH_APP_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    std::printf("multicamera_view_bench: in-process simulated cameras on 127.0.0.2 and up, offscreen, "
                "warm-up %.1f s\n", kWarmUpMs / 1000.0);
    const bool ok = Scenario(4, 4, 7.5) && Scenario(9, 9, 5.0);
    return ok ? 0 : 1;
}
