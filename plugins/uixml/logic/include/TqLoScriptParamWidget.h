#pragma once
// The editor of a script tool (kind 41): its input variables (each bound to
// an earlier tool's output of its type) and output variables, each list
// stored and written when its Finish is clicked, their values in the last
// run, and the code window the tool dialog shows beside the panel.
#include <QMap>
#include <QPointer>
#include <QString>

#include "TqLoOneParamWidget.h"
#include "TqLoScriptCodeWindows.h"
#include "TqLoScriptVarListWidget.h"

class QMenu;
class ZEVCustomLabel;
class ZEVCustomPushButton;
namespace TqLoParseUIXml {
class ScriptParamValue;
}

class TqLoScriptParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    TqLoScriptParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLoScriptParamWidget() override;

    // "name$value" pairs joined by "$$"; a later pair of a name wins.
    static QMap<QString, QString> ParseResultText(const QString& text);

    void UpdateWidget() override;
    QWidget* GetCodeWindow() override;
    void SetModuleResult(const QVector<DISPLAY_ITEM>& items) override;
    bool HasNameLabel() override { return false; }
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

    TqLoScriptVarListWidget* InputList() const { return pInputList; }
    TqLoScriptVarListWidget* OutputList() const { return pOutputList; }
    ZEVCustomPushButton* InputEditButton() const { return pInputEditButton; }
    ZEVCustomPushButton* OutputEditButton() const { return pOutputEditButton; }
    TqLoScriptCodeWindows* CodeWindow() const { return pCodeWindow; }
    QMenu* TypeMenu(const QString& type) const { return mapTypeMenus.value(type); }

public slots:
    void OnInputEditClicked();
    void OnOutputEditClicked();
    void OnSaveCodeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitHeight();
    void FinishEditing(bool input);

    bool bInputEditing = false;
    bool bOutputEditing = false;
    bool bFullRetranslate = true;
    QMap<QString, QMenu*> mapTypeMenus;
    TqLoParseUIXml::ScriptParamValue* pValue = nullptr;
    QString strMenuStyle;
    ScriptVarNames names;
    TqLoScriptVarListWidget* pInputList = nullptr;
    TqLoScriptVarListWidget* pOutputList = nullptr;
    ZEVCustomLabel* pInputTitle = nullptr;
    ZEVCustomLabel* pOutputTitle = nullptr;
    ZEVCustomPushButton* pInputEditButton = nullptr;
    ZEVCustomPushButton* pOutputEditButton = nullptr;
    // The tool dialog re-parents the window and may delete it first.
    QPointer<TqLoScriptCodeWindows> pCodeWindow;
};
