#pragma once
// The "Edit" dialog of a combination judgement: conditions (outputs of
// earlier tools, at most five) on the left, entries (a range per condition
// and a result text, at most sixteen) on the right. It edits a copy of the
// table and never calls the camera; GetData is the table once confirmed.
#include <QList>
#include <QMap>
#include <QStringList>

#include "TqLoCombinationJudgeData.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomWidget.h"

class QAction;
class QJsonObject;
class QVBoxLayout;
class ZEVCustomDoubleSpinBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomListWidget;
class ZEVCustomMenu;
class ZEVCustomPushButton;
class ZEVCustomTextEdit;

// One condition row: its number, the output and a delete button.
class CSubSourceItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit CSubSourceItemWidget(QWidget* parent);

    void SetData(int index, const SubSourceItem& item);
    void SetIndex(int index);
    void UpdateText();
    int Index() const { return index; }
    ZEVCustomLineEdit* NameEdit() const { return nameEdit; }
    ZEVCustomPushButton* DeleteButton() const { return deleteButton; }

signals:
    void SigDeleteBtnClicked();

private:
    ZEVCustomLabel* indexLabel = nullptr;
    ZEVCustomLineEdit* nameEdit = nullptr;
    ZEVCustomPushButton* deleteButton = nullptr;
    int index = -1;
    SubSourceItem item;
};

// The range of one condition within one entry: decimal limits in line edits
// for a "float" condition, whole ones in spin boxes for any other.
class RangeConditionItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    RangeConditionItemWidget(int index, const QString& dataType, const RangeCondition& range, QWidget* parent);

    RangeCondition GetData() const { return {lowRange, highRange}; }
    ZEVCustomLabel* IndexLabel() const { return indexLabel; }
    ZEVCustomLineEdit* LowEdit() const { return lowEdit; }
    ZEVCustomLineEdit* HighEdit() const { return highEdit; }
    ZEVCustomDoubleSpinBox* LowSpinBox() const { return lowSpinBox; }
    ZEVCustomDoubleSpinBox* HighSpinBox() const { return highSpinBox; }

public slots:
    void OnCommitData();

private:
    ZEVCustomLabel* indexLabel = nullptr;
    ZEVCustomLineEdit* lowEdit = nullptr;
    ZEVCustomDoubleSpinBox* lowSpinBox = nullptr;
    ZEVCustomLabel* dashLabel = nullptr;
    ZEVCustomLineEdit* highEdit = nullptr;
    ZEVCustomDoubleSpinBox* highSpinBox = nullptr;
    int index;
    QString dataType;
    QString lowRange;
    QString highRange;
};

// One entry: a range row per condition, the result text, a delete button.
class RangeAndResultItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxResultLength = 127;

    RangeAndResultItemWidget(const QList<SubSourceItem>* conditions, const RangeAndResult& entry, QWidget* parent);

    // Rows for the pairs that have a condition; no row empties the result.
    void SetData(const QList<SubSourceItem>& conditions, const RangeAndResult& entry);
    RangeAndResult GetData() const;
    void RetranslateUi();
    const QList<RangeConditionItemWidget*>& Rows() const { return rows; }
    ZEVCustomTextEdit* ResultEdit() const { return resultEdit; }
    ZEVCustomPushButton* DeleteButton() const { return deleteButton; }

signals:
    void SigDeleteRangeAndResultBtnClicked();

public slots:
    // The result text changed: kept up to 127 characters, else refused.
    void OnCommitData();

private:
    QVBoxLayout* rowLayout = nullptr;
    ZEVCustomTextEdit* resultEdit = nullptr;
    ZEVCustomPushButton* deleteButton = nullptr;
    QList<SubSourceItem> conditions;
    RangeAndResult entry;
    QList<RangeConditionItemWidget*> rows;
};

class TqLoCombinationEditDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    TqLoCombinationEditDlg(const QJsonObject* subSourceJson, const QMap<QString, QStringList>* translationMap,
                           QWidget* parent);

    void SetData(const CombinationJudgeData& data);
    // The table with each entry as its row holds it now.
    CombinationJudgeData GetData() const;

    // For tests and hosts.
    ZEVCustomListWidget* ConditionList() const { return conditionList; }
    ZEVCustomListWidget* RangeList() const { return rangeList; }
    ZEVCustomPushButton* AddConditionButton() const { return addConditionButton; }
    ZEVCustomPushButton* AddRangeButton() const { return addRangeButton; }
    ZEVCustomMenu* OutputMenu() const { return outputMenu; }
    CSubSourceItemWidget* ConditionRow(int row) const;
    RangeAndResultItemWidget* RangeRow(int row) const;

public slots:
    void OnAddConditionBtnClicked();
    void OnMenuListClicked(QAction* pAction);
    void OnAddRangeAndResultBtnClicked();
    void OnDeleteConditionBtnClicked();
    void OnDeleteRangeAndResultBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateWidgets();
    void CreateLayout();
    void RetranslateUi();
    void RefillOutputMenu();
    void AddConditionItem(int index, const SubSourceItem& item);
    void RebuildConditionList();
    void FitConditionList();
    void RenumberConditions();
    void AddRangeItem(const RangeAndResult& entry);
    void RebuildRangeList();
    void AdjustRangeListHeight();
    void UpdateAddRangeButton();
    void RefreshRangeItems();
    void RemoveRangeRow(int row);
    void TakeEntriesFromRows();
    static RangeAndResult NewEntryPairs(RangeAndResult entry, int pairs);

    ZEVCustomListWidget* conditionList = nullptr;
    ZEVCustomLabel* conditionsLabel = nullptr;
    ZEVCustomPushButton* addConditionButton = nullptr;
    ZEVCustomMenu* outputMenu = nullptr;
    QString menuStyleSelector;
    ZEVCustomLabel* validRangeLabel = nullptr;
    ZEVCustomLabel* outputResultLabel = nullptr;
    ZEVCustomPushButton* addRangeButton = nullptr;
    ZEVCustomListWidget* rangeList = nullptr;
    const QMap<QString, QStringList>* translationMap;
    const QJsonObject* subSourceJson;
    CombinationJudgeData data;
};
