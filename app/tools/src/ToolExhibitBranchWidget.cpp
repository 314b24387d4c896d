#include "ToolExhibitBranchWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <new>

#include "OxaLog.h"
#include "QFlowLayout.h"
#include "ToolExhibitWidget.h"
#include "ToolListSupport.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMenu.h"

namespace {

constexpr int kWidth = 447;
constexpr int kRowHeight = 195;
constexpr int kHeaderHeight = 77;
constexpr int kItemMargin = 12; // the list item is this much taller than the card

} // namespace

ToolExhibitBranchWidget::ToolExhibitBranchWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent)
    : ToolExhibitBaseWidget(std::move(info), parent)
{
    if (!Init())
        throw std::bad_alloc();
    UpdateNameLabel();
    UpdateConditionLabel();
    cSetBorderRadius(3, 4);
}

bool ToolExhibitBranchWidget::InitUi()
{
    m_mainLayout = new QVBoxLayout(this);
    m_nameColumn = new QVBoxLayout;
    m_headerRow = new QHBoxLayout;
    m_flow = new QFlowLayout(-1, 6, 6);
    m_nameLabel = new ZEVCustomLabel(this);
    m_conditionLabel = new ZEVCustomLabel(this);
    m_resultLabel = new ZEVCustomLabel(this);
    m_conditionMenu = new ZEVCustomMenu(this, ZEVCustom::CommonStyle1);
    if (!AddSubCards())
        return false;
    for (ZEVCustomLabel* label : {m_nameLabel, m_conditionLabel, m_resultLabel})
        label->cSetBackgroundColor(QStringLiteral("transparent"));
    m_nameLabel->cSetFontSize(18);
    m_nameLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_nameLabel->setFixedSize(300, 20);
    m_conditionLabel->cSetFontSize(12);
    m_conditionLabel->cSetFontColor(QStringLiteral("#D2D5E6"));
    m_conditionLabel->setFixedSize(300, 15);
    QFont bold = m_resultLabel->cFont();
    bold.setPixelSize(24);
    bold.setWeight(75);
    m_resultLabel->cSetFont(bold);
    m_resultLabel->setFixedSize(70, 40);
    const QSize size = ItemSizeHint();
    setFixedSize(size.width(), size.height() - kItemMargin);
    return true;
}

bool ToolExhibitBranchWidget::AddSubCards()
{
    if (!m_flow)
        return false;
    for (const TqLoToolBox::BaseToolInfo& sub : toolInfo.subTools) {
        ToolExhibitWidget* card = nullptr;
        try {
            card = new ToolExhibitWidget(sub, this, true);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!connect(card, &ToolExhibitBaseWidget::SigEditTool, this, &ToolExhibitBaseWidget::SigEditTool) ||
            !connect(card, &ToolExhibitWidget::SigClicked, this, &ToolExhibitBranchWidget::OnSubClicked))
            return false;
        m_flow->addWidget(card);
    }
    return true;
}

bool ToolExhibitBranchWidget::InitLayout()
{
    m_nameColumn->setSpacing(2);
    m_nameColumn->setContentsMargins(2, 8, 2, 0);
    m_nameColumn->addWidget(m_nameLabel);
    m_nameColumn->addWidget(m_conditionLabel);
    m_headerRow->setContentsMargins(6, 0, 6, 0);
    m_headerRow->setSpacing(10);
    m_headerRow->addLayout(m_nameColumn);
    m_headerRow->addStretch();
    m_headerRow->addWidget(m_resultLabel);
    m_flow->setContentsMargins(6, 0, 6, 0);
    m_mainLayout->setContentsMargins(8, 10, 8, 0);
    m_mainLayout->addLayout(m_headerRow);
    m_mainLayout->addLayout(m_flow);
    return true;
}

bool ToolExhibitBranchWidget::InitConnect()
{
    return connect(this, &ToolExhibitBaseWidget::SigUpdate, this, &ToolExhibitBranchWidget::OnUpdate);
}

bool ToolExhibitBranchWidget::InitData()
{
    return FillBranchConditionMenu(toolInfo.nModuleID, m_menuStyle, m_conditionMenu);
}

QList<ToolExhibitWidget*> ToolExhibitBranchWidget::SubCards() const
{
    QList<ToolExhibitWidget*> cards;
    for (int i = 0; m_flow && i < m_flow->count(); ++i)
        if (auto* card = qobject_cast<ToolExhibitWidget*>(m_flow->itemAt(i)->widget()))
            cards << card;
    return cards;
}

