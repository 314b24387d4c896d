// Frame, title bar, tool bar, menu, page switching and closing of the main
// window. Sessions, schemes and the IO bridge live in their own files.
#include "TqSmartCamClient.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CSaveImageInfoDlg.h"
#include "CameraSettings.h"
#include "CommunicationSettingDlg.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "PluginLoader.h"
#include "QAboutDlg.h"
#include "SchemeManagerWidget.h"
#include "TmLoRenderWidget.h"
#include "TopLevelWindowLook.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "TqLoLabelEdit.h"
#include "TqLoLoginWindow.h"
#include "TqLoMultiClient.h"
#include "TqLoProgressWidgets.h"
#include "TqLoRunningMgrWindow.h"
#include "ZEVCustom.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {
const QString kIconDir = QStringLiteral(":/Client/TqSmartCamClient/");
constexpr int kToolTextWidth = 110;
constexpr int kMinWidth = 1366;
constexpr int kMinHeight = 768;

enum MenuData { MENU_ENGLISH = 1, MENU_CHINESE = 2, MENU_USER_MANUAL = 3, MENU_ABOUT = 4 };

struct ToolButtonLook {
    int id;
    const char* objectName;
    const char* icons[4]; // normal, pressed, selected, disabled
};
const ToolButtonLook kToolButtons[] = {
    {6, "", {"ic_toolsettings_small_normal.png", "ic_toolsettings_small_click.png", "ic_toolsettings_small_click.png", ""}},
    {0, "", {"ic_programme_noamal.png", "ic_programme_sel.png", "ic_programme_sel.png", "ic_programme_disable.png"}},
    {2, "CommunicationSetting", {"ic_communication_normal.png", "ic_communication_click.png", "ic_communication_sel.png", "ic_communication_disable.png"}},
    {3, "CameraSetting", {"ic_camera_normal.png", "ic_camera_click.png", "ic_camera_sel.png", "ic_camera_disable.png"}},
    {4, "RunManager", {"ic_operation_normal.png", "ic_operation_click.png", "ic_operation_sel.png", "ic_operation_disable.png"}},
    {5, "MulitCamera", {"ic_monitor_normal.png", "ic_monitor_click.png", "ic_monitor_click.png", "ic_monitor_disable.png"}},
};

QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedSize(1, 16);
    line->setStyleSheet(QStringLiteral("background:#26EBEBEB"));
    return line;
}

void StyleAsTitleButton(ZEVCustomPushButton* button)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    button->setFont(font);
    button->cSetFont(font);
    button->cSetFontColor(QStringLiteral("#EBEBEB"), ZEVCustom::Normal);
    button->cSetFontColor(QStringLiteral("#ED7A13"), ZEVCustom::Pressed);
    button->cSetFontColor(QStringLiteral("#666666"), ZEVCustom::Disabled);
    button->cSetBackgroundColor(QStringLiteral("transparent"));
    button->setFocusPolicy(Qt::NoFocus);
}
} // namespace

QRect TqSmartCamClient::GeometryFor(const QSize& available)
{
    const int w = available.width();
    const int h = available.height();
    if (w < kMinWidth || h < kMinHeight)
        return QRect(QPoint(int(w * 0.11), int(h * 0.025)), QPoint(int(w * 0.78), int(h * 0.95)));
    const QPoint topLeft((w - kMinWidth) / 2, (h - kMinHeight) / 2);
    return QRect(topLeft, topLeft + QPoint(kMinWidth, kMinHeight));
}

TqLoControlInterface* TqSmartCamClient::CameraControl(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(cameraId) : nullptr;
}

TqLoControlPluginInterface* TqSmartCamClient::ControlPlugin()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->GetPlugin() : nullptr;
}

TqSmartCamClient::TqSmartCamClient(QWidget* parent) : ZEVCustomMainWindow(parent), m_schemeName(tr("Untitled"))
{
    ListenRegistry::GetInstance()->Register(this, 1);
    SetMainWindow(this);
    ZEVCustom::setMainDialog(this);
    if (TqLoControlPluginInterface* plugin = ControlPlugin())
        plugin->SetSaveImageCallback(&TqSmartCamClient::OnSaveImageCallBack, this);
}

