#include "ToolDragTree.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

#include "ToolCardTypes.h"
#include "ToolItemWidget.h"
#include "ToolListSupport.h"

ToolDragTree::ToolDragTree(QWidget* parent) : QTreeWidget(parent) {}

ToolItemWidget* ToolDragTree::CardOf(QTreeWidgetItem* row) const
{
    return row ? qobject_cast<ToolItemWidget*>(itemWidget(row, 0)) : nullptr;
}

QMimeData* ToolDragTree::mimeData(const QList<QTreeWidgetItem*> items) const
{
    if (items.size() != 1)
        return nullptr;
    return ToolDragData(kDragFormat, items.first());
}

void ToolDragTree::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* dragged = currentItem();
    if (!dragged)
        return;
    QMimeData* data = mimeData({dragged});
    QWidget* card = itemWidget(dragged, 0);
    if (!data || !card) {
        delete data;
        return;
    }
    RunToolDrag(this, card, data, visualItemRect(dragged));
}

void ToolDragTree::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptToolDrag(event, kDragFormat);
}

void ToolDragTree::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptToolDrag(event, kDragFormat);
}

void ToolDragTree::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
    QTreeWidgetItem* root = RootItem();
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kDragFormat)) || !root) {
        event->ignore();
        return;
    }
    QTreeWidgetItem* target = itemAt(event->pos());
    if (!target)
        return;
    MoveSubTool(currentItem(), root->indexOfChild(target));
}

void ToolDragTree::MoveSubTool(QTreeWidgetItem* moved, int newRow)
{
    QTreeWidgetItem* root = RootItem();
    if (!moved || !root || newRow < 0)
        return;
    const int oldRow = root->indexOfChild(moved);
    ToolItemWidget* card = CardOf(moved);
    if (oldRow < 0 || oldRow == newRow || !card)
        return;
    const TqLoToolBox::BaseToolInfo info = card->GetToolInfo();
    RebuildRows(oldRow, newRow, info, card->GetLastResult());
    emit SigSubToolMoved(info.nModuleID, oldRow, newRow);
}

void ToolDragTree::RebuildRows(int oldRow, int newRow, const TqLoToolBox::BaseToolInfo& moved,
                               const MODULE_RESULT& movedResult)
{
    QTreeWidgetItem* root = RootItem();
    if (!root)
        return;
    const QList<ToolCardState> range = MovedRange(oldRow, newRow, {moved, movedResult}, [&](int r) {
        ToolItemWidget* card = CardOf(root->child(r));
        return card ? ToolCardState(card->GetToolInfo(), card->GetLastResult()) : EmptyCardState();
    });
    const int first = qMin(oldRow, newRow);
    for (int i = 0; i < range.size(); ++i) {
        QTreeWidgetItem* row = root->child(first + i);
        const TqLoToolBox::BaseToolInfo& info = range[i].first;
        ToolItemWidget* card =
            m_makeCard ? m_makeCard(info, row) : new ToolItemWidget(info, this, TOOL_CARD_EDIT | TOOL_CARD_BRANCH);
        setItemWidget(row, 0, card);
        card->SetRunResult(range[i].second);
    }
}
