// Camera sessions of the main window: logins, logouts, switches, device
// callbacks, bus messages and the hand-over to the multi-camera view.
#include "TqSmartCamClient.h"

#include <QApplication>
#include <QComboBox>
#include <QFuture>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "EventLoopWait.h"
#include "ITqLoParseUIXmlInterface.h"
#include "ITqLoToolBoxInterface.h"
#include "IfModuleStatusReader.h"
#include "ListenRegistry.h"
#include "MaskImageBuilder.h"
#include "OxaCamDefine.h"
#include "OxaLog.h"
#include "QLocalCfg.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoLabelEdit.h"
#include "TqLoLoginWindow.h"
#include "TqLoMultiClient.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

void TqSmartCamClient::ShowLoginWindow()
{
    if (!m_loginWindow)
        return;
    m_loginWindow->UpdateDeviceState();
    m_loginWindow->exec();
}

void TqSmartCamClient::OnSigLogin(int lDevID)
{
    m_central->show();
    SetRenderMode(0, false);
    SaveRenderMode();
    const int previous = GetCurrentCameraId();
    if (previous != -1) {
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_BEFORE_LOGIN_SWITCH, nullptr);
        ReleasePluginsControl();
        if (TqLoControlInterface* old = CameraControl(previous)) {
            old->SetEventCallback(nullptr, nullptr);
            old->SetImageCallback(nullptr, nullptr);
        }
    }
    SetCurrentCameraId(lDevID);
    if (TqLoControlInterface* control = CameraControl(lDevID)) {
        QMap<QString, QStringList> translations;
        if (control->GetFeatureTranslate(&translations)) {
            ITqLoParseUIXmlInterface* uiXml = GetParseUIXmlPlugin();
            if (!uiXml)
                return;
            uiXml->SetFeatureTranslateMap(translations);
            m_schemeName = control->GetCurrentSolutionName();
        }
    }
    SetPluginsControl();
    RegisterDeviceCallbacks();
    UpdateIfModuleStatus();
    TurnToSchemeRunWidget(false);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGIN_DONE, nullptr);
    RefreshCameraCombo();
}

void TqSmartCamClient::OnSigLogout(int lDevID)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!registry)
        return;
    if (lDevID == GetCurrentCameraId()) {
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        m_central->hide();
        ReleasePluginsControl();
        SetRenderMode(0, false);
        SaveRenderMode();
        SetCurrentCameraId(-1);
        TurnToSchemeRunWidget(false);
    }
    registry->ReleaseControlByID(lDevID);
    if (m_closing && registry->GetControlIDs().isEmpty()) {
        close();
        return;
    }
    MaskImageBuilder::GetInstance()->RemoveCamera(lDevID);
    RefreshCameraCombo();
}

void TqSmartCamClient::SetPluginsControl()
{
    TqLoControlInterface* control = CameraControl(-1);
    if (!control)
        return;
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
        toolBox->SetControl(control);
    if (TqLoCamSettingInterface* camSetting = GetCamSettingPlugin())
        camSetting->SetControl(control);
    if (TqLoBaseImageInterface* baseImage = GetBaseImagePlugin())
        baseImage->SetControl(control);
    SetClientMode(control->GetDeviceSeries());
}

void TqSmartCamClient::ReleasePluginsControl()
{
    if (!CameraControl(-1))
        return;
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin()) {
        toolBox->DeleteAddToolDialog();
        toolBox->CloseToolEditDialog();
        toolBox->SetControl(nullptr);
    }
    if (TqLoCamSettingInterface* camSetting = GetCamSettingPlugin()) {
        camSetting->ReleaseParamPanel();
        camSetting->SetControl(nullptr);
    }
    if (TqLoBaseImageInterface* baseImage = GetBaseImagePlugin()) {
        baseImage->ReleaseParamPanel(); // the interface has no RefreshPanel
        baseImage->SetControl(nullptr);
    }
}

void TqSmartCamClient::UpdateIfModuleStatus()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    TqLoControlInterface* control = CameraControl(-1);
    if (!toolBox || !control)
        return;
    SetIfModuleStatusMap(ReadIfModuleStatuses(*toolBox, *control));
}

void TqSmartCamClient::UpdateTestImageRenderMode(TqLoControlInterface* control)
{
    bool testImages = false;
    if (control && control->GetTestImageEnable(&testImages)) {
        SetRenderMode(testImages ? 1 : 0, true);
        SaveRenderMode();
    }
}