TqSmartCamClient::~TqSmartCamClient()
{
    if (GetMainWindow() == this)
        SetMainWindow(nullptr);
    ListenRegistry::GetInstance()->Unregister(this);
    if (ZEVCustom::mainDialog() == this)
        ZEVCustom::setMainDialog(nullptr);
    if (TqLoControlPluginInterface* plugin = ControlPlugin())
        plugin->SetSaveImageCallback(nullptr, nullptr);
    ReleaseUi();
    delete m_multiClient;
    m_multiClient = nullptr;
    if (m_ioPlugin)
        m_ioPlugin->DeleteWidget();
    qDeleteAll(m_ioLines);
}

bool TqSmartCamClient::Init()
{
    if (TQRInterface::language() != QLatin1String("ENG"))
        LoadTranslators();
    else
        RemoveTranslators();
    if (!CreateChildren() || !InitMoreMenu() || !InitTitleBar() || !InitCentralLayout() || !InitConnections()) {
        ReleaseUi();
        return false;
    }
    SetToolsEnabled(false);
    m_central->hide();
    ApplyWindowLook();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = GeometryFor(screen ? screen->availableGeometry().size() : QSize(kMinWidth, kMinHeight));
    setGeometry(area);
    setMinimumSize(area.size());

    SetLanguageChecked(TQRInterface::language() != QLatin1String("CH") ? MENU_ENGLISH : MENU_CHINESE);
    RetranslateUi();
    return true;
}

void TqSmartCamClient::ApplyWindowLook()
{
    lotqr::look::ApplyTopLevelLook(this, Qt::Vertical);
}

bool TqSmartCamClient::CreateChildren()
{
    m_actionGroup = new QActionGroup(this);
    m_central = new TqLoCentralWindow(this);
    if (!m_central->Init())
        return false;
    m_loginWindow = new TqLoLoginWindow(this);
    m_schemeManager = new SchemeManagerWidget(-1, 0, this);
    m_progress = new TqLoProgressWidget(this);
    m_asyncThread = new TqLoAsyncOperateThread(-1, this);
    m_multiClient = new TqLoMultiClient(nullptr);
    if (TqLoCamSettingInterface* camSetting = GetCamSettingPlugin())
        camSetting->AddActionCallback(&TqSmartCamClient::OnIOSettingActionCallBack, this);
    return true;
}

bool TqSmartCamClient::InitMoreMenu()
{
    if (!m_actionGroup)
        return false;
    m_moreMenu = new ZEVCustomMenu(this);
    m_moreMenu->setObjectName(QStringLiteral("MoreMenu"));
    m_moreButton = cTitleBar()->cAddMenuButton(tr("More"), m_moreMenu, Qt::AlignRight);
    m_languageMenu = m_moreMenu->addMenu(tr("Language"));
    m_languageMenu->setObjectName(QStringLiteral("MoreLangMenu"));
    auto addAction = [this](QMenu* menu, const QString& text, int data, const char* name, bool checkable) {
        return lotqr::look::AddMoreMenuAction(menu, m_actionGroup, text, data, name, checkable);
    };
    m_actEnglish = addAction(m_languageMenu, tr("English"), MENU_ENGLISH, "EngAction", true);
    m_actChinese = addAction(m_languageMenu, QStringLiteral("简体中文"), MENU_CHINESE, "ChsAction", true);
    m_actManual = addAction(m_moreMenu, tr("User Manual"), MENU_USER_MANUAL, "UserManualAction", false);
    m_actAbout = addAction(m_moreMenu, tr("About"), MENU_ABOUT, "AboutAction", false);
    // The group only routes triggers; the language checks are set by hand.
    m_actionGroup->setExclusive(false);
    return true;
}