QSize ToolExhibitBranchWidget::ItemSizeHint()
{
    if (!m_flow)
        return QSize(-1, -1);
    const int n = m_flow->count();
    return QSize(kWidth, (n + 1) / 2 * kRowHeight + kHeaderHeight);
}

void ToolExhibitBranchWidget::SetRunResult(const MODULE_RESULT& record, int nModuleID)
{
    OXA_LOG_Format(oxalog::Debug, oxalog::kModule, "Branch %d result for %d", toolInfo.nModuleID, nModuleID);
    if (nModuleID == toolInfo.nModuleID) {
        lastResult = record;
        strResultText = record.nSingleStatus == 0 ? QStringLiteral("--")
                                                  : record.nResultStatus ? QStringLiteral("OK") : QStringLiteral("NG");
        nResultState = record.nResultStatus;
    } else {
        for (ToolExhibitWidget* card : SubCards())
            card->SetRunResult(record, nModuleID);
    }
    emit SigUpdate();
}

void ToolExhibitBranchWidget::OnUpdate()
{
    // Out of the list's view the result label waits, as the sub-cards' do:
    // every sub-card's result updates the branch too.
    if (CardOutOfView(this)) {
        m_viewPending = true;
        return;
    }
    m_viewPending = false;
    // Restyling the label costs more than its text: only when its state changes.
    if ((nResultState == 1 || nResultState == 0) && nResultState != m_resultColourState) {
        m_resultLabel->cSetFontColor(nResultState == 1 ? QStringLiteral("#2CC637") : QStringLiteral("#FF0020"));
        m_resultColourState = nResultState;
    }
    UpdateView();
}

void ToolExhibitBranchWidget::UpdateView()
{
    if (m_resultLabel)
        m_resultLabel->setText(strResultText);
}

void ToolExhibitBranchWidget::ShowPendingResult()
{
    if (m_viewPending)
        OnUpdate();
    for (ToolExhibitWidget* card : SubCards())
        card->ShowPendingResult();
}

void ToolExhibitBranchWidget::Reset()
{
    if (!m_flow)
        return;
    lastResult = MODULE_RESULT();
    strResultText.clear();
    nResultState = 0;
    nSelectedSubId = -1;
    for (ToolExhibitWidget* card : SubCards())
        card->Reset();
    emit SigUpdate();
}

void ToolExhibitBranchWidget::UpdateNameLabel()
{
    ShowElided(m_nameLabel, TitleText());
}

void ToolExhibitBranchWidget::UpdateConditionLabel()
{
    ShowElided(m_conditionLabel, BuildConditionText());
}

QString ToolExhibitBranchWidget::BuildConditionText() const
{
    QString source;
    QString value;
    if (!BranchConditionNames(toolInfo.nModuleID, m_conditionMenu, &source, &value))
        return tr("Add a condition for running the branch.");
    return tr("Running the branch when the result of condition %1 is %2").arg(source, value);
}

void ToolExhibitBranchWidget::OnSubClicked(int nSubToolID)
{
    nSelectedSubId = nSubToolID;
    bSubPressPending = true;
}

void ToolExhibitBranchWidget::SetSelected(bool selected)
{
    SelectSubCard(selected, nSelectedSubId);
}

bool ToolExhibitBranchWidget::SelectSubCard(bool bSelect, int nSubToolID)
{
    if (!m_flow)
        return false;
    nSelectedSubId = nSubToolID;
    bSelected = bSelect;
    bool any = false;
    for (ToolExhibitWidget* card : SubCards()) {
        const bool on = bSelect && card->GetModuleId() == nSelectedSubId;
        card->SetSelected(on);
        any = any || on;
    }
    if (bSelect)
        bSubPressPending = false;
    else if (!bSubPressPending)
        nSelectedSubId = -1;
    return any;
}

void ToolExhibitBranchWidget::changeEvent(QEvent* event)
{
    ToolExhibitBaseWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_nameLabel) {
        UpdateNameLabel();
        UpdateConditionLabel();
    }
}

void ToolExhibitBranchWidget::paintEvent(QPaintEvent* event)
{
    if (m_viewPending)
        OnUpdate(); // a way into view that the list did not see
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        static const QColor background(QStringLiteral("#25272E"));
        painter.setBrush(background);
        painter.drawRoundedRect(rect(), 3, 3);
    }
    ToolExhibitBaseWidget::paintEvent(event);
}
