#include "TqLoMultiClient.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QtConcurrent>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CSaveImageInfoDlg.h"
#include "EventLoopWait.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "MaskImageBuilder.h"
#include "OxaLog.h"
#include "QAboutDlg.h"
#include "TopLevelWindowLook.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "TqLoMultiCameraManger.h"
#include "TqLoMultiOneRender.h"
#include "TqLoMultiRenderWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"
#include "ZevTools.h"

namespace {

constexpr int kManagementButtonId = 0;
constexpr int kMaxShownAtFullRate = 4;
constexpr float kFullFrameRate = 30.0f;
constexpr float kCrowdedFrameRate = 5.0f;

// RestoreLayout acts once per process, however often the view is entered.
bool g_restorePending = true;

TqLoMultiClient::CellLayout::key_type CellOf(int row, int column)
{
    return ZEVCustomMultiSquare::CeilIndex(row, column, -1, -1);
}

QList<int> CamerasOf(const TqLoMultiClient::CellLayout& layout)
{
    return layout.values();
}

} // namespace

TqLoMultiClient::TqLoMultiClient(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    if (TQRInterface::language() == QLatin1String("ENG"))
        RemoveTranslators();
    else
        LoadTranslators();
    m_actionGroup = new QActionGroup(this);
    m_actionGroup->setExclusive(false);
    m_manger = new TqLoMultiCameraManger(this);
    m_grid = new TqLoMultiRenderWidget(this);
    InitMenus();
    InitTitleBar();
    InitCentralWidget();

    connect(m_toolButtons, &QButtonGroup::idClicked, this, &TqLoMultiClient::OnSigToolBarBtnClicked);
    connect(m_actionGroup, &QActionGroup::triggered, this, &TqLoMultiClient::OnMenuActionTriggered);
    connect(this, &TqLoMultiClient::SigCameraExceptionDisconnect, this, &TqLoMultiClient::OnCameraExceptionDisconnect);
    connect(m_manger, &TqLoMultiCameraManger::SigLogin, this, &TqLoMultiClient::OnSigLogin);
    connect(m_manger, &TqLoMultiCameraManger::SigLogout, this, &TqLoMultiClient::OnSigLogout);
    connect(m_grid, &TqLoMultiRenderWidget::SigEditCamera, this, &TqLoMultiClient::OnEditCameraID);

    ApplyWindowLook();
    const QScreen* screen = QGuiApplication::primaryScreen();
    SetAvailableArea(screen ? screen->availableGeometry().size() : QSize(kMinWidth, kMinHeight));
    CheckCurrentLanguage();
    RetranslateUi();
}

TqLoMultiClient::~TqLoMultiClient()
{
    // The task reads the registry and this window's stop flag.
    m_stopRunState = true;
    m_runStateFuture.waitForFinished();
    for (int id : TqLoControlManager::Instance()->GetControlIDs())
        if (TqLoControlInterface* control = TqLoControlManager::Instance()->FindControl(id))
            control->SetExceptionCallback(nullptr, nullptr);
    delete m_moreMenu;
}

void TqLoMultiClient::InitMenus()
{
    m_moreMenu = new ZEVCustomMenu(nullptr);
    m_moreMenu->setObjectName(QStringLiteral("MoreMenu"));
    m_languageMenu = m_moreMenu->addMenu(tr("Language"));
    m_languageMenu->setObjectName(QStringLiteral("MoreLangMenu"));
    auto addAction = [this](QMenu* menu, const QString& text, int data, const char* name, bool checkable) {
        return lotqr::look::AddMoreMenuAction(menu, m_actionGroup, text, data, name, checkable);
    };
    m_actEnglish = addAction(m_languageMenu, QStringLiteral("English"), MENU_ENGLISH, "EngAction", true);
    m_actChinese = addAction(m_languageMenu, QStringLiteral("简体中文"), MENU_CHINESE, "ChsAction", true);
    m_actManual = addAction(m_moreMenu, tr("User Manual"), MENU_USER_MANUAL, "UserManualAction", false);
    m_actAbout = addAction(m_moreMenu, tr("About"), MENU_ABOUT, "AboutAction", false);
    m_moreButton = cTitleBar()->cAddMenuButton(tr("More"), m_moreMenu, Qt::AlignRight);
    m_moreButton->setObjectName(QStringLiteral("MoreMenu"));
}