ZEVCustomPushButton* TqSmartCamClient::CreateTitleToolButton(int id, const QString& iconBase)
{
    auto* button = new ZEVCustomPushButton(cTitleBar());
    StyleAsTitleButton(button);
    button->setIconSize(QSize(32, 32));
    button->setMaximumWidth(150);
    Q_UNUSED(iconBase);
    m_toolButtons->addButton(button, id);
    return button;
}

ZEVCustomPushButton* TqSmartCamClient::CreateStripButton(const QString& iconBase, const QSize& size,
                                                         const QSize& iconSize)
{
    auto* button = new ZEVCustomPushButton(m_editStrip);
    StyleAsTitleButton(button);
    button->cSetIcon(kIconDir + iconBase + QStringLiteral("_normal.png"), ZEVCustom::Normal);
    button->cSetIcon(kIconDir + iconBase + QStringLiteral("_click.png"), ZEVCustom::Pressed);
    button->cSetIcon(kIconDir + iconBase + QStringLiteral("_disable.png"), ZEVCustom::Disabled);
    button->setIconSize(iconSize);
    button->setFixedSize(size);
    return button;
}

bool TqSmartCamClient::InitTitleBar()
{
    ZEVCustomTitleBar* bar = cTitleBar();
    m_editStrip = new QWidget(this);
    m_stripLayout = new QHBoxLayout(m_editStrip);
    m_toolButtons = new QButtonGroup(this);
    m_cameraCombo = new ZEVCustomComboBox(this);
    bar->cSetTitleIsCustom(true);
    bar->cSetCustomTextSize(QSize(100, 56));
    bar->cSetTitleText(QStringLiteral("LO TQR"));
    bar->cSetTitleFontSize(18);

    m_cameraCombo->setFixedSize(175, 32);
    auto* comboHolder = new QWidget(bar);
    auto* comboLayout = new QHBoxLayout(comboHolder);
    comboLayout->setContentsMargins(0, 0, 0, 0);
    comboLayout->addWidget(m_cameraCombo);
    bar->cAddToolWidget(comboHolder);

    for (const ToolButtonLook& look : kToolButtons) {
        if (look.id == 0)
            bar->cAddToolWidget(Separator(bar));
        if (look.id == 5)
            bar->cAddToolWidget(Separator(bar));
        ZEVCustomPushButton* button = CreateTitleToolButton(look.id, QString());
        button->setObjectName(QLatin1String(look.objectName));
        for (int state = 0; state < 4; ++state) {
            static const int kStatus[4] = {ZEVCustom::Normal, ZEVCustom::Pressed, ZEVCustom::Pressed, ZEVCustom::Disabled};
            if (*look.icons[state] && state != 2)
                button->cSetIcon(kIconDir + QLatin1String(look.icons[state]), kStatus[state]);
        }
        if (look.id == TOOL_CAMERA_MANAGEMENT) {
            button->setFixedSize(40, 32);
            button->cSetBorderWidth(1);
            button->cSetBorderColor(QStringLiteral("#4D979797"));
        }
        bar->cAddToolWidget(button);
        if (look.id == TOOL_PROJECT)
            LoadIOSettingPlugin();
    }
    bar->installEventFilter(this);

    m_btnReturn = CreateStripButton(QStringLiteral("icon_sign"), QSize(100, 32), QSize(24, 24));
    m_btnSave = CreateStripButton(QStringLiteral("icon_save"), QSize(80, 32), QSize(24, 24));
    m_btnSaveAs = CreateStripButton(QStringLiteral("icon_save_as"), QSize(100, 32), QSize(24, 24));
    m_nameEditor = new TqLoLabelEdit(m_editStrip);
    m_btnRename = CreateStripButton(QStringLiteral("icon_edit"), QSize(32, 32), QSize(32, 32));
    m_nameEditor->cSetFontSize(22);
    m_nameEditor->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_nameEditor->SetText(m_schemeName);
    m_nameEditor->SetEditVisible(false);
    m_nameEditor->SetFixedWidth(kNameEditorWidth);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_stripLayout->addWidget(m_btnReturn);
    m_stripLayout->addWidget(m_btnSave);
    m_stripLayout->addWidget(m_btnSaveAs);
    m_stripLayout->addStretch();
    m_stripLayout->addWidget(m_nameEditor);
    m_stripLayout->addWidget(m_btnRename);
    m_stripLayout->addStretch();
    m_editStrip->setStyleSheet(QStringLiteral(".QWidget{background-color:transparent;}"));
    bar->cAddCustomWidget(m_editStrip);
    bar->cSetCustomTitleWidgetVisible(m_editStrip, true);
    return true;
}

