#include "SchemeRunWidget.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

#include "AppGlobals.h"
#include "ListenRegistry.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

namespace {
TqLoControlInterface* CurrentCamera()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}
} // namespace

SchemeRunWidget::SchemeRunWidget(QWidget* parent)
    : QWidget(parent), m_name(new QLabel(this)), m_stats(new QLabel(this))
{
    setFixedWidth(kFixedWidth);
    auto* layout = new QVBoxLayout(this);
    m_name->setStyleSheet(QStringLiteral("color:#EBEBEB;font-size:16px;"));
    m_stats->setStyleSheet(QStringLiteral("color:#A0A0A0;font-size:14px;"));
    layout->addWidget(m_name);
    layout->addWidget(m_stats);
    layout->addStretch();
    ListenRegistry::GetInstance()->Register(this, 1);
}

SchemeRunWidget::~SchemeRunWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void SchemeRunWidget::OnRunMode(int runMode, bool flag)
{
    TqLoControlInterface* control = CurrentCamera();
    if (!control)
        return;
    if (runMode == RUN_MODE_ONCE)
        control->RunOnce();
    else if (runMode == RUN_MODE_CONTINUOUS)
        control->StartContinuousRun();
    else if (runMode == RUN_MODE_STOP && !flag)
        control->StopRun();
    SetRunState(runMode);
}

void SchemeRunWidget::SyncRunStateWithDevice(bool refresh)
{
    if (refresh)
        UpdateRuntimeInfo();
}

void SchemeRunWidget::RefreshToolLists() {}

void SchemeRunWidget::UpdateRuntimeInfo()
{
    TqLoControlInterface* control = CurrentCamera();
    TqLoControlInterface::RuntimeInfo info{};
    if (control && control->GetRuntimeInfo(&info))
        m_stats->setText(tr("Total: %1  NG: %2").arg(info.totalNumber).arg(info.ngNumber));
}

void SchemeRunWidget::UpdateSchemeName()
{
    TqLoControlInterface* control = CurrentCamera();
    m_schemeName = control ? control->GetCurrentSolutionName() : QString();
    m_name->setText(m_schemeName);
}

void SchemeRunWidget::SetupRunView(RunStateInfo* info)
{
    TqLoControlInterface* control = CurrentCamera();
    if (!control || !info)
        return;
    const QByteArray name = control->GetCurrentSolutionName().toUtf8();
    std::memset(info->solutionName, 0, sizeof info->solutionName);
    std::memcpy(info->solutionName, name.constData(), std::min<size_t>(name.size(), sizeof info->solutionName - 1));
    UpdateRuntimeInfo();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_IDLE, nullptr);
}

void SchemeRunWidget::StopAfterTestImages()
{
    TqLoControlInterface* control = CurrentCamera();
    if (!control)
        return;
    control->StopAcquisition();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_STOPPED, nullptr);
    SetRunState(RUN_MODE_STOP);
}

void SchemeRunWidget::OnSigReset()
{
    m_stats->clear();
}

void SchemeRunWidget::notify(int, void*) {}
