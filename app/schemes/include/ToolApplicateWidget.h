#pragma once
// The wizard's tool step: the scheme's tools in the edit tool list, with
// Add (the tool box's add-tool dialog), Copy, Delete and Clear All above it.
// Keeps the process-wide branch status map in step with the branch tools it
// adds and removes.
#include "ITqLoListen.h"
#include "ZEVCustomWidget.h"

class QHBoxLayout;
class QVBoxLayout;
class ToolItemListWidget;
class ZEVCustomPushButton;

class ToolApplicateWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    // Throws std::bad_alloc when the page cannot be built.
    explicit ToolApplicateWidget(QWidget* parent = nullptr);
    ~ToolApplicateWidget() override;

    // The edit list again from the camera.
    void RefreshToolList();
    // The add-tool dialog's view the next Add opens on (0 features, 1 tools).
    int AddDialogPage() const { return m_addDialogPage; }

    void notify(int msg, void* arg) override;

    ToolItemListWidget* ToolList() const { return m_toolList; }
    ZEVCustomPushButton* AddButton() const { return m_btnAdd; }
    ZEVCustomPushButton* CopyButton() const { return m_btnCopy; }
    ZEVCustomPushButton* DeleteButton() const { return m_btnDelete; }
    ZEVCustomPushButton* ClearAllButton() const { return m_btnClearAll; }

public slots:
    void OnBtnAddClicked();
    void OnBtnCopyClicked();
    void OnBtnDelClicked();
    void OnBtnClearAllClicked();
    void OnCopyToolBtnEnable(bool enable);
    void OnDelToolBtnEnable(bool enable);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    ZEVCustomPushButton* m_btnAdd = nullptr;
    ZEVCustomPushButton* m_btnCopy = nullptr;
    ZEVCustomPushButton* m_btnDelete = nullptr;
    ZEVCustomPushButton* m_btnClearAll = nullptr;
    ToolItemListWidget* m_toolList = nullptr;
    int m_addDialogPage = 1;
};
