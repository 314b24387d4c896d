#include "TqLoMultiOneRender.h"

#include <QBoxLayout>
#include <QEvent>
#include <QtConcurrent>

#include "COKRateLabel.h"
#include "COneRenderRunInfoWidget.h"
#include "CameraPicture.h"
#include "ListenRegistry.h"
#include "MaskImageBuilder.h"
#include "OxaCamDefine.h"
#include "OxaLog.h"
#include "QPrevTitleBar.h"
#include "SchemeManagerWidget.h"
#include "SchemeRunWidget.h"
#include "SolutionResultVariant.h"
#include "TmLoRenderWidget.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"

namespace {

const char* const kTestImageEnd = "TestImageEnd_OK";

void SetButtonLook(ZEVCustomPushButton* button, const QString& stem)
{
    button->cSetBackgroundImage(stem + QStringLiteral("normal.png"), ZEVCustom::Normal);
    button->cSetBackgroundImage(stem + QStringLiteral("hover.png"), ZEVCustom::Hover);
    button->cSetBackgroundImage(stem + QStringLiteral("disable.png"), ZEVCustom::Disabled);
}

} // namespace

TqLoMultiOneRender::TqLoMultiOneRender(int nCameraID, QWidget* parent)
    : ZEVCustomWidget(parent), m_cameraId(nCameraID)
{
    m_preview = new TmLoRenderWidget(1, this);
    m_preview->SetCameraId(nCameraID);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_preview);
    m_column->addLayout(m_row);
    setLayout(m_column);
    m_runInfoTimer.setInterval(kRunInfoIntervalMs);

    QPrevTitleBar* titleBar = m_preview->TitleBar();
    connect(this, &TqLoMultiOneRender::SigImageUpdated, this, &TqLoMultiOneRender::OnImageUpdated);
    connect(this, &TqLoMultiOneRender::SigRunOpt, this, &TqLoMultiOneRender::RunOpt);
    connect(this, &TqLoMultiOneRender::SigEndExecRunOpt, this, &TqLoMultiOneRender::OnEndExecRunOpt);
    connect(titleBar->GetRunOnceButton(), &QPushButton::clicked, this, &TqLoMultiOneRender::OnRunOnceClicked);
    connect(titleBar->GetRunAllButton(), &QPushButton::clicked, this, &TqLoMultiOneRender::OnRunContinueClicked);
    connect(&m_runInfoTimer, &QTimer::timeout, this, &TqLoMultiOneRender::OnUpdateRunInfoTimeout);
    UpdateRunButtons();
    ListenRegistry::GetInstance()->Register(this, 1);
}

TqLoMultiOneRender::~TqLoMultiOneRender()
{
    ListenRegistry::GetInstance()->Unregister(this);
    // An operation still on the pool uses the tile; its end signal, queued
    // to the tile, goes with the tile.
    WaitForRunOperations();
}

void TqLoMultiOneRender::WaitForRunOperations()
{
    for (QFuture<void>& operation : m_runOperations)
        operation.waitForFinished();
    m_runOperations.clear();
}

TqLoControlInterface* TqLoMultiOneRender::Control() const
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(m_cameraId) : nullptr;
}

CameraRunState TqLoMultiOneRender::ReadState() const
{
    return FromCameraState(GetCameraState(m_cameraId));
}

void TqLoMultiOneRender::WriteRunning(bool running)
{
    CameraRunState state = ReadState();
    state.running = running ? 1 : 0;
    const quint16 packed = ToCameraState(state);
    SetCameraState(m_cameraId, &packed);
}

void TqLoMultiOneRender::SetRunStateBadge(int state)
{
    if (QPrevTitleBar* titleBar = m_preview->TitleBar())
        titleBar->SetRunState(state);
}

