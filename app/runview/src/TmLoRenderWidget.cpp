#include "TmLoRenderWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <new>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "BranchBaseImgInstance.h"
#include "DrawMaskEraserImageWidget.h"
#include "ITqLoToolBoxInterface.h"
#include "ImportTestImageThread.h"
#include "ListenRegistry.h"
#include "QImageManagerWidget.h"
#include "QPrevStatusBar.h"
#include "QPrevTitleBar.h"
#include "SolutionResultVariant.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoControlManager.h"
#include "TqLoFileAccessThread.h"
#include "TqLoHisrogramGrphic.h"
#include "TqLoROIInfoWidget.h"
#include "TqLoRoiOperateWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomMenu.h"

namespace {
constexpr float kMaxZoom = 16.f;
// An image may be zoomed out until it is this many view pixels wide.
constexpr float kNarrowestView = 280.f;
// Read on the recording thread; cleared when the secondary preview goes
// with its window, so that a late save finds none rather than a dead one.
std::atomic<TmLoRenderWidget*> g_secondary{nullptr};
} // namespace

TmLoRenderWidget::TmLoRenderWidget(int mode, QWidget* parent, bool bSecondary)
    : ZEVCustomWidget(parent), m_secondary(bSecondary), m_mode(mode)
{
    if (mode == 0 && !bSecondary && !g_secondary.load()) {
        auto* hidden = new TmLoRenderWidget(1, parent, true);
        hidden->setVisible(false);
        g_secondary = hidden;
    }
    QLinearGradient background(0, 0, 0, 1);
    background.setColorAt(0, QColor(QStringLiteral("#3D3E40")));
    background.setColorAt(1, QColor(QStringLiteral("#3D3F42")));
    cSetBackgroundColor(ZEVCustom::gradient2String(background), 0, QStringList());
    if (!CreateParts() || !LayoutParts() || !ConnectParts())
        throw std::bad_alloc();
    m_view->setUpdatesEnabled(!bSecondary);
    ListenRegistry::GetInstance()->Register(this, 0);
    if (mode != 0) {
        m_statusBar->setVisible(false);
        return;
    }
    // The badges hold pixmaps: made here, on the GUI thread, before any
    // saved picture needs them.
    ResultShapeParser::GetTestResultBadge(true);
    ResultShapeParser::GetTestResultBadge(false);
    RegisterHostCallbacks();
}

TmLoRenderWidget::~TmLoRenderWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
    if (m_secondary) {
        TmLoRenderWidget* self = this;
        g_secondary.compare_exchange_strong(self, nullptr);
    }
    UnregisterHostCallbacks();
}

bool TmLoRenderWidget::CreateParts()
{
    m_titleBar = new QPrevTitleBar(m_mode, this);
    m_view = new BXRRenderWidget(this, false);
    m_statusBar = new QPrevStatusBar(this);
    m_testImages = new QImageManagerWidget(this);
    m_histograms = new TqLoHisrogramGrphic(m_view);
    m_roiOperate = new TqLoRoiOperateWidget(m_view);
    m_roiInfo = new TqLoROIInfoWidget(this);
    m_fileAccess = new TqLoFileAccessThread(m_cameraId, this);
    m_progressTimer = new QTimer(this);
    m_importThread = new ImportTestImageThread(this);
    m_menu = new ZEVCustomMenu(this);
    m_deleteAction = new QAction(this);
    m_view->SetDisplayType(RENDER_WIDGET_DISPLAY_IMAGE);
    m_testImages->hide();
    m_statusBar->setFixedHeight(30);
    m_testImages->setFixedHeight(166);
    m_view->SetMouseCursorTypeFilePath(MOUSE_CURSOR_ROTATE, QStringLiteral(":/Client/Cursor/rotateRect.png"));
    m_view->SetMouseCursorTypeFilePath(MOUSE_CURSOR_MOVE, QStringLiteral(":/Client/Cursor/moveRect.png"));
    m_view->SetMouseCursorTypeFilePath(MOUSE_CURSOR_CORNER, QStringLiteral(":/Client/Cursor/dragRectCorner.png"));
    m_view->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(0,0,0);}"));
    m_view->SetMaxDragDrawNum(0x7fffffff);
    m_view->SetImageZoomRange(0.1f, kMaxZoom);
    m_view->installEventFilter(this);
    m_roiInfo->hide();
    m_roiOperate->hide();
    m_menu->addAction(m_deleteAction);
    return true;
}

