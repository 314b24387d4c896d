#include "TqLoCombinationEditDlg.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>

#include <algorithm>

#include "SubscribeMenu.h"
#include "TqLoJudgeLimits.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTextEdit.h"
#include "ZevTools.h"

namespace {
constexpr int kConditionRowHeight = 56;
constexpr int kConditionRowWidth = 244;
constexpr int kEntryWidth = 552;
constexpr int kPairHeight = 56;
constexpr int kEntryPadding = 8;
constexpr int kEntrySpacing = 12;
constexpr int kRangeListWidth = 575;
constexpr int kRangeListMaxHeight = 600;
constexpr int kEntryLimitWidth = 96;
constexpr int kLimitHeight = 32;

bool IsEnglish()
{
    return TQRInterface::language(false) == QLatin1String("ENG");
}

// A new pair: 1 to 1000 with two decimals, whatever the condition's type.
RangeCondition NewPair()
{
    return {JudgeLimits::DecimalText(1), JudgeLimits::DecimalText(1000)};
}

void SetDeleteImages(ZEVCustomPushButton* button)
{
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_delete_black_normal.png"), 0);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_delete_black_click.png"), 1);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_delete_black_click.png"), 2);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_delete_black_diasbale.png"), 3);
    button->setFixedSize(32, 32);
}

void SetAddImages(ZEVCustomPushButton* button)
{
    button->setFixedSize(32, 32);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_add_black_normal.png"), 0);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_add_black_click.png"), 1);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_add_black_click.png"), 2);
    button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_add_black_disable.png"), 3);
}

ZEVCustomLabel* CreateHeaderLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setFixedHeight(32);
    label->cSetFontSize(18);
    label->cSetFontColor(QStringLiteral("#464B57"));
    QFont font = label->cFont();
    font.setWeight(QFont::Bold);
    label->cSetFont(font);
    return label;
}

// The row of a list whose item widget is `widget`; -1 when none.
int RowOfWidget(const ZEVCustomListWidget* list, const QObject* widget)
{
    for (int row = 0; list && widget && row < list->count(); ++row)
        if (list->itemWidget(list->item(row)) == widget)
            return row;
    return -1;
}

// Takes a row out; its widget goes with a deferred delete, as it may be the
// sender of the signal being handled.
void RemoveListRow(ZEVCustomListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    if (QWidget* widget = list->itemWidget(item)) {
        list->removeItemWidget(item);
        widget->hide();
        widget->deleteLater();
    }
    delete list->takeItem(row);
}

int EntryHeight(int pairs)
{
    return pairs * kPairHeight + kEntryPadding;
}
} // namespace

// --- CSubSourceItemWidget ----------------------------------------------------------------

CSubSourceItemWidget::CSubSourceItemWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    indexLabel = new ZEVCustomLabel(this);
    indexLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    indexLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    indexLabel->setFixedHeight(32);
    indexLabel->cSetFontSize(18);
    indexLabel->cSetFontColor(QStringLiteral("#666666"));
    nameEdit = new ZEVCustomLineEdit(this, 2);
    nameEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nameEdit->setFixedHeight(32);
    nameEdit->setEnabled(false);
    deleteButton = new ZEVCustomPushButton(this);
    SetDeleteImages(deleteButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(indexLabel);
    layout->addSpacing(5);
    layout->addWidget(nameEdit);
    layout->addSpacing(6);
    layout->addWidget(deleteButton);
    connect(deleteButton, &QPushButton::clicked, this, &CSubSourceItemWidget::SigDeleteBtnClicked);
    UpdateText();
}

void CSubSourceItemWidget::SetData(int index, const SubSourceItem& item)
{
    this->item = item;
    SetIndex(index);
    UpdateText();
}

void CSubSourceItemWidget::SetIndex(int index)
{
    this->index = index;
    indexLabel->setText(QString::number(index));
}

