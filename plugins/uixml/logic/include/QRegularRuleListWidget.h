#pragma once
// The rows of the filter rules dialog: one row per rule (name, validity mark,
// editable expression, delete button) in a list that shows two rows and
// scrolls for more.
#include <QList>
#include <QString>
#include <QWidget>

#include "RegularRuleData.h"

class QScrollArea;
class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomTextEdit;

class QRegularRuleWidget : public QWidget
{
    Q_OBJECT
public:
    // Throws std::bad_alloc when the row cannot be built.
    QRegularRuleWidget(QWidget* pParent, QString strRuleName);

    QString GetRuleName() const { return strRuleName; }
    QString GetRule() const;
    void SetRule(const QString& strRule);
    // The last non-empty text's validity; false for a new row.
    bool IsValid() const { return bValid; }

signals:
    void SigDelRule(QString strRuleName);

public slots:
    void OnDelRule();
    void OnRule_TextChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool InitWidget();
    bool InitCtrl();
    bool InitLayout();
    bool InitSignals();
    void RetranslateUi();

    QString strRuleName;
    bool bValid = false;
    ZEVCustomLabel* pNameLabel = nullptr;
    ZEVCustomLabel* pValidityLabel = nullptr;
    ZEVCustomTextEdit* pRuleEdit = nullptr;
    ZEVCustomPushButton* pDeleteButton = nullptr;
    QWidget* pTopBar = nullptr;
    QWidget* pTextBar = nullptr;
};

class QRegularRuleListWidget : public QWidget
{
    Q_OBJECT
public:
    // Throws std::bad_alloc when the list cannot be built.
    explicit QRegularRuleListWidget(QWidget* pParent);

    void AddRule(QString strRuleName, QString strRule);
    void ClearRules();
    void SetRules(const QList<RegularRuleData>& rules);
    // Names and the fields' current texts, in display order.
    QList<RegularRuleData> GetRules() const;
    bool IsAllRulesValid() const;
    const QList<QRegularRuleWidget*>& Rows() const { return listRows; }

signals:
    // true after every added row; false when the list becomes empty.
    void SigShowRuleCheckWidget(bool bShow);

public slots:
    // A row's delete button removes that row; called otherwise, the first row
    // of the name (names may repeat after an import).
    void RemoveRuleWidget(QString strRuleName);

private:
    bool InitWidget();
    bool InitCtrl();
    bool InitLayout();
    void RemoveRow(int index);

    QList<QRegularRuleWidget*> listRows;
    QScrollArea* pScrollArea = nullptr;
    QWidget* pContainer = nullptr;
    QVBoxLayout* pContainerLayout = nullptr;
};