bool TqSmartCamClient::InitCentralLayout()
{
    auto* holder = new QWidget(this);
    m_centralLayout = new QVBoxLayout(holder);
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralLayout->addWidget(m_central);
    cSetCentralWidget(holder);
    return true;
}

bool TqSmartCamClient::InitConnections()
{
    return connect(this, &TqSmartCamClient::SigSchemeSwitching, this, &TqSmartCamClient::OnSchemeSwitching)
        && connect(this, &TqSmartCamClient::SigSchemeSwitched, this, &TqSmartCamClient::OnSchemeSwitched)
        && connect(this, &TqSmartCamClient::SigTestImageEnd, this, &TqSmartCamClient::OnSigTestImageEnd)
        && connect(this, &TqSmartCamClient::SigIOSetting, this, &TqSmartCamClient::OnSigIOSetting)
        && connect(this, &TqSmartCamClient::SigDisconnect, this, &TqSmartCamClient::OnCameraExceptionDisconnect)
        && connect(m_toolButtons, &QButtonGroup::idClicked, this, &TqSmartCamClient::OnSigToolBarBtnClicked)
        && connect(m_actionGroup, &QActionGroup::triggered, this, &TqSmartCamClient::OnMenuActionTriggered)
        && connect(m_loginWindow, &TqLoLoginWindow::SigLogin, this, &TqSmartCamClient::OnSigLogin)
        && connect(m_loginWindow, &TqLoLoginWindow::SigLogout, this, &TqSmartCamClient::OnSigLogout)
        && connect(m_nameEditor, &TqLoLabelEdit::cSigEditVisible, this, &TqSmartCamClient::OnSigEditVisible)
        && connect(m_btnReturn, &QPushButton::clicked, this, &TqSmartCamClient::OnBtnReturn)
        && connect(m_btnRename, &QPushButton::clicked, this, &TqSmartCamClient::OnBtnRename)
        && connect(m_btnSave, &QPushButton::clicked, this, &TqSmartCamClient::OnBtnSave)
        && connect(m_btnSaveAs, &QPushButton::clicked, this, &TqSmartCamClient::OnBtnSaveAs)
        && connect(m_central, &TqLoCentralWindow::SigEditScheme, this, &TqSmartCamClient::OnSigEditScheme)
        && connect(m_central, &TqLoCentralWindow::SigRunScheme, this, &TqSmartCamClient::OnSigRunScheme)
        && connect(m_schemeManager, &SchemeManagerWidget::SigCreateScheme, this, &TqSmartCamClient::OnSigCreateScheme)
        && connect(m_schemeManager, &SchemeManagerWidget::SigSwitchScheme, this, &TqSmartCamClient::OnSigSwitchScheme)
        && connect(m_schemeManager, &SchemeManagerWidget::SigEditScheme, this, &TqSmartCamClient::OnSigEditScheme)
        && connect(m_schemeManager, &SchemeManagerWidget::SigUpdateRunInfo, this, &TqSmartCamClient::OnSigUpdateRunInfo)
        && connect(m_schemeManager, &SchemeManagerWidget::SigUpdateScheme, this, &TqSmartCamClient::OnUpdateScheme)
        && connect(m_asyncThread, &TqLoAsyncOperateThread::SigAsyncProgress, this, &TqSmartCamClient::OnSigAsyncProgress)
        && connect(m_asyncThread, &TqLoAsyncOperateThread::SigEndAsyncOperate, this,
                   &TqSmartCamClient::OnSigEndAsyncOperate)
        && connect(m_multiClient, &TqLoMultiClient::SigCloseMultiClient, this, &TqSmartCamClient::OnMultiClientClosed)
        && connect(m_multiClient, &TqLoMultiClient::SigOpenUserManual, this,
                   [this] { OpenUserManual(m_multiClient); });
}

