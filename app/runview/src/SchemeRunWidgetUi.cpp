// The visible side of the run page: its widgets, layout, button styles,
// texts, the statistics toggle and the result display choice.
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CfgResultShowDialog.h"
#include "ITqLoToolBoxInterface.h"
#include "RunInfoWidget.h"
#include "RunViewLook.h"
#include "SchemeRunWidget.h"
#include "ToolItemListWidget.h"
#include "ToolListWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"

namespace {

const QString kIcons = QStringLiteral(":/Client/TqSmartCamClient/");

ZEVCustomPushButton* BigButton(QWidget* parent, const QString& icon)
{
    auto* button = new ZEVCustomPushButton(parent, 1);
    button->cSetIcon(kIcons + icon + QStringLiteral("_normal.png"), 0);
    button->cSetIcon(kIcons + icon + QStringLiteral("_disable.png"), 3);
    return button;
}

void AddTools(const QList<TqLoToolBox::BaseToolInfo>& tools, QList<CfgSelectItemInfo>& items)
{
    for (const TqLoToolBox::BaseToolInfo& tool : tools) {
        CfgSelectItemInfo item;
        item.bSelected = tool.bResultDrawEnable;
        item.nModuleID = tool.nModuleID;
        item.nParentModuleID = tool.nParentModuleID;
        item.strIconPath = QStringLiteral(":Client/ToolBox/popup_ic_black_%1.png").arg(tool.strModuleName);
        const QString name = !tool.strCustomName.isEmpty() ? tool.strCustomName
                             : ZEVCustom::language() == 0 ? tool.strDisplayNameCn
                                                          : tool.strDisplayName;
        item.strText = name + QStringLiteral(" %1").arg(tool.nModuleID);
        items.append(item);
        if (!tool.subTools.isEmpty())
            AddTools(tool.subTools, items);
    }
}

} // namespace

bool SchemeRunWidget::InitUi()
{
    if (!CreateWidgets() || !LayoutWidgets() || !ConnectSignals()) {
        ClearFrameCallback();
        return false;
    }
    RetranslateUi();
    m_widgetsReady = true;
    return true;
}

bool SchemeRunWidget::CreateWidgets()
{
    m_mainLayout = new QVBoxLayout();
    m_buttonRow = new QHBoxLayout();
    m_headerRow = new QHBoxLayout();
    m_statisticsList = new ToolListWidget(this);
    m_toolResultList = new ToolItemListWidget(true, this);
    m_runInfo = new RunInfoWidget(this);
    m_buttonContainer = new QWidget(this);
    m_headerLabel = new ZEVCustomLabel(this);
    m_btnShowCfgResult = new ZEVCustomPushButton(this, 0);
    m_btnShowPlot = new ZEVCustomPushButton(this, 0);
    m_btnEdit = BigButton(this, QStringLiteral("ic_editscheme"));
    m_btnRunOnce = BigButton(this, QStringLiteral("ic_singlerun"));
    m_btnRun = BigButton(this, QStringLiteral("ic_continuousoperation"));
    m_btnRunAll = BigButton(this, QStringLiteral("ic_singlerunall"));
    m_separator = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::HorizontalLine);

    m_statisticsList->setFixedWidth(466);
    m_statisticsList->hide();
    m_toolResultList->setFixedWidth(466);
    m_runInfo->setFixedSize(446, 104);

    m_headerLabel->setText(QStringLiteral("Tools"));
    m_headerLabel->cSetFont(runview::HouseFont(13, QFont::Normal), 0);
    m_headerLabel->cSetFontColor(QStringLiteral("rgba(240,242,245,245)"), 0);
    m_headerLabel->setFixedHeight(17);
    m_headerLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_headerLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_btnShowCfgResult->setFixedSize(24, 24);
    m_btnShowCfgResult->cSetBackgroundImage(kIcons + QStringLiteral("ic_eye_normal.png"), 0);
    m_btnShowCfgResult->cSetBackgroundImage(kIcons + QStringLiteral("ic_eye_click.png"), 1);
    m_btnShowCfgResult->cSetBackgroundImage(kIcons + QStringLiteral("ic_eye_click.png"), 2);
    m_btnShowCfgResult->cSetControlClickEvent(true);

    m_btnShowPlot->setFixedSize(24, 24);
    m_btnShowPlot->setCheckable(true);
    m_btnShowPlot->cSetBackgroundImage(kIcons + QStringLiteral("ic_displaymode_normal.png"), 0);
    m_btnShowPlot->cSetControlClickEvent(true);

    m_btnRunOnce->setIconSize(QSize(32, 32));
    m_btnRunAll->hide();
    for (ZEVCustomPushButton* button : {m_btnEdit, m_btnRunOnce, m_btnRun, m_btnRunAll})
        ApplyNormalButtonStyle(button);

    m_separator->cSetBackgroundColor(QStringLiteral("#979797"), 0);
    m_separator->setFixedHeight(1);
    return true;
}