bool TmLoRenderWidget::LayoutParts()
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar, 0);
    layout->addWidget(m_view, 0);
    layout->addWidget(m_statusBar, 0);
    layout->addWidget(m_testImages, 0);
    setLayout(layout);
    return layout->parent() == this;
}

bool TmLoRenderWidget::ConnectParts()
{
    return connect(m_titleBar, &QPrevTitleBar::SigZoomIn, this, &TmLoRenderWidget::OnSigZoomIn)
        && connect(m_titleBar, &QPrevTitleBar::SigZoomOut, this, &TmLoRenderWidget::OnSigZoomOut)
        && connect(m_titleBar, &QPrevTitleBar::SigFitToWindow, this, &TmLoRenderWidget::OnSigFitToWindow)
        // The view fits the picture again whenever it is resized, and a zoom
        // step signals before it is clamped: the label reads the view once
        // the change is done.
        && connect(m_view, &BXRRenderWidget::SigZoomRatioChanged, this, &TmLoRenderWidget::RefreshZoomState,
                   Qt::QueuedConnection)
        && connect(m_view, &BXRRenderWidget::SigMouseInImagePosChanged, this,
                   &TmLoRenderWidget::OnSigMouseInImagePosChanged)
        && connect(m_view, &BXRRenderWidget::SigShapeChanged, this, &TmLoRenderWidget::OnDrawShapeDone)
        && connect(m_roiOperate, &TqLoRoiOperateWidget::sigAction, this, &TmLoRenderWidget::OnROIOperateAction)
        && connect(m_fileAccess, &TqLoFileAccessThread::SigFileAccessThreadEnd, this,
                   &TmLoRenderWidget::OnSigFileAccessThreadEnd)
        && connect(m_progressTimer, &QTimer::timeout, this, &TmLoRenderWidget::OnUpdateFileAccessProgress)
        && connect(m_importThread, &ImportTestImageThread::SigImportTestImage, this,
                   &TmLoRenderWidget::OnSigImportTestImage)
        && connect(m_importThread, &ImportTestImageThread::SigImportTestImageErr, this,
                   &TmLoRenderWidget::OnSigImportTestImageErr)
        && connect(m_deleteAction, &QAction::triggered, this, &TmLoRenderWidget::OnDeleteShape);
}

void TmLoRenderWidget::RegisterHostCallbacks()
{
    if (TqLoBaseImageInterface* baseImage = GetBaseImagePlugin())
        baseImage->SetActionCallback(&TmLoRenderWidget::OnBaseImageAction, this);
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
        toolBox->SetActionCallback(&TmLoRenderWidget::OnToolBoxAction, this);
    if (TqLoCamSettingInterface* camera = GetCamSettingPlugin())
        camera->AddActionCallback(&TmLoRenderWidget::OnCameraSettingAction, this);
    if (BranchBaseImgInstance* branch = BranchBaseImgInstance::GetInstance())
        branch->SetCallback(&TmLoRenderWidget::OnBranchBaseImageAction, this);
    m_hostCallbacks = true;
}

void TmLoRenderWidget::UnregisterHostCallbacks()
{
    // The plugins outlive the preview: they must not call back into it.
    if (!m_hostCallbacks)
        return;
    if (TqLoBaseImageInterface* baseImage = GetBaseImagePlugin())
        baseImage->SetActionCallback(nullptr, nullptr);
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
        toolBox->SetActionCallback(nullptr, nullptr);
    if (TqLoCamSettingInterface* camera = GetCamSettingPlugin())
        camera->RemoveActionCallback(&TmLoRenderWidget::OnCameraSettingAction);
    BranchBaseImgInstance* branch = BranchBaseImgInstance::GetInstance();
    if (branch && branch->GetCallbackUser() == this)
        branch->SetCallback(nullptr, nullptr);
}

TmLoRenderWidget* TmLoRenderWidget::GetSecondaryInstance()
{
    return g_secondary.load();
}

TqLoControlInterface* TmLoRenderWidget::GetDeviceControl() const
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!registry)
        return nullptr;
    const bool current = m_mode == 0 || m_secondary;
    return registry->FindControl(current ? GetCurrentCameraId() : m_cameraId);
}

QImage TmLoRenderWidget::CurrentImage() const
{
    return m_imageWidth == 1 && m_imageHeight == 1 ? QImage() : m_view->GetQImage();
}