void TqSmartCamClient::RegisterDeviceCallbacks()
{
    TqLoControlInterface* control = CameraControl(-1);
    if (!control || !m_central)
        return;
    UpdateTestImageRenderMode(control);
    control->SetExceptionCallback(&TqSmartCamClient::OnCameraDisconnectCallBack, this);
    control->SetEventCallback(&TqSmartCamClient::OnCameraEventCallBack, this);
}

void TqSmartCamClient::OnCameraDisconnectCallBack(unsigned msgType, int deviceIndex, void* user)
{
    if (!user || msgType != kDeviceDisconnected)
        return;
    LOTQR_LOG(oxalog::Error, "ExceptionCallBack, Camera Disconnect");
    emit static_cast<TqSmartCamClient*>(user)->SigDisconnect(deviceIndex);
}

void TqSmartCamClient::OnCameraEventCallBack(const _OXA_STRUCT_EVENT_INFO_* info, int deviceIndex, void* user)
{
    // Camera thread: reads only the atomics of the globals, then signals.
    if (!info || !user || IsMultiCameraMode() || deviceIndex != GetCurrentCameraId())
        return;
    auto* window = static_cast<TqSmartCamClient*>(user);
    const QByteArray name(info->chEventName, int(qstrnlen(info->chEventName, sizeof info->chEventName)));
    LOTQR_LOG(oxalog::Debug, "Camera event %s", name.constData());
    if (name == "DISwitch")
        emit window->SigSchemeSwitching();
    else if (name == "DISwitch_OK")
        emit window->SigSchemeSwitched(true);
    else if (name == "DISwitch_NG")
        emit window->SigSchemeSwitched(false);
    else if (name == "TestImageEnd_OK")
        emit window->SigTestImageEnd();
}

void TqSmartCamClient::OnSigTestImageEnd()
{
    if (m_central)
        m_central->StopTestImageRun();
}

void TqSmartCamClient::OnCameraExceptionDisconnect(int nCameraID)
{
    const QString text = tr("%1 : the camera is offline.").arg(m_loginWindow->GetCameraItemText(nCameraID));
    m_loginWindow->LogoutCameras({nCameraID}, text);
}

void TqSmartCamClient::RefreshCameraCombo()
{
    disconnect(m_cameraCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TqSmartCamClient::OnCameraComboChanged);
    int currentIndex = -1;
    if (TqLoControlManager* registry = TqLoControlManager::Instance()) {
        m_cameraCombo->clear();
        for (int id : registry->GetControlIDs()) {
            TqLoControlInterface* control = registry->FindControl(id);
            if (!control)
                continue;
            m_cameraCombo->addItem(QIcon(), control->GetDisplayName(), id);
            if (id == GetCurrentCameraId())
                currentIndex = m_cameraCombo->count() - 1;
        }
    }
    m_cameraCombo->setCurrentIndex(currentIndex);
    SetToolsEnabled(currentIndex != -1);
    UpdateCameraComboText();
    connect(m_cameraCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TqSmartCamClient::OnCameraComboChanged);
}

void TqSmartCamClient::UpdateCameraComboText()
{
    if (!m_cameraCombo)
        return;
    if (m_cameraCombo->count() == 0)
        m_cameraCombo->setPlaceholderText(tr("Not Connect Camera"));
    else if (m_cameraCombo->currentIndex() < 0)
        m_cameraCombo->setPlaceholderText(tr("Please Select"));
    else
        m_cameraCombo->setPlaceholderText(QString());
}

void TqSmartCamClient::LockCameraSelector(bool locked)
{
    m_cameraSelectorLocked = locked;
    m_cameraCombo->setEnabled(!locked && m_cameraCombo->count() > 0);
}

void TqSmartCamClient::WaitForRunStateProc(const QFuture<void>& future)
{
    lotqr::WaitWithEvents(future);
    ZEVCustomLoadingDialog::hideLoading();
}

void TqSmartCamClient::OnCameraComboChanged(int nIndex)
{
    const int id = m_cameraCombo->itemData(nIndex).toInt();
    LockCameraSelector(true);
    ZEVCustomLoadingDialog::showLoading(tr("Switching camera..."));
    QApplication::processEvents();
    const QFuture<void> future = m_multiClient->StartCameraRunStateProc({id});
    if (id != GetCurrentCameraId())
        OnSigLogin(id);
    WaitForRunStateProc(future);
    LockCameraSelector(false);
}