bool SchemeRunWidget::LayoutWidgets()
{
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(16);
    m_buttonRow->addWidget(m_btnRunOnce);
    m_buttonRow->addWidget(m_btnRun);
    m_buttonRow->addWidget(m_btnRunAll);
    m_buttonRow->addWidget(m_btnEdit);
    m_buttonContainer->setLayout(m_buttonRow);

    m_headerRow->setContentsMargins(0, 0, 24, 0);
    m_headerRow->addWidget(m_headerLabel);
    m_headerRow->addStretch();
    m_headerRow->addWidget(m_btnShowCfgResult);
    m_headerRow->addSpacing(7);
    m_headerRow->addWidget(m_btnShowPlot);

    m_mainLayout->setContentsMargins(24, 16, 4, 10);
    m_mainLayout->addWidget(m_runInfo, 0, Qt::AlignLeft);
    m_mainLayout->addSpacing(14);
    m_mainLayout->addWidget(m_buttonContainer, 0, Qt::AlignLeft);
    m_mainLayout->addSpacing(24);
    m_mainLayout->addWidget(m_separator);
    m_mainLayout->addSpacing(20);
    m_mainLayout->addLayout(m_headerRow);
    m_mainLayout->addWidget(m_toolResultList);
    m_mainLayout->addWidget(m_statisticsList);
    setLayout(m_mainLayout);
    return true;
}

bool SchemeRunWidget::ConnectSignals()
{
    return connect(m_btnShowCfgResult, &QPushButton::clicked, this, &SchemeRunWidget::OnBtnShowCfgResultClicked)
        && connect(m_btnShowPlot, &QPushButton::clicked, this, &SchemeRunWidget::OnBtnShowPlotClicked)
        && connect(m_btnRun, &QPushButton::clicked, this, &SchemeRunWidget::OnBtnRunClicked)
        && connect(m_btnRunOnce, &QPushButton::clicked, this, &SchemeRunWidget::OnBtnRunOnceClicked)
        && connect(m_btnRunAll, &QPushButton::clicked, this, &SchemeRunWidget::OnBtnRunAllClicked)
        && connect(m_btnEdit, &QPushButton::clicked, this, &SchemeRunWidget::OnBtnEditSchemeClicked)
        && connect(m_runInfo, &RunInfoWidget::SigReset, this, &SchemeRunWidget::OnSigReset)
        && connect(this, &SchemeRunWidget::SigNotifySchemeResult, this, &SchemeRunWidget::OnSigNotifySchemeResult)
        && connect(&m_pollTimer, &QTimer::timeout, this, &SchemeRunWidget::OnUpdateRunInfoTimeout)
        // Counts the pictures handed over: always queued, also from the GUI thread.
        && connect(this, &SchemeRunWidget::SigImageUpdated, this, &SchemeRunWidget::OnImageDelivered,
                   Qt::QueuedConnection);
}