void TqSmartCamClient::ReleaseUi()
{
    delete m_actionGroup;
    m_actionGroup = nullptr;
    delete m_languageMenu;
    m_languageMenu = nullptr;
    delete m_moreMenu;
    m_moreMenu = nullptr;
    delete m_central;
    m_central = nullptr;
    delete m_loginWindow;
    m_loginWindow = nullptr;
    delete m_centralLayout;
    m_centralLayout = nullptr;
}

ZEVCustomPushButton* TqSmartCamClient::ToolButton(int id) const
{
    return m_toolButtons ? qobject_cast<ZEVCustomPushButton*>(m_toolButtons->button(id)) : nullptr;
}

QAction* TqSmartCamClient::LanguageAction(int data) const
{
    return data == MENU_ENGLISH ? m_actEnglish : data == MENU_CHINESE ? m_actChinese : nullptr;
}

QString TqSmartCamClient::ElideButtonText(const QWidget* button, const QString& text) const
{
    return button->fontMetrics().elidedText(text, Qt::ElideRight, kToolTextWidth);
}

void TqSmartCamClient::SetToolsEnabled(bool enabled)
{
    EnableToolButtons(enabled);
    if (m_cameraCombo)
        m_cameraCombo->setEnabled(!m_cameraSelectorLocked && (enabled || m_cameraCombo->count() > 0));
}

void TqSmartCamClient::EnableToolButtons(bool enabled)
{
    if (m_editStrip)
        m_editStrip->setEnabled(enabled);
    for (int id : {TOOL_PROJECT, TOOL_COMMUNICATION, TOOL_CAMERA_SETTING, TOOL_RUN_MANAGER})
        if (ZEVCustomPushButton* button = ToolButton(id))
            button->setEnabled(enabled);
}

void TqSmartCamClient::RetranslateUi()
{
    if (m_moreButton)
        m_moreButton->setText(tr("More"));
    if (m_moreMenu)
        m_moreMenu->setTitle(tr("More"));
    if (m_languageMenu)
        m_languageMenu->setTitle(tr("Language"));
    if (m_actEnglish)
        m_actEnglish->setText(tr("English"));
    if (m_actManual)
        m_actManual->setText(tr("User Manual"));
    if (m_actAbout)
        m_actAbout->setText(tr("About"));
    const QMap<int, QString> tips{{TOOL_CAMERA_MANAGEMENT, tr("Camera Management")},
                                  {TOOL_PROJECT, tr("Project")},
                                  {TOOL_COMMUNICATION, tr("Communication")},
                                  {TOOL_CAMERA_SETTING, tr("Camera Settings")},
                                  {TOOL_RUN_MANAGER, tr("Operation Management")},
                                  {TOOL_MULTI_CAMERA, tr("Camera Monitoring")}};
    for (auto it = tips.begin(); it != tips.end(); ++it) {
        ZEVCustomPushButton* button = ToolButton(it.key());
        if (!button)
            continue;
        button->setToolTip(it.value());
        if (it.key() != TOOL_CAMERA_MANAGEMENT)
            button->setText(ElideButtonText(button, it.value()));
    }
    const QList<QPair<ZEVCustomPushButton*, QString>> strip{
        {m_btnReturn, tr("Exit Edit")}, {m_btnSave, tr("Save")}, {m_btnSaveAs, tr("SaveAs")}};
    for (const auto& entry : strip) {
        if (entry.first) {
            entry.first->setText(entry.second);
            entry.first->setToolTip(entry.second);
        }
    }
    UpdateCameraComboText();
    if (m_loginWindow)
        m_loginWindow->RetranslateUi();
}