void TqLoMultiOneRender::Activate(bool bActive)
{
    TqLoControlInterface* control = Control();
    if (!control)
        return;
    if (!bActive) {
        control->SetImageCallback(nullptr, nullptr);
        control->SetEventCallback(nullptr, nullptr);
        return;
    }
    if (m_runInfo) {
        SetRunStateBadge(-1);
        m_runInfo->Reset();
        emit SigImageUpdated(QImage(), QImage(), QVariant());
    }
    control->SetEventCallback(&TqLoMultiOneRender::DeviceEventCallback, this);
    control->SetImageCallback(&TqLoMultiOneRender::FrameCallback, this);
    if (!ReadState().running && control->RefreshRender(true))
        OnUpdateRunInfoTimeout();
    const int division = GetMultiFrameCount();
    if (!m_runInfo || m_runInfo->GetDivision() != division)
        ReplacePanel(division);
    m_runInfo->SetCameraName(control->GetDisplayName());
    m_runInfo->SetSchemeName(control->GetCurrentSolutionName());
    UpdateRunButtons();
}

void TqLoMultiOneRender::ReplacePanel(int division)
{
    auto* panel = new COneRenderRunInfoWidget(division, this);
    if (m_runInfo) {
        panel->CopyValuesFrom(*m_runInfo);
        delete m_runInfo;
    }
    m_runInfo = panel;
    connect(panel->EditButton(), &QPushButton::clicked, this, &TqLoMultiOneRender::OnEditButtonClicked);
    connect(panel->ResetButton(), &QPushButton::clicked, this, &TqLoMultiOneRender::OnResetButtonClicked);
    connect(panel->SwitchButton(), &QPushButton::clicked, this, &TqLoMultiOneRender::OnSwitchSchemeButtonClicked);
    if (division == 1 || division == 4)
        m_row->addWidget(panel);
    else
        m_column->addWidget(panel);
}

void TqLoMultiOneRender::GetRunInfo(TqLoControlInterface::RuntimeInfo* out) const
{
    if (!out)
        return;
    const bool running = ReadState().running;
    out->runningState = running ? 1 : 0;
    if (running)
        return;
    out->totalNumber = m_runInfo ? m_runInfo->GetTotalCount() : 0;
    out->ngNumber = m_runInfo ? m_runInfo->GetNGCount() : 0;
    out->runningResult = m_lastResult;
}

void TqLoMultiOneRender::Retranslate()
{
    UpdateRunButtons();
    if (m_runInfo)
        m_runInfo->RetranslateUi();
}

// --- frames and events (device threads) ---

void TqLoMultiOneRender::FrameCallback(const TqLoControlInterface::ImageFrame* frame, const void* result,
                                       const void* drawData, void* user)
{
    if (user)
        static_cast<TqLoMultiOneRender*>(user)->OnFrame(frame, result, drawData);
}

void TqLoMultiOneRender::OnFrame(const TqLoControlInterface::ImageFrame* frame, const void* result,
                                 const void* drawData)
{
    if (!frame) {
        emit SigImageUpdated(QImage(), QImage(), QVariant());
        return;
    }
    if (frame->pixelType != SchemeRunWidget::kJpegPixelType)
        return;
    QImage image;
    if (!DecodeCameraPicture(frame->data, qint64(frame->length), "jpg", QSize(), &image))
        return;
    QVariant variant;
    FromSolutionResult(variant, result ? *static_cast<const SOLUTION_RESULT*>(result) : SOLUTION_RESULT());
    QImage mask;
    if (drawData)
        MaskImageBuilder::GetInstance()->BuildMaskImage(m_cameraId, *static_cast<const DrawData*>(drawData),
                                                        image.size(), mask);
    emit SigImageUpdated(image, mask, variant);
}

void TqLoMultiOneRender::DeviceEventCallback(const _OXA_STRUCT_EVENT_INFO_* info, int deviceIndex, void* user)
{
    auto* tile = static_cast<TqLoMultiOneRender*>(user);
    if (!tile || !info || deviceIndex != tile->m_cameraId)
        return;
    // The name need not be terminated inside its field.
    const auto length = int(qstrnlen(info->chEventName, sizeof info->chEventName));
    tile->OnDeviceEvent(QString::fromLatin1(info->chEventName, length));
}

void TqLoMultiOneRender::OnDeviceEvent(const QString& name)
{
    if (name != QLatin1String(kTestImageEnd) || !m_testImageEndArmed.exchange(false))
        return;
    if (TqLoControlInterface* control = Control())
        control->StopAcquisition();
    WriteRunning(false);
    emit SigEndExecRunOpt();
}

