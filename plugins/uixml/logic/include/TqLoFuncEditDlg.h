#pragma once
// One entry of the variable calculator (name = expression, type, decimals)
// and the keypad dialog its expression opens. The dialog tests the
// expression as it is typed, each variable's display text counting as a
// number, and refuses OK while it is invalid or over the module's limits.
#include <QList>
#include <QPointer>

#include "TqLoLogicValues.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomWidget.h"

class QAction;
class QMenu;
class ZEVCustomComboBox;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;
class ZEVCustomTextEdit;

class TqLoFuncEditDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    TqLoFuncEditDlg(QMenu* variableMenu, QWidget* parent);

    // Takes the value's limits and a copy of its known variables.
    void SetCalcValue(TqLoParseUIXml::VarCalcParamValue* value);
    void SetExpression(const QString& text);
    QString GetExpression() const;

    bool IsExpressionValid() const { return exprValid; }
    ZEVCustomTextEdit* ExpressionEdit() const { return exprEdit; }
    ZEVCustomPushButton* AddVariableButton() const { return addVariableButton; }
    const QList<ZEVCustomPushButton*>& KeypadButtons() const { return keypadButtons; }

public slots:
    void cOnOKClicked() override;
    void OnOptBtnClicked();
    void OnAddVarClicked();
    void OnTextChanged();
    void OnMenuClicked(QAction* pAction);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetOwnTexts();
    // The display text of a variable in the language shown.
    static QString DisplayText(const TqLoParseUIXml::VarCalcParamValue::VariableRef& v);

    bool exprValid = false;
    QPointer<QMenu> variableMenu;
    QList<TqLoParseUIXml::VarCalcParamValue::VariableRef> variables;
    int nMaxSubscriptions = 1;
    int nMaxLength = 1;
    ZEVCustomPushButton* addVariableButton = nullptr;
    ZEVCustomTextEdit* exprEdit = nullptr;
    QList<ZEVCustomPushButton*> keypadButtons;
    ZEVCustomPushButton* deleteKey = nullptr;
    TqLoParseUIXml::VarCalcParamValue* calcValue = nullptr;
};

class TqLoFuncItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    TqLoFuncItemWidget(QMenu* variableMenu, QWidget* parent);

    void SetItemData(const TqLoParseUIXml::VarCalcParamValue::DataItem& data);
    const TqLoParseUIXml::VarCalcParamValue::DataItem& ItemData() const { return item; }
    // Shows the entry; emits nothing.
    void RefreshItem();
    void SetCalcValue(TqLoParseUIXml::VarCalcParamValue* value) { calcValue = value; }
    void SetDeleteEnabled(bool enabled);
    void CloseEditDialog();

    ZEVCustomLineEdit* NameEdit() const { return nameEdit; }
    ZEVCustomLineEdit* ExpressionEdit() const { return exprEdit; }
    ZEVCustomComboBox* TypeCombo() const { return typeCombo; }
    ZEVCustomComboBox* AccuracyCombo() const { return accuracyCombo; }
    ZEVCustomPushButton* DeleteButton() const { return deleteButton; }
    TqLoFuncEditDlg* EditDialog() const { return editDialog; }

signals:
    void SigDelete();
    void SigModifyExpr();
    void SigModifyFuncInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectChanges();
    void DisconnectChanges();
    void OpenEditDialog();

    ZEVCustomLineEdit* nameEdit = nullptr;
    ZEVCustomLineEdit* exprEdit = nullptr;
    ZEVCustomComboBox* typeCombo = nullptr;
    ZEVCustomComboBox* accuracyCombo = nullptr;
    ZEVCustomPushButton* deleteButton = nullptr;
    QPointer<QMenu> variableMenu;
    TqLoParseUIXml::VarCalcParamValue::DataItem item;
    TqLoParseUIXml::VarCalcParamValue* calcValue = nullptr;
    TqLoFuncEditDlg* editDialog = nullptr;
    QList<QMetaObject::Connection> changeConnections;
};
