#pragma once
// The box of one Group of a module's UI XML: an optional title and one row
// per editor. It follows the panel's states: running (which rows stay
// usable), folding of advanced groups, and language changes.
#include <QList>

#include "ZEVCustomWidget.h"

class QVBoxLayout;
class TqLoOneParamWidget;
class ZEVCustomLabel;

namespace TqLoParseUIXml {
class Node;
}

class TqLoParamGroupBox : public ZEVCustomWidget
{
public:
    TqLoParamGroupBox(TqLoParseUIXml::Node* pGroup, int bDarkStyle, QWidget* parent);

    // After the editor's InitWidget.
    void AddRow(TqLoOneParamWidget* editor);
    void SetRowsEnabled(bool bEnable);
    // Only for the "model_setting" group with a template-training row: that
    // editor's training buttons; true when it handled the group.
    bool SetTrainButtonsEnabled(bool bEnable);
    // The group, or one of its rows, is the result judgment.
    bool IsResultJudgment() const;
    // Shows the box when it has a visible row (advanced boxes only while
    // bShowAdvanced); whether a row is visible.
    bool UpdateVisibility(bool bShowAdvanced);
    TqLoParseUIXml::Node* GroupNode() const { return pGroupNode; }
    bool IsAdvanced() const;
    void RetranslateUi();
    const QList<TqLoOneParamWidget*>& Rows() const { return listRows; }

protected:
    void changeEvent(QEvent* event) override;

private:
    TqLoParseUIXml::Node* pGroupNode;
    ZEVCustomLabel* pTitleLabel = nullptr;
    QVBoxLayout* pLayout;
    QList<TqLoOneParamWidget*> listRows;
};
