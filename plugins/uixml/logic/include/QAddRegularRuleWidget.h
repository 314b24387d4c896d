#pragma once
// The rule builder: composes one filter rule from simple conditions (length,
// prefixes, suffixes, contained and excluded strings, letters and digits) and
// emits it, named after the existing rules, on a successful OK.
#include <QList>
#include <QString>

#include "RegularRuleData.h"
#include "ZEVCustomMainWindow.h"

class ZEVCustomCheckBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomLineWidget;
class ZEVCustomSpinBox;

class QAddRegularRuleWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // Throws std::bad_alloc when the dialog cannot be built.
    QAddRegularRuleWidget(const QList<RegularRuleData>& existing, QWidget* pParent);

    // "Rule<k>" for the smallest k >= 1 that no "Rule<number>" name holds.
    static QString DefaultRuleName(const QList<RegularRuleData>& existing);

signals:
    void SigAddRule(QString strRuleName, QString strRule);

public slots:
    void cOnOKClicked() override;

protected:
    void changeEvent(QEvent* event) override;
    // Over the rules dialog: the window manager alone put it in a corner.
    void showEvent(QShowEvent* event) override;

private:
    bool InitWidget();
    bool InitCtrl();
    bool InitLayout();
    void RetranslateUi();
    // Widens the boxes until each shows its hint whole.
    void FitEditsToPlaceholders();
    // The composed rule; empty with a refusal shown when it cannot be built.
    QString ComposeRule();

    QList<RegularRuleData> listExisting;
    ZEVCustomLabel* pCaptions[9] = {};
    ZEVCustomLineEdit* pNameEdit = nullptr;
    ZEVCustomSpinBox* pMinLength = nullptr;
    ZEVCustomLineWidget* pLengthLine = nullptr;
    ZEVCustomSpinBox* pMaxLength = nullptr;
    ZEVCustomLineEdit* pStartWith = nullptr;
    ZEVCustomLineEdit* pEndWith = nullptr;
    ZEVCustomLineEdit* pNotStartWith = nullptr;
    ZEVCustomLineEdit* pNotEndWith = nullptr;
    ZEVCustomLineEdit* pInclude = nullptr;
    ZEVCustomLineEdit* pExclude = nullptr;
    ZEVCustomCheckBox* pLetter = nullptr;
    ZEVCustomCheckBox* pDigit = nullptr;
};
