#include "TqLoOperatorJudgeParamWidget.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "SubscribeMenu.h"
#include "TqLoJudgeItemWidgets.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kOperatorExtraHeight = 270;
constexpr int kItemWidth = 400;
constexpr char kButtonId[] = "OperatorButtomId";
constexpr char kGroupContext[] = "TqLoOperatorJudgeParamWidgetGoup";

const char* const kLogicButtons[] = {QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "AND"),
                                     QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "OR"),
                                     QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "NOR"),
                                     QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "NAND")};
const char* const kConditionButtons[] = {QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "All Match"),
                                         QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "Any Match")};
const char* const kLogicHeaders[] = {QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "Operation Data"), " "};
const char* const kConditionHeaders[] = {QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "Condition"),
                                         QT_TRANSLATE_NOOP("TqLoOperatorJudgeParamWidgetGoup", "Valid Range")};

QString GroupText(const char* text)
{
    return QCoreApplication::translate(kGroupContext, text);
}

ZEVCustomLabel* CreateJudgeTitleLabel(QWidget* parent, int width)
{
    auto* label = new ZEVCustomLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setFixedHeight(TqLoOneParamWidget::RowHeight());
    label->cSetFontSize(18);
    label->cSetFontColor(QStringLiteral("#F5F5F5"));
    QFont font = label->cFont();
    font.setWeight(QFont::Bold);
    label->cSetFont(font);
    if (width != 0)
        label->setFixedWidth(width);
    return label;
}
} // namespace

TqLoOperatorJudgeParamWidget::TqLoOperatorJudgeParamWidget(const QMap<QString, QStringList>* translation,
                                                           Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), translationMap(translation)
{
}

bool TqLoOperatorJudgeParamWidget::IsLogicJudge() const
{
    return pNode->nWidgetKind == WIDGET_KIND_LOGIC_JUDGE;
}

ItemWidget* TqLoOperatorJudgeParamWidget::ItemAt(int row) const
{
    return itemList ? qobject_cast<ItemWidget*>(itemList->itemWidget(itemList->item(row))) : nullptr;
}

QPushButton* TqLoOperatorJudgeParamWidget::OperatorButton(int id) const
{
    return operatorGroup ? qobject_cast<QPushButton*>(operatorGroup->button(id)) : nullptr;
}