void CSubSourceItemWidget::UpdateText()
{
    const QString shown = IsEnglish() ? item.showValueEn : item.showValueCn;
    nameEdit->setText(shown);
    nameEdit->setCursorPosition(0);
    nameEdit->setToolTip(shown);
    deleteButton->setToolTip(tr("Delete"));
}

// --- RangeConditionItemWidget ------------------------------------------------------------

RangeConditionItemWidget::RangeConditionItemWidget(int index, const QString& dataType, const RangeCondition& range,
                                                   QWidget* parent)
    : ZEVCustomWidget(parent), index(index), dataType(dataType), lowRange(range.lowRange), highRange(range.highRange)
{
    QWidget* low;
    QWidget* high;
    const QSize limitSize(kEntryLimitWidth, kLimitHeight);
    const bool decimal = dataType == QLatin1String("float");
    lowRange = JudgeLimits::Held(lowRange, decimal);
    highRange = JudgeLimits::Held(highRange, decimal);
    if (decimal) {
        const QString tip = tr("Min:%1; Max:%2");
        low = lowEdit = JudgeLimits::CreateDecimalEdit(this, 2, limitSize, lowRange, tip);
        high = highEdit = JudgeLimits::CreateDecimalEdit(this, 2, limitSize, highRange, tip);
        for (ZEVCustomLineEdit* edit : {lowEdit, highEdit})
            connect(edit, &QLineEdit::editingFinished, this, &RangeConditionItemWidget::OnCommitData);
    } else {
        const QString tip = tr("Min:%1; Max:%2; Step Value:%3");
        low = lowSpinBox = JudgeLimits::CreateIntegerSpinBox(this, 1, limitSize, JudgeLimits::Value(lowRange, false), tip);
        high = highSpinBox =
            JudgeLimits::CreateIntegerSpinBox(this, 1, limitSize, JudgeLimits::Value(highRange, false), tip);
        for (ZEVCustomDoubleSpinBox* box : {lowSpinBox, highSpinBox}) {
            connect(box, &ZEVCustomDoubleSpinBox::SigSaveParam, this, &RangeConditionItemWidget::OnCommitData);
            connect(box, &QAbstractSpinBox::editingFinished, this, &RangeConditionItemWidget::OnCommitData);
        }
    }
    indexLabel = new ZEVCustomLabel(this);
    indexLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    indexLabel->setFixedHeight(32);
    indexLabel->cSetFontColor(QStringLiteral("#666666"));
    indexLabel->cSetFontSize(18);
    indexLabel->setText(QString::number(index));
    dashLabel = new ZEVCustomLabel(this);
    dashLabel->setFixedSize(11, 2);
    dashLabel->setStyleSheet(QStringLiteral("border:1px solid gray"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(indexLabel);
    layout->addSpacing(5);
    layout->addWidget(low);
    layout->addSpacing(6);
    layout->addWidget(dashLabel);
    layout->addSpacing(6);
    layout->addWidget(high);
}

void RangeConditionItemWidget::OnCommitData()
{
    JudgeLimits::Commit(sender(), {lowEdit, highEdit, lowSpinBox, highSpinBox}, &lowRange, &highRange);
}

// --- RangeAndResultItemWidget ------------------------------------------------------------

RangeAndResultItemWidget::RangeAndResultItemWidget(const QList<SubSourceItem>* conditions, const RangeAndResult& entry,
                                                   QWidget* parent)
    : ZEVCustomWidget(parent), entry(entry)
{
    cSetBackgroundColor(QStringLiteral("#F4F4F4"));
    rowLayout = new QVBoxLayout;
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(24);
    resultEdit = new ZEVCustomTextEdit(this);
    resultEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resultEdit->cSetFontSize(14);
    resultEdit->cSetFontColor(QStringLiteral("#666666"));
    resultEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultEdit->setContextMenuPolicy(Qt::NoContextMenu);
    resultEdit->setPlainText(entry.result);
    resultEdit->setToolTip(entry.result);
    deleteButton = new ZEVCustomPushButton(this);
    SetDeleteImages(deleteButton);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 10, 16);
    layout->setSpacing(0);
    layout->addLayout(rowLayout);
    layout->addSpacing(50);
    layout->addWidget(resultEdit);
    layout->addSpacing(13);
    layout->addWidget(deleteButton);

    connect(resultEdit, &QTextEdit::textChanged, this, &RangeAndResultItemWidget::OnCommitData);
    connect(deleteButton, &QPushButton::clicked, this, &RangeAndResultItemWidget::SigDeleteRangeAndResultBtnClicked);
    RetranslateUi();
    SetData(conditions ? *conditions : QList<SubSourceItem>(), entry);
}

void RangeAndResultItemWidget::RetranslateUi()
{
    deleteButton->setToolTip(tr("Delete"));
}

void RangeAndResultItemWidget::SetData(const QList<SubSourceItem>& conditions, const RangeAndResult& entry)
{
    for (RangeConditionItemWidget* row : rows) {
        rowLayout->removeWidget(row);
        delete row;
    }
    rows.clear();
    this->conditions = conditions;
    this->entry = entry;
    const int pairs = std::min(conditions.size(), entry.ranges.size());
    for (int k = 0; k < pairs; ++k) {
        auto* row = new RangeConditionItemWidget(k + 1, conditions.at(k).dataType, entry.ranges.at(k), this);
        row->setFixedHeight(32);
        rowLayout->addWidget(row);
        rows.append(row);
    }
    if (rows.isEmpty()) {
        resultEdit->clear();
        resultEdit->setToolTip(QString());
    }
}

RangeAndResult RangeAndResultItemWidget::GetData() const
{
    RangeAndResult out;
    out.result = resultEdit->toPlainText();
    for (const RangeConditionItemWidget* row : rows)
        out.ranges.append(row->GetData());
    return out;
}

void RangeAndResultItemWidget::OnCommitData()
{
    const QString text = resultEdit->toPlainText();
    if (text.size() <= kMaxResultLength) {
        entry.result = text;
        resultEdit->setToolTip(text);
        return;
    }
    {
        const QSignalBlocker quiet(resultEdit);
        resultEdit->setPlainText(entry.result);
        resultEdit->moveCursor(QTextCursor::End);
    }
    resultEdit->setToolTip(entry.result);
    ZEVCustomMessageBox::warning(this, tr("The length of output result is out of range."), tr("Prompt"), 3, QString());
}

// --- TqLoCombinationEditDlg --------------------------------------------------------------

TqLoCombinationEditDlg::TqLoCombinationEditDlg(const QJsonObject* subSourceJson,
                                               const QMap<QString, QStringList>* translationMap, QWidget* parent)
    : ZEVCustomMainWindow(parent), translationMap(translationMap), subSourceJson(subSourceJson)
{
    setFixedSize(874, 740);
    cSetButtons(OkButton | CancelButton);
    cSetBorderWidth(0, ZEVCustom::EdgeAll);
    ZEVCustomTitleBar* title = cTitleBar();
    title->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    title->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    title->cSetAttributeValue(QStringLiteral("LeftIconMargin"), QStringLiteral("20"));
    title->cSetAttributeValue(QStringLiteral("RightIconMargin"), QStringLiteral("20"));
    title->cSetTitleHeight(40);
    title->cSetTitleFontSize(14);
    CreateWidgets();
    CreateLayout();
    connect(addConditionButton, &QPushButton::clicked, this, &TqLoCombinationEditDlg::OnAddConditionBtnClicked);
    connect(outputMenu, &QMenu::triggered, this, &TqLoCombinationEditDlg::OnMenuListClicked);
    connect(addRangeButton, &QPushButton::clicked, this, &TqLoCombinationEditDlg::OnAddRangeAndResultBtnClicked);
    RetranslateUi();
    FitConditionList();
    RebuildRangeList();
}

void TqLoCombinationEditDlg::CreateWidgets()
{
    conditionsLabel = CreateHeaderLabel(this);
    addConditionButton = new ZEVCustomPushButton(this);
    SetAddImages(addConditionButton);
    menuStyleSelector = QStringLiteral("LO_Menu_GrayWhite");
    outputMenu = new ZEVCustomMenu(this);
    outputMenu->cSetStyleSelector(menuStyleSelector);
    conditionList = new ZEVCustomListWidget(this);
    conditionList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    conditionList->setFrameShape(QFrame::NoFrame);
    conditionList->setFixedHeight(0);
    conditionList->cSetStyleSelector(QStringLiteral("Null"));
    conditionList->setSpacing(0);
    // Exactly as high as its rows, which fit its width.
    conditionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    conditionList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    validRangeLabel = CreateHeaderLabel(this);
    validRangeLabel->setFixedSize(286, 32);
    outputResultLabel = CreateHeaderLabel(this);
    rangeList = new ZEVCustomListWidget(this);
    rangeList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    rangeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rangeList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rangeList->setFrameShape(QFrame::NoFrame);
    rangeList->setFixedSize(kRangeListWidth, 0);
    rangeList->cSetStyleSelector(QStringLiteral("Null"));
    QFile scrollBarStyle(QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss"));
    if (scrollBarStyle.open(QIODevice::ReadOnly))
        rangeList->setStyleSheet(QString::fromUtf8(scrollBarStyle.readAll()));
    rangeList->setSpacing(6);
    rangeList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    addRangeButton = new ZEVCustomPushButton(this);
    SetAddImages(addRangeButton);
}

void TqLoCombinationEditDlg::CreateLayout()
{
    auto* leftHeader = new QHBoxLayout;
    leftHeader->setContentsMargins(0, 0, 12, 0);
    leftHeader->setSpacing(0);
    leftHeader->addWidget(conditionsLabel);
    leftHeader->addStretch();
    leftHeader->addWidget(addConditionButton);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setContentsMargins(20, 20, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addLayout(leftHeader);
    leftColumn->addWidget(conditionList);
    leftColumn->addStretch();
    auto* leftPanel = new QWidget;
    leftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    leftPanel->setFixedWidth(268);
    leftPanel->setStyleSheet(QStringLiteral("background:#F4F4F4;"));
    leftPanel->setLayout(leftColumn);

    auto* rightHeader = new QHBoxLayout;
    rightHeader->setContentsMargins(23, 0, 12, 0);
    rightHeader->setSpacing(0);
    rightHeader->addWidget(validRangeLabel);
    rightHeader->addWidget(outputResultLabel);
    rightHeader->addStretch();
    rightHeader->addWidget(addRangeButton);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->setContentsMargins(26, 20, 9, 9);
    rightColumn->setSpacing(2);
    rightColumn->addLayout(rightHeader);
    rightColumn->addWidget(rangeList, 0, Qt::AlignLeft);
    rightColumn->addStretch();

    // A light page under the light panel and entry rows.
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("CombinationEditPage"));
    central->setAttribute(Qt::WA_StyledBackground);
    central->setStyleSheet(QStringLiteral("#CombinationEditPage{background:#FFFFFF;}"));
    central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftPanel, 0, Qt::AlignLeft);
    row->addLayout(rightColumn);
    cSetCentralWidget(central);
}

void TqLoCombinationEditDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TqLoCombinationEditDlg::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Edit"));
    conditionsLabel->setText(tr("Conditions"));
    addConditionButton->setToolTip(tr("Add"));
    RefillOutputMenu();
    for (int row = 0; row < conditionList->count(); ++row)
        if (CSubSourceItemWidget* item = ConditionRow(row))
            item->UpdateText();
    validRangeLabel->setText(tr("Valid Range"));
    outputResultLabel->setText(tr("Output Result"));
    addRangeButton->setToolTip(tr("Add"));
    for (int row = 0; row < rangeList->count(); ++row)
        if (RangeAndResultItemWidget* entry = RangeRow(row))
            entry->RetranslateUi();
}