void TmLoRenderWidget::ShowImage(const QImage& image)
{
    if (image.isNull()) {
        m_imageWidth = 1;
        m_imageHeight = 1;
    } else if (image.width() != m_imageWidth || image.height() != m_imageHeight) {
        m_imageWidth = image.width();
        m_imageHeight = image.height();
        m_view->SetImageZoomRange(std::min(1.f, kNarrowestView / float(m_imageWidth)), kMaxZoom);
    }
    m_view->SetQImage(image);
    CheckImageRoiSize();
    if (image.isNull())
        RefreshZoomState(); // no ratio to show, whether the view signals or not
}

void TmLoRenderWidget::UpdateFrame(const QImage& image, const QImage& maskImage, const QVariant& vecResult)
{
    if (image.isNull()) {
        if (GetRunState() == RUN_MODE_SINGLE_MODULE)
            return; // the module's last frame stays while it runs alone
        ClearDisplay();
        m_lastResult = SOLUTION_RESULT();
        return;
    }
    ToSolutionResult(vecResult, m_lastResult);
    if (m_frameDisplayState != 1)
        return; // kept for the next redraw
    ShowImage(image);
    if (DrawMaskEraserImageWidget* mask = m_view->GetDrawEraserWidget())
        mask->ReplaceImage(maskImage);
    UpdateResult(m_lastResult);
    RefreshZoomState();
}

void TmLoRenderWidget::ClearDisplay()
{
    ShowImage(QImage());
    m_view->ClearShapes(true, kResultLayer);
    if (DrawMaskEraserImageWidget* mask = m_view->GetDrawEraserWidget())
        mask->ReplaceImage(QImage());
}

void TmLoRenderWidget::ResetDisplay()
{
    m_lastResult = SOLUTION_RESULT();
    UpdateResult(m_lastResult);
    ClearRoi(-1);
    ShowImage(QImage());
    if (DrawMaskEraserImageWidget* mask = m_view->GetDrawEraserWidget())
        mask->ReplaceImage(QImage());
}

void TmLoRenderWidget::ResetDisplayUntilRun()
{
    ResetDisplay();
    // Not even the badge an empty result draws: there is no verdict.
    m_view->ClearShapes(false, kResultLayer);
    m_view->UpdateRender();
    m_resultLayer = ShapeLayer();
    m_frameDisplayState = -1; // a run's message shows frames again
}

void TmLoRenderWidget::RefreshForCurrentModule()
{
    if (GetCurrentModuleId() == -1) {
        if (DrawMaskEraserImageWidget* mask = m_view->GetDrawEraserWidget())
            mask->ReplaceImage(QImage());
        UpdateResult(SOLUTION_RESULT()); // the stored result stays for a redraw
        return;
    }
    if (TqLoControlInterface* control = GetDeviceControl())
        control->RefreshRender(GetRunState() == RUN_MODE_STOP);
}

void TmLoRenderWidget::RefreshZoomState()
{
    if (!m_titleBar || !m_view)
        return;
    if (CurrentImage().isNull())
        m_titleBar->ClearZoomRatio(); // the view's ratio of no picture means nothing
    else
        m_titleBar->SetZoomRatio(static_cast<int>(m_view->GetCurrentZoomRatio() * 100));
    m_titleBar->SetZoomButtonsDisabled(m_view->IsZoomInToMax(), m_view->IsZoomOutToMin());
}

void TmLoRenderWidget::OnSigZoomIn()
{
    m_view->ZoomIn();
    RefreshZoomState();
}

void TmLoRenderWidget::OnSigZoomOut()
{
    m_view->ZoomOut();
    RefreshZoomState();
}

void TmLoRenderWidget::OnSigFitToWindow(bool bFitToWindow)
{
    if (bFitToWindow)
        m_view->ZoomRawSize();
    else
        m_view->ZoomFitSize();
    RefreshZoomState();
}

void TmLoRenderWidget::OnSigMouseInImagePosChanged(QPoint point)
{
    if (!m_statusBar)
        return;
    m_statusBar->SetPositionText(point.x() < 0 || point.y() < 0
                                     ? tr("X: -- Y: --")
                                     : tr("X: %1 Y: %2").arg(point.x()).arg(point.y()));
    // The screen's pixel, overlays included, not the image's.
    const QPoint at = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QColor colour(0, 0, 0);
    if (screen) {
        const QImage pixel = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
        if (!pixel.isNull())
            colour = pixel.pixelColor(0, 0);
    }
    m_statusBar->SetRGB(colour.red(), colour.green(), colour.blue());
}

