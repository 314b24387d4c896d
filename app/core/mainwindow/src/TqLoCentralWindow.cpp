#include "TqLoCentralWindow.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <algorithm>
#include <cstring>

#include "AppGlobals.h"
#include "SchemeEditWidget.h"
#include "SchemeRunWidget.h"
#include "TmLoRenderWidget.h"

TqLoCentralWindow::TqLoCentralWindow(QWidget* parent) : QMainWindow(parent) {}

bool TqLoCentralWindow::Init()
{
    return CreateWidgets() && LayoutWidgets() && ConnectSignals();
}

bool TqLoCentralWindow::CreateWidgets()
{
    m_preview = new TmLoRenderWidget(0, this, false);
    m_pages = new QStackedWidget(this);
    m_runPage = new SchemeRunWidget(this);
    m_editPage = new SchemeEditWidget(this);
    return m_preview && m_pages && m_runPage && m_editPage;
}

bool TqLoCentralWindow::LayoutWidgets()
{
    m_pages->addWidget(m_runPage);
    m_pages->addWidget(m_editPage);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages);
    layout->addWidget(m_preview);
    setCentralWidget(central);
    return true;
}

bool TqLoCentralWindow::ConnectSignals()
{
    qRegisterMetaType<QImage>("QImage");
    qRegisterMetaType<QVariant>("QVariant");
    return connect(m_runPage, &SchemeRunWidget::SigEditScheme, this, &TqLoCentralWindow::SigEditScheme)
        && connect(m_runPage, &SchemeRunWidget::SigImageUpdated, this, &TqLoCentralWindow::OnImageUpdated)
        && connect(m_preview, &TmLoRenderWidget::SigRunOnce, this, &TqLoCentralWindow::OnSigRunOnce)
        && connect(m_editPage, &SchemeEditWidget::SigRunScheme, this, &TqLoCentralWindow::SigRunScheme);
}

void TqLoCentralWindow::OnImageUpdated(QImage image, QImage maskImage, QVariant vecResult)
{
    if (m_preview)
        m_preview->UpdateFrame(image, maskImage, vecResult);
}

void TqLoCentralWindow::OnSigRunOnce()
{
    if (m_runPage)
        m_runPage->OnRunMode(RUN_MODE_ONCE, false);
}

void TqLoCentralWindow::resizeEvent(QResizeEvent* event)
{
    if (m_preview)
        m_preview->setFixedWidth(event->size().width() - SchemeRunWidget::kFixedWidth);
    QMainWindow::resizeEvent(event);
}

void TqLoCentralWindow::SyncRunState(bool refresh)
{
    if (m_runPage)
        m_runPage->SyncRunStateWithDevice(refresh);
}

void TqLoCentralWindow::ShowRunPage(bool restore)
{
    if (!m_runPage || !m_pages)
        return;
    m_pages->setCurrentWidget(m_runPage);
    if (restore) {
        RestoreRenderMode();
        if (GetRenderMode() == 0)
            m_runPage->OnRunMode(RUN_MODE_STOP, false);
    }
    m_runPage->RefreshToolLists();
    if (m_preview)
        m_preview->ResetDisplay();
    SetPreviewToolsState(0);
}

void TqLoCentralWindow::ShowEditPage(bool keepStep)
{
    if (!m_editPage || !m_pages)
        return;
    SaveRenderMode();
    SetRenderMode(0, true);
    m_pages->setCurrentWidget(m_editPage);
    m_editPage->BeginEdit(!keepStep);
    SetPreviewToolsState(1);
}

void TqLoCentralWindow::ApplyRunState(RunStateInfo* info)
{
    if (!m_runPage || !info)
        return;
    DEVICE_RUNTIME_INFO runtime = ZeroedRuntimeInfo();
    runtime.totalNumber = info->totalNumber;
    runtime.ngNumber = info->ngNumber;
    std::memcpy(runtime.currentSolutionName, info->solutionName,
                std::min(sizeof runtime.currentSolutionName, sizeof info->solutionName));
    runtime.currentSolutionName[sizeof runtime.currentSolutionName - 1] = '\0';
    m_runPage->ResumeDisplay(&runtime);
}

void TqLoCentralWindow::ResetRunView()
{
    if (m_runPage)
        m_runPage->OnSigReset();
}

void TqLoCentralWindow::ResetStoppedPreview()
{
    if (m_preview && GetRunState() == RUN_MODE_STOP)
        m_preview->ResetDisplayUntilRun();
}

void TqLoCentralWindow::StopTestImageRun()
{
    if (m_runPage)
        m_runPage->EndRunAllTestImage();
}

void TqLoCentralWindow::RefreshRunInfo()
{
    if (!m_runPage)
        return;
    m_runPage->UpdateRuntimeInfo();
    m_runPage->RefreshToolLists();
}

void TqLoCentralWindow::UpdateSchemeName()
{
    if (m_runPage)
        m_runPage->UpdateSchemeName();
}

bool TqLoCentralWindow::IsEditAtFirstStep() const
{
    return m_editPage && m_editPage->IsFirstStep();
}