void TqLoMultiClient::InitTitleBar()
{
    ZEVCustomTitleBar* bar = cTitleBar();
    bar->cSetTitleIsCustom(true);
    bar->cSetCustomTextSize(QSize(170, 56));
    bar->cSetTitleFontSize(18);
    m_managementButton = new ZEVCustomPushButton(bar);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    m_managementButton->setFont(font);
    m_managementButton->cSetFont(font);
    m_managementButton->cSetFontColor(QStringLiteral("#EBEBEB"), ZEVCustom::Normal);
    m_managementButton->cSetFontColor(QStringLiteral("#ED7A13"), ZEVCustom::Pressed);
    m_managementButton->cSetBackgroundColor(QStringLiteral("transparent"));
    m_managementButton->cSetStyleSelector(QStringLiteral("Menu"));
    m_managementButton->setFixedHeight(31);
    m_managementButton->setFocusPolicy(Qt::NoFocus);
    bar->cAddToolWidget(m_managementButton);
    m_toolButtons = new QButtonGroup(this);
    m_toolButtons->addButton(m_managementButton, kManagementButtonId);
}

void TqLoMultiClient::InitCentralWidget()
{
    auto* body = new ZEVCustomWidget(this);
    body->cSetBackgroundColor(QStringLiteral("#151a23"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(0);
    row->addWidget(m_grid);
    cSetCentralWidget(body);
}

void TqLoMultiClient::ApplyWindowLook()
{
    lotqr::look::ApplyTopLevelLook(this, Qt::Horizontal);
    // No button bar: every close goes through closeEvent.
    cSetEnableButtonBar(false);
}

QRect TqLoMultiClient::GeometryFor(const QSize& available)
{
    const int w = available.width();
    const int h = available.height();
    if (w < kMinWidth || h < kMinHeight)
        return QRect(QPoint(int(w * 0.11), int(h * 0.025)), QPoint(int(w * 0.78), int(h * 0.95)));
    const QPoint topLeft((w - kMinWidth) / 2, (h - kMinHeight) / 2);
    return QRect(topLeft, QSize(kMinWidth, kMinHeight));
}

void TqLoMultiClient::SetAvailableArea(const QSize& available)
{
    const QRect area = GeometryFor(available);
    setMinimumSize(area.size());
    setGeometry(area);
}

float TqLoMultiClient::FrameRateFor(int shown)
{
    return shown >= 1 && shown <= kMaxShownAtFullRate ? kFullFrameRate / float(shown) : kCrowdedFrameRate;
}

// --- language, menus ---------------------------------------------------------------

void TqLoMultiClient::RetranslateUi()
{
    m_moreButton->setText(tr("More"));
    m_moreMenu->setTitle(tr("More"));
    m_languageMenu->setTitle(tr("Language"));
    m_actManual->setText(tr("User Manual"));
    m_actAbout->setText(tr("About"));
    cTitleBar()->cSetTitleText(tr("Run Monitoring"));
    setWindowTitle(tr("Run Monitoring"));
    m_managementButton->setText(tr("Camera Management"));
}

void TqLoMultiClient::SetLanguageChecks(int data)
{
    if (data != MENU_ENGLISH && data != MENU_CHINESE)
        return;
    m_actEnglish->setChecked(data == MENU_ENGLISH);
    m_actChinese->setChecked(data == MENU_CHINESE);
}

void TqLoMultiClient::CheckCurrentLanguage()
{
    SetLanguageChecks(TQRInterface::language() == QLatin1String("CH") ? MENU_CHINESE : MENU_ENGLISH);
}

void TqLoMultiClient::OnMenuActionTriggered(QAction* pAction)
{
    if (!pAction)
        return;
    const int data = pAction->data().toInt();
    switch (data) {
    case MENU_ENGLISH:
    case MENU_CHINESE:
        ZEVCustom::setLanguage(data == MENU_ENGLISH ? 1 : 0);
        TQRInterface::setLanguage(data == MENU_ENGLISH ? QStringLiteral("ENG") : QStringLiteral("CH"));
        if (TQRInterface::language() == QLatin1String("ENG"))
            RemoveTranslators();
        else
            LoadTranslators();
        break;
    case MENU_USER_MANUAL:
        emit SigOpenUserManual();
        break;
    case MENU_ABOUT: {
        QAboutDlg about(this);
        about.exec();
        break;
    }
    default:
        break;
    }
    SetLanguageChecks(data);
}

void TqLoMultiClient::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TqLoMultiClient::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    ZEVCustomMainWindow::showEvent(event);
}

// --- entering the view ----------------------------------------------------------------

TqLoMultiClient::CellLayout TqLoMultiClient::LayoutFromBindings(const QList<int>& cameraIds,
                                                                const QLocalCfg::CameraBindMap& bindings)
{
    CellLayout layout;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    for (int id : cameraIds) {
        TqLoControlInterface* control = registry->FindControl(id);
        if (!control)
            continue;
        const QString serial = control->GetSerialNumber();
        for (auto it = bindings.constBegin(); it != bindings.constEnd(); ++it) {
            if (it.value() != serial)
                continue;
            const auto cell = CellOf(it.key().first, it.key().second);
            if (cell.isValid())
                layout[cell] = id;
            break;
        }
    }
    return layout;
}

void TqLoMultiClient::InitMonitor()
{
    CheckCurrentLanguage();
    m_manger->SetAutoRefresh(true);
    m_editCameraId = -1;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (!registry || !settings)
        return;
    const QList<int> ids = registry->GetControlIDs();
    m_grid->RemoveCamerasNotIn(ids);
    CellLayout layout = LayoutFromBindings(ids, settings->GetCameraBindRender());
    for (int id : ids)
        if (TqLoControlInterface* control = registry->FindControl(id))
            control->SetExceptionCallback(&TqLoMultiClient::CameraExceptionCallback, this);

    const int current = GetCurrentCameraId();
    if (settings->GetCameraBindRender().isEmpty() && current != -1 && GetMultiFrameCount() == 0) {
        if (TqLoControlInterface* control = registry->FindControl(current)) {
            layout[CellOf(0, 0)] = current;
            const QString serial = control->GetSerialNumber();
            if (IsBindableSerial(serial))
                settings->SetCameraBindRender({{qMakePair(0, 0), serial}});
            SetMultiFrameCount(1);
        }
    }
    if (!ids.isEmpty()) {
        ZEVCustomLoadingDialog::showLoading(tr("Reset Window Division..."));
        QApplication::processEvents();
    }
    m_grid->SetDivision(GetMultiFrameCount());
    m_grid->ApplyBindings(layout);
    if (!ids.isEmpty()) {
        RestartRunState(CamerasOf(layout));
        lotqr::WaitWithEvents(m_runStateFuture);
        ZEVCustomLoadingDialog::hideLoading();
    }
    m_grid->RetranslateTiles();
}

void TqLoMultiClient::RestoreLayout()
{
    if (!g_restorePending)
        return;
    g_restorePending = false;
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (!settings || !settings->IsRunMonitor())
        return;
    m_manger->ScheduleLogin(settings->GetCameraBindRender().values(), settings->GetConnectDelayTime());
}

// --- the run-state task ---------------------------------------------------------------

void TqLoMultiClient::RestartRunState(const QList<int>& cameraIds)
{
    if (m_runStateFuture.isRunning()) {
        m_stopRunState = true;
        m_runStateFuture.waitForFinished();
    }
    m_stopRunState = false;
    m_runStateFuture = QtConcurrent::run([this, cameraIds] { ExecCameraRunStateProc(cameraIds); });
}

QFuture<void> TqLoMultiClient::StartCameraRunStateProc(const QList<int>& cameraIds)
{
    RestartRunState(cameraIds);
    return m_runStateFuture;
}

void TqLoMultiClient::ExecCameraRunStateProc(const QList<int>& cameraIds)
{
    qDebug("LOTQR Enter ExecCameraRunStateProc");
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!registry)
        return;
    const QList<int> all = registry->GetControlIDs();
    const int shown = cameraIds.size();
    const bool jpegMode = JpegModeFor(shown);
    const float rate = FrameRateFor(shown);
    if (m_stopRunState)
        return;
    for (int id : all) {
        if (m_stopRunState)
            return;
        TqLoControlInterface* control = registry->FindControl(id);
        if (!control)
            continue;
        qDebug("LOTQR Enter Recover/Pause");
        if (cameraIds.contains(id)) {
            control->SetImageJpegMode(jpegMode, rate);
            if (m_stopRunState)
                return;
            control->RecoverGrabbing();
        } else {
            control->SetImageCallback(nullptr, nullptr);
            control->PauseGrabbing();
        }
        qDebug("LOTQR Leave Recover/Pause");
        bool testImages = false;
        const bool running = control->IsContinuousRunning();
        control->GetTestImageEnable(&testImages);
        CameraRunState state;
        state.testImageMode = testImages ? 1 : 0;
        state.running = running ? 1 : 0;
        const quint16 packed = ToCameraState(state);
        SetCameraState(id, &packed);
    }
    qDebug("LOTQR Leave ExecCameraRunStateProc");
}