void TqLoCombinationEditDlg::RefillOutputMenu()
{
    outputMenu->clear();
    FillModuleSubscribeMenu(menuStyleSelector, subSourceJson ? *subSourceJson : QJsonObject(), outputMenu,
                            translationMap ? *translationMap : FeatureNameTable(), IsEnglish(), false, false);
}

CSubSourceItemWidget* TqLoCombinationEditDlg::ConditionRow(int row) const
{
    return qobject_cast<CSubSourceItemWidget*>(conditionList->itemWidget(conditionList->item(row)));
}

RangeAndResultItemWidget* TqLoCombinationEditDlg::RangeRow(int row) const
{
    return qobject_cast<RangeAndResultItemWidget*>(rangeList->itemWidget(rangeList->item(row)));
}

void TqLoCombinationEditDlg::SetData(const CombinationJudgeData& table)
{
    data = table;
    RebuildConditionList();
    RebuildRangeList();
}

CombinationJudgeData TqLoCombinationEditDlg::GetData() const
{
    CombinationJudgeData out = data;
    out.rangeAndResults.clear();
    for (int row = 0; row < rangeList->count(); ++row)
        if (const RangeAndResultItemWidget* entry = RangeRow(row))
            out.rangeAndResults.append(entry->GetData());
    return out;
}