int TqLoOperatorJudgeParamWidget::CreateExtraControls(QBoxLayout* column)
{
    const bool logic = pNode->nWidgetKind == WIDGET_KIND_LOGIC_JUDGE;
    const bool condition = pNode->nWidgetKind == WIDGET_KIND_CONDITION_JUDGE;
    titleLabel = CreateJudgeTitleLabel(this, 0);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    operatorGroup = new QButtonGroup(this);
    operatorGroup->setExclusive(true);
    connect(operatorGroup, QOverload<int>::of(&QButtonGroup::idClicked), this,
            &TqLoOperatorJudgeParamWidget::OnOperatorBtnClicked);
    const int buttons = logic ? int(std::size(kLogicButtons)) : condition ? int(std::size(kConditionButtons)) : 0;
    for (int id = 1; id <= buttons; ++id) {
        auto* button = new ZEVCustomPushButton(this);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(logic ? 70 : 90, 36);
        button->cSetFontSize(14);
        button->setProperty(kButtonId, id);
        button->setCheckable(true);
        operatorGroup->addButton(button, id);
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();

    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(0);
    headerLabel1 = CreateJudgeTitleLabel(this, ConditionItemWidget::kLimitsOffset);
    headerLabel2 = CreateJudgeTitleLabel(this, 0);
    headerRow->addWidget(headerLabel1);
    headerRow->addWidget(headerLabel2);
    headerRow->addStretch();

    itemList = new ZEVCustomListWidget(this);
    itemList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    itemList->setFrameShape(QFrame::NoFrame);
    itemList->setFixedHeight(0);
    itemList->cSetStyleSelector(QStringLiteral("Null"));
    // Exactly as high as its rows; a narrow panel cuts a row rather than
    // laying a scroll bar over the last one.
    itemList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    addButton = new ZEVCustomPushButton(this);
    addButton->setFixedSize(32, 32);
    addButton->cSetStyleSelector(QStringLiteral("LO_Btn_Add"));
    connect(addButton, &QPushButton::clicked, this, &TqLoOperatorJudgeParamWidget::OnAddConditionBtnClicked);
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->setSpacing(0);
    addRow->addWidget(addButton);
    addRow->addStretch();

    column->addWidget(titleLabel);
    column->addSpacing(15);
    column->addLayout(buttonRow);
    column->addSpacing(46);
    column->addLayout(headerRow);
    column->addSpacing(10);
    column->addWidget(itemList);
    column->addSpacing(3);
    column->addLayout(addRow);
    column->addStretch();

    menuStyleSelector = QStringLiteral("LO_Menu_DarkBlack");
    outputMenu = new ZEVCustomMenu(this);
    outputMenu->cSetStyleSelector(menuStyleSelector);
    connect(outputMenu, &QMenu::triggered, this, &TqLoOperatorJudgeParamWidget::OnMenuListClicked);
    SetOwnTexts();
    return kOperatorExtraHeight;
}

void TqLoOperatorJudgeParamWidget::UpdateWidget()
{
    if (RebuildMenu())
        RebuildItems();
    TqLoOneParamWidget::UpdateWidget();
}

void TqLoOperatorJudgeParamWidget::RetranslateUi()
{
    SetOwnTexts();
    TqLoOneParamWidget::RetranslateUi();
}

void TqLoOperatorJudgeParamWidget::changeEvent(QEvent* event)
{
    TqLoOneParamWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    if (RebuildMenu())
        RebuildItems();
    SetOwnTexts();
    for (int row = 0; itemList && row < itemList->count(); ++row)
        if (ItemWidget* item = ItemAt(row))
            item->UpdateItemText();
}

void TqLoOperatorJudgeParamWidget::SetOwnTexts()
{
    if (titleLabel)
        titleLabel->setText(tr("Operation Type"));
    const bool logic = pNode->nWidgetKind == WIDGET_KIND_LOGIC_JUDGE;
    if (!logic && pNode->nWidgetKind != WIDGET_KIND_CONDITION_JUDGE)
        return;
    const char* const* buttons = logic ? kLogicButtons : kConditionButtons;
    const int count = logic ? int(std::size(kLogicButtons)) : int(std::size(kConditionButtons));
    for (int id = 1; operatorGroup && id <= count; ++id)
        if (QAbstractButton* button = operatorGroup->button(id))
            button->setText(GroupText(buttons[id - 1]));
    const char* const* headers = logic ? kLogicHeaders : kConditionHeaders;
    if (headerLabel1)
        headerLabel1->setText(GroupText(headers[0]));
    if (headerLabel2)
        headerLabel2->setText(GroupText(headers[1]));
}

bool TqLoOperatorJudgeParamWidget::RebuildMenu()
{
    auto* value = pNode ? pNode->valueAs<OperatorJudgeParamValue>() : nullptr;
    if (!value || !outputMenu || menuStyleSelector.isEmpty())
        return false;
    outputMenu->clear();
    QJsonObject sources;
    value->view([&] { sources = value->jsonSources; });
    FillModuleSubscribeMenu(menuStyleSelector, sources, outputMenu,
                            translationMap ? *translationMap : FeatureNameTable(),
                            TQRInterface::language(false) == QLatin1String("ENG"), false, false);
    return true;
}

bool TqLoOperatorJudgeParamWidget::RebuildItems()
{
    auto* value = pNode->valueAs<OperatorJudgeParamValue>();
    if (!value || !itemList)
        return false;
    QVector<QStringList> rows;
    int mode = 0;
    value->view([&] {
        rows = value->listRows;
        mode = value->nJudgeMode;
    });
    for (int row = itemList->count() - 1; row >= 0; --row)
        RemoveRow(row);
    for (int i = 0; i < rows.size(); ++i)
        AddItem(i + 1, rows.at(i));
    ResizeToItems();
    HighlightOperator(mode == 0 ? 1 : mode);
    return true;
}

void TqLoOperatorJudgeParamWidget::RemoveRow(int row)
{
    // The row's widget goes with a deferred delete: it may be the sender of
    // the signal being handled.
    QListWidgetItem* item = itemList->item(row);
    if (QWidget* widget = itemList->itemWidget(item)) {
        itemList->removeItemWidget(item);
        widget->hide();
        widget->deleteLater();
    }
    delete itemList->takeItem(row);
}

void TqLoOperatorJudgeParamWidget::AddItem(int number, const QStringList& row)
{
    if (!itemList)
        return;
    ItemWidget* widget = nullptr;
    if (pNode->nWidgetKind == WIDGET_KIND_LOGIC_JUDGE) {
        widget = new LogicItemWidget(number, row, itemList);
    } else if (pNode->nWidgetKind == WIDGET_KIND_CONDITION_JUDGE) {
        auto* condition = new ConditionItemWidget(row, itemList);
        connect(condition, &ConditionItemWidget::SigDataChanged, this, &TqLoOperatorJudgeParamWidget::OnDataChanged);
        widget = condition;
    } else {
        return;
    }
    connect(widget, &ItemWidget::SigDeleteBtnClicked, this, &TqLoOperatorJudgeParamWidget::OnDeleteConditionBtnClicked);
    auto* item = new QListWidgetItem(itemList);
    item->setSizeHint(QSize(kItemWidth, ItemWidget::kHeight));
    itemList->setItemWidget(item, widget);
}

void TqLoOperatorJudgeParamWidget::ResizeToItems()
{
    if (!itemList)
        return;
    itemList->setFixedHeight(ItemWidget::kHeight * itemList->count());
    setFixedHeight(itemList->height() + RowHeight() + kOperatorExtraHeight);
    adjustSize();
}

void TqLoOperatorJudgeParamWidget::HighlightOperator(int id)
{
    if (!operatorGroup)
        return;
    for (QAbstractButton* b : operatorGroup->buttons()) {
        auto* button = qobject_cast<ZEVCustomPushButton*>(b);
        const QVariant property = b->property(kButtonId);
        if (!button || !property.isValid())
            continue;
        const bool chosen = property.toInt() == id;
        // Every state alike: the group's check state follows the clicks only.
        for (int status = 0; status <= 2; ++status) {
            button->cSetBackgroundColor(chosen ? QStringLiteral("#F76400") : QStringLiteral("#25272E"), status);
            button->cSetFontColor(chosen ? QStringLiteral("#FFFFFF") : QStringLiteral("#BEBEBE"), status);
        }
        button->update();
    }
}

void TqLoOperatorJudgeParamWidget::OnOperatorBtnClicked(int nIndex)
{
    QAbstractButton* button = operatorGroup ? operatorGroup->button(nIndex) : nullptr;
    auto* value = pNode->valueAs<OperatorJudgeParamValue>();
    if (!button || !value || !button->property(kButtonId).isValid())
        return;
    const int mode = button->property(kButtonId).toInt();
    value->edit([&] {
        value->nJudgeMode = mode;
        return true;
    });
    HighlightOperator(mode);
    OnDataChanged();
}

void TqLoOperatorJudgeParamWidget::OnAddConditionBtnClicked()
{
    if (!outputMenu)
        return;
    if (outputMenu->isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("No measurement item."), tr("Prompt"), 3, QString());
        return;
    }
    outputMenu->exec(QCursor::pos());
}