void TqSmartCamClient::OnSigToolBarBtnClicked(int nIndex)
{
    switch (nIndex) {
    case TOOL_PROJECT:
        m_schemeManager->StartRefreshThread();
        m_schemeManager->exec();
        break;
    case 1:
    case TOOL_COMMUNICATION: {
        CommunicationSettingDlg dialog(this);
        // The modules' failures of the last run, until the next one tells.
        if (m_central && m_central->Preview())
            dialog.ShowModuleResults(m_central->Preview()->LastResult());
        dialog.exec();
        break;
    }
    case TOOL_CAMERA_SETTING: {
        if (!m_ioPlugin)
            break;
        QWidget* ioWidget = InitIOSettingWidget() ? m_ioPlugin->GetWidget() : nullptr;
        {
            CameraSettings dialog(ioWidget, this);
            dialog.exec();
        }
        if (ioWidget)
            m_ioPlugin->CancelTrigger();
        RefreshCameraCombo();
        break;
    }
    case TOOL_RUN_MANAGER: {
        TqLoRunningMgrWindow window(this);
        window.exec();
        break;
    }
    case TOOL_MULTI_CAMERA:
        OnMultiCameraClicked();
        break;
    case TOOL_CAMERA_MANAGEMENT:
        ShowLoginWindow();
        break;
    default:
        break;
    }
}

void TqSmartCamClient::OnMenuActionTriggered(QAction* pAction)
{
    if (!pAction)
        return;
    const int data = pAction->data().toInt();
    switch (data) {
    case MENU_ENGLISH:
        SwitchLanguage(true);
        break;
    case MENU_CHINESE:
        SwitchLanguage(false);
        break;
    case MENU_USER_MANUAL:
        OpenUserManual();
        break;
    case MENU_ABOUT: {
        QAboutDlg about(this);
        about.exec();
        break;
    }
    default:
        break;
    }
    SetLanguageChecked(data);
}

void TqSmartCamClient::SwitchLanguage(bool english)
{
    ZEVCustom::setLanguage(english ? 1 : 0);
    TQRInterface::setLanguage(english ? QStringLiteral("ENG") : QStringLiteral("CH"));
    if (TQRInterface::language() != QLatin1String("ENG"))
        LoadTranslators();
    else
        RemoveTranslators();
}

void TqSmartCamClient::SetLanguageChecked(int data)
{
    if (!m_actEnglish || !m_actChinese || (data != MENU_ENGLISH && data != MENU_CHINESE))
        return;
    m_actEnglish->setChecked(data == MENU_ENGLISH);
    m_actChinese->setChecked(data == MENU_CHINESE);
}

void TqSmartCamClient::OpenUserManual(QWidget* parent)
{
    if (!parent)
        parent = this;
    const QString folder = (TQRInterface::language() == QLatin1String("ENG") ? QStringLiteral("User_Manual_%1_English")
                                                                              : QStringLiteral("User_Manual_%1_Chinese"))
                               .arg(TQRInterface::appName());
    const QString file = lotqr::ApplicationDirectory() + QStringLiteral("/doc/%1/index.html").arg(folder);
    // Silence would leave the user guessing: a missing manual is named.
    if (!QFileInfo::exists(file)) {
        ZEVCustomMessageBox::warning(parent, tr("The user manual was not found:\n%1").arg(QDir::toNativeSeparators(file)),
                                     tr("Prompt"));
        return;
    }
    // Without a program for local pages the open fails; say so rather than nothing.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ZEVCustomMessageBox::warning(
            parent, tr("The user manual could not be opened:\n%1").arg(QDir::toNativeSeparators(file)), tr("Prompt"));
}

