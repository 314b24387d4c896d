#pragma once
// The script's input or output variables: in view mode one row per variable
// (name, type, source and, unfolded, its value in the last run); in edit
// mode a header, editable rows and an add button. Input rows take their
// source from the menu of their type. Names are unique within one script
// editor: its two lists share one name set, which the editor owns.
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

#include "TqLoLogicValues.h"
#include "ZEVCustomWidget.h"

class QAction;
class QMenu;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomListWidget;
class ZEVCustomPushButton;

using ScriptVarNames = std::shared_ptr<QSet<QString>>;

class TqLoScriptVarItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    TqLoScriptVarItemWidget(bool bIsInput, QWidget* parent);

    TqLoParseUIXml::ScriptParamValue::Variable GetVariable() const { return variable; }
    void SetVariable(const TqLoParseUIXml::ScriptParamValue::Variable& v);
    void SetEditMode(bool edit);
    void SetResult(const QString& result);
    void SetMenuMap(const QMap<QString, QMenu*>& menus) { mapTypeMenus = menus; }
    void UpdateView();

    bool IsCollapsed() const { return bCollapsed; }
    ZEVCustomPushButton* ExpandButton() const { return pExpandButton; }
    ZEVCustomLabel* TextLabel() const { return pTextLabel; }
    ZEVCustomLabel* ResultLabel() const { return pResultLabel; }
    ZEVCustomLineEdit* NameEdit() const { return pNameEdit; }
    ZEVCustomComboBox* TypeCombo() const { return pTypeCombo; }
    ZEVCustomLineEdit* SourceEdit() const { return pSourceEdit; }
    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }

signals:
    void SigDelete();
    void SigVarChanged();

public slots:
    void OnSearchClicked();
    void OnMenuTriggered(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitUi();
    void UpdateExpandState();
    void OnExpandClicked();
    void OnTypeChanged();
    void OnNameEditingFinished();
    void ConnectEdits();

    bool bIsInput;
    bool bEditMode = false;
    bool bCollapsed = true;
    ZEVCustomWidget* pViewRow = nullptr;
    ZEVCustomPushButton* pExpandButton = nullptr;
    ZEVCustomLabel* pTextLabel = nullptr;
    ZEVCustomLabel* pResultLabel = nullptr;
    ZEVCustomWidget* pEditRow = nullptr;
    ZEVCustomLineEdit* pNameEdit = nullptr;
    ZEVCustomComboBox* pTypeCombo = nullptr;
    ZEVCustomLineEdit* pSourceEdit = nullptr;
    ZEVCustomPushButton* pDeleteButton = nullptr;
    QString strResult;
    TqLoParseUIXml::ScriptParamValue::Variable variable;
    QMap<QString, QMenu*> mapTypeMenus;
    QList<QMetaObject::Connection> editConnections;
};

class TqLoScriptVarListWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // names: the set this list shares with the other list of its editor.
    TqLoScriptVarListWidget(bool bIsInput, ScriptVarNames names, QWidget* parent);
    ~TqLoScriptVarListWidget() override;

    QList<TqLoParseUIXml::ScriptParamValue::Variable> GetVarList() const { return listVars; }
    void SetVarList(const QList<TqLoParseUIXml::ScriptParamValue::Variable>& vars);
    void SetResults(const QMap<QString, QString>& results);
    void SetEditMode(bool edit);
    void SetMenuMap(const QMap<QString, QMenu*>& menus);
    void RetranslateUi();

    int Count() const;
    TqLoScriptVarItemWidget* ItemAt(int row) const;
    ZEVCustomPushButton* AddButton() const { return pAddButton; }
    ZEVCustomWidget* HeaderRow() const { return pHeaderRow; }
    ZEVCustomWidget* FooterRow() const { return pFooterRow; }
    ZEVCustomLabel* ValueHeader() const { return pValueHeader; }

public slots:
    void OnAddClicked();
    void OnItemDelete();
    void OnItemVarChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitUi();
    TqLoScriptVarItemWidget* AddItem();
    void RemoveEntry(int row);
    int RowOf(QObject* item) const;
    void UpdateLayout();

    bool bIsInput;
    bool bEditMode = false;
    ZEVCustomLabel* pNameHeader = nullptr;
    ZEVCustomLabel* pTypeHeader = nullptr;
    ZEVCustomLabel* pValueHeader = nullptr;
    ZEVCustomPushButton* pAddButton = nullptr;
    ZEVCustomListWidget* pListWidget = nullptr;
    ZEVCustomWidget* pHeaderRow = nullptr;
    ZEVCustomWidget* pFooterRow = nullptr;
    QList<TqLoParseUIXml::ScriptParamValue::Variable> listVars;
    QMap<QString, QMenu*> mapTypeMenus;
    QMap<QString, QString> mapResults;
    ScriptVarNames names;
};
