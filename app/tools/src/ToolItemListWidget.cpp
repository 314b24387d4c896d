#include "ToolItemListWidget.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "ToolBranchItemWidget.h"
#include "ToolItemWidget.h"
#include "ToolListSupport.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustom.h"

void ToolItemListDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

void ToolItemListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

ToolItemListWidget::ToolItemListWidget(bool runPage, QWidget* parent)
    : ZEVCustomListWidget(parent), bRunPage(runPage)
{
    setFlow(QListView::TopToBottom);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setDragEnabled(!bRunPage);
    setAcceptDrops(!bRunPage);
    setDragDropMode(bRunPage ? QAbstractItemView::NoDragDrop : QAbstractItemView::DragDrop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setProperty("Type", QStringLiteral("ToolList"));
    verticalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
    setItemDelegate(new ToolItemListDelegate(this));
    connect(this, &QListWidget::itemClicked, this, &ToolItemListWidget::OnItemClicked);
    ListenRegistry::GetInstance()->Register(this, 1);
}

ToolItemListWidget::~ToolItemListWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

ToolBasicItem* ToolItemListWidget::CardOf(QListWidgetItem* item) const
{
    return item ? qobject_cast<ToolBasicItem*>(itemWidget(item)) : nullptr;
}

ToolBasicItem* ToolItemListWidget::CardAt(int row) const
{
    return CardOf(item(row));
}

void ToolItemListWidget::RefreshToolList()
{
    TqLoControlInterface* control = CurrentToolControl();
    if (control && (control->GetDeviceSeries() == TqLoControlInterface::DEVICE_SERIES_VK510 ||
                    control->GetDeviceSeries() == TqLoControlInterface::DEVICE_SERIES_VK710)) {
        setDragEnabled(false);
        setAcceptDrops(false);
        setDragDropMode(QAbstractItemView::NoDragDrop);
    }
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    const QList<TqLoToolBox::BaseToolInfo> tools = toolBox->GetModuleToolList(true);
    const int current = GetCurrentModuleId();
    for (int row = 0; row < count(); ++row)
        removeItemWidget(item(row));
    clear();
    QListWidgetItem* selected = nullptr;
    for (const TqLoToolBox::BaseToolInfo& tool : tools) {
        QListWidgetItem* added = AddToolItem(tool, false);
        if (tool.nModuleID == current)
            selected = added;
    }
    SelectTool(selected, false);
}

ToolBasicItem* ToolItemListWidget::MakeCard(const TqLoToolBox::BaseToolInfo& info)
{
    const int flags = bRunPage ? TOOL_CARD_RUN : TOOL_CARD_EDIT;
    if (info.strModuleName != kBranchModuleName)
        return new ToolItemWidget(info, this, flags);
    auto* branch = new ToolBranchItemWidget(info, this, flags | TOOL_CARD_BRANCH);
    connect(branch, &ToolBranchItemWidget::SigSelectBranchTitle, this, [this, branch] {
        for (int row = 0; row < count(); ++row) {
            if (CardAt(row) == branch) {
                setCurrentItem(item(row));
                emit itemClicked(item(row));
                return;
            }
        }
    });
    connect(branch, &ToolBranchItemWidget::SigSelectBranchChildItem, this, [this, branch](bool selected) {
        if (selected) {
            ToolBasicItem* current = CardOf(currentItem());
            if (current && current != branch)
                current->SetSelected(false);
            for (int row = 0; row < count(); ++row)
                if (CardAt(row) == branch)
                    setCurrentItem(item(row));
        }
        emit SigCopyToolBtnEnable(false);
        emit SigDelToolBtnEnable(selected);
    });
    return branch;
}

void ToolItemListWidget::PlaceCard(QListWidgetItem* row, ToolBasicItem* card)
{
    row->setSizeHint(card->ItemSizeHint());
    connect(card, &ToolBasicItem::SigSizeChanged, this, [row, card] { row->setSizeHint(card->ItemSizeHint()); });
    connect(card, &ToolBasicItem::SigSelectItem, this, [this, row, card] {
        setCurrentItem(row);
        if (!card->IsEditLocked())
            SelectTool(row, true);
    });
    setItemWidget(row, card);
}

QListWidgetItem* ToolItemListWidget::AddToolItem(const TqLoToolBox::BaseToolInfo& info, bool bEdit)
{
    auto* row = new QListWidgetItem(this);
    ToolBasicItem* card = MakeCard(info);
    if (info.strModuleName == kBranchModuleName)
        bEdit = false;
    PlaceCard(row, card);
    if (bEdit) {
        card->OpenEdit(true);
        SelectTool(row, false);
    }
    return row;
}

void ToolItemListWidget::ClearSelection()
{
    SetCurrentModuleId(bRunPage ? -2 : -1);
    emit SigCopyToolBtnEnable(false);
    emit SigDelToolBtnEnable(false);
}

void ToolItemListWidget::SelectTool(QListWidgetItem* row, bool bNotify)
{
    if (!row) {
        ClearSelection();
        return;
    }
    const int before = GetCurrentModuleId();
    int id = before;
    for (int i = 0; i < count(); ++i)
        if (ToolBasicItem* card = CardAt(i))
            card->SetSelected(false);
    ToolBasicItem* card = CardOf(row);
    if (card) {
        id = card->GetModuleId();
        card->SetSelected(true);
    }
    setCurrentItem(row);
    if (id != before) {
        SetCurrentModuleId(id);
        if (!bRunPage && bNotify) {
            bool again = true;
            ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
        }
    }
    const bool copyable =
        card && card->GetParentModuleId() <= 0 && card->GetModuleName() != kBranchModuleName;
    emit SigCopyToolBtnEnable(copyable);
    emit SigDelToolBtnEnable(true);
}

void ToolItemListWidget::OnItemClicked(QListWidgetItem* row)
{
    ToolBasicItem* card = CardOf(row);
    if (!card) {
        SelectTool(row, true);
        return;
    }
    if (card->IsEditLocked())
        return;
    if (card->IsSelected()) {
        // A click on the selected card deselects it; the current item stays.
        card->SetSelected(false);
        ClearSelection();
        return;
    }
    SelectTool(row, true);
}

int ToolItemListWidget::GetCurrentToolId()
{
    ToolBasicItem* card = CardOf(currentItem());
    return card ? card->GetModuleId() : -1;
}

void ToolItemListWidget::RemoveRow(int row)
{
    QListWidgetItem* gone = item(row);
    removeItemWidget(gone);
    delete takeItem(row);
}

void ToolItemListWidget::DeleteCurrentTool(int* branchId)
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    ToolBasicItem* card = CardOf(currentItem());
    if (!card)
        return;
    const int row = currentRow();
    if (auto* branch = qobject_cast<ToolBranchItemWidget*>(card)) {
        if (branch->HasSelectedSubTool()) {
            branch->DeleteSelectedSubTool();
            return;
        }
        branch->RemoveAllSubTools();
        if (branchId)
            *branchId = branch->GetModuleId();
    }
    // A module the camera kept keeps its card.
    if (!DeleteToolModule(toolBox, card->GetModuleId()))
        return;
    RemoveRow(row);
    SelectTool(item(row <= 1 ? 0 : row - 1), true);
}

