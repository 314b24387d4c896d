// Simulated cameras streaming into the "Run Monitoring" window: 3 cameras in
// a grid of four and 9 in a grid of nine, each camera placed by its binding,
// the window's run-state task giving them JPEG mode and their share of the
// display rate, and every camera sending at that share (10 and 5 frames/s).
// Beside them the single-camera preview (the main window's central area: run
// page and preview) with a camera of its own sending at the preview's own
// rate (30 frames/s). Figures: pictures painted (paint events of the widgets
// that draw a tile's or the preview's picture) per frame the cameras sent,
// and the GUI thread's CPU time per painted picture, all counted in one
// window while every camera runs: the cameras start before it and stop after
// it, so neither start nor stop falls into a count. Targets: at least 0.95
// pictures painted per frame sent, and GUI CPU per painted picture at most
// 1.5 times the single-camera preview's.
//   QT_QPA_PLATFORM=offscreen scripts/netns-exec build/bench/multicamera_view_bench
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QResource>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ControlChainFixture.h"
#include "DisplayQImage.h"
#include "PluginLoader.h"
#include "QLocalCfg.h"
#include "SchemeRunWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlManager.h"
#include "TqLoMultiClient.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "ZevTools.h"
#include "benchsupport/WarningsOnlyLog.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

using lotqr::chain::ControlChain;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWarmUpMs = 1500;
constexpr int kMeasureMs = 8000;
constexpr double kLeastPaintedShare = 0.95;
constexpr double kMostCpuRatio = 1.5;
constexpr int kBaselineAddress = 20; // 127.0.0.20: the single preview's own camera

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

// Counts the paints of the widgets that draw a preview's picture: a frame
// that reaches the view but is folded into the next paint is not shown.
class PaintCounter : public QObject {
public:
    void Watch(TmLoRenderWidget* preview)
    {
        for (DisplayQImage* view : preview->findChildren<DisplayQImage*>())
            view->installEventFilter(this);
    }
    unsigned long long count() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    unsigned long long m_paints = 0;
};

struct Camera {
    std::unique_ptr<ControlChain> chain;
    TqLoControlInterface* control = nullptr;
    int id = -1;
    QString serial;
};

struct Figures {
    unsigned long long sent = 0;
    unsigned long long painted = 0;
    double guiCpuMs = 0;
    double Share() const { return sent ? double(painted) / double(sent) : 0; }
    double CpuPerPaint() const { return painted ? guiCpuMs / double(painted) : 0; }
};

unsigned long long SentBy(const std::vector<Camera*>& cameras)
{
    unsigned long long sent = 0;
    for (const Camera* camera : cameras)
        sent += camera->chain->camera().status().framesSent;
    return sent;
}

// Starts the cameras, warms up, counts over the measured window while they
// all run, then stops them outside the count.
Figures Measure(const std::vector<Camera*>& cameras, const PaintCounter& paints,
                const std::function<void(Camera*, bool)>& run)
{
    for (Camera* camera : cameras)
        run(camera, true);
    RunEventsFor(kWarmUpMs);
    Figures figures;
    const unsigned long long sentBefore = SentBy(cameras);
    const unsigned long long paintedBefore = paints.count();
    const double cpuBefore = GuiThreadCpuMs();
    RunEventsFor(kMeasureMs);
    figures.guiCpuMs = GuiThreadCpuMs() - cpuBefore;
    figures.painted = paints.count() - paintedBefore;
    figures.sent = SentBy(cameras) - sentBefore;
    for (Camera* camera : cameras)
        run(camera, false);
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
    PaintCounter paints;
    paints.Watch(central.Preview());
    const Figures figures = Measure({&camera}, paints, [&central](Camera*, bool start) {
        central.RunPage()->OnRunMode(start ? RUN_MODE_CONTINUOUS : RUN_MODE_STOP, false);
    });
    SetCurrentCameraId(-1);
    return figures;
}

// The cameras bound row by row into a grid of `division` cells.
bool MonitoringWindow(const std::vector<Camera*>& cameras, int division, Figures* figures)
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
    PaintCounter paints;
    for (Camera* camera : cameras) {
        TqLoMultiOneRender* tile = window.RenderWidget()->FindTile(camera->id);
        if (!tile) {
            std::fprintf(stderr, "%s has no tile\n", qPrintable(camera->serial));
            return false;
        }
        paints.Watch(tile->Preview());
    }
    *figures = Measure(cameras, paints, [](Camera* camera, bool start) {
        if (start)
            camera->control->StartContinuousRun();
        else
            camera->control->StopRun();
    });
    SetMultiCameraMode(0);
    return true;
}

