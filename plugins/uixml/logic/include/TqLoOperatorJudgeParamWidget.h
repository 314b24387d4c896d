#pragma once
// The editor of a logic judgement (kind 35: AND, OR, NOR, NAND over data
// items) and of a condition judgement (kind 36: All Match or Any Match of
// conditions with valid ranges); the node's kind chooses buttons, headers
// and rows. Items are outputs of earlier tools picked from a menu. The editor
// changes the node's value (mode and rows) and reports; the panel writes.
#include <QMap>
#include <QStringList>

#include "TqLoOneParamWidget.h"

class QAction;
class QButtonGroup;
class QPushButton;
class ZEVCustomLabel;
class ZEVCustomListWidget;
class ZEVCustomMenu;
class ZEVCustomPushButton;
class ItemWidget;

class TqLoOperatorJudgeParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxItems = 32;

    TqLoOperatorJudgeParamWidget(const QMap<QString, QStringList>* translation, TqLoParseUIXml::Node* pNode,
                                 int bDarkStyle, QWidget* parent);

    bool IsLogicJudge() const;
    void UpdateWidget() override;
    bool HasNameLabel() override { return false; }
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

    // For the panel's tests and hosts.
    ZEVCustomListWidget* ItemList() const { return itemList; }
    ItemWidget* ItemAt(int row) const;
    ZEVCustomPushButton* AddButton() const { return addButton; }
    ZEVCustomMenu* OutputMenu() const { return outputMenu; }
    QPushButton* OperatorButton(int id) const;
    ZEVCustomLabel* HeaderLabel(int n) const { return n == 1 ? headerLabel1 : headerLabel2; }

public slots:
    void OnOperatorBtnClicked(int nIndex);
    void OnAddConditionBtnClicked();
    void OnMenuListClicked(QAction* pAction);
    void OnDeleteConditionBtnClicked();
    void OnDataChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool RebuildMenu();
    bool RebuildItems();
    void AddItem(int number, const QStringList& row);
    void RemoveRow(int row);
    void ResizeToItems();
    void HighlightOperator(int id);
    int NextLogicIndex() const;
    void SetOwnTexts();

    ZEVCustomLabel* titleLabel = nullptr;
    QButtonGroup* operatorGroup = nullptr;
    ZEVCustomLabel* headerLabel1 = nullptr;
    ZEVCustomLabel* headerLabel2 = nullptr;
    ZEVCustomListWidget* itemList = nullptr;
    ZEVCustomPushButton* addButton = nullptr;
    ZEVCustomMenu* outputMenu = nullptr;
    QString menuStyleSelector;
    const QMap<QString, QStringList>* translationMap;
};