void ToolItemListWidget::DeleteAllTools()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    for (int row = 0; row < count(); ++row) {
        ToolBasicItem* card = CardAt(row);
        if (!card)
            continue;
        card->RemoveAllSubTools();
        toolBox->DeleteModule(qint16(card->GetModuleId()), row == count() - 1);
    }
    for (int row = 0; row < count(); ++row)
        removeItemWidget(item(row));
    clear();
    // Modules the camera kept stay on the list.
    for (const TqLoToolBox::BaseToolInfo& kept : toolBox->GetModuleToolList(false)) {
        LOTQR_LOG(oxalog::Error, "Delete Module %d Failed", kept.nModuleID);
        AddToolItem(kept, false);
    }
    ClearSelection();
}

void ToolItemListWidget::ResetResults()
{
    for (int row = count() - 1; row >= 0; --row)
        if (ToolBasicItem* card = CardAt(row))
            card->Reset();
}

void ToolItemListWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_LOHEME_RESULT && arg)
        ApplyResults(*static_cast<SOLUTION_RESULT*>(arg));
}

void ToolItemListWidget::ApplyResults(const SOLUTION_RESULT& result)
{
    if (!bRunning || !(bRunPage || GetCurrentModuleId() >= 0))
        return;
    for (int row = 0; row < count(); ++row) {
        ToolBasicItem* card = CardAt(row);
        if (!card)
            continue;
        if (auto* branch = qobject_cast<ToolBranchItemWidget*>(card))
            branch->SetSubToolResults(result.vecModuleResult);
        const MODULE_RESULT* found = FindModuleResult(result.vecModuleResult, card->GetModuleId());
        if (found)
            card->SetRunResult(*found);
        else if (bRunPage)
            card->Reset();
    }
}