void TqLoMultiOneRender::OnImageUpdated(QImage image, QImage maskImage, QVariant vecResult)
{
    m_preview->UpdateFrame(image, maskImage, vecResult);
    if (!m_runInfo)
        return;
    SOLUTION_RESULT result;
    ToSolutionResult(vecResult, result);
    if (!ReadState().running && result.nTotalNum < m_runInfo->GetTotalCount())
        return;
    m_lastResult = result.nRunningResult;
    m_runInfo->SetNGCount(result.nNgNum);
    m_runInfo->SetTotalCount(result.nTotalNum);
    if (result.nTotalNum > 0) {
        m_runInfo->SetOKRate(quint64(result.nTotalNum), quint64(qMax(0, result.nNgNum)));
        SetRunStateBadge(result.nRunningResult);
    }
    m_runInfo->SetTimeCost(result.nProcessTime);
}

// --- run operations ---

void TqLoMultiOneRender::OnRunOnceClicked()
{
    RunOpt(true);
}

void TqLoMultiOneRender::OnRunContinueClicked()
{
    RunOpt(false);
}

void TqLoMultiOneRender::RunOpt(bool bOnceClicked)
{
    if (ZEVCustomLoadingDialog::isLoading(kRunLoadingId))
        return;
    const CameraRunState state = ReadState();
    QString text;
    if (state.testImageMode && state.running)
        text = QCoreApplication::translate("TqLoMultiOneRender", "Stop Running");
    else if (state.testImageMode && bOnceClicked)
        text = QCoreApplication::translate("TqLoMultiOneRender", "Detect Sample");
    else if (state.testImageMode)
        text = QCoreApplication::translate("TqLoMultiOneRender", "Detect All Samples");
    else if (bOnceClicked)
        text = QCoreApplication::translate("TqLoMultiOneRender", "Run Once");
    else if (state.running)
        text = QCoreApplication::translate("TqLoMultiOneRender", "Stop Running");
    else
        text = QCoreApplication::translate("TqLoMultiOneRender", "Start Running");
    StartRunOperation(text, bOnceClicked);
}

void TqLoMultiOneRender::StartRunOperation(const QString& text, bool bOnceClicked)
{
    ZEVCustomLoadingDialog::showLoading(text, kRunLoadingId);
    for (auto it = m_runOperations.begin(); it != m_runOperations.end();)
        it = it->isFinished() ? m_runOperations.erase(it) : it + 1;
    m_runOperations << QtConcurrent::run([this, bOnceClicked] { ExecRunOpt(bOnceClicked); });
}

void TqLoMultiOneRender::ExecRunOpt(bool bOnceClicked)
{
    if (TqLoControlInterface* control = Control()) {
        const CameraRunState state = ReadState();
        bool ok = false;
        int runningAfter = state.running; // kept unless the call succeeds
        const char* operation = "";
        if (!state.testImageMode) {
            if (bOnceClicked) {
                operation = "RunOnce";
                ok = control->RunOnce();
            } else if (state.running) {
                operation = "StopRun";
                ok = control->StopRun();
                runningAfter = ok ? 0 : runningAfter;
            } else {
                operation = "StartContinuousRun";
                ok = control->StartContinuousRun();
                runningAfter = ok ? 1 : runningAfter;
            }
        } else if (state.running) {
            operation = "StopAcquisition";
            ok = control->StopAcquisition();
            runningAfter = ok ? 0 : runningAfter;
        } else {
            m_testImageEndArmed = true;
            if (bOnceClicked) {
                operation = "StartContinuousRun";
                ok = control->StartContinuousRun();
            } else {
                operation = "RunTestImageOnce";
                ok = control->RunTestImageOnce();
            }
            runningAfter = ok ? 1 : runningAfter;
        }
        if (ok)
            WriteRunning(runningAfter != 0);
        else
            LOTQR_LOG(oxalog::Error, "Camera %d: %s failed: %s", m_cameraId, operation,
                      control->GetLastErrorString().toUtf8().constData());
    }
    emit SigEndExecRunOpt();
}

void TqLoMultiOneRender::OnEndExecRunOpt()
{
    QPrevTitleBar* titleBar = m_preview->TitleBar();
    const bool runOnceDisabled = !titleBar->GetRunOnceButton()->isEnabled();
    const bool runAllDisabled = !titleBar->GetRunAllButton()->isEnabled();
    // The buttons still show the state from before the operation.
    const bool wasRunning = ReadState().testImageMode ? (runOnceDisabled || runAllDisabled) : runOnceDisabled;
    if (wasRunning) {
        m_runInfoTicks = kRunInfoRefreshes;
        m_runInfoTimer.start(kRunInfoIntervalMs);
    }
    UpdateRunButtons();
    ZEVCustomLoadingDialog::hideLoading(kRunLoadingId);
}

