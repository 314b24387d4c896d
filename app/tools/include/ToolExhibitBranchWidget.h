#pragma once
// The run list's card of a branch: its name and number, the sentence of its
// condition, its own result, and below them a small card per sub-tool, two
// to a row. A sub-card pressed makes that sub-tool the current module.
#include "ToolExhibitBaseWidget.h"

class QFlowLayout;
class QHBoxLayout;
class QVBoxLayout;
class ToolExhibitWidget;
class ZEVCustomLabel;
class ZEVCustomMenu;

class ToolExhibitBranchWidget : public ToolExhibitBaseWidget
{
    Q_OBJECT
public:
    ToolExhibitBranchWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent);

    void SetSelected(bool selected) override;
    QSize ItemSizeHint() override;
    void SetRunResult(const MODULE_RESULT& record, int nModuleID) override;
    void Reset() override;
    void ShowPendingResult() override;

    bool HasSelectedSubTool() const { return nSelectedSubId != -1; }
    int GetSelectedSubToolId() const { return nSelectedSubId; }
    // Highlights the sub-card of that module; true when one was.
    bool SelectSubCard(bool bSelect, int nSubToolID);

    QList<ToolExhibitWidget*> SubCards() const;
    QFlowLayout* FlowLayout() const { return m_flow; }
    ZEVCustomLabel* NameLabel() const { return m_nameLabel; }
    ZEVCustomLabel* ConditionLabel() const { return m_conditionLabel; }
    ZEVCustomLabel* ResultLabel() const { return m_resultLabel; }
    QString BuildConditionText() const;

public slots:
    void OnUpdate();
    void OnSubClicked(int nSubToolID);

protected:
    bool InitUi() override;
    bool InitLayout() override;
    bool InitConnect() override;
    bool InitData() override;
    void UpdateView() override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool AddSubCards();
    void UpdateNameLabel();
    void UpdateConditionLabel();

    QVBoxLayout* m_mainLayout = nullptr;
    QVBoxLayout* m_nameColumn = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomLabel* m_conditionLabel = nullptr;
    ZEVCustomLabel* m_resultLabel = nullptr;
    QFlowLayout* m_flow = nullptr;
    QString strResultText;
    int nResultState = -1;
    int m_resultColourState = -1; // the state the result label's colour shows
    bool m_viewPending = false;   // its own result came while out of the list's view
    int nSelectedSubId = -1;
    bool bSubPressPending = false;
    ZEVCustomMenu* m_conditionMenu = nullptr;
    const QString m_menuStyle = QStringLiteral("LO_Menu_GrayWhite");
};
