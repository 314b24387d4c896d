#pragma once
// The editor of the variable calculation (kind 40): one row per variable
// (name = expression, type, decimals), an add button and the menu of earlier
// tools' outputs that expressions may use. It never changes the entry list:
// it records one operation (1 delete, 2 add, 3 expression, 4 name, type or
// decimals) and its entry in the value and reports; the panel applies it,
// writes and reads the node again.
#include <QList>
#include <QString>

#include "TqLoLogicValues.h"
#include "TqLoOneParamWidget.h"

class QMenu;
class TqLoFuncItemWidget;
class ZEVCustomListWidget;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class TqLoVarCalcParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    TqLoVarCalcParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);

    void SetParamEnabled(bool enabled) override;
    void UpdateWidget() override;
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

    // For the panel's tests and hosts.
    ZEVCustomListWidget* ItemList() const { return itemList; }
    TqLoFuncItemWidget* ItemAt(int row) const;
    ZEVCustomPushButton* AddButton() const { return addButton; }
    ZEVCustomMenu* OutputMenu() const { return outputMenu; }

public slots:
    void OnAddClicked();
    void OnDeleteFunc();
    void OnModifyExpr();
    void OnModifyFuncInfo();

private:
    // Appends the variables of the menu's outputs to `out`.
    void CollectMenuVariables(const QMenu* menu, QList<TqLoParseUIXml::VarCalcParamValue::VariableRef>* out);
    // Shows `items`, one row each; returns the number of rows.
    int SyncItems(const QList<TqLoParseUIXml::VarCalcParamValue::DataItem>& items);
    void Record(int operation, bool fromSender);

    ZEVCustomListWidget* itemList = nullptr;
    ZEVCustomPushButton* addButton = nullptr;
    ZEVCustomMenu* outputMenu = nullptr;
    TqLoParseUIXml::VarCalcParamValue* calcValue = nullptr;
    QString menuStyleSelector;
};
