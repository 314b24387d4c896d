#pragma once
// The rows of the logic and condition judge editor. A row keeps one item's
// six texts (ShowValue_CN, ShowValue_EN, ParamValue, DataType, LowRange,
// HighRange); a logic row shows its number and the output, a condition row
// the output and its limits, checked against each other as they are edited.
#include <QStringList>

#include "ZEVCustomWidget.h"

class ZEVCustomDoubleSpinBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;

class ItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    static constexpr int kTextCount = 6;
    static constexpr int kHeight = 44;

    // A row of fewer than six texts leaves all six empty.
    ItemWidget(const QStringList& row, QWidget* parent);

    // The six texts in row order, as the user left them.
    virtual QStringList GetItemData();
    // The texts that follow the language.
    virtual void UpdateItemText() {}

signals:
    void SigDeleteBtnClicked();

protected:
    // The output's reference in the language shown.
    QString ShownReference() const;
    ZEVCustomPushButton* CreateDeleteButton();

    QString showValueCn;
    QString showValueEn;
    QString paramValue;
    QString dataType;
    QString lowRange;
    QString highRange;
};

// A data item of the logic judgement: "Data<n>" and the output.
class LogicItemWidget : public ItemWidget
{
    Q_OBJECT
public:
    LogicItemWidget(int index, const QStringList& row, QWidget* parent);

    void UpdateItemText() override;
    int Index() const { return index; }
    ZEVCustomLabel* DataLabel() const { return dataLabel; }
    ZEVCustomLineEdit* TextEdit() const { return textEdit; }
    ZEVCustomPushButton* DeleteButton() const { return deleteButton; }

private:
    ZEVCustomLabel* dataLabel = nullptr;
    ZEVCustomLineEdit* textEdit = nullptr;
    ZEVCustomPushButton* deleteButton = nullptr;
    int index;
};

// A condition of the condition judgement: the output and its valid range,
// decimal limits in line edits for a "float" output, whole ones in spin
// boxes for any other.
class ConditionItemWidget : public ItemWidget
{
    Q_OBJECT
public:
    // Where the limits start: the editor's "Valid Range" header stands there.
    static constexpr int kNameWidth = 150;
    static constexpr int kLimitsOffset = kNameWidth + 9;

    explicit ConditionItemWidget(const QStringList& row, QWidget* parent);

    void UpdateItemText() override;
    bool IsDecimal() const { return dataType == QLatin1String("float"); }
    ZEVCustomLineEdit* NameEdit() const { return nameEdit; }
    ZEVCustomLineEdit* LowEdit() const { return lowEdit; }
    ZEVCustomLineEdit* HighEdit() const { return highEdit; }
    ZEVCustomDoubleSpinBox* LowSpinBox() const { return lowSpinBox; }
    ZEVCustomDoubleSpinBox* HighSpinBox() const { return highSpinBox; }
    ZEVCustomPushButton* DeleteButton() const { return deleteButton; }

signals:
    void SigDataChanged();

public slots:
    // A limit control committed: clamp, check against the other limit, keep.
    void OnCommitData();

private:
    ZEVCustomLineEdit* nameEdit = nullptr;
    ZEVCustomLineEdit* lowEdit = nullptr;
    ZEVCustomDoubleSpinBox* lowSpinBox = nullptr;
    ZEVCustomLabel* dashLabel = nullptr;
    ZEVCustomLineEdit* highEdit = nullptr;
    ZEVCustomDoubleSpinBox* highSpinBox = nullptr;
    ZEVCustomPushButton* deleteButton = nullptr;
};
