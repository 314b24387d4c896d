#include "ToolListWidget.h"

#include <QScrollBar>
#include <QStyledItemDelegate>
#include <new>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ToolCardTypes.h"
#include "ToolExhibitBranchWidget.h"
#include "ToolExhibitWidget.h"
#include "ZEVCustom.h"

namespace {

// The cards cover their rows, and the list's style draws a row clear in
// every state, with no outline: a row's own painting would show nothing.
class CardRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

} // namespace

ToolListWidget::ToolListWidget(QWidget* parent) : ZEVCustomListWidget(parent)
{
    setItemDelegate(new CardRowDelegate(this));
    setWrapping(true);
    setFlow(QListView::LeftToRight);
    setResizeMode(QListView::Adjust);
    // Cards scrolled into view show the results they kept while out of it.
    if (!connect(this, &QListWidget::itemClicked, this, &ToolListWidget::SelectCard) ||
        !connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ToolListWidget::ShowPendingResults))
        throw std::bad_alloc();
    setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomListView_LO.qss")) +
                  QStringLiteral("QListWidget::item:selected,QListWidget::item:hover{  background-color: transparent;}"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
    ListenRegistry::GetInstance()->Register(this, 1);
}

ToolListWidget::~ToolListWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

ToolExhibitBaseWidget* ToolListWidget::CardAt(int row) const
{
    QListWidgetItem* entry = item(row);
    return entry ? qobject_cast<ToolExhibitBaseWidget*>(itemWidget(entry)) : nullptr;
}

void ToolListWidget::RefreshToolList()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    const QList<TqLoToolBox::BaseToolInfo> tools = toolBox->GetModuleToolList(false);
    for (int row = 0; row < count(); ++row)
        removeItemWidget(item(row));
    clear();
    for (const TqLoToolBox::BaseToolInfo& tool : tools)
        AddToolCard(tool);
}

bool ToolListWidget::AddToolCard(const TqLoToolBox::BaseToolInfo& info)
{
    ToolExhibitBaseWidget* card = nullptr;
    try {
        if (info.strModuleName == kBranchModuleName)
            card = new ToolExhibitBranchWidget(info, this);
        else
            card = new ToolExhibitWidget(info, this, false);
    } catch (const std::bad_alloc&) {
        return false; // the tool goes without a card
    }
    auto* row = new QListWidgetItem;
    row->setSizeHint(card->ItemSizeHint());
    addItem(row);
    setItemWidget(row, card);
    return connect(card, &ToolExhibitBaseWidget::SigEditTool, this, &ToolListWidget::OnSigEditTool) &&
           connect(card, &ToolExhibitBaseWidget::SigSizeHinChanged, this,
                   [row, card] { row->setSizeHint(card->ItemSizeHint()); });
}

void ToolListWidget::SelectCard(QListWidgetItem* row)
{
    if (!row) {
        SetCurrentModuleId(-2);
        return;
    }
    for (int i = 0; i < count(); ++i)
        if (ToolExhibitBaseWidget* card = CardAt(i))
            card->SetSelected(false);
    ToolExhibitBaseWidget* card = qobject_cast<ToolExhibitBaseWidget*>(itemWidget(row));
    int id = -2;
    if (card) {
        card->SetSelected(true);
        id = card->GetModuleId();
        auto* branch = qobject_cast<ToolExhibitBranchWidget*>(card);
        if (branch && branch->HasSelectedSubTool())
            id = branch->GetSelectedSubToolId();
    }
    setCurrentItem(row);
    SetCurrentModuleId(id);
}

void ToolListWidget::OnSigEditTool(int nToolID)
{
    for (int row = count() - 1; row >= 0; --row) {
        ToolExhibitBaseWidget* card = CardAt(row);
        if (auto* branch = qobject_cast<ToolExhibitBranchWidget*>(card)) {
            if (branch->SelectSubCard(true, nToolID))
                return;
        } else if (card && card->GetModuleId() == nToolID) {
            SelectCard(item(row));
            return;
        }
    }
}

void ToolListWidget::SetSchemeResults(const QVector<MODULE_RESULT>& records)
{
    if (!bRunning)
        return;
    static const MODULE_RESULT none;
    const auto recordOf = [&](int moduleId) -> const MODULE_RESULT& {
        const MODULE_RESULT* found = FindModuleResult(records, moduleId);
        return found ? *found : none;
    };
    for (int row = count() - 1; row >= 0; --row) {
        ToolExhibitBaseWidget* card = CardAt(row);
        if (!card)
            continue;
        card->SetRunResult(recordOf(card->GetModuleId()), card->GetModuleId());
        for (const TqLoToolBox::BaseToolInfo& sub : card->GetToolInfo().subTools)
            card->SetRunResult(recordOf(sub.nModuleID), sub.nModuleID);
    }
}

void ToolListWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_LOHEME_RESULT && arg)
        SetSchemeResults(static_cast<SOLUTION_RESULT*>(arg)->vecModuleResult);
}

void ToolListWidget::showEvent(QShowEvent* event)
{
    ZEVCustomListWidget::showEvent(event);
    ShowPendingResults();
    const int current = GetCurrentModuleId();
    for (int row = 0; row < count(); ++row)
        if (ToolExhibitBaseWidget* card = CardAt(row))
            card->SetSelected(card->GetModuleId() == current);
}

void ToolListWidget::resizeEvent(QResizeEvent* event)
{
    ZEVCustomListWidget::resizeEvent(event);
    ShowPendingResults();
}

void ToolListWidget::ShowPendingResults()
{
    for (int row = 0; row < count(); ++row)
        if (ToolExhibitBaseWidget* card = CardAt(row))
            card->ShowPendingResult();
}

void ToolListWidget::ResetResults()
{
    for (int row = count() - 1; row >= 0; --row)
        if (ToolExhibitBaseWidget* card = CardAt(row))
            card->Reset();
}
