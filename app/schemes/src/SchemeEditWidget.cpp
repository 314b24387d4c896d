#include "SchemeEditWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <new>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ListenRegistry.h"
#include "OutputMainWidget.h"
#include "SchemeEditSteps.h"
#include "ToolApplicateWidget.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"

namespace {

const QString kNextStyle = QStringLiteral("LO_Btn_Next_Selector");
const QString kDoneStyle = QStringLiteral("LO_Btn_Orangle_Main");

TqLoControlInterface* CurrentControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

void RequireEditPart(bool made)
{
    if (!made)
        throw std::bad_alloc();
}

} // namespace

SchemeEditWidget::SchemeEditWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    m_mainLayout = new QHBoxLayout();
    m_barLayout = new QHBoxLayout();
    m_pages = new QStackedWidget(this);
    m_stepList = new TqLoEditStepWidget(this);
    m_header = new SchemeIndexDesWidget(this);
    if (TqLoCamSettingInterface* camSetting = GetCamSettingPlugin()) {
        camSetting->CreateWidget(this);
        m_camPage = camSetting->GetWidget();
    }
    if (TqLoBaseImageInterface* baseImage = GetBaseImagePlugin()) {
        baseImage->CreateWidget(this);
        m_baseImagePage = baseImage->GetWidget();
    }
    m_toolStep = new ToolApplicateWidget(this);
    m_outputPage = new OutputMainWidget(this);
    m_bar = new QWidget(this);
    m_btnBack = new ZEVCustomPushButton(m_bar);
    m_btnNext = new ZEVCustomPushButton(m_bar);
    m_btnBack->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
    m_btnBack->hide();
    m_btnNext->cSetStyleSelector(kNextStyle);
    m_btnBack->setFixedHeight(40);
    m_btnNext->setFixedHeight(40);

    m_barLayout->setContentsMargins(24, 0, 24, 11);
    m_barLayout->addWidget(m_btnBack);
    m_barLayout->addSpacing(0);
    m_barLayout->addWidget(m_btnNext);
    m_bar->setLayout(m_barLayout);
    if (m_camPage)
        m_pages->addWidget(m_camPage);
    if (m_baseImagePage)
        m_pages->addWidget(m_baseImagePage);
    m_pages->addWidget(m_toolStep);
    m_pages->addWidget(m_outputPage);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_pages);
    column->addSpacing(16);
    column->addWidget(m_bar);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(m_stepList);
    m_mainLayout->addLayout(column);
    setLayout(m_mainLayout);

    RequireEditPart(connect(m_btnBack, &QPushButton::clicked, this, &SchemeEditWidget::OnBtnBackClicked));
    RequireEditPart(connect(m_btnNext, &QPushButton::clicked, this, &SchemeEditWidget::OnBtnNextClicked));
    RequireEditPart(connect(m_stepList, &TqLoEditStepWidget::SigListOptionsChanged, this,
                    &SchemeEditWidget::OnSigListChanged));
    Retranslate();
    setFixedWidth(494);
    cSetBackgroundColor(QStringLiteral("#31343B"));
    ListenRegistry::GetInstance()->Register(this, 1);
}

SchemeEditWidget::~SchemeEditWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void SchemeEditWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    ZEVCustomWidget::changeEvent(event);
}

void SchemeEditWidget::Retranslate()
{
    m_btnBack->setText(tr("Previous"));
    m_btnNext->setText(m_step == SCHEME_STEP_OUTPUT ? tr("Done") : tr("Next"));
    UpdateNextStyle();
}

void SchemeEditWidget::UpdateNextStyle()
{
    m_btnNext->cSetStyleSelector(m_btnNext->text() == tr("Done") ? kDoneStyle : kNextStyle);
}

QWidget* SchemeEditWidget::StepPage(int nIndex) const
{
    switch (nIndex) {
    case SCHEME_STEP_CAMERA:
        return m_camPage;
    case SCHEME_STEP_BASE_IMAGE:
        return m_baseImagePage;
    case SCHEME_STEP_TOOLS:
        return m_toolStep;
    case SCHEME_STEP_OUTPUT:
        return m_outputPage;
    default:
        return nullptr;
    }
}

