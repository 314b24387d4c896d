// The run page's logic: run modes, the statistics feeding and the bus.
#include "SchemeRunWidget.h"

#include <QDebug>
#include <cinttypes>
#include <new>

#include "AppGlobals.h"
#include "FrameDump.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "RunInfoWidget.h"
#include "SolutionResultVariant.h"
#include "ToolItemListWidget.h"
#include "ToolListWidget.h"
#include "TqLoControlManager.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

TqLoControlInterface* CurrentControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

void Broadcast(int msg, void* arg = nullptr)
{
    ListenRegistry::GetInstance()->Broadcast(msg, arg);
}

void LogRuntimeInfo(const DEVICE_RUNTIME_INFO& info, int line, const char* method)
{
    const QByteArray name(info.currentSolutionName, int(qstrnlen(info.currentSolutionName, sizeof info.currentSolutionName)));
    OXA_LOG_Format(oxalog::Trace, oxalog::kModule,
                   "<%d>\t<%s>,RuntimeInfo From Features:Total[%" PRId64 "],NG[%" PRId64 "],Result[%d],Status[%d], Name[%s]",
                   line, method, int64_t(info.totalNumber), int64_t(info.ngNumber), info.runningResult,
                   info.runningState, name.constData());
}

bool CameraImages()
{
    return GetRenderMode() != 1; // every other value counts as camera images
}

} // namespace

SchemeRunWidget::SchemeRunWidget(QWidget* parent)
    : ZEVCustomWidget(parent), m_frameDump(std::make_unique<FrameDump>(TQRInterface::userDataPath()))
{
    if (!InitUi()) {
        ClearFrameCallback();
        throw std::bad_alloc();
    }
    setFixedWidth(kFixedWidth);
    cSetBackgroundColor(QStringLiteral("#31343B"), 0);
    ListenRegistry::GetInstance()->Register(this, 1);
}

SchemeRunWidget::~SchemeRunWidget()
{
    // Before the children go: returns once no frame handler runs on a render thread.
    m_widgetsReady = false;
    ClearFrameCallback();
    ListenRegistry::GetInstance()->Unregister(this);
    m_pollTimer.stop();
}

void SchemeRunWidget::RegisterFrameCallback(TqLoControlInterface* control)
{
    control->SetImageCallback(&SchemeRunWidget::DisplayFrameCallback, this);
    Broadcast(NOTIFY_RUN_STARTED);
}

void SchemeRunWidget::ClearFrameCallback()
{
    if (TqLoControlInterface* control = CurrentControl())
        control->SetImageCallback(nullptr, nullptr);
}

void SchemeRunWidget::SetRunningFlags(bool running)
{
    m_runInfo->SetAcceptUpdates(running);
    m_statisticsList->SetRunning(running);
    m_toolResultList->SetRunning(running);
}

void SchemeRunWidget::ShowRunButtonRunning(bool running)
{
    const QString text = running ? tr("Stop") : tr("Run");
    m_btnRun->setText(text);
    m_btnRun->setToolTip(text);
    const QString stem = running ? QStringLiteral(":/Client/TqSmartCamClient/ic_stop_")
                                 : QStringLiteral(":/Client/TqSmartCamClient/ic_continuousoperation_");
    m_btnRun->cSetIcon(stem + QStringLiteral("normal.png"), 0);
    m_btnRun->cSetIcon(stem + QStringLiteral("disable.png"), 3);
}