void TqLoCombinationEditDlg::TakeEntriesFromRows()
{
    data.rangeAndResults = GetData().rangeAndResults;
}

void TqLoCombinationEditDlg::AddConditionItem(int index, const SubSourceItem& item)
{
    auto* widget = new CSubSourceItemWidget(conditionList);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    widget->SetData(index, item);
    connect(widget, &CSubSourceItemWidget::SigDeleteBtnClicked, this,
            &TqLoCombinationEditDlg::OnDeleteConditionBtnClicked);
    auto* listItem = new QListWidgetItem(conditionList);
    listItem->setSizeHint(QSize(kConditionRowWidth, kConditionRowHeight));
    conditionList->setItemWidget(listItem, widget);
}

void TqLoCombinationEditDlg::RebuildConditionList()
{
    for (int row = conditionList->count() - 1; row >= 0; --row)
        RemoveListRow(conditionList, row);
    for (int k = 0; k < data.subSources.size(); ++k)
        AddConditionItem(k + 1, data.subSources.at(k));
    FitConditionList();
}

void TqLoCombinationEditDlg::FitConditionList()
{
    conditionList->setFixedHeight(conditionList->count() * kConditionRowHeight);
    conditionList->adjustSize();
    addConditionButton->setVisible(conditionList->count() < CombinationJudgeData::kMaxConditions);
}