bool TqLoMultiClient::GetCameraCellState(int cameraId, TqLoControlInterface::RuntimeInfo* out) const
{
    TqLoMultiOneRender* tile = m_grid->FindTile(cameraId);
    if (!tile || !out)
        return false;
    tile->GetRunInfo(out);
    return true;
}

// --- the camera-management dialog and the bindings ------------------------------------

bool TqLoMultiClient::IsBindableSerial(const QString& serial)
{
    if (serial.isEmpty())
        return false;
    // "," and ";" separate the stored bindings: such a serial would add cells.
    for (const QChar c : serial)
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QLocalCfg::CameraBindMap TqLoMultiClient::BuildBindings(const CellLayout& layout)
{
    QLocalCfg::CameraBindMap bindings;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    for (auto it = layout.constBegin(); it != layout.constEnd(); ++it) {
        TqLoControlInterface* control = registry->FindControl(it.value());
        if (!control)
            continue;
        const QString serial = control->GetSerialNumber();
        if (!IsBindableSerial(serial))
            continue;
        if (store) {
            // The key the camera list's automatic login reads: serial and MAC.
            OXA_STRUCT_CAMERA_INFO camera{};
            control->GetDeviceInfo(&camera);
            const QByteArray key = LoginStoreKey(camera);
            if (store->EnableAutoLogin(QString::fromUtf8(key), control->GetLoginPassword()))
                store->SaveLoginInfo();
        }
        bindings[qMakePair(it.key().row, it.key().column)] = serial;
    }
    return bindings;
}

void TqLoMultiClient::OnSigToolBarBtnClicked(int nIndex)
{
    if (nIndex != kManagementButtonId)
        return;
    CellLayout layout;
    m_grid->CollectBindings(layout);
    if (m_manger->ExecWithLayout(layout) != QDialog::Accepted)
        return;
    ZEVCustomLoadingDialog::showLoading(tr("Reset Window Division..."));
    QApplication::processEvents();
    layout.clear();
    m_manger->GetLayout(layout);
    RestartRunState(CamerasOf(layout));
    m_grid->SetDivision(GetMultiFrameCount());
    m_grid->ApplyBindings(layout);
    if (QLocalCfg* settings = QLocalCfg::GetInstance())
        settings->SetCameraBindRender(BuildBindings(layout));
    lotqr::WaitWithEvents(m_runStateFuture);
    ZEVCustomLoadingDialog::hideLoading();
}

// --- logins, logouts, disconnects ------------------------------------------------------

void TqLoMultiClient::OnSigLogin(int nDevID)
{
    TqLoControlInterface* control = TqLoControlManager::Instance()->FindControl(nDevID);
    if (!control)
        return;
    m_grid->GetTile(nDevID);
    control->SetExceptionCallback(&TqLoMultiClient::CameraExceptionCallback, this);
    if (m_manger->isVisible())
        return;
    const QString serial = control->GetSerialNumber();
    if (QLocalCfg* settings = QLocalCfg::GetInstance()) {
        const QLocalCfg::CameraBindMap& bindings = settings->GetCameraBindRender();
        for (auto it = bindings.constBegin(); it != bindings.constEnd(); ++it)
            if (it.value() == serial)
                m_grid->PlaceCamera(CellOf(it.key().first, it.key().second), nDevID);
    }
    CellLayout layout;
    m_grid->CollectBindings(layout);
    RestartRunState(CamerasOf(layout));
}

void TqLoMultiClient::OnSigLogout(int nDevID)
{
    m_grid->DeleteTile(nDevID);
    int id = nDevID;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MULTI_CAMERA_LOGGED_OUT, &id);
    // The camera list's logout leaves the control object listed.
    TqLoControlManager::Instance()->ReleaseControlByID(nDevID);
    MaskImageBuilder::GetInstance()->RemoveCamera(nDevID);
    if (m_manger->isVisible())
        return;
    CellLayout layout;
    m_grid->CollectBindings(layout);
    RestartRunState(CamerasOf(layout));
}

