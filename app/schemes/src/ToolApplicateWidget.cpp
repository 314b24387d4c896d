#include "ToolApplicateWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <new>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ToolItemListWidget.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"

namespace {

const QString kBranchModule = QStringLiteral("ifmodule");
const QString kToolPicture = QStringLiteral(":/Client/TqSmartCamClient/%1.png");

void StyleToolButton(ZEVCustomPushButton* button, const QString& normal, const QString& disabled)
{
    button->setFixedSize(32, 32);
    button->cSetBackgroundImage(kToolPicture.arg(normal), ZEVCustom::Normal);
    button->cSetBackgroundImage(kToolPicture.arg(disabled), ZEVCustom::Disabled);
    button->cSetBorderWidth(1);
    button->cSetBorderColor(QStringLiteral("#686D7E"), ZEVCustom::EdgeAll, ZEVCustom::Normal);
    for (int status : {ZEVCustom::Hover, ZEVCustom::Pressed}) {
        button->cSetBorderColor(QStringLiteral("#F76900"), ZEVCustom::EdgeAll, status);
        button->cSetBackgroundColor(QStringLiteral("rgba(247, 105, 0, 80)"), status);
    }
    button->setEnabled(false);
    button->cSetControlClickEvent(true);
}

void Require(bool made)
{
    if (!made)
        throw std::bad_alloc();
}

} // namespace

ToolApplicateWidget::ToolApplicateWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_buttonRow = new QHBoxLayout();
    m_btnAdd = new ZEVCustomPushButton(this);
    m_btnCopy = new ZEVCustomPushButton(this);
    m_btnDelete = new ZEVCustomPushButton(this);
    m_btnClearAll = new ZEVCustomPushButton(this);
    m_toolList = new ToolItemListWidget(false, this);

    m_btnAdd->cSetStyleSelector(QStringLiteral("LO_Btn_Add"));
    m_btnAdd->setFixedSize(32, 32);
    m_btnAdd->cSetControlClickEvent(true);
    StyleToolButton(m_btnCopy, QStringLiteral("icon_tool_copy"), QStringLiteral("icon_tool_copy_dis"));
    StyleToolButton(m_btnDelete, QStringLiteral("ic_delete_normal"), QStringLiteral("ic_delete_disable"));
    m_btnClearAll->cSetFontSize(14);
    m_btnClearAll->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Normal);
    m_btnClearAll->cSetFontColor(QStringLiteral("#ED7A13"), ZEVCustom::Hover);
    m_btnClearAll->cSetFontColor(QStringLiteral("#ED7A13"), ZEVCustom::Pressed);
    m_btnClearAll->cSetBackgroundColor(QStringLiteral("rgba(0,0,0,0)"));
    m_btnClearAll->cSetBorderWidth(0);
    m_btnClearAll->cSetControlClickEvent(true);
    m_toolList->setFixedWidth(385);

    m_buttonRow->setContentsMargins(0, 0, 20, 0);
    m_buttonRow->setSpacing(0);
    m_buttonRow->addWidget(m_btnAdd);
    m_buttonRow->addSpacing(14);
    m_buttonRow->addWidget(m_btnCopy);
    m_buttonRow->addSpacing(14);
    m_buttonRow->addWidget(m_btnDelete);
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(m_btnClearAll);
    m_buttonRow->addSpacing(10);
    m_layout->setContentsMargins(24, 0, 4, 0);
    m_layout->setSpacing(0);
    m_layout->addSpacing(16);
    m_layout->addLayout(m_buttonRow);
    m_layout->addSpacing(16);
    m_layout->addWidget(m_toolList);

    Require(connect(m_btnAdd, &QPushButton::clicked, this, &ToolApplicateWidget::OnBtnAddClicked));
    Require(connect(m_btnCopy, &QPushButton::clicked, this, &ToolApplicateWidget::OnBtnCopyClicked));
    Require(connect(m_btnDelete, &QPushButton::clicked, this, &ToolApplicateWidget::OnBtnDelClicked));
    Require(connect(m_btnClearAll, &QPushButton::clicked, this, &ToolApplicateWidget::OnBtnClearAllClicked));
    Require(connect(m_toolList, &ToolItemListWidget::SigCopyToolBtnEnable, this,
                    &ToolApplicateWidget::OnCopyToolBtnEnable));
    Require(connect(m_toolList, &ToolItemListWidget::SigDelToolBtnEnable, this,
                    &ToolApplicateWidget::OnDelToolBtnEnable));
    Retranslate();
    ListenRegistry::GetInstance()->Register(this, 1);
}

ToolApplicateWidget::~ToolApplicateWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void ToolApplicateWidget::Retranslate()
{
    m_btnAdd->setToolTip(tr("Add"));
    m_btnCopy->setToolTip(tr("Copy"));
    m_btnDelete->setToolTip(tr("Delete"));
    m_btnClearAll->setText(tr("Clear All"));
}

void ToolApplicateWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    ZEVCustomWidget::changeEvent(event);
}

void ToolApplicateWidget::showEvent(QShowEvent* event)
{
    ZEVCustomWidget::showEvent(event);
    m_btnCopy->setEnabled(false);
    m_btnDelete->setEnabled(false);
}

void ToolApplicateWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_BRANCH_STATE && arg)
        m_addDialogPage = *static_cast<int*>(arg);
}

void ToolApplicateWidget::RefreshToolList()
{
    m_toolList->RefreshToolList();
}

void ToolApplicateWidget::OnCopyToolBtnEnable(bool enable)
{
    m_btnCopy->setEnabled(enable);
}

void ToolApplicateWidget::OnDelToolBtnEnable(bool enable)
{
    m_btnDelete->setEnabled(enable);
}

void ToolApplicateWidget::OnBtnAddClicked()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    const TqLoToolBox::BaseToolInfo added = toolBox->ExecAddToolDialog(m_addDialogPage, this, 0);
    if (added.nModuleID < 0)
        return;
    ZEVCustomLoadingDialog::showLoading(tr("Loading..."));
    QCoreApplication::processEvents();
    if (added.strModuleName == kBranchModule)
        GetIfModuleStatusMap()[added.nModuleID] = IF_MODULE_STATUS();
    m_toolList->SelectTool(m_toolList->AddToolItem(added, true), true);
    ZEVCustomLoadingDialog::hideLoading();
}

void ToolApplicateWidget::OnBtnCopyClicked()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!control || !toolBox)
        return;
    const int moduleId = m_toolList->GetCurrentToolId();
    if (moduleId < 0)
        return;
    const TqLoToolBox::BaseToolInfo copy = toolBox->DuplicateModule(qint16(moduleId));
    if (copy.nModuleID < 0) {
        ZEVCustomMessageBox::error(this, control->GetLastErrorString(), QString(), 1);
        return;
    }
    ZEVCustomLoadingDialog::showLoading(tr("Loading..."));
    QCoreApplication::processEvents();
    m_toolList->SelectTool(m_toolList->AddToolItem(copy, false), true);
    ZEVCustomLoadingDialog::hideLoading();
}

void ToolApplicateWidget::OnBtnDelClicked()
{
    int branchId = -1;
    m_toolList->DeleteCurrentTool(&branchId);
    if (branchId != -1)
        GetIfModuleStatusMap().remove(branchId);
}

void ToolApplicateWidget::OnBtnClearAllClicked()
{
    if (ZEVCustomMessageBox::ask(this, tr("Is Clear All Tools"), QString(), 3) != 1)
        return;
    m_toolList->DeleteAllTools();
    GetIfModuleStatusMap().clear();
}
