#pragma once
// The card of a branch tool: a title row with the branch's name, condition
// and either the add and edit buttons (tool step) or the branch's result
// (run page), above a tree of its sub-tools' cards. The operator adds,
// selects, deletes and (in the tool step) reorders sub-tools here, and
// opens the branch condition editor.
#include <QVector>

#include "ToolBasicItem.h"

class QTreeWidgetItem;
class QVBoxLayout;
class ToolBranchRootWidget;
class ToolDragTree;
class ToolItemWidget;

class ToolBranchItemWidget : public ToolBasicItem
{
    Q_OBJECT
public:
    ToolBranchItemWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent, int flags);
    ~ToolBranchItemWidget() override;

    void SetRunResult(const MODULE_RESULT& result) override;
    void RemoveAllSubTools() override;
    void SetSelected(bool selected) override;
    void Reset() override;
    QSize ItemSizeHint() override;

    bool HasSelectedSubTool();
    void DeleteSelectedSubTool();
    void SetSubToolResults(const QVector<MODULE_RESULT>& results);

    void notify(int msg, void* arg) override;

    ToolDragTree* Tree() const { return m_tree; }
    ToolBranchRootWidget* Title() const { return m_title; }
    QTreeWidgetItem* RootItem() const { return m_root; }
    ToolItemWidget* SubCard(int row) const;
    int SubToolCount() const;
    int AddDialogPage() const { return m_addPage; }

signals:
    void SigSelectBranchTitle();
    void SigSelectBranchChildItem(bool bSelected);

public slots:
    void OnAddBranchSubItem();
    void OnEdit();
    void OnItemExpandChanged(QTreeWidgetItem* item);
    void OnItemClicked(QTreeWidgetItem* item, int column);
    void OnCustomNameChanged(QString strName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool InitUi();
    void InitTree(const TqLoToolBox::BaseToolInfo& info);
    QTreeWidgetItem* AddSubTool(const TqLoToolBox::BaseToolInfo& info, bool bOpenEdit);
    ToolItemWidget* MakeSubCard(const TqLoToolBox::BaseToolInfo& info, QTreeWidgetItem* row);
    bool RemoveSubTool(QTreeWidgetItem* row);
    void DropRow(QTreeWidgetItem* row);
    void SelectSubTool(QTreeWidgetItem* row, int column, bool bNotifyBaseImage);
    void UpdateHeight();
    void OnSubToolMoved(int moduleId, int oldRow, int newRow);
    void RebuildFromCamera();

    int m_addPage = 1;
    QVBoxLayout* m_layout = nullptr;
    ToolDragTree* m_tree = nullptr;
    ToolBranchRootWidget* m_title = nullptr;
    QTreeWidgetItem* m_root = nullptr;
};