void TqLoMultiOneRender::UpdateRunButtons()
{
    QPrevTitleBar* titleBar = m_preview->TitleBar();
    ZEVCustomPushButton* runOnce = titleBar->GetRunOnceButton();
    ZEVCustomPushButton* runAll = titleBar->GetRunAllButton();
    if (!runOnce || !runAll)
        return;
    SetButtonLook(runOnce, QStringLiteral(":/Client/TqSmartCamClient/ic_singlerun_"));
    const CameraRunState state = ReadState();
    const QString continuous = QStringLiteral(":/Client/TqSmartCamClient/ic_continuousoperation_");
    if (state.testImageMode) {
        runOnce->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Run"));
        runAll->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Run All"));
        runOnce->setEnabled(!state.running);
        runAll->setEnabled(!state.running);
        SetButtonLook(runAll, continuous);
    } else if (state.running) {
        runOnce->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Run Once"));
        runAll->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Stop"));
        runOnce->setEnabled(false);
        runAll->setEnabled(true);
        SetButtonLook(runAll, QStringLiteral(":/Client/TqSmartCamClient/ic_stop_"));
    } else {
        runOnce->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Run Once"));
        runAll->setToolTip(QCoreApplication::translate("TqLoMultiOneRender", "Run"));
        runOnce->setEnabled(true);
        runAll->setEnabled(true);
        SetButtonLook(runAll, continuous);
    }
    runAll->update();
}

void TqLoMultiOneRender::OnUpdateRunInfoTimeout()
{
    if (--m_runInfoTicks <= 0)
        m_runInfoTimer.stop();
    if (!m_runInfo || !m_preview->TitleBar())
        return;
    TqLoControlInterface* control = Control();
    if (!control)
        return;
    TqLoControlInterface::RuntimeInfo info{};
    if (!control->GetRuntimeInfo(&info))
        return;
    m_lastResult = info.runningResult;
    m_runInfo->SetNGCount(int(info.ngNumber));
    m_runInfo->SetTotalCount(int(info.totalNumber));
    if (info.totalNumber != 0) {
        m_runInfo->SetOKRate(quint64(info.totalNumber), quint64(info.ngNumber));
        SetRunStateBadge(info.runningResult);
    } else {
        SetRunStateBadge(-1);
        m_runInfo->Reset();
    }
}

// --- the panel's buttons and the bus ---

void TqLoMultiOneRender::OnResetButtonClicked()
{
    TqLoControlInterface* control = Control();
    if (!control || !control->ResetRunCount() || !m_runInfo)
        return;
    m_lastResult = -1;
    SetRunStateBadge(-1);
    m_runInfo->Reset();
}

void TqLoMultiOneRender::OnEditButtonClicked()
{
    emit SigEditCamera(m_cameraId);
}

void TqLoMultiOneRender::OnSwitchSchemeButtonClicked()
{
    if (!m_schemeManager) {
        m_schemeManager = new SchemeManagerWidget(m_cameraId, 1, this);
        connect(m_schemeManager, &SchemeManagerWidget::SigSwitchScheme, this, &TqLoMultiOneRender::OnEndSwitchScheme);
    }
    m_schemeManager->StartRefreshThread();
    m_schemeManager->exec();
}

void TqLoMultiOneRender::OnEndSwitchScheme(bool)
{
    RunOpt(false);
    TqLoControlInterface* control = Control();
    if (control && m_runInfo)
        m_runInfo->SetSchemeName(control->GetCurrentSolutionName());
}

void TqLoMultiOneRender::notify(int msg, void* arg)
{
    if (msg != NOTIFY_LOHEME_SWITCH_STARTED || !arg || *static_cast<int*>(arg) != m_cameraId)
        return;
    if (ReadState().running)
        RunOpt(false);
}

void TqLoMultiOneRender::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateRunButtons();
    ZEVCustomWidget::changeEvent(event);
}