void TqLoMultiClient::CameraExceptionCallback(unsigned msgType, int cameraId, void* user)
{
    if (user && msgType == kDisconnectException)
        emit static_cast<TqLoMultiClient*>(user)->SigCameraExceptionDisconnect(cameraId);
}

void TqLoMultiClient::OnCameraExceptionDisconnect(int nDevID)
{
    TqLoControlInterface* control = TqLoControlManager::Instance()->FindControl(nDevID);
    if (!control)
        return;
    QLocalCfg* settings = QLocalCfg::GetInstance();
    const bool reconnect = settings && settings->IsReconnect();
    if (reconnect)
        m_manger->AddReconnectCamera(control->GetSerialNumber());
    // Its tile leaves the cell without a word on the screen: the log says why.
    LOTQR_LOG(oxalog::Warn, "Camera %s stopped answering: logged out and removed from its cell%s",
              control->GetDisplayName().toUtf8().constData(),
              reconnect ? ", to be logged in again when it answers" : "");
    m_manger->LogoutOfflineCamera(nDevID);
}

// --- edit and close ---------------------------------------------------------------------

void TqLoMultiClient::OnEditCameraID(int nCameraID)
{
    m_editCameraId = nCameraID;
    m_grid->DeactivateAll();
    m_closingForEdit = true;
    close();
}

void TqLoMultiClient::reject()
{
    close();
}

void TqLoMultiClient::closeEvent(QCloseEvent* event)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlPluginInterface* plugin = registry ? registry->GetPlugin() : nullptr;
    if (!plugin)
        return;
    if (!m_closingForEdit && plugin->IsSaveImageBusy(-1)) {
        event->ignore();
        CSaveImageInfoDlg dialog(-1, this);
        dialog.exec();
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_RUN_FOR_EDIT, nullptr);
        return;
    }
    m_closingForEdit = false;
    if (!m_closingConfirmed && m_editCameraId == -1) {
        const QList<int> ids = registry->GetControlIDs();
        if (!ids.isEmpty()) {
            if (ZEVCustomMessageBox::ask(this, tr("Exit now?"), tr("Prompt")) != ZEVCustomMessageBox::Ok) {
                event->ignore();
                return;
            }
            m_closingConfirmed = true;
            m_manger->LogoutCameras(ids, tr("Logging out all cameras..."));
        }
    }
    event->accept();
    m_manger->SetAutoRefresh(false);
    emit SigCloseMultiClient();
}
