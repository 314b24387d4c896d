#include "TqLoJudgeItemWidgets.h"

#include <QHBoxLayout>

#include "TqLoJudgeLimits.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZevTools.h"

namespace {
constexpr int kControlHeight = 30;
// With the name, the spacings and the delete button, a row is 397 wide:
// it fits the panel's column also beside the panel's scroll bar.
constexpr int kItemLimitWidth = 92;

void ShowReference(ZEVCustomLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
    edit->setToolTip(text);
}

// The text as it fits the box, cut with an ellipsis; the whole one is its tool tip.
QString FittingReference(ZEVCustomLineEdit* edit, const QString& text)
{
    const int room = ZEVCustom::lineEditTextRoom(edit);
    const QFontMetrics metrics = edit->fontMetrics();
    return metrics.horizontalAdvance(text) <= room ? text : metrics.elidedText(text, Qt::ElideRight, room);
}
} // namespace

// --- ItemWidget --------------------------------------------------------------------------

ItemWidget::ItemWidget(const QStringList& row, QWidget* parent) : ZEVCustomWidget(parent)
{
    if (row.size() >= kTextCount) {
        showValueCn = row.at(0);
        showValueEn = row.at(1);
        paramValue = row.at(2);
        dataType = row.at(3);
        lowRange = row.at(4);
        highRange = row.at(5);
    }
    setFixedHeight(kHeight);
}

QStringList ItemWidget::GetItemData()
{
    return {showValueCn, showValueEn, paramValue, dataType, lowRange, highRange};
}

QString ItemWidget::ShownReference() const
{
    return TQRInterface::language(false) == QLatin1String("ENG") ? showValueEn : showValueCn;
}

ZEVCustomPushButton* ItemWidget::CreateDeleteButton()
{
    auto* button = new ZEVCustomPushButton(this);
    button->setFixedSize(kControlHeight, kControlHeight);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_normal.png"), 0);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 1);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 2);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"), 3);
    connect(button, &QPushButton::clicked, this, &ItemWidget::SigDeleteBtnClicked);
    return button;
}

// --- LogicItemWidget ---------------------------------------------------------------------

LogicItemWidget::LogicItemWidget(int index, const QStringList& row, QWidget* parent)
    : ItemWidget(row, parent), index(index)
{
    dataLabel = new ZEVCustomLabel(this);
    dataLabel->setFixedSize(60, kControlHeight);
    dataLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dataLabel->cSetFontSize(14);
    dataLabel->cSetFontColor(QStringLiteral("#BEBEBE"));
    QFont font = dataLabel->cFont();
    font.setWeight(QFont::Normal);
    dataLabel->cSetFont(font);

    textEdit = new ZEVCustomLineEdit(this, 1);
    textEdit->cSetStyleSelector(QStringLiteral("Reference"));
    textEdit->setMinimumWidth(160);
    textEdit->setFixedHeight(kControlHeight);
    textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    textEdit->setEnabled(false);

    deleteButton = CreateDeleteButton();
    deleteButton->setToolTip(tr("Delete"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 14);
    layout->setSpacing(0);
    layout->addWidget(dataLabel);
    layout->addSpacing(52);
    layout->addWidget(textEdit);
    layout->addSpacing(10);
    layout->addWidget(deleteButton);
    layout->addStretch();
    UpdateItemText();
}

void LogicItemWidget::UpdateItemText()
{
    dataLabel->setText(tr("Data") + QString::number(index));
    ShowReference(textEdit, ShownReference());
    deleteButton->setToolTip(tr("Delete"));
}

// --- ConditionItemWidget -----------------------------------------------------------------

ConditionItemWidget::ConditionItemWidget(const QStringList& row, QWidget* parent) : ItemWidget(row, parent)
{
    nameEdit = new ZEVCustomLineEdit(this, 1);
    nameEdit->cSetStyleSelector(QStringLiteral("Reference"));
    nameEdit->setFixedSize(kNameWidth, kControlHeight);
    nameEdit->setEnabled(false);

    QWidget* low;
    QWidget* high;
    const QSize limitSize(kItemLimitWidth, kControlHeight);
    lowRange = JudgeLimits::Held(lowRange, IsDecimal());
    highRange = JudgeLimits::Held(highRange, IsDecimal());
    if (IsDecimal()) {
        const QString tip = tr("Min:%1; Max:%2");
        // Shown with two decimals whatever the camera's text.
        const QString lowText = JudgeLimits::DecimalText(JudgeLimits::Value(lowRange, true));
        const QString highText = JudgeLimits::DecimalText(JudgeLimits::Value(highRange, true));
        low = lowEdit = JudgeLimits::CreateDecimalEdit(this, 1, limitSize, lowText, tip);
        high = highEdit = JudgeLimits::CreateDecimalEdit(this, 1, limitSize, highText, tip);
        for (ZEVCustomLineEdit* edit : {lowEdit, highEdit})
            connect(edit, &QLineEdit::editingFinished, this, &ConditionItemWidget::OnCommitData);
    } else {
        const QString tip = tr("Min:%1; Max:%2; Step Value:%3");
        low = lowSpinBox = JudgeLimits::CreateIntegerSpinBox(this, 1, limitSize, JudgeLimits::Value(lowRange, false), tip);
        high = highSpinBox =
            JudgeLimits::CreateIntegerSpinBox(this, 1, limitSize, JudgeLimits::Value(highRange, false), tip);
        for (ZEVCustomDoubleSpinBox* box : {lowSpinBox, highSpinBox}) {
            connect(box, &ZEVCustomDoubleSpinBox::SigSaveParam, this, &ConditionItemWidget::OnCommitData);
            connect(box, &QAbstractSpinBox::editingFinished, this, &ConditionItemWidget::OnCommitData);
        }
    }
    dashLabel = new ZEVCustomLabel(this);
    dashLabel->setFixedSize(8, 1);
    dashLabel->setStyleSheet(QStringLiteral("border:1px solid #666978"));
    deleteButton = CreateDeleteButton();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 14);
    layout->setSpacing(0);
    layout->addWidget(nameEdit);
    layout->addSpacing(kLimitsOffset - kNameWidth);
    layout->addWidget(low);
    layout->addSpacing(6);
    layout->addWidget(dashLabel);
    layout->addSpacing(6);
    layout->addWidget(high);
    layout->addSpacing(4);
    layout->addWidget(deleteButton);
    layout->addStretch();
    UpdateItemText();
}

void ConditionItemWidget::UpdateItemText()
{
    const QString reference = ShownReference();
    ShowReference(nameEdit, reference);
    nameEdit->setText(FittingReference(nameEdit, reference));
    nameEdit->setCursorPosition(0);
    deleteButton->setToolTip(tr("Delete"));
}

void ConditionItemWidget::OnCommitData()
{
    // A commit that keeps the limit (a refused one, or focus leaving the
    // box) is no change for the camera.
    if (JudgeLimits::Commit(sender(), {lowEdit, highEdit, lowSpinBox, highSpinBox}, &lowRange, &highRange))
        emit SigDataChanged();
}
