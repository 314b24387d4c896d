#pragma once
// The filter rules dialog: the module's rules in a rule list; Add opens the
// rule builder, Import and Export read and write a rule file, and OK closes
// only while every rule is a valid expression.
#include <QList>
#include <QString>

#include <memory>

#include "RegularRuleData.h"
#include "ZEVCustomMainWindow.h"

class QAddRegularRuleWidget;
class QRegularRuleListWidget;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;

class RegularExpressionRulesWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // Throws std::bad_alloc when the dialog cannot be built.
    explicit RegularExpressionRulesWidget(QWidget* pParent);
    ~RegularExpressionRulesWidget() override;

    void SetRules(const QList<RegularRuleData>& rules, int nMaxRuleCount);
    QList<RegularRuleData> GetRules() const;
    // True once OK closed the dialog.
    bool IsAccepted() const { return bAccepted; }

    // Replaces the rows with the file's rules; false (rows kept) for an
    // unreadable file, no usable rule or more than the maximum.
    bool ImportRuleFile(const QString& path);
    bool ExportRuleFile(const QList<RegularRuleData>& rules, const QString& path);
    // Shows whether the code matches one of the rules as a whole.
    void CheckCode(const QString& code);

public slots:
    void cOnOKClicked() override;
    void OnAddRegularFilterRule();
    void OnImportRules();
    void OnExportRules();
    void OnCodeInput_TextChanged(const QString& text);
    void ShowRuleCheckWidget(bool bShow);
    void AddRuleToList(QString strRuleName, QString strRule);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool InitWidget();
    bool InitCtrl();
    bool InitLayout();
    bool InitSignals();
    void RetranslateUi();
    // Refuses (with the message) a path longer than the rule file allows.
    bool IsPathTooLong(const QString& path);

    ZEVCustomPushButton* pAddButton = nullptr;
    ZEVCustomPushButton* pImportButton = nullptr;
    ZEVCustomPushButton* pExportButton = nullptr;
    QRegularRuleListWidget* pRuleList = nullptr;
    QWidget* pEmptyPanel = nullptr;
    ZEVCustomLabel* pEmptyImage = nullptr;
    ZEVCustomLabel* pEmptyText = nullptr;
    QWidget* pCheckRow = nullptr;
    ZEVCustomLabel* pCheckCaption = nullptr;
    ZEVCustomLineEdit* pCodeInput = nullptr;
    ZEVCustomLabel* pResultCaption = nullptr;
    ZEVCustomLabel* pResultLabel = nullptr;
    std::unique_ptr<QAddRegularRuleWidget> pBuilder; // the last Add's builder
    int nMaxRuleCount = 0;
    bool bAccepted = false;
};