void TqLoOperatorJudgeParamWidget::OnMenuListClicked(QAction* pAction)
{
    if (!itemList)
        return;
    if (itemList->count() >= kMaxItems) {
        ZEVCustomMessageBox::warning(this, tr("The maximum number of data items is %1.").arg(kMaxItems), tr("Alarm"),
                                     3, QString());
        return;
    }
    if (!pAction || !pAction->data().canConvert<ACTION_DATA>())
        return;
    const ACTION_DATA data = pAction->data().value<ACTION_DATA>();
    const QStringList row{data.refSecondName, data.refFirstName,       data.refName,
                          data.pubNameType,   QString::number(1.0, 'f', 2), QString::number(1000.0, 'f', 2)};
    AddItem(IsLogicJudge() ? NextLogicIndex() : 0, row);
    ResizeToItems();
    OnDataChanged();
}

int TqLoOperatorJudgeParamWidget::NextLogicIndex() const
{
    if (!IsLogicJudge() || !itemList)
        return 1;
    QList<int> numbers;
    for (int row = 0; row < itemList->count(); ++row)
        if (auto* item = qobject_cast<LogicItemWidget*>(itemList->itemWidget(itemList->item(row))))
            numbers << item->Index();
    std::sort(numbers.begin(), numbers.end());
    for (int k = 1; k <= numbers.size(); ++k)
        if (numbers.at(k - 1) != k)
            return k;
    return numbers.size() + 1;
}

void TqLoOperatorJudgeParamWidget::OnDeleteConditionBtnClicked()
{
    QObject* from = sender();
    const bool ofKind = IsLogicJudge() ? qobject_cast<LogicItemWidget*>(from) != nullptr
                                       : qobject_cast<ConditionItemWidget*>(from) != nullptr;
    if (!ofKind || !itemList)
        return;
    for (int row = 0; row < itemList->count(); ++row)
        if (itemList->itemWidget(itemList->item(row)) == from) {
            RemoveRow(row);
            ResizeToItems();
            OnDataChanged();
            return;
        }
}

void TqLoOperatorJudgeParamWidget::OnDataChanged()
{
    auto* value = pNode->valueAs<OperatorJudgeParamValue>();
    if (!value || !itemList)
        return;
    QVector<QStringList> rows;
    for (int row = 0; row < itemList->count(); ++row)
        if (ItemWidget* item = ItemAt(row))
            rows.append(item->GetItemData());
    value->edit([&] {
        value->listRows = rows;
        return true; // written even when unchanged, as confirmed
    });
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}