void SchemeRunWidget::OnRunMode(int mode, bool uiOnly)
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    SetRunningFlags(true);
    const int previous = GetRunState();
    if (mode == previous && mode != RUN_MODE_STOP) {
        control->SetImageCallback(&SchemeRunWidget::DisplayFrameCallback, this);
        return;
    }
    SetRunState(mode);
    m_btnEdit->setEnabled(true);
    switch (mode) {
    case RUN_MODE_STOP:
        if (!uiOnly)
            control->StopRun();
        m_btnRunOnce->setEnabled(true);
        m_btnRunAll->setEnabled(true);
        ShowRunButtonRunning(false);
        ApplyNormalButtonStyle(m_btnRun);
        ApplyHighlightButtonStyle(m_btnEdit);
        Broadcast(NOTIFY_RUN_STOPPED);
        break;
    case RUN_MODE_ONCE:
        control->SetImageCallback(&SchemeRunWidget::DisplayFrameCallback, this);
        if (!uiOnly && !control->RunOnce())
            LOTQR_LOG(oxalog::Error, "RunOnce Failed %0x", control->GetLastErrorCode());
        Broadcast(NOTIFY_RUN_IDLE);
        SetRunState(RUN_MODE_STOP);
        m_btnRunOnce->setEnabled(true);
        m_btnRunAll->setEnabled(true);
        ShowRunButtonRunning(false);
        break;
    case RUN_MODE_CONTINUOUS:
        RegisterFrameCallback(control);
        if (uiOnly || control->StartContinuousRun()) {
            if (m_imageMode)
                m_btnEdit->setEnabled(false);
            m_btnRunOnce->setEnabled(false);
            m_btnRunAll->setEnabled(false);
            ShowRunButtonRunning(true);
            ApplyNormalButtonStyle(m_btnEdit);
            ApplyHighlightButtonStyle(m_btnRun);
        } else {
            ZEVCustomMessageBox::error(this, tr("Start Continue Grabbing Failed."), QString(), 3);
            OnRunMode(RUN_MODE_STOP, false);
        }
        break;
    case RUN_MODE_SINGLE_MODULE:
        RegisterFrameCallback(control);
        if (!uiOnly && !control->RunSingleModule())
            LOTQR_LOG(oxalog::Error, "RunSingleModule Failed %0x", control->GetLastErrorCode());
        break;
    case RUN_MODE_BASE_IMAGE:
        OnSigReset();
        RegisterFrameCallback(control);
        if (!uiOnly && !control->RunBaseImageMode())
            LOTQR_LOG(oxalog::Error, "RunBaseImageMode Failed %0x", control->GetLastErrorCode());
        break;
    case RUN_MODE_PAUSE:
        control->PauseGrabbing(); // answers false by design
        break;
    default:
        break;
    }
    if (previous == RUN_MODE_CONTINUOUS && GetRunState() == RUN_MODE_STOP)
        StartRunInfoPoll();
}

void SchemeRunWidget::OnBtnRunClicked()
{
    if (!CurrentControl())
        return;
    OnRunMode(GetRunState() == RUN_MODE_STOP ? RUN_MODE_CONTINUOUS : RUN_MODE_STOP, false);
}

void SchemeRunWidget::OnBtnRunOnceClicked()
{
    OnRunMode(RUN_MODE_ONCE, false);
}

void SchemeRunWidget::OnBtnEditSchemeClicked()
{
    emit SigEditScheme();
}

void SchemeRunWidget::OnBtnRunAllClicked()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    SetRunningFlags(true);
    control->SetImageCallback(&SchemeRunWidget::DisplayFrameCallback, this);
    if (!control->RunTestImageOnce()) {
        ZEVCustomMessageBox::error(this, tr("RunAllTestImage Failed"), tr("Prompt"), 1);
        return;
    }
    SetRunState(RUN_MODE_CONTINUOUS);
    ShowRunButtonRunning(true);
    m_btnRunAll->setEnabled(false);
    m_btnEdit->setEnabled(false);
    Broadcast(NOTIFY_RUN_STARTED);
}

void SchemeRunWidget::EndRunAllTestImage()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    control->StopAcquisition();
    m_btnRunOnce->setEnabled(true);
    m_btnRunAll->setEnabled(true);
    ShowRunButtonRunning(false);
    Broadcast(NOTIFY_RUN_STOPPED);
    SetRunState(RUN_MODE_STOP);
    m_btnEdit->setEnabled(true);
    ApplyNormalButtonStyle(m_btnRun);
    ApplyHighlightButtonStyle(m_btnEdit);
    StartRunInfoPoll();
}

void SchemeRunWidget::OnSigReset()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control || !control->ResetRunCount())
        return;
    if (GetRunState() == RUN_MODE_STOP)
        SetRunningFlags(false);
    m_runInfo->ResetDisplay();
    m_statisticsList->ResetResults();
    m_toolResultList->ResetResults();
}

void SchemeRunWidget::SyncRunStateWithDevice(bool refresh)
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    DEVICE_RUNTIME_INFO info = ZeroedRuntimeInfo();
    control->GetRuntimeInfo(&info);
    qDebug("CurrentStatus %d", info.runningState);
    if (CameraImages() && (info.runningState == 1 || info.runningState == 3)) {
        m_runInfo->ResetDisplay();
        OnRunMode(RUN_MODE_CONTINUOUS, true);
        emit m_runInfo->SigUpdateRuntimeInfo(info);
        return;
    }
    OnRunMode(RUN_MODE_STOP, true);
    if (!refresh)
        return;
    m_runInfo->ResetDisplay();
    control->RefreshRender(true);
    emit m_runInfo->SigUpdateRuntimeInfo(info);
}

void SchemeRunWidget::ResumeDisplay(DEVICE_RUNTIME_INFO* info)
{
    TqLoControlInterface* control = CurrentControl();
    if (!control || !info)
        return;
    control->SetImageCallback(&SchemeRunWidget::DisplayFrameCallback, this);
    TQRInterface::string2Char(control->GetCurrentSolutionName(), info->currentSolutionName,
                              int(sizeof info->currentSolutionName), "UTF-8");
    m_runInfo->ResetDisplay();
    Broadcast(NOTIFY_RUN_IDLE);
    control->RefreshRender(true);
    emit m_runInfo->SigUpdateRuntimeInfo(*info);
}

