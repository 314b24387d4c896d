// Pictures of the preview's bars and dialogs, and of the live preview with
// a tool's regions and the camera's image region being edited, for review
// in English and Chinese, over the fake control plugin (a recording in
// progress).
// Usage: LOTQR_APP_DIR=build/bin lotqr_preview_bars_gallery OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMovie>
#include <QTimer>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "ITqLoToolBoxInterface.h"
#include "CSaveImageInfoDlg.h"
#include "CSaveImagePath.h"
#include "CSaveSettingButton.h"
#include "lotqr/testsupport/Shots.h"
#include "OxaDeviceInfo.h"
#include "PluginLoader.h"
#include "QPrevStatusBar.h"
#include "QPrevTitleBar.h"
#include "DisplayImageWithPosWidget.h"
#include "RenderWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoDeviceValues.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoControlManager.h"
#include "TqLoHisrogramGrphic.h"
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
    lotqr::test::Settle(rounds);
}

// A grey plate with dark holes, as the camera sees a part.
QImage Plate()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(150, 152, 155));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 44));
    for (int i = 0; i < 5; ++i)
        painter.drawEllipse(QPoint(110 + 105 * i, 170), 26, 26);
    painter.setBrush(QColor(90, 92, 96));
    painter.drawRect(80, 300, 480, 90);
    return image;
}

std::unique_ptr<TqLoParseUIXml::Node> RegionNode(bool find, bool model, const QVector<QRectF>& boxes)
{
    auto node = std::make_unique<TqLoParseUIXml::Node>();
    node->nType = TqLoParseUIXml::NODE_TYPE_ROI;
    auto value = std::make_unique<TqLoParseUIXml::ROIParamValue>();
    value->bFind = find;
    value->bModelRoi = model;
    for (const QRectF& r : boxes) {
        auto box = std::make_unique<ROIBoxTypeData>();
        box->fCenterX = float(r.center().x()), box->fCenterY = float(r.center().y());
        box->fWidth = float(r.width()), box->fHeight = float(r.height());
        value->mapShapes[ROI_TYPE_BOX].push_back(std::move(box));
    }
    node->pValue = std::move(value);
    return node;
}

// A central preview in a window of its own, showing the plate; its pictures
// come from the screen, so that the floating bars and windows are in them.
struct PreviewScene {
    PreviewScene(const QString& out, const QString& suffix) : out(out), suffix(suffix), preview(0, &window)
    {
        window.resize(820, 620);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&preview);
        window.show();
        preview.ShowImage(Plate());
        Settle();
        preview.ImageView()->ZoomFitSize();
    }
    void Grab(const char* name)
    {
        const QRect on = QRect(preview.mapToGlobal(QPoint(0, 0)), preview.size());
        QGuiApplication::primaryScreen()->grabWindow(0, on.x(), on.y(), on.width(), on.height())
            .save(out + QStringLiteral("/%1%2.png").arg(QLatin1String(name), suffix));
    }

    const QString out, suffix;
    ZEVCustomWidget window;
    TmLoRenderWidget preview;
};

// The live preview with a search region, a search model and a plain region
// of a tool, then the camera's image region with its operate bar.
void ShootRegions(const QString& out, const QString& suffix)
{
    PreviewScene scene(out, suffix);
    TmLoRenderWidget& preview = scene.preview;
    auto search = RegionNode(true, false, {QRectF(0.08, 0.22, 0.86, 0.27)});
    auto model = RegionNode(true, true, {QRectF(0.13, 0.28, 0.1, 0.14)});
    auto plain = RegionNode(false, false, {QRectF(0.16, 0.64, 0.3, 0.14), QRectF(0.55, 0.64, 0.3, 0.14)});
    for (auto* node : {search.get(), model.get(), plain.get()})
        TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_ROI_EDIT_BEGIN, node, &preview);
    Settle();
    scene.Grab("preview_regions");

    TqLoParseUIXml::Node image;
    image.nType = TqLoParseUIXml::NODE_TYPE_IMAGE_ROI;
    auto* value = new TqLoParseUIXml::ImageROIParamValue;
    image.pValue.reset(value);
    value->nFullWidth = 640, value->nFullHeight = 480;
    value->dEditX = 0.1, value->dEditY = 0.15, value->dEditWidth = 0.75, value->dEditHeight = 0.7;
    preview.ClearRoi(-1);
    TmLoRenderWidget::OnCameraSettingAction(1, &image, &preview);
    Settle();
    scene.Grab("preview_image_region");
    TmLoRenderWidget::OnCameraSettingAction(3, &image, &preview);
}