void ToolItemListWidget::showEvent(QShowEvent* event)
{
    ZEVCustomListWidget::showEvent(event);
    const int current = GetCurrentModuleId();
    for (int row = 0; row < count(); ++row) {
        ToolBasicItem* card = CardAt(row);
        if (!card)
            continue;
        const bool selected = card->GetModuleId() == current;
        if (!bRunPage && !selected)
            card->Reset();
        card->SetSelected(selected);
    }
}

QMimeData* ToolItemListWidget::mimeData(const QList<QListWidgetItem*> items) const
{
    if (items.size() != 1)
        return nullptr;
    return ToolDragData(kDragFormat, items.first());
}

void ToolItemListWidget::startDrag(Qt::DropActions)
{
    QListWidgetItem* dragged = currentItem();
    if (!dragged)
        return;
    QMimeData* data = mimeData({dragged});
    ToolBasicItem* card = CardOf(dragged);
    if (!data || !card) {
        delete data;
        return;
    }
    SelectTool(dragged, true);
    RunToolDrag(this, card, data, visualItemRect(dragged));
}

void ToolItemListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptToolDrag(event, kDragFormat);
}

void ToolItemListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptToolDrag(event, kDragFormat);
}

void ToolItemListWidget::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kDragFormat))) {
        event->ignore();
        return;
    }
    QListWidgetItem* target = itemAt(event->pos());
    MoveTool(currentItem(), target ? row(target) : count() - 1);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ToolItemListWidget::MoveTool(QListWidgetItem* moved, int newRow)
{
    if (!moved || newRow < 0)
        return;
    const int oldRow = row(moved);
    ToolBasicItem* card = CardOf(moved);
    if (oldRow < 0 || oldRow == newRow || !card)
        return;
    const TqLoToolBox::BaseToolInfo info = card->GetToolInfo();
    const MODULE_RESULT result = card->GetLastResult();
    RebuildRows(oldRow, newRow, info, result);
    if (!CurrentToolControl())
        return;
    SelectTool(item(newRow), false);
    if (!SendModuleMove(CurrentToolControl(), info.nModuleID, newRow - oldRow))
        RefreshToolList(); // show the order the camera runs
}

void ToolItemListWidget::RebuildRows(int oldRow, int newRow, const TqLoToolBox::BaseToolInfo& moved,
                                     const MODULE_RESULT& movedResult)
{
    const QList<ToolCardState> range = MovedRange(oldRow, newRow, {moved, movedResult}, [&](int r) {
        ToolBasicItem* card = CardAt(r);
        return card ? ToolCardState(card->GetToolInfo(), card->GetLastResult()) : EmptyCardState();
    });
    const int first = qMin(oldRow, newRow);
    for (int i = 0; i < range.size(); ++i) {
        ToolBasicItem* card = MakeCard(range[i].first);
        PlaceCard(item(first + i), card);
        card->SetRunResult(range[i].second);
    }
}