void SchemeEditWidget::OnSigListChanged(int nIndex)
{
    if (!m_header || !m_stepList || !m_btnBack || !m_btnNext || !m_pages)
        return;
    if (m_entering) {
        m_pendingStep = nIndex;
        return;
    }
    m_entering = true;
    EnterStep(nIndex);
    m_entering = false;
    if (m_pendingStep >= 0) {
        const int next = m_pendingStep;
        m_pendingStep = -1;
        if (next != m_step)
            OnSigListChanged(next);
    }
}

void SchemeEditWidget::EnterStep(int nIndex)
{
    ZEVCustomLoadingDialog::showLoading(tr("Loading..."));
    QCoreApplication::processEvents();
    m_step = nIndex;
    m_header->SetStepIndex(nIndex);
    {
        // Selecting the step here is no new request to enter it.
        const QSignalBlocker blocker(m_stepList);
        m_stepList->SetCurrentStep(nIndex);
    }
    m_btnNext->setEnabled(true);
    m_btnBack->setVisible(nIndex != SCHEME_STEP_CAMERA);
    int message = NOTIFY_RUN_BASE_IMAGE;
    bool restart = false;
    switch (nIndex) {
    case SCHEME_STEP_CAMERA:
        SetCurrentModuleId(0);
        message = NOTIFY_RUN_CONTINUOUS;
        break;
    case SCHEME_STEP_BASE_IMAGE:
        SetCurrentModuleId(1);
        m_btnNext->setEnabled(m_stepList->isEnabled());
        restart = true;
        break;
    case SCHEME_STEP_OUTPUT:
        SetCurrentModuleId(-1);
        m_outputPage->LoadOutputState();
        break;
    default:
        SetCurrentModuleId(-1);
        break;
    }
    if (QWidget* page = StepPage(nIndex))
        m_pages->setCurrentWidget(page);
    m_btnNext->setText(nIndex == SCHEME_STEP_OUTPUT ? tr("Done") : tr("Next"));
    UpdateNextStyle();
    ListenRegistry::GetInstance()->Broadcast(message, message == NOTIFY_RUN_CONTINUOUS ? nullptr : &restart);
    ZEVCustomLoadingDialog::hideLoading();
}

void SchemeEditWidget::OnBtnNextClicked()
{
    if (m_step == SCHEME_STEP_OUTPUT) {
        emit SigRunScheme();
        return;
    }
    ++m_step;
    m_stepList->SetCurrentStep(m_step);
    if (m_step == SCHEME_STEP_OUTPUT)
        m_btnNext->setText(tr("Done"));
    UpdateNextStyle();
}

void SchemeEditWidget::OnBtnBackClicked()
{
    if (m_step <= SCHEME_STEP_CAMERA)
        return;
    --m_step;
    m_stepList->SetCurrentStep(m_step);
}

void SchemeEditWidget::BeginEdit(bool checkBaseImage)
{
    TqLoControlInterface* control = CurrentControl();
    if (checkBaseImage && !control) {
        OnSigListChanged(SCHEME_STEP_CAMERA);
        return;
    }
    // The tool list first: its refresh clears the current module when no
    // tool is selected, and step 0 must leave the image source current.
    m_toolStep->RefreshToolList();
    OnSigListChanged(SCHEME_STEP_CAMERA);
    m_stepList->setEnabled(checkBaseImage && control->CheckBaseImageExist());
}

void SchemeEditWidget::notify(int msg, void* arg)
{
    Q_UNUSED(arg);
    if (msg != NOTIFY_RUN_BASE_IMAGE || m_btnNext->isEnabled())
        return;
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    const bool exists = control->CheckBaseImageExist();
    m_btnNext->setEnabled(exists);
    m_stepList->setEnabled(exists);
}
