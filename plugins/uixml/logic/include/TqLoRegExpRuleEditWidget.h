#pragma once
// The parameter-panel editor of a module's regular-expression filter rules:
// a table of the rules the camera holds and a button that opens the filter
// rules dialog. It writes the confirmed rules into the node's value as the
// node-value text; the panel sends it to the camera and reads it back.
#include <QList>

#include "RegularRuleData.h"
#include "TqLoOneParamWidget.h"

class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomTableWidget;

class TqLoRegExpRuleEditWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    TqLoRegExpRuleEditWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);

    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

public slots:
    void OnEditBtnClicked();

private:
    bool LoadRules();
    bool ParseRulesXml(const QString& xml);
    bool BuildRulesXml(const QList<RegularRuleData>& rules);
    void ClearTable();
    void FillTable();
    void AddTableRow(int row, const QString& name, const QString& expression);
    void AdjustHeight();
    QString ButtonText() const;

    ZEVCustomPushButton* editButton = nullptr;
    ZEVCustomLabel* emptyLabel = nullptr;
    ZEVCustomTableWidget* ruleTable = nullptr;
    QList<RegularRuleData> rules;
};