void TqLoCombinationEditDlg::RenumberConditions()
{
    for (int row = 0; row < conditionList->count(); ++row)
        if (CSubSourceItemWidget* item = ConditionRow(row))
            item->SetIndex(row + 1);
}

void TqLoCombinationEditDlg::AddRangeItem(const RangeAndResult& entry)
{
    auto* widget = new RangeAndResultItemWidget(&data.subSources, entry, rangeList);
    connect(widget, &RangeAndResultItemWidget::SigDeleteRangeAndResultBtnClicked, this,
            &TqLoCombinationEditDlg::OnDeleteRangeAndResultBtnClicked);
    auto* listItem = new QListWidgetItem(rangeList);
    listItem->setSizeHint(QSize(kEntryWidth, EntryHeight(entry.ranges.size())));
    rangeList->setItemWidget(listItem, widget);
}

void TqLoCombinationEditDlg::RebuildRangeList()
{
    for (int row = rangeList->count() - 1; row >= 0; --row)
        RemoveListRow(rangeList, row);
    for (const RangeAndResult& entry : data.rangeAndResults)
        AddRangeItem(entry);
    AdjustRangeListHeight();
    rangeList->setVisible(!data.subSources.isEmpty());
    UpdateAddRangeButton();
}

void TqLoCombinationEditDlg::AdjustRangeListHeight()
{
    if (rangeList->count() == 0) {
        rangeList->setFixedHeight(0);
    } else {
        const int h = data.subSources.size() * kPairHeight + kEntryPadding + kEntrySpacing;
        rangeList->setFixedHeight(std::min(rangeList->count() * h, kRangeListMaxHeight) / h * h);
    }
    rangeList->adjustSize();
}

