#pragma once
// Text rows: a line edit for a string (or a float shown as text) with an
// input filter chosen by the node, a read-only label showing a value, and a
// fixed hint with a picture tool tip.
#include <QString>

#include "TqLoOneParamWidget.h"

class QValidator;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;

class TqLoStringParamWidget : public TqLoOneParamWidget
{
public:
    TqLoStringParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    bool MayAddRowsBelow() override;
    void RetranslateUi() override;

    // The input filter of a node: its validity check, then its parameter
    // name. The regular expressions, by validity check; empty: none.
    static QString ValidityExpression(int validityCheck);
    // Null when the node takes any text.
    static QValidator* MakeValidator(const TqLoParseUIXml::Node& node, QObject* parent);

private:
    void CommitText();

    ZEVCustomLineEdit* pLineEdit = nullptr;
};

class TqLoLabelParamWidget : public TqLoOneParamWidget
{
public:
    TqLoLabelParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void UpdateWidget() override;

private:
    ZEVCustomLabel* pValueLabel = nullptr;
};

class TqLoTipsParamWidget : public TqLoOneParamWidget
{
public:
    TqLoTipsParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    void RetranslateUi() override;

private:
    ZEVCustomPushButton* pNoticeButton = nullptr;
    ZEVCustomLabel* pHintLabel = nullptr;
};
