// Pictures of the preview's bars and dialogs for review, in English and
// Chinese, over the fake control plugin (a recording in progress).
// Usage: LOTQR_APP_DIR=build/bin lotqr_preview_bars_gallery OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMovie>
#include <QThread>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CSaveImageInfoDlg.h"
#include "CSaveImagePath.h"
#include "CSaveSettingButton.h"
#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "QPrevStatusBar.h"
#include "QPrevTitleBar.h"
#include "TqLoControlManager.h"
#include "TqLoROIInfoWidget.h"
#include "TqLoRoiOperateWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomWidget.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

void Settle(int rounds = 30)
{
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void Shoot(const QString& out, const QString& suffix)
{
    const auto file = [&](const char* name) { return out + QStringLiteral("/%1%2.png").arg(name, suffix); };

    ZEVCustomWidget bars;
    bars.cSetBackgroundColor(QStringLiteral("#1E2026"), 0);
    bars.resize(900, 260);
    auto* layout = new QVBoxLayout(&bars);
    layout->setSpacing(12);
    auto* single = new QPrevTitleBar(0, &bars);
    single->SetZoomRatio(45);
    single->UpdateSaveButton();
    auto* cellOk = new QPrevTitleBar(1, &bars);
    cellOk->SetRunState(0);
    auto* cellNg = new QPrevTitleBar(2, &bars);
    cellNg->SetRunState(1);
    auto* cellIdle = new QPrevTitleBar(3, &bars);
    for (QPrevTitleBar* cell : {cellOk, cellNg, cellIdle}) {
        cell->GetRunOnceButton()->setText(QStringLiteral("Run Once"));
        cell->GetRunAllButton()->setText(QStringLiteral("Run All"));
    }
    auto* status = new QPrevStatusBar(&bars);
    status->SetTotalCost(38);
    status->SetAlgorithmCost(31);
    status->SetToolCost(12);
    status->SetBaseImageCost(-1);
    status->SetPositionText(QStringLiteral("X: 321 Y: 187"));
    status->SetRGB(205, 205, 200);
    for (QWidget* w : std::initializer_list<QWidget*>{single, cellOk, cellNg, cellIdle, status})
        layout->addWidget(w);
    layout->addStretch();
    bars.show();
    Settle();
    bars.grab().save(file("title_and_status_bars"));

    ZEVCustomWidget view;
    view.cSetBackgroundColor(QStringLiteral("#45484F"), 0);
    view.resize(420, 300);
    view.show();
    TqLoROIInfoWidget overlay(&view);
    overlay.move(1, 37);
    const QString hint = TQRInterface::language() == QLatin1String("CH") ? QStringLiteral("roi_rect")
                                                                          : QStringLiteral("roi_rect_en");
    overlay.SetMovieFile(QStringLiteral(":/Client/TqSmartCamClient/%1.gif").arg(hint));
    overlay.show();
    overlay.StartMovie();
    overlay.Movie()->setPaused(true);
    overlay.Movie()->jumpToFrame(4);
    Settle();
    view.grab().save(file("hint_overlay"));

    TqLoRoiOperateWidget operate(&view);
    operate.show();
    Settle();
    operate.grab().save(file("roi_operate_bar"));

    CSaveSettingButton* settings = single->SaveSettingButton();
    settings->UpdateMenu();
    settings->menu()->popup(settings->mapToGlobal(QPoint(0, settings->height())));
    Settle();
    settings->menu()->grab().save(file("save_menu"));
    settings->menu()->hide();

    CSaveImagePath path;
    path.show();
    Settle();
    path.grab().save(file("save_path_dialog"));

    CSaveImageInfoDlg progress(GetCurrentCameraId());
    progress.show();
    Settle(40);
    progress.grab().save(file("save_progress_dialog"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lotqr::test::XdgRedirect home; // settings and language stay out of the real home
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = QString::fromLocal8Bit(qgetenv("LOTQR_APP_DIR"));
    if (!appDir.isEmpty()) {
        lotqr::SetApplicationDirectory(appDir);
        LotqrStartup().RegisterResources();
        ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
    }
    TQRInterface::setLanguage(QStringLiteral("ENG"));
    ZEVCustom::setLanguage(1);
    // A recording of this camera in progress: 12 of 30 frames converted.
    auto& recorder = lotqr::test::FakeControlFactory::Instance();
    recorder.SetSaveImageDeviceId(1);
    recorder.SetSaveImageBusy(true);
    recorder.SetSaveImageProgress(12, 30);
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    SetCurrentCameraId(1);
    Shoot(out, QString());

    lotqr::SetApplicationDirectory(appDir);
    TQRInterface::setLanguage(QStringLiteral("CH"));
    LoadTranslators();
    ZEVCustom::setLanguage(0);
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    Shoot(out, QStringLiteral("_zh"));
    return 0;
}
