#pragma once
// The title row of a branch card: the branch's name and module id, its
// condition line, and either the add and edit buttons (tool step) or the
// branch's result (run page). Building it needs the current camera's
// subscription sources and feature translations; it throws std::bad_alloc
// when a step fails, and the card goes on without a title.
#include <QColor>

#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class ZEVCustomLabel;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class ToolBranchRootWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    ToolBranchRootWidget(const TqLoToolBox::BaseToolInfo* info, QWidget* parent);
    ~ToolBranchRootWidget() override;

    void SetEditMode(bool edit);
    void SetResult(const QColor& colour, const QString& text);
    void SetCustomName(const QString& name);
    void UpdateNameLabel();
    void UpdateConditionLabel();
    QString ConditionText() const;
    QString FindSourceText(const QString& reference, bool bEnglish) const;

    ZEVCustomLabel* NameLabel() const { return m_nameLabel; }
    ZEVCustomLabel* ConditionLabel() const { return m_conditionLabel; }
    ZEVCustomLabel* ResultLabel() const { return m_resultLabel; }
    ZEVCustomPushButton* AddButton() const { return m_addButton; }
    ZEVCustomPushButton* EditButton() const { return m_editButton; }

signals:
    void SigAddBranchSubItemClicked();
    void SigEditBranchSubItemClicked();

public slots:
    void SlotUpdateBranchCondition();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool Init();
    bool InitUi();
    bool InitLayout();
    bool InitConnections();
    bool BuildConditionMenu();
    void RetranslateUi();

    TqLoToolBox::BaseToolInfo m_info;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomLabel* m_conditionLabel = nullptr;
    ZEVCustomPushButton* m_editButton = nullptr;
    ZEVCustomPushButton* m_addButton = nullptr;
    ZEVCustomLabel* m_resultLabel = nullptr;
    ZEVCustomMenu* m_conditionMenu = nullptr;
    const QString m_menuStyle = QStringLiteral("LO_Menu_GrayWhite");
};
