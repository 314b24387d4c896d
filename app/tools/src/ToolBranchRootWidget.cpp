#include "ToolBranchRootWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>
#include <new>

#include "SubscribeMenu.h"
#include "TqLoControlManager.h"
#include "ToolListSupport.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"

namespace {

ZEVCustomPushButton* TitleButton(QWidget* parent, const QString& picture, const QString& disabledSuffix)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->setFixedSize(32, 32);
    button->cSetBorderWidth(0);
    button->cSetControlClickEvent(true);
    for (int status = 0; status <= 3; ++status)
        button->cSetBackgroundColor(QStringLiteral("transparent"), status);
    const QString base = QStringLiteral(":/Client/TqSmartCamClient/") + picture;
    button->cSetBackgroundImage(base + QStringLiteral("_normal.png"), 0);
    button->cSetBackgroundImage(base + QStringLiteral("_click.png"), 1);
    button->cSetBackgroundImage(base + QStringLiteral("_click.png"), 2);
    button->cSetBackgroundImage(base + disabledSuffix, 3);
    return button;
}

} // namespace

ToolBranchRootWidget::ToolBranchRootWidget(const TqLoToolBox::BaseToolInfo* info, QWidget* parent)
    : ZEVCustomWidget(parent)
{
    if (info)
        m_info = *info;
    if (!Init())
        throw std::bad_alloc();
}

ToolBranchRootWidget::~ToolBranchRootWidget() = default;

bool ToolBranchRootWidget::Init()
{
    cSetBorderRadius(2);
    cSetBackgroundColor(QStringLiteral("transparent"));
    setFixedHeight(63);
    setMouseTracking(true);
    return InitUi() && InitLayout() && InitConnections() && BuildConditionMenu() && (RetranslateUi(), true);
}

bool ToolBranchRootWidget::InitUi()
{
    m_nameLabel = new ZEVCustomLabel(this);
    m_nameLabel->setFixedSize(220, 20);
    m_nameLabel->cSetFontSize(20);
    m_nameLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_conditionLabel = new ZEVCustomLabel(this);
    m_conditionLabel->setFixedSize(220, 15);
    m_conditionLabel->cSetFontSize(12);
    m_conditionLabel->cSetFontColor(QStringLiteral("#D2D5E6"));
    m_editButton = TitleButton(this, QStringLiteral("ic_toolsettings"), QStringLiteral("_disable.png"));
    m_addButton = TitleButton(this, QStringLiteral("ic_toolbranch_add"), QStringLiteral("_disable.png"));
    m_resultLabel = new ZEVCustomLabel(this);
    m_resultLabel->setFixedSize(55, 40);
    QFont bold = m_resultLabel->cFont();
    bold.setPixelSize(24);
    bold.setWeight(75);
    m_resultLabel->cSetFont(bold);
    m_conditionMenu = new ZEVCustomMenu(this, ZEVCustom::CommonStyle1);
    for (ZEVCustomLabel* label : {m_nameLabel, m_conditionLabel, m_resultLabel})
        label->cSetBackgroundColor(QStringLiteral("transparent"));
    return true;
}

bool ToolBranchRootWidget::InitLayout()
{
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(10);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_conditionLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 13, 0, 8);
    row->setSpacing(0);
    row->addLayout(texts);
    row->addStretch();
    row->addWidget(m_editButton);
    row->addSpacing(10);
    row->addWidget(m_addButton);
    row->addWidget(m_resultLabel);
    return true;
}

bool ToolBranchRootWidget::InitConnections()
{
    return connect(m_addButton, &QPushButton::clicked, this, &ToolBranchRootWidget::SigAddBranchSubItemClicked) &&
           connect(m_editButton, &QPushButton::clicked, this, &ToolBranchRootWidget::SigEditBranchSubItemClicked);
}

bool ToolBranchRootWidget::BuildConditionMenu()
{
    return FillBranchConditionMenu(m_info.nModuleID, m_menuStyle, m_conditionMenu);
}

void ToolBranchRootWidget::RetranslateUi()
{
    m_addButton->setToolTip(tr("Add"));
    m_editButton->setToolTip(tr("Edit"));
    UpdateNameLabel();
    UpdateConditionLabel();
}

void ToolBranchRootWidget::SetEditMode(bool edit)
{
    if (!m_addButton || !m_editButton)
        return;
    m_addButton->setVisible(edit);
    m_editButton->setVisible(edit);
    m_resultLabel->setVisible(!edit);
    if (!edit)
        setStyleSheet(QStringLiteral(
            "ToolBranchRootWidget{background-image:url(:/Client/TqSmartCamClient/bg_branch_title.png); "
            "background-position:top right; background-repeat:no-repeat;}"));
    const int width = edit ? 220 : 290;
    m_nameLabel->setFixedWidth(width);
    m_conditionLabel->setFixedWidth(width);
}

void ToolBranchRootWidget::SetResult(const QColor& colour, const QString& text)
{
    m_resultLabel->cSetFontColor(colour.name());
    m_resultLabel->setText(text);
}

void ToolBranchRootWidget::SetCustomName(const QString& name)
{
    m_info.strCustomName = name;
    UpdateNameLabel();
}

void ToolBranchRootWidget::UpdateNameLabel()
{
    QString name = m_info.strCustomName;
    if (name.isEmpty())
        name = ZEVCustom::language() == 0 ? m_info.strDisplayNameCn : m_info.strDisplayName;
    const QString text = QStringLiteral("%1 %2").arg(name).arg(m_info.nModuleID);
    m_nameLabel->cDisplayElidedText(text);
    m_nameLabel->setToolTip(text);
}

void ToolBranchRootWidget::UpdateConditionLabel()
{
    const QString text = ConditionText();
    m_conditionLabel->cDisplayElidedText(text);
    m_conditionLabel->setToolTip(text);
}

QString ToolBranchRootWidget::ConditionText() const
{
    QString source;
    QString value;
    if (!BranchConditionNames(m_info.nModuleID, m_conditionMenu, &source, &value))
        return tr("Add a condition for running the branch.");
    return tr("Running the branch when the result of condition %1 is %2").arg(source, value);
}

QString ToolBranchRootWidget::FindSourceText(const QString& reference, bool bEnglish) const
{
    return FindSubscribeReferenceText(m_conditionMenu, reference, bEnglish);
}

void ToolBranchRootWidget::SlotUpdateBranchCondition()
{
    BuildConditionMenu();
    UpdateConditionLabel();
}

void ToolBranchRootWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomWidget::changeEvent(event);
}

void ToolBranchRootWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Through the style, so that the style sheet's background applies.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
