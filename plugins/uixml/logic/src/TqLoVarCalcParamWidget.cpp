#include "TqLoVarCalcParamWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "SubscribeMenu.h"
#include "TqLoFuncEditDlg.h"
#include "TqLoLogicValues.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kCalcExtraHeight = 68;
constexpr int kCalcOperationDelete = 1;
constexpr int kCalcOperationAdd = 2;
constexpr int kCalcOperationExpression = 3;
constexpr int kCalcOperationInfo = 4;
} // namespace

TqLoVarCalcParamWidget::TqLoVarCalcParamWidget(Node* node, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(node, bDarkStyle, parent),
      calcValue(node ? node->valueAs<VarCalcParamValue>() : nullptr),
      menuStyleSelector(QStringLiteral("LO_Menu_DarkBlack"))
{
    outputMenu = new ZEVCustomMenu(this);
    outputMenu->cSetStyleSelector(menuStyleSelector);
}

TqLoFuncItemWidget* TqLoVarCalcParamWidget::ItemAt(int row) const
{
    return itemList ? qobject_cast<TqLoFuncItemWidget*>(itemList->itemWidget(itemList->item(row))) : nullptr;
}

int TqLoVarCalcParamWidget::CreateExtraControls(QBoxLayout* column)
{
    itemList = new ZEVCustomListWidget(this);
    itemList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    itemList->setFrameShape(QFrame::NoFrame);
    itemList->setFixedHeight(0);
    itemList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemList->setStyleSheet(itemList->styleSheet() +
                            QStringLiteral("QListWidget { background:transparent; }"
                                           "QListWidget::item:selected { background:transparent; }"
                                           "QListWidget::item:hover { background:transparent; }"
                                           "QListWidget::item { background:transparent; }"));

    addButton = new ZEVCustomPushButton(this);
    addButton->setFixedSize(32, 32);
    addButton->cSetStyleSelector(QStringLiteral("LO_Btn_Add"));
    connect(addButton, &QPushButton::clicked, this, &TqLoVarCalcParamWidget::OnAddClicked);
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->setSpacing(0);
    addRow->addWidget(addButton);
    addRow->addStretch();

    column->addSpacing(12);
    column->addWidget(itemList);
    column->addSpacing(12);
    column->addLayout(addRow);
    column->addStretch();
    return kCalcExtraHeight;
}

void TqLoVarCalcParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    QJsonObject sources;
    if (calcValue)
        calcValue->view([&] { sources = calcValue->jsonSources; });
    if (!sources.isEmpty())
        FillModuleSubscribeMenu(menuStyleSelector, sources, outputMenu, FeatureTranslateMap(),
                                TQRInterface::language(false) == QLatin1String("ENG"), true, false);
    for (int row = 0; itemList && row < itemList->count(); ++row)
        if (TqLoFuncItemWidget* item = ItemAt(row))
            item->RefreshItem();
}

void TqLoVarCalcParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!calcValue || !itemList)
        return;
    bool collect = false;
    QList<VarCalcParamValue::DataItem> items;
    int maxItems = 0;
    calcValue->view([&] {
        collect = !calcValue->bMenuCollected && !calcValue->jsonSources.isEmpty();
        items = calcValue->listItems;
        maxItems = calcValue->nMaxDataListNum;
    });
    // Built once per value: outputs of tools added later reach the menu only.
    // The write reads the names (not an edit of its own).
    if (collect) {
        QList<VarCalcParamValue::VariableRef> variables;
        CollectMenuVariables(outputMenu, &variables);
        calcValue->edit([&] {
            calcValue->listVariables = variables;
            calcValue->bMenuCollected = true;
            return false;
        });
    }
    const int rows = SyncItems(items);
    itemList->setFixedHeight(TqLoFuncItemWidget::kHeight * rows);
    setFixedHeight(itemList->height() + RowHeight() + kCalcExtraHeight);
    addButton->setEnabled(rows < maxItems);
}

void TqLoVarCalcParamWidget::CollectMenuVariables(const QMenu* menu, QList<VarCalcParamValue::VariableRef>* out)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            CollectMenuVariables(action->menu(), out);
            continue;
        }
        if (!action->data().canConvert<ACTION_DATA>())
            continue;
        const ACTION_DATA data = action->data().value<ACTION_DATA>();
        out->append({data.refName, data.refFirstName, data.refSecondName});
    }
}

int TqLoVarCalcParamWidget::SyncItems(const QList<VarCalcParamValue::DataItem>& items)
{
    while (itemList->count() < items.size()) {
        auto* row = new TqLoFuncItemWidget(outputMenu, this);
        row->SetCalcValue(calcValue);
        auto* item = new QListWidgetItem(itemList);
        item->setSizeHint(QSize(width(), TqLoFuncItemWidget::kHeight));
        itemList->setItemWidget(item, row);
        connect(row, &TqLoFuncItemWidget::SigDelete, this, &TqLoVarCalcParamWidget::OnDeleteFunc);
        connect(row, &TqLoFuncItemWidget::SigModifyExpr, this, &TqLoVarCalcParamWidget::OnModifyExpr);
        connect(row, &TqLoFuncItemWidget::SigModifyFuncInfo, this, &TqLoVarCalcParamWidget::OnModifyFuncInfo);
    }
    while (itemList->count() > items.size()) {
        // Deferred: the row may be the sender of the signal being handled,
        // or run its expression dialog.
        QListWidgetItem* item = itemList->item(0);
        if (QWidget* row = itemList->itemWidget(item)) {
            itemList->removeItemWidget(item);
            row->hide();
            row->deleteLater();
        }
        delete itemList->takeItem(0);
    }
    const int rows = itemList->count();
    for (int i = 0; i < rows; ++i)
        if (TqLoFuncItemWidget* row = ItemAt(i)) {
            row->SetItemData(items.at(i));
            row->SetDeleteEnabled(rows > 1);
        }
    return rows;
}

void TqLoVarCalcParamWidget::SetParamEnabled(bool enabled)
{
    TqLoOneParamWidget::SetParamEnabled(enabled);
    for (int row = 0; itemList && row < itemList->count(); ++row)
        if (TqLoFuncItemWidget* item = ItemAt(row))
            item->CloseEditDialog();
}

void TqLoVarCalcParamWidget::Record(int operation, bool fromSender)
{
    if (!calcValue)
        return;
    auto* row = fromSender ? qobject_cast<TqLoFuncItemWidget*>(sender()) : nullptr;
    if (fromSender && !row)
        return;
    const VarCalcParamValue::DataItem item = row ? row->ItemData() : VarCalcParamValue::DataItem();
    calcValue->edit([&] {
        if (row)
            calcValue->editItem = item;
        calcValue->nPendingOp = operation;
        return true;
    });
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoVarCalcParamWidget::OnAddClicked()
{
    Record(kCalcOperationAdd, false);
}

void TqLoVarCalcParamWidget::OnDeleteFunc()
{
    Record(kCalcOperationDelete, true);
}

void TqLoVarCalcParamWidget::OnModifyExpr()
{
    Record(kCalcOperationExpression, true);
}

void TqLoVarCalcParamWidget::OnModifyFuncInfo()
{
    Record(kCalcOperationInfo, true);
}