void TmLoRenderWidget::notify(int msg, void* arg)
{
    if (m_secondary)
        return;
    switch (msg) {
    case NOTIFY_RUN_IDLE:
    case NOTIFY_RUN_STARTED:
    case NOTIFY_RUN_BASE_IMAGE:
    case NOTIFY_RUN_CONTINUOUS:
    case NOTIFY_RUN_SINGLE_MODULE: {
        // Without argument the central preview; with a camera id, that
        // camera's preview; the base-image run's flag concerns none.
        const bool concerns = arg ? msg != NOTIFY_RUN_BASE_IMAGE && *static_cast<int*>(arg) == m_cameraId
                                  : m_mode == 0;
        if (concerns)
            m_frameDisplayState = 1;
        break;
    }
    default:
        break;
    }
    if (m_mode != 0)
        return; // tiles follow only their runs
    switch (msg) {
    case NOTIFY_TEST_IMAGE_DELETED:
        if (arg)
            DeleteTestImage(*static_cast<int*>(arg));
        break;
    case NOTIFY_TEST_IMAGE_CURRENT_RESET:
        ResetDisplay();
        break;
    case NOTIFY_DEVICE_TEST_IMAGES_CHANGED:
        m_testImages->ReloadTestImages();
        ClearSequence();
        break;
    case NOTIFY_TEST_IMAGES_CLEARED:
        m_frameDisplayState = -1;
        ClearTestImages();
        break;
    case NOTIFY_TEST_IMAGE_ADDED:
        if (arg)
            ImportTestImage(*static_cast<QString*>(arg));
        break;
    case NOTIFY_TEST_IMAGE_IMPORT_PC:
        if (arg)
            ImportTestImagesFromPC(*static_cast<QStringList*>(arg));
        break;
    case NOTIFY_TEST_IMAGE_IMPORT_CAMERA:
        if (arg)
            ImportTestImagesFromCamera(*static_cast<QStringList*>(arg));
        break;
    case NOTIFY_SHOW_IMAGE:
        if (arg)
            ShowImage(*static_cast<QImage*>(arg));
        break;
    case NOTIFY_TEST_IMAGE_RUN_POSITION:
        if (arg)
            SetCurRunIndex(*static_cast<int*>(arg));
        break;
    case NOTIFY_CURRENT_MODULE_CHANGED:
        RefreshForCurrentModule();
        break;
    case NOTIFY_EDIT_PAGE_LEFT:
        if (m_roiInfo->isVisible())
            m_roiInfo->hide();
        break;
    case NOTIFY_CAMERA_LOGGED_OUT:
    case NOTIFY_BEFORE_LOGIN_SWITCH:
        m_testImagesLoaded = false;
        m_frameDisplayState = -1;
        m_histograms->HideAll();
        m_roiOperate->close();
        ClearSequence();
        if (m_roiInfo->isVisible())
            m_roiInfo->hide();
        break;
    case NOTIFY_RENDER_MODE_CHANGED:
        if (arg)
            OnRenderModeChanged(*static_cast<bool*>(arg));
        m_frameDisplayState = -1;
        break;
    default:
        break;
    }
}

void TmLoRenderWidget::ClearSequence()
{
    ClearRoi(-1);
    ClearDisplay();
}

void TmLoRenderWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a shape under the mouse has a menu; the event goes no further.
    if (!m_view->IsHoverShape())
        return;
    m_deleteAction->setText(tr("Delete"));
    m_menu->move(event->globalPos());
    m_menu->exec();
}

void TmLoRenderWidget::OnDeleteShape()
{
    // The view reports the removed shape, which is written back as a drawn one.
    m_view->DeleteShapeAfterBtnRightClick();
}

bool TmLoRenderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        m_titleBar->SetFitState(false);
    return ZEVCustomWidget::eventFilter(watched, event);
}

void TmLoRenderWidget::wheelEvent(QWheelEvent* event)
{
    RefreshZoomState();
    ZEVCustomWidget::wheelEvent(event);
}

void TmLoRenderWidget::resizeEvent(QResizeEvent* event)
{
    RefreshZoomState();
    ZEVCustomWidget::resizeEvent(event);
}

void TmLoRenderWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && !m_secondary)
        UpdateResult(m_lastResult);
    ZEVCustomWidget::changeEvent(event);
}