void SchemeRunWidget::RetranslateUi()
{
    if (!m_btnRun || !m_btnRunOnce || !m_btnRunAll || !m_btnEdit || !m_headerLabel || !m_btnShowPlot)
        return;
    const QString run = GetRunState() == RUN_MODE_CONTINUOUS ? tr("Stop") : tr("Run");
    m_btnRun->setText(run);
    m_btnRun->setToolTip(run);
    m_btnRunOnce->setText(tr("Run Once"));
    m_btnRunOnce->setToolTip(tr("Run Once"));
    m_btnRunAll->setText(tr("RunAll"));
    m_btnRunAll->setToolTip(tr("RunAll"));
    m_btnEdit->setText(tr("Edit"));
    m_btnEdit->setToolTip(tr("Edit"));
    m_headerLabel->setText(tr("Tools"));
}

void SchemeRunWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

namespace {

void ApplyBigButtonStyle(ZEVCustomPushButton* button, const QString& normalFrom, const QString& pressedFrom,
                         const QString& to)
{
    if (!button)
        return;
    const QString normal = runview::DiagonalGradient(normalFrom, to);
    const QString pressed = runview::DiagonalGradient(pressedFrom, to);
    const QString disabled = QStringLiteral("#565A66");
    button->cSetFont(runview::HouseFont(14, QFont::Normal), 0);
    button->setFixedSize(138, 44);
    button->setIconSize(QSize(32, 32));
    button->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    button->cSetFontColor(QStringLiteral("#9599A6"), 3);
    button->cSetIconAlign(Qt::AlignLeft);
    button->cSetBorderRadius(2, ZEVCustom::CornerAll, 0);
    button->cSetBackgroundColor(normal, 0);
    button->cSetBackgroundColor(pressed, 2);
    button->cSetBackgroundColor(pressed, 1);
    button->cSetBackgroundColor(disabled, 3);
    button->cSetBorderColor(normal, ZEVCustom::EdgeAll, 0);
    button->cSetBorderColor(pressed, ZEVCustom::EdgeAll, 2);
    button->cSetBorderColor(pressed, ZEVCustom::EdgeAll, 1);
    button->cSetBorderColor(disabled, ZEVCustom::EdgeAll, 3);
    button->cSetControlClickEvent(true);
}

} // namespace

void SchemeRunWidget::ApplyNormalButtonStyle(ZEVCustomPushButton* button)
{
    ApplyBigButtonStyle(button, QStringLiteral("#818894"), QStringLiteral("#4C5057"), QStringLiteral("#666D7A"));
    update();
}

void SchemeRunWidget::ApplyHighlightButtonStyle(ZEVCustomPushButton* button)
{
    ApplyBigButtonStyle(button, QStringLiteral("#F77311"), QStringLiteral("#B55712"), QStringLiteral("#ED7A13"));
    update();
}

void SchemeRunWidget::OnBtnShowPlotClicked()
{
    m_showStatistics = !m_showStatistics;
    m_btnShowPlot->setToolTip(m_showStatistics ? tr("Hide Statistics") : tr("Show Statistics"));
    m_btnShowPlot->setChecked(m_showStatistics);
    m_btnShowPlot->cSetBackgroundImage(kIcons + (m_showStatistics ? QStringLiteral("ic_displaymode_select.png")
                                                                  : QStringLiteral("ic_displaymode_normal.png")),
                                       0);
    m_toolResultList->setVisible(!m_showStatistics);
    m_statisticsList->setVisible(m_showStatistics);
}

bool SchemeRunWidget::GetShowResultItems(QList<CfgSelectItemInfo>& items)
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return false;
    AddTools(toolBox->GetModuleToolList(true), items);
    return true;
}

void SchemeRunWidget::OnBtnShowCfgResultClicked()
{
    CfgResultShowDialog dialog(this);
    QList<CfgSelectItemInfo> items;
    if (!GetShowResultItems(items)) {
        ZEVCustomMessageBox::error(this, tr("Get show result err!"));
        return;
    }
    dialog.SetItems(items);
    dialog.exec();
}