void SchemeRunWidget::UpdateRuntimeInfo()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    DEVICE_RUNTIME_INFO info = ZeroedRuntimeInfo();
    if (!control->GetRuntimeInfo(&info)) {
        LOTQR_LOG(oxalog::Error, "GetRuntimeInfo Failed");
        return;
    }
    LogRuntimeInfo(info, __LINE__, "SchemeRunWidget::UpdateRuntimeInfo");
    emit m_runInfo->SigUpdateRuntimeInfo(info);
}

void SchemeRunWidget::UpdateSchemeName()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    DEVICE_RUNTIME_INFO info = ZeroedRuntimeInfo();
    if (!control->GetRuntimeInfo(&info))
        return;
    LogRuntimeInfo(info, __LINE__, "SchemeRunWidget::UpdateSchemeName");
    m_runInfo->SetSchemeName(
        TQRInterface::char2QString(info.currentSolutionName, int(sizeof info.currentSolutionName), "UTF-8"));
}

void SchemeRunWidget::RefreshToolLists()
{
    m_statisticsList->RefreshToolList();
    m_toolResultList->RefreshToolList();
}

void SchemeRunWidget::StartRunInfoPoll()
{
    m_pollCountdown = kRunInfoPolls;
    m_pollTimer.start(kRunInfoPollMs);
}

void SchemeRunWidget::OnUpdateRunInfoTimeout()
{
    if (--m_pollCountdown <= 0)
        m_pollTimer.stop();
    UpdateRuntimeInfo();
}

void SchemeRunWidget::OnSigNotifySchemeResult(QVariant vecResult)
{
    SOLUTION_RESULT result;
    ToSolutionResult(vecResult, result);
    Broadcast(NOTIFY_LOHEME_RESULT, &result);
}

void SchemeRunWidget::OnRenderModeChanged()
{
    OnRunMode(RUN_MODE_STOP, false);
    m_imageMode = GetRenderMode() == 1;
    UpdateRuntimeInfo();
    m_btnRunOnce->setVisible(!m_imageMode);
    m_btnRunAll->setVisible(m_imageMode);
}

void SchemeRunWidget::notify(int msg, void* arg)
{
    switch (msg) {
    case NOTIFY_RUN_BASE_IMAGE:
        if (GetRunState() != RUN_MODE_BASE_IMAGE) {
            OnRunMode(RUN_MODE_BASE_IMAGE, false);
        } else if (arg && *static_cast<bool*>(arg)) {
            if (TqLoControlInterface* control = CurrentControl())
                control->RunBaseImageMode();
        }
        break;
    case NOTIFY_RUN_CONTINUOUS:
        OnRunMode(RUN_MODE_CONTINUOUS, false);
        break;
    case NOTIFY_RUN_ONCE:
        OnRunMode(RUN_MODE_ONCE, false);
        break;
    case NOTIFY_STOP_FOR_DEVICE_OPERATION: {
        OnRunMode(RUN_MODE_STOP, false);
        const SOLUTION_RESULT empty;
        GetDisplayFrameInfo(nullptr, &empty, nullptr);
        OnSigReset();
        break;
    }
    case NOTIFY_RUN_SINGLE_MODULE:
        OnRunMode(RUN_MODE_SINGLE_MODULE, false);
        break;
    case NOTIFY_CAMERA_LOGGED_OUT:
        SetRunState(RUN_MODE_STOP);
        m_runInfo->ResetDisplay();
        break;
    case NOTIFY_ASYNC_OPERATION_ENDED:
        OnRunMode(RUN_MODE_STOP, false);
        OnRunMode(RUN_MODE_CONTINUOUS, false);
        break;
    case NOTIFY_LOHEME_SWITCH_STARTED:
        if (arg) {
            const int cameraId = *static_cast<int*>(arg);
            if (cameraId == -1 || cameraId == GetCurrentCameraId())
                OnRunMode(RUN_MODE_STOP, false);
        }
        break;
    case NOTIFY_LOHEME_SWITCHED:
        OnRunMode(RUN_MODE_CONTINUOUS, false);
        break;
    case NOTIFY_RENDER_MODE_CHANGED:
        OnRenderModeChanged();
        break;
    case NOTIFY_STOP_FOR_DEVICE_QUERY:
        OnRunMode(RUN_MODE_STOP, false);
        break;
    case NOTIFY_BEFORE_LOGIN_SWITCH:
        m_runInfo->ResetDisplay();
        OnRunMode(RUN_MODE_PAUSE, false);
        break;
    default:
        break;
    }
}