void TqSmartCamClient::OnMultiCameraClicked()
{
    SetMultiCameraMode(1);
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
        toolBox->CloseToolEditDialog();
    m_multiClient->InitMonitor();
    hide();
    // By id: in multi-camera mode the registry has no current camera for -1.
    const int current = GetCurrentCameraId();
    TqLoControlInterface* control = current != -1 ? CameraControl(current) : nullptr;
    m_schemeNameBeforeMulti = control ? control->GetCurrentSolutionName() : QString();
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (settings && settings->IsMaxWindow())
        m_multiClient->showMaximized();
    else
        m_multiClient->show();
    m_multiClient->RestoreLayout();
}

void TqSmartCamClient::OnMultiClientClosed()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!registry)
        return;
    const int id = m_multiClient->GetEditCameraId();
    if (id == -1) {
        // No camera to edit: the program ends. When the exit is declined
        // the view comes back, so that the program keeps a window.
        if (close() || m_closing) {
            m_multiClient->deleteLater();
            m_multiClient = nullptr;
        } else {
            QMetaObject::invokeMethod(m_multiClient, &QWidget::show, Qt::QueuedConnection);
        }
        return;
    }
    show();
    SetLanguageChecked(TQRInterface::language() != QLatin1String("CH") ? 1 : 2);
    QApplication::processEvents();
    LockCameraSelector(true);
    ZEVCustomLoadingDialog::showLoading(tr("Switching camera..."));
    QApplication::processEvents();
    SetMultiCameraMode(0);
    const QFuture<void> future = m_multiClient->StartCameraRunStateProc({id});
    QString chosenScheme;
    for (int cameraId : registry->GetControlIDs()) {
        TqLoControlInterface* control = registry->FindControl(cameraId);
        if (!control)
            continue;
        control->SetExceptionCallback(&TqSmartCamClient::OnCameraDisconnectCallBack, this);
        control->SetEventCallback(&TqSmartCamClient::OnCameraEventCallBack, this);
        if (cameraId == id)
            chosenScheme = control->GetCurrentSolutionName();
    }
    RefreshCameraCombo();
    if (id != GetCurrentCameraId()) {
        OnSigLogin(id);
    } else if (TqLoControlInterface* control = CameraControl(-1)) {
        if (chosenScheme != m_schemeNameBeforeMulti) {
            SetPluginsControl();
            UpdateIfModuleStatus();
            m_schemeName = control->GetCurrentSolutionName();
            bool testImages = false;
            control->GetTestImageEnable(&testImages);
            SetRenderMode(testImages ? 1 : 0, true);
            SaveRenderMode();
            m_central->RefreshRunInfo();
        }
        m_central->SyncRunState(true);
    }
    // The tile's counts carry over while the camera is stopped; a running
    // camera's come from the device.
    TqLoControlInterface::RuntimeInfo tile{};
    RunStateInfo cell{};
    if (m_multiClient->GetCameraCellState(id, &tile)) {
        cell.flag = tile.runningState != 0 ? 1 : 0;
        cell.totalNumber = tile.totalNumber;
        cell.ngNumber = tile.ngNumber;
    }
    if (!cell.flag)
        m_central->ApplyRunState(&cell);
    WaitForRunStateProc(future);
    LockCameraSelector(false);
}

void TqSmartCamClient::notify(int msg, void* arg)
{
    switch (msg) {
    case NOTIFY_RUN_BASE_IMAGE:
    case NOTIFY_RUN_CONTINUOUS:
    case NOTIFY_STOP_FOR_DEVICE_OPERATION:
        EnableToolButtons(true);
        if (m_cameraCombo)
            m_cameraCombo->setEnabled(!m_cameraSelectorLocked);
        break;
    case NOTIFY_RUN_SINGLE_MODULE:
        SetToolsEnabled(false);
        break;
    case NOTIFY_LOGOUT_CURRENT_CAMERA:
        if (m_loginWindow)
            m_loginWindow->LogoutCameras({GetCurrentCameraId()}, tr("Logging out..."));
        break;
    case NOTIFY_MULTI_CAMERA_LOGGED_OUT:
        if (arg)
            OnSigLogout(*static_cast<int*>(arg));
        break;
    case NOTIFY_LOHEME_SWITCH_STARTED: {
        ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
        const int* id = static_cast<int*>(arg);
        if (id && toolBox && (*id == -1 || *id == GetCurrentCameraId())) {
            toolBox->DeleteAddToolDialog();
            toolBox->CloseToolEditDialog();
        }
        break;
    }
    case NOTIFY_LOHEME_NAME_CHANGED:
        if (TqLoControlInterface* control = CameraControl(-1)) {
            m_nameEditor->SetText(control->GetCurrentSolutionName());
            OnBtnSave();
        }
        break;
    default:
        break;
    }
}
