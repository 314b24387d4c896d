#pragma once
// The vertical list of tool cards of the current scheme: on the run page
// (results, no drag and drop) and in the wizard's tool step, where the
// operator reorders the scheme's tools by drag and drop and the new order
// is sent to the camera. Keeps the selection in step with the current
// module and tells its host when copy and delete apply.
#include <QStyledItemDelegate>

#include "ITqLoListen.h"
#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomListWidget.h"

class ToolBasicItem;

// Paints nothing (the cards paint themselves) and places editors on rows.
class ToolItemListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

class ToolItemListWidget : public ZEVCustomListWidget, public ITqLoListen
{
    Q_OBJECT
public:
    // Marks a drag that came from a tool list; valid inside the process only.
    static constexpr const char* kDragFormat = "LOTQRDragToolWidgetFormat";

    explicit ToolItemListWidget(bool bRunPage, QWidget* parent = nullptr);
    ~ToolItemListWidget() override;

    void RefreshToolList();
    QListWidgetItem* AddToolItem(const TqLoToolBox::BaseToolInfo& info, bool bEdit);
    void SelectTool(QListWidgetItem* item, bool bNotify);
    int GetCurrentToolId();
    // Writes the branch's id to *branchId when a whole branch was deleted.
    void DeleteCurrentTool(int* branchId);
    void DeleteAllTools();
    void ResetResults();
    void SetRunning(bool running) { bRunning = running; }
    bool IsRunning() const { return bRunning; }
    bool IsRunPage() const { return bRunPage; }

    ToolBasicItem* CardAt(int row) const;
    // Moves the tool of item to newRow, on the list and on the camera.
    void MoveTool(QListWidgetItem* item, int newRow);

    void notify(int msg, void* arg) override;

signals:
    void SigCopyToolBtnEnable(bool enable);
    void SigDelToolBtnEnable(bool enable);

public slots:
    void OnItemClicked(QListWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*> items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ToolBasicItem* CardOf(QListWidgetItem* item) const;
    ToolBasicItem* MakeCard(const TqLoToolBox::BaseToolInfo& info);
    void PlaceCard(QListWidgetItem* item, ToolBasicItem* card);
    void RebuildRows(int oldRow, int newRow, const TqLoToolBox::BaseToolInfo& moved, const MODULE_RESULT& result);
    // No current tool: -2 on the run page, -1 in the tool step.
    void ClearSelection();
    void ApplyResults(const SOLUTION_RESULT& result);
    void RemoveRow(int row);

    const bool bRunPage;
    bool bRunning = true;
};