bool StartCamera(int addressIndex, const std::string& serial, double fps, std::vector<std::unique_ptr<Camera>>* cameras)
{
    const std::string address = "127.0.0." + std::to_string(addressIndex);
    lotqr::chain::ChainOptions options = lotqr::chain::chainOptions(address.c_str(), serial.c_str());
    options.login = false; // the registry's own object logs in
    options.camera.frameRate = fps;
    options.camera.imageWidth = kWidth;
    options.camera.imageHeight = kHeight;
    options.camera.resendFirstFrame = true;
    auto camera = std::make_unique<Camera>();
    camera->chain = std::make_unique<ControlChain>(options);
    if (!camera->chain->ready()) {
        std::fprintf(stderr, "%s: %s (run under scripts/netns-exec)\n", serial.c_str(), camera->chain->error().c_str());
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

// The single preview's own camera at the preview's rate, measured first.
bool Baseline(Figures* single)
{
    std::vector<std::unique_ptr<Camera>> cameras;
    const bool ok = StartCamera(kBaselineAddress, "SIMBSINGLE", TqLoMultiClient::FrameRateFor(1), &cameras);
    if (ok)
        *single = SingleCameraPreview(*cameras.front());
    StopCameras(&cameras);
    return ok;
}

bool Scenario(int count, int division, const Figures& single)
{
    const double fps = TqLoMultiClient::FrameRateFor(count);
    std::vector<std::unique_ptr<Camera>> cameras;
    for (int i = 0; i < count; ++i) {
        if (!StartCamera(2 + i, "SIMB" + std::to_string(100 + i), fps, &cameras)) {
            StopCameras(&cameras);
            return false;
        }
    }
    std::vector<Camera*> shown;
    for (auto& camera : cameras)
        shown.push_back(camera.get());
    Figures multi;
    const bool ok = MonitoringWindow(shown, division, &multi);
    StopCameras(&cameras);
    if (!ok)
        return false;

    const double ratio = single.CpuPerPaint() > 0 ? multi.CpuPerPaint() / single.CpuPerPaint() : 0;
    double load[3]{};
    getloadavg(load, 3);
    std::printf("%d cameras at %.1f frames/s, %dx%d JPEG, grid of %d, %.1f s counted while all run, load average "
                "%.2f %.2f %.2f:\n",
                count, fps, kWidth, kHeight, division, kMeasureMs / 1000.0, load[0], load[1], load[2]);
    std::printf("  monitoring window: sent %llu, painted %llu (%.3f per frame sent; target >= %.2f: %s), GUI "
                "thread %.3f ms per painted picture (%.0f ms)\n",
                multi.sent, multi.painted, multi.Share(), kLeastPaintedShare,
                multi.Share() >= kLeastPaintedShare ? "met" : "NOT met", multi.CpuPerPaint(), multi.guiCpuMs);
    std::printf("  ratio: GUI CPU per painted picture, window x single preview, %.2f (target <= %.1f: %s)\n", ratio,
                kMostCpuRatio, ratio > 0 && ratio <= kMostCpuRatio ? "met" : "NOT met");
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
    // The figures alone: the cameras' progress lines and the windows' debug lines stay out.
    benchsupport::KeepLogWarningsOnly();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QResource::registerResource(QStringLiteral(LOTQR_BENCH_APP_DIR "/rcc/Client.rcc"));
    TQRInterface::setLanguage(QStringLiteral("ENG"));
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_BENCH_APP_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    double load[3]{};
    getloadavg(load, 3);
    std::printf("multicamera_view_bench: in-process simulated cameras on 127.0.0.2 and up, offscreen, warm-up %.1f s; "
                "load average %.2f %.2f %.2f\n",
                kWarmUpMs / 1000.0, load[0], load[1], load[2]);
    Figures single;
    if (!Baseline(&single))
        return 1;
    std::printf("baseline: the single-camera preview (run page and preview of the main window's central area), its "
                "camera sending at the preview's rate of %.0f frames/s: sent %llu, painted %llu (%.3f per frame "
                "sent), GUI thread %.3f ms per painted picture\n",
                double(TqLoMultiClient::FrameRateFor(1)), single.sent, single.painted, single.Share(),
                single.CpuPerPaint());
    const bool ok = Scenario(3, 4, single) && Scenario(9, 9, single);
    return ok ? 0 : 1;
}
