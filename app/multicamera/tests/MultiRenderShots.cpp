// Pictures of the run-monitoring grid for review, in English and Chinese:
// one camera's tile in each of the five divisions with the OK rate at
// 66.66 %, the other cells empty, over the fake control plugin.
// Usage: LOTQR_APP_DIR=build/bin lotqr_multirender_shots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstring>

#include "AppGlobals.h"
#include "SolutionResultVariant.h"
#include "TqLoControlManager.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Shots.h"

namespace {

constexpr int kCamera = 21;

// A grey plate with dark holes, as the camera sees a part.
QImage Plate()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(150, 152, 155));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 44));
    for (int i = 0; i < 5; ++i)
        painter.drawEllipse(QPoint(110 + i * 105, 240), 34, 34);
    return image;
}

void ShootDivisions(const QString& out, const char* suffix)
{
    SOLUTION_RESULT result;
    result.nTotalNum = 3;
    result.nNgNum = 1;
    result.nRunningResult = 1;
    result.nProcessTime = 27;
    QVariant variant;
    FromSolutionResult(variant, result);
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
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = kCamera;
    info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::strcpy(info.stCameraInfo.chSerialNumber, "SIM0002");
    std::strcpy(info.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName, "Line 1");
    TqLoControlManager::Instance()->GetOrCreateControl(&info);

    lotqr::test::ShotsInEnglish();
    ShootDivisions(out, "en");
    lotqr::test::ShotsInChinese(appDir, lotqr::test::FakeControlAppDir());
    ShootDivisions(out, "zh");

    TqLoControlManager::Instance()->ReleaseControlByID(kCamera);
    SetMultiCameraMode(0);
    return 0;
}