// The live preview with a hint playing, both histogram windows of a tool
// and the "Delete" menu over a region.
void ShootActions(const QString& out, const QString& suffix)
{
    PreviewScene scene(out, suffix);
    TmLoRenderWidget& preview = scene.preview;

    std::vector<std::unique_ptr<TqLoParseUIXml::Node>> histograms;
    for (int index : {0, 1}) {
        histograms.push_back(std::make_unique<TqLoParseUIXml::Node>());
        auto* value = new TqLoParseUIXml::HistDataParamValue;
        histograms.back()->pValue.reset(value);
        for (int key = 0; key < 256; key += 4)
            value->mapHistogram[key] = index == 0 ? 5 + (key * 37 % 60) : (key < 128 ? key / 6 : (255 - key) / 3);
        value->nIndex = index;
        value->nThreshold = index == 0 ? 40 : 20;
        value->bEditorVisible = true;
        value->nFirstSetValue = 60;
        value->nSecondSetValue = 100;
        TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_HISTOGRAM_UPDATED, histograms.back().get(), &preview);
    }
    TqLoParseUIXml::Node hint;
    hint.mapAttributes.insert(QStringLiteral("ui_hint_type"), QStringLiteral("roi_rect"));
    TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_ROI_DRAW_CHILD, &hint, &preview);
    preview.RegionInfo()->Movie()->setPaused(true);
    preview.RegionInfo()->Movie()->jumpToFrame(4);
    Settle();
    scene.Grab("preview_hint_and_histograms");
    TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_HISTOGRAM_HIDE, nullptr, &preview);
    TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_ROI_RESYNC, nullptr, &preview);

    auto plain = RegionNode(false, false, {QRectF(0.16, 0.64, 0.3, 0.14), QRectF(0.55, 0.64, 0.3, 0.14)});
    TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_ROI_EDIT_BEGIN, plain.get(), &preview);
    TmLoRenderWidget::OnToolBoxAction(TOOLBOX_ACTION_ROI_SHOW, plain.get(), &preview);
    Settle();
    // A right press on the second region grabs it; the menu opens there.
    QWidget* inner = preview.ImageView()->findChild<RenderWidget*>()->ImageView();
    const QPoint on(int(0.7 * inner->width()), int(0.71 * inner->height()));
    QMouseEvent hover(QEvent::MouseMove, on, inner->mapToGlobal(on), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &hover);
    QMouseEvent press(QEvent::MouseButtonPress, on, inner->mapToGlobal(on), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, on, inner->mapToGlobal(on), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(inner, &release);
    QTimer shot; // gone with this scene when no menu opened
    shot.setSingleShot(true);
    QObject::connect(&shot, &QTimer::timeout, [&] {
        scene.Grab("preview_delete_menu");
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QMenu") && top->isVisible())
                top->hide();
    });
    shot.start(400);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, preview.mapFromGlobal(inner->mapToGlobal(on)),
                           inner->mapToGlobal(on));
    QApplication::sendEvent(&preview, &menu);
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
    const QString appDir = lotqr::test::StartShots();
    lotqr::test::ShotsInEnglish();
    // A recording of this camera in progress: 12 of 30 frames converted.
    auto& recorder = lotqr::test::FakeControlFactory::Instance();
    recorder.SetSaveImageDeviceId(1);
    recorder.SetSaveImageBusy(true);
    recorder.SetSaveImageProgress(12, 30);
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    SetCurrentCameraId(1);
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    Shoot(out, QString());
    ShootRegions(out, QString());
    ShootActions(out, QString());

    lotqr::test::ShotsInChinese(appDir, QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    Shoot(out, QStringLiteral("_zh"));
    ShootRegions(out, QStringLiteral("_zh"));
    ShootActions(out, QStringLiteral("_zh"));
    return 0;
}