void TqSmartCamClient::TurnToSchemeEditWidget(bool keepStep)
{
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_EDIT_PAGE_SHOWN, nullptr);
    if (!cTitleBar() || !m_central)
        return;
    cTitleBar()->cSetCustomTitleWidgetVisible(m_editStrip, false);
    if (!keepStep)
        m_central->ResetRunView();
    m_central->ShowEditPage(keepStep);
    TqLoControlInterface* control = CameraControl();
    if (!control)
        return;
    m_schemeName = control->GetCurrentSolutionName();
    if (m_schemeName.isEmpty()) {
        LOTQR_LOG(oxalog::Error, "GetCurrentSchemeName Failed %d", int(control->GetLastErrorCode()));
    } else {
        m_nameEditor->SetText(m_schemeName);
        FitNameEditor(m_schemeName);
    }
    m_btnSaveAs->setEnabled(m_schemeName != QLatin1String("Untitled"));
}

void TqSmartCamClient::TurnToSchemeRunWidget(bool reset)
{
    if (!m_central)
        return;
    m_central->SyncRunState(false);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_EDIT_PAGE_LEFT, nullptr);
    if (!cTitleBar())
        return;
    cTitleBar()->cSetCustomTitleWidgetVisible(m_editStrip, true);
    m_central->ShowRunPage(reset);
    if (reset) {
        m_central->ResetRunView();
        m_central->ResetStoppedPreview(); // the editor's last verdict goes with the cards'
    }
    m_central->UpdateSchemeName();
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
        toolBox->CloseToolEditDialog();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_PAGE_SHOWN, nullptr);
}

void TqSmartCamClient::FitNameEditor(const QString& text)
{
    m_nameEditor->SetFixedWidth(qMin(m_nameEditor->fontMetrics().horizontalAdvance(text), kNameEditorWidth));
}

void TqSmartCamClient::closeEvent(QCloseEvent* event)
{
    // QDialog's own close handling would reject, and rejecting comes back
    // here: the window is closed by the widget's handling instead.
    if (m_closing) {
        // A second request while the logouts run waits for them too.
        if (!TqLoControlManager::Instance()->GetControlIDs().isEmpty()) {
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
        emit SigClosed();
        return;
    }
    TqLoControlPluginInterface* plugin = ControlPlugin();
    if (!plugin) {
        event->accept();
        emit SigClosed();
        return;
    }
    if (plugin->IsSaveImageBusy(-1)) {
        event->ignore();
        CSaveImageInfoDlg dialog(-1, this);
        dialog.exec();
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_RUN_FOR_EDIT, nullptr);
        return;
    }
    event->accept();
    const QList<int> ids = TqLoControlManager::Instance()->GetControlIDs();
    if (ids.isEmpty()) {
        emit SigClosed();
        return;
    }
    event->ignore();
    if (ZEVCustomMessageBox::ask(this, tr("Exit now?"), tr("Prompt")) != ZEVCustomMessageBox::Ok)
        return;
    m_closing = true;
    m_loginWindow->LogoutCameras(ids, tr("Logging out all cameras..."));
}

void TqSmartCamClient::reject()
{
    close();
}

void TqSmartCamClient::keyPressEvent(QKeyEvent* event)
{
    // Esc would reject the dialog this window is; here it closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    ZEVCustomMainWindow::keyPressEvent(event);
}

bool TqSmartCamClient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cTitleBar() && event->type() == QEvent::MouseButtonDblClick && m_toolButtons) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            for (QAbstractButton* button : m_toolButtons->buttons()) {
                const QRect area(button->mapTo(cTitleBar(), QPoint(0, 0)), button->size());
                if (button->isVisible() && area.contains(mouse->pos())) {
                    event->accept();
                    return true;
                }
            }
        }
    }
    return ZEVCustomMainWindow::eventFilter(watched, event);
}

void TqSmartCamClient::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    ZEVCustomMainWindow::showEvent(event);
}

void TqSmartCamClient::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TqSmartCamClient::OnSaveImageCallBack(const QString& jpgPath, const QImage& image, const void* result, void* user)
{
    TmLoRenderWidget* painter = TmLoRenderWidget::GetSecondaryInstance();
    if (user && painter && !image.isNull())
        painter->SaveResultImage(jpgPath, image, result);
}