void TqLoCombinationEditDlg::UpdateAddRangeButton()
{
    addRangeButton->setVisible(rangeList->count() < CombinationJudgeData::kMaxEntries && !data.subSources.isEmpty());
}

void TqLoCombinationEditDlg::RefreshRangeItems()
{
    if (!data.subSources.isEmpty() && !data.rangeAndResults.isEmpty()) {
        for (int row = 0; row < rangeList->count() && row < data.rangeAndResults.size(); ++row) {
            const RangeAndResult& entry = data.rangeAndResults.at(row);
            if (RangeAndResultItemWidget* widget = RangeRow(row))
                widget->SetData(data.subSources, entry);
            rangeList->item(row)->setSizeHint(QSize(kEntryWidth, EntryHeight(entry.ranges.size())));
        }
    } else {
        for (int row = rangeList->count() - 1; row >= 0; --row)
            RemoveListRow(rangeList, row);
    }
    AdjustRangeListHeight();
}

void TqLoCombinationEditDlg::OnAddConditionBtnClicked()
{
    if (outputMenu->isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("No measurement item."), tr("Prompt"), 3, QString());
        return;
    }
    outputMenu->exec(QCursor::pos());
}

void TqLoCombinationEditDlg::OnMenuListClicked(QAction* pAction)
{
    if (!pAction || !pAction->data().canConvert<ACTION_DATA>() ||
        data.subSources.size() >= CombinationJudgeData::kMaxConditions)
        return;
    const ACTION_DATA picked = pAction->data().value<ACTION_DATA>();
    const SubSourceItem condition{picked.refName, picked.refSecondName, picked.refFirstName, picked.pubNameType};
    data.subSources.append(condition);
    AddConditionItem(conditionList->count() + 1, condition);
    FitConditionList();
    TakeEntriesFromRows();
    for (RangeAndResult& entry : data.rangeAndResults)
        entry.ranges.append(NewPair());
    RefreshRangeItems();
    rangeList->setVisible(true);
    UpdateAddRangeButton();
}

void TqLoCombinationEditDlg::OnAddRangeAndResultBtnClicked()
{
    if (data.subSources.isEmpty() || rangeList->count() >= CombinationJudgeData::kMaxEntries)
        return;
    RangeAndResult entry;
    for (int k = 0; k < data.subSources.size(); ++k)
        entry.ranges.append(NewPair());
    data.rangeAndResults.append(entry);
    AddRangeItem(entry);
    AdjustRangeListHeight();
    rangeList->setVisible(!data.subSources.isEmpty());
    UpdateAddRangeButton();
    rangeList->scrollToBottom();
}

void TqLoCombinationEditDlg::OnDeleteConditionBtnClicked()
{
    const int r = RowOfWidget(conditionList, sender());
    if (r < 0 || r >= data.subSources.size())
        return;
    data.subSources.removeAt(r);
    RemoveListRow(conditionList, r);
    TakeEntriesFromRows();
    for (RangeAndResult& entry : data.rangeAndResults)
        if (entry.ranges.size() > r)
            entry.ranges.removeAt(r);
    if (data.subSources.isEmpty())
        data.rangeAndResults.clear();
    RenumberConditions();
    FitConditionList();
    RefreshRangeItems();
    rangeList->setVisible(!data.subSources.isEmpty());
    UpdateAddRangeButton();
}

void TqLoCombinationEditDlg::OnDeleteRangeAndResultBtnClicked()
{
    const int r = RowOfWidget(rangeList, sender());
    if (r < 0 || r >= data.rangeAndResults.size())
        return;
    data.rangeAndResults.removeAt(r);
    RemoveRangeRow(r);
    AdjustRangeListHeight();
    rangeList->setVisible(!data.subSources.isEmpty());
    UpdateAddRangeButton();
}

void TqLoCombinationEditDlg::RemoveRangeRow(int row)
{
    RemoveListRow(rangeList, row);
}
