#pragma once
// The sub-tool tree of a branch card: one row per sub-tool under the title
// row. In the tool step the operator drags a sub-tool to a new row inside
// its branch; the tree re-creates the cards of the moved range in the new
// order and reports the move, which the branch card sends to the camera.
#include <QTreeWidget>
#include <functional>

#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"

class ToolItemWidget;

class ToolDragTree : public QTreeWidget
{
    Q_OBJECT
public:
    // Marks a drag that came from a branch's tree; valid inside the process only.
    static constexpr const char* kDragFormat = "LOTQRDragBranchWidgetFormat";
    // Makes the card of a row and wires it as an added sub-tool's card.
    using CardMaker = std::function<ToolItemWidget*(const TqLoToolBox::BaseToolInfo&, QTreeWidgetItem*)>;

    explicit ToolDragTree(QWidget* parent);
    void SetCardMaker(CardMaker maker) { m_makeCard = std::move(maker); }

    QTreeWidgetItem* RootItem() const { return topLevelItem(0); }
    ToolItemWidget* CardOf(QTreeWidgetItem* row) const;
    // Moves a sub-tool's row to newRow (an index among the root's rows).
    void MoveSubTool(QTreeWidgetItem* item, int newRow);
    void RebuildRows(int oldRow, int newRow, const TqLoToolBox::BaseToolInfo& moved,
                     const MODULE_RESULT& movedResult);

signals:
    void SigSubToolMoved(int moduleId, int oldRow, int newRow);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CardMaker m_makeCard;
};
