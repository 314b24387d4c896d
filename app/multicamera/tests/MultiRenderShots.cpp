// Pictures of the run-monitoring grid for review, in English and Chinese:
// one camera's tile in each of the five divisions with the OK rate at
// 66.66 %, the other cells empty; then the whole "Run Monitoring" window
// with three cameras in a grid of four (one cell empty), and the same window
// with its "More" menu open (run it under an X server, Xvfb, for the menu
// over the window). Over the fake control plugin.
// Usage: LOTQR_APP_DIR=build/bin lotqr_multirender_shots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "AppGlobals.h"
#include "QLocalCfg.h"
#include "SolutionResultVariant.h"
#include "TqLoControlManager.h"
#include "TqLoMultiClient.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Shots.h"

namespace {

constexpr int kCamera = 21;

struct ShotCamera {
    int id;
    const char* serial;
    const char* name;
    int row, column;
    int total, ng;
};

// The window's cameras; the first is the grid pictures' camera.
const ShotCamera kCameras[] = {{kCamera, "SIM0002", "Line 1", 0, 0, 120, 3},
                               {22, "SIM0003", "Line 2", 0, 1, 98, 11},
                               {23, "SIM0004", "Line 3", 1, 1, 64, 0}};

QVariant ResultOf(int total, int ng)
{
    SOLUTION_RESULT result;
    result.nTotalNum = total;
    result.nNgNum = ng;
    result.nRunningResult = 1;
    result.nProcessTime = 27;
    QVariant variant;
    FromSolutionResult(variant, result);
    return variant;
}

// A grey plate with dark holes, as the camera sees a part.
QImage Plate(int holes = 5)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(150, 152, 155));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 44));
    for (int i = 0; i < holes; ++i)
        painter.drawEllipse(QPoint(110 + i * 105, 240), 34, 34);
    return image;
}

void ShootDivisions(const QString& out, const char* suffix)
{
    const QVariant variant = ResultOf(3, 1);
    for (int division : {1, 2, 4, 6, 9}) {
        SetMultiFrameCount(division);
        TqLoMultiRenderWidget grid;
        grid.resize(1600, 900);
        grid.show();
        grid.PlaceCamera(ZEVCustomMultiSquare::CeilIndex(0, 0), kCamera);
        TqLoMultiOneRender* tile = grid.FindTile(kCamera);
        tile->OnImageUpdated(Plate(), QImage(), variant);
        lotqr::test::Settle();
        grid.grab().save(QStringLiteral("%1/grid_%2_%3.png").arg(out).arg(division).arg(QLatin1String(suffix)));
        tile->grab().save(QStringLiteral("%1/tile_%2_%3.png").arg(out).arg(division).arg(QLatin1String(suffix)));
    }
}

void ShootWindow(const QString& out, const char* suffix)
{
    SetMultiFrameCount(4);
    QLocalCfg::CameraBindMap bindings;
    for (const ShotCamera& camera : kCameras)
        bindings[qMakePair(camera.row, camera.column)] = QString::fromLatin1(camera.serial);
    QLocalCfg::GetInstance()->SetCameraBindRender(bindings);
    TqLoMultiClient window;
    window.InitMonitor();
    window.show();
    for (const ShotCamera& camera : kCameras)
        if (TqLoMultiOneRender* tile = window.RenderWidget()->FindTile(camera.id))
            tile->OnImageUpdated(Plate(3 + camera.row + camera.column), QImage(), ResultOf(camera.total, camera.ng));
    lotqr::test::Settle();
    window.grab().save(QStringLiteral("%1/run_monitoring_%2.png").arg(out, QLatin1String(suffix)));

    QMenu* more = window.MoreMenu();
    const QWidget* button = window.findChild<ZEVCustomPushButton*>(QStringLiteral("MoreMenu"));
    more->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : window.geometry().topRight());
    if (QMenu* language = more->findChild<QMenu*>(QStringLiteral("MoreLangMenu")))
        more->setActiveAction(language->menuAction());
    lotqr::test::Settle();
    more->grab().save(QStringLiteral("%1/more_menu_%2.png").arg(out, QLatin1String(suffix)));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QStringLiteral("%1/run_monitoring_more_%2.png").arg(out, QLatin1String(suffix)));
    more->hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots();
    lotqr::test::FakeControlFactory::Instance().SetScript(
        [](lotqr::test::FakeControl& c) { c.SetResult("GetCurrentSolutionName", QStringLiteral("Hole count")); });
    lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
    TqLoControlManager::Instance()->LoadPlugin();
    SetMultiCameraMode(1);
    for (const ShotCamera& camera : kCameras) {
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = camera.id;
        info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
        std::strcpy(info.stCameraInfo.chSerialNumber, camera.serial);
        std::strcpy(info.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName, camera.name);
        TqLoControlManager::Instance()->GetOrCreateControl(&info);
    }

    lotqr::test::ShotsInEnglish();
    ShootDivisions(out, "en");
    ShootWindow(out, "en");
    lotqr::test::ShotsInChinese(appDir, lotqr::test::FakeControlAppDir());
    ShootDivisions(out, "zh");
    // The window loads its translations from the application folder; the
    // control plugin is loaded already.
    lotqr::SetApplicationDirectory(appDir);
    ShootWindow(out, "zh");

    for (const ShotCamera& camera : kCameras)
        TqLoControlManager::Instance()->ReleaseControlByID(camera.id);
    SetMultiCameraMode(0);
    return 0;
}
