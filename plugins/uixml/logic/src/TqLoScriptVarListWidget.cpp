#include "TqLoScriptVarListWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "SubscribeMenu.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {
constexpr char kScriptContext[] = "TqLoScriptParamWidget";

QString ScriptText(const char* text)
{
    return QCoreApplication::translate(kScriptContext, text);
}

ZEVCustomLabel* ScriptLabel(QWidget* parent, const char* color)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontColor(QString::fromLatin1(color));
    label->cSetFontSize(14);
    return label;
}
} // namespace

// --- One variable ------------------------------------------------------------------------

TqLoScriptVarItemWidget::TqLoScriptVarItemWidget(bool isInput, QWidget* parent) : ZEVCustomWidget(parent), bIsInput(isInput)
{
    InitUi();
    pViewRow->show();
    pEditRow->hide();
    setFixedHeight(pViewRow->height());
    UpdateView();
    variable.DataType = pTypeCombo->currentText();
}

void TqLoScriptVarItemWidget::InitUi()
{
    pViewRow = new ZEVCustomWidget(this);
    pExpandButton = new ZEVCustomPushButton(pViewRow);
    pExpandButton->setFixedSize(16, 20);
    pTextLabel = ScriptLabel(pViewRow, "#E0E0E0");
    pTextLabel->setFixedHeight(20);
    pTextLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pTextLabel->installEventFilter(this);
    pResultLabel = ScriptLabel(pViewRow, "#A8AEB8");
    pResultLabel->setFixedHeight(20);
    pResultLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* view = new QVBoxLayout(pViewRow);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(pExpandButton);
    top->addSpacing(10);
    top->addWidget(pTextLabel);
    view->addLayout(top);
    view->addSpacing(8);
    auto* result = new QHBoxLayout;
    result->addSpacing(26);
    result->addWidget(pResultLabel);
    view->addLayout(result);
    view->addSpacing(8);

    pEditRow = new ZEVCustomWidget(this);
    pEditRow->setFixedHeight(44);
    auto* edit = new QHBoxLayout(pEditRow);
    edit->setContentsMargins(0, 4, 0, 10);
    edit->setSpacing(0);
    pNameEdit = new ZEVCustomLineEdit(pEditRow, 1);
    pNameEdit->setFixedSize(bIsInput ? 110 : 150, 30);
    pNameEdit->setEnabled(!bIsInput);
    pTypeCombo = new ZEVCustomComboBox(pEditRow, 1);
    pTypeCombo->setFixedSize(100, 30);
    pTypeCombo->addItems({QStringLiteral("int"), QStringLiteral("float"), QStringLiteral("string")});
    edit->addWidget(pNameEdit);
    edit->addSpacing(8);
    edit->addWidget(pTypeCombo);
    if (bIsInput) {
        pSourceEdit = new ZEVCustomLineEdit(pEditRow, 1);
        pSourceEdit->setFixedSize(150, 30);
        pSourceEdit->setReadOnly(true);
        pSourceEdit->cSetEnableSearchButton(true);
        pSourceEdit->cSetEnableIntoSelected(false);
        edit->addSpacing(8);
        edit->addWidget(pSourceEdit);
        connect(pSourceEdit, &ZEVCustomLineEdit::cSigSearchClicked, this, &TqLoScriptVarItemWidget::OnSearchClicked);
    }
    edit->addSpacing(7);
    pDeleteButton = new ZEVCustomPushButton(pEditRow);
    pDeleteButton->setFixedSize(30, 30);
    pDeleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_normal.png"), 0);
    pDeleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 1);
    pDeleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), 2);
    pDeleteButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"), 3);
    edit->addWidget(pDeleteButton);
    edit->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pViewRow);
    column->addWidget(pEditRow);

    connect(pExpandButton, &QPushButton::clicked, this, &TqLoScriptVarItemWidget::OnExpandClicked);
    connect(pDeleteButton, &QPushButton::clicked, this, &TqLoScriptVarItemWidget::SigDelete);
    UpdateExpandState();
    ConnectEdits();
}

void TqLoScriptVarItemWidget::ConnectEdits()
{
    editConnections << connect(pTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                               &TqLoScriptVarItemWidget::OnTypeChanged);
    editConnections << connect(pNameEdit, &QLineEdit::editingFinished, this,
                               &TqLoScriptVarItemWidget::OnNameEditingFinished);
}

void TqLoScriptVarItemWidget::UpdateExpandState()
{
    pResultLabel->setVisible(!bCollapsed);
    pExpandButton->cSetBackgroundImage(bCollapsed ? QStringLiteral(":/Client/ParameterWidget/icon_arrow_ringht.png")
                                                  : QStringLiteral(":/Client/ParameterWidget/icon_arrow_down.png"));
    pViewRow->setFixedHeight(bCollapsed ? 28 : 56);
    pExpandButton->update();
    if (!bEditMode)
        setFixedHeight(pViewRow->height());
}

void TqLoScriptVarItemWidget::OnExpandClicked()
{
    bCollapsed = !bCollapsed;
    UpdateExpandState();
}

bool TqLoScriptVarItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pTextLabel && event->type() == QEvent::MouseButtonRelease) {
        OnExpandClicked();
        return true;
    }
    return ZEVCustomWidget::eventFilter(watched, event);
}

void TqLoScriptVarItemWidget::SetVariable(const ScriptParamValue::Variable& v)
{
    variable = v;
    UpdateView();
}

void TqLoScriptVarItemWidget::SetEditMode(bool edit)
{
    bEditMode = edit;
    pEditRow->setVisible(edit);
    pViewRow->setVisible(!edit);
    setFixedHeight(edit ? pEditRow->height() : pViewRow->height());
}

void TqLoScriptVarItemWidget::SetResult(const QString& result)
{
    strResult = result;
    pResultLabel->setText(strResult.isEmpty() ? ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "No Result"))
                                              : strResult);
}

void TqLoScriptVarItemWidget::UpdateView()
{
    for (const QMetaObject::Connection& c : qAsConst(editConnections))
        disconnect(c);
    editConnections.clear();
    pDeleteButton->setToolTip(ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Delete")));
    const QString source =
        TQRInterface::language(false) == QLatin1String("CH") ? variable.ShowValue_CN : variable.ShowValue_EN;
    pTextLabel->setText(QStringLiteral("%1 (%2)    %3").arg(variable.VariableName, variable.DataType, source));
    SetResult(strResult);
    pNameEdit->setText(variable.VariableName);
    pTypeCombo->setCurrentText(variable.DataType);
    if (pSourceEdit)
        pSourceEdit->setText(source);
    ConnectEdits();
}

void TqLoScriptVarItemWidget::OnNameEditingFinished()
{
    if (pNameEdit->text() == variable.VariableName)
        return;
    variable.VariableName = pNameEdit->text();
    strResult.clear();
    UpdateView();
    emit SigVarChanged();
}

void TqLoScriptVarItemWidget::OnTypeChanged()
{
    variable.ParamValue.clear();
    variable.ShowValue_CN.clear();
    variable.ShowValue_EN.clear();
    strResult.clear();
    variable.DataType = pTypeCombo->currentText();
    UpdateView();
    emit SigVarChanged();
}

void TqLoScriptVarItemWidget::OnSearchClicked()
{
    QMenu* menu = mapTypeMenus.value(pTypeCombo->currentText());
    if (!menu)
        return;
    // Only the choice made in this run of the menu belongs to this row.
    QPointer<TqLoScriptVarItemWidget> alive(this);
    QAction* chosen = menu->exec(QCursor::pos());
    if (alive && chosen)
        OnMenuTriggered(chosen);
}

void TqLoScriptVarItemWidget::OnMenuTriggered(QAction* action)
{
    if (!action || !action->data().canConvert<ACTION_DATA>())
        return;
    const ACTION_DATA data = action->data().value<ACTION_DATA>();
    variable.ParamValue = data.refName;
    variable.ShowValue_CN = data.refSecondName;
    variable.ShowValue_EN = data.refFirstName;
    strResult.clear();
    UpdateView();
    emit SigVarChanged();
}

// --- The list ----------------------------------------------------------------------------

TqLoScriptVarListWidget::TqLoScriptVarListWidget(bool isInput, ScriptVarNames nameSet, QWidget* parent)
    : ZEVCustomWidget(parent), bIsInput(isInput), names(nameSet ? std::move(nameSet) : std::make_shared<QSet<QString>>())
{
    InitUi();
    RetranslateUi();
}

TqLoScriptVarListWidget::~TqLoScriptVarListWidget()
{
    for (const ScriptParamValue::Variable& v : qAsConst(listVars))
        names->remove(v.VariableName);
}

void TqLoScriptVarListWidget::InitUi()
{
    pHeaderRow = new ZEVCustomWidget(this);
    pNameHeader = ScriptLabel(pHeaderRow, "#E0E0E0");
    pNameHeader->setFixedSize(bIsInput ? 118 : 158, 32);
    pTypeHeader = ScriptLabel(pHeaderRow, "#E0E0E0");
    pTypeHeader->setFixedSize(112, 32);
    pValueHeader = ScriptLabel(pHeaderRow, "#E0E0E0");
    pValueHeader->setFixedHeight(32);
    pValueHeader->setVisible(bIsInput);
    auto* header = new QVBoxLayout(pHeaderRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto* headers = new QHBoxLayout;
    headers->addWidget(pNameHeader);
    headers->addWidget(pTypeHeader);
    headers->addWidget(pValueHeader);
    headers->addStretch();
    header->addLayout(headers);
    header->addStretch();

    pFooterRow = new ZEVCustomWidget(this);
    pAddButton = new ZEVCustomPushButton(pFooterRow);
    pAddButton->setFixedSize(32, 32);
    pAddButton->cSetStyleSelector(QStringLiteral("LO_Btn_Add"));
    connect(pAddButton, &QPushButton::clicked, this, &TqLoScriptVarListWidget::OnAddClicked);
    auto* footer = new QVBoxLayout(pFooterRow);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(0);
    footer->addStretch();
    auto* add = new QHBoxLayout;
    add->addWidget(pAddButton);
    add->addStretch();
    footer->addLayout(add);

    pListWidget = new ZEVCustomListWidget(this);
    pListWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pListWidget->setFrameShape(QFrame::NoFrame);
    pListWidget->setFixedHeight(0);
    pListWidget->cSetStyleSelector(QStringLiteral("Null"));
    pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pHeaderRow);
    column->addWidget(pListWidget);
    column->addWidget(pFooterRow);
    pHeaderRow->setVisible(bEditMode);
    pFooterRow->setVisible(bEditMode);
    UpdateLayout();
}

void TqLoScriptVarListWidget::RetranslateUi()
{
    pNameHeader->setText(ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Variable Name")));
    pTypeHeader->setText(ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Type")));
    pValueHeader->setText(ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Initial Value")));
    for (int row = 0; row < Count(); ++row)
        if (TqLoScriptVarItemWidget* item = ItemAt(row))
            item->UpdateView();
}

int TqLoScriptVarListWidget::Count() const
{
    return pListWidget->count();
}

TqLoScriptVarItemWidget* TqLoScriptVarListWidget::ItemAt(int row) const
{
    return qobject_cast<TqLoScriptVarItemWidget*>(pListWidget->itemWidget(pListWidget->item(row)));
}

int TqLoScriptVarListWidget::RowOf(QObject* item) const
{
    for (int row = 0; row < Count(); ++row)
        if (ItemAt(row) == item)
            return row;
    return -1;
}

TqLoScriptVarItemWidget* TqLoScriptVarListWidget::AddItem()
{
    auto* row = new TqLoScriptVarItemWidget(bIsInput, this);
    auto* entry = new QListWidgetItem(pListWidget);
    pListWidget->setItemWidget(entry, row);
    row->SetEditMode(bEditMode);
    row->SetMenuMap(mapTypeMenus);
    row->installEventFilter(this);
    connect(row, &TqLoScriptVarItemWidget::SigDelete, this, &TqLoScriptVarListWidget::OnItemDelete);
    connect(row, &TqLoScriptVarItemWidget::SigVarChanged, this, &TqLoScriptVarListWidget::OnItemVarChanged);
    return row;
}

void TqLoScriptVarListWidget::RemoveEntry(int row)
{
    // Deferred: the row may be the sender of the signal being handled.
    QListWidgetItem* entry = pListWidget->item(row);
    if (QWidget* widget = pListWidget->itemWidget(entry)) {
        widget->removeEventFilter(this);
        pListWidget->removeItemWidget(entry);
        widget->hide();
        widget->deleteLater();
    }
    delete pListWidget->takeItem(row);
}

void TqLoScriptVarListWidget::OnAddClicked()
{
    const QString prefix = bIsInput ? QStringLiteral("in") : QStringLiteral("out");
    TqLoScriptVarItemWidget* row = AddItem();
    int j = 0;
    while (j < names->size() && names->contains(prefix + QString::number(j)))
        ++j;
    ScriptParamValue::Variable v;
    v.VariableName = prefix + QString::number(j);
    v.DataType = QStringLiteral("int");
    row->SetVariable(v);
    names->insert(v.VariableName);
    listVars.append(v);
    UpdateLayout();
}

void TqLoScriptVarListWidget::OnItemDelete()
{
    const int row = RowOf(sender());
    if (row >= 0 && row < listVars.size()) {
        names->remove(listVars.at(row).VariableName);
        listVars.removeAt(row);
        RemoveEntry(row);
    }
    UpdateLayout();
}

void TqLoScriptVarListWidget::OnItemVarChanged()
{
    auto* item = qobject_cast<TqLoScriptVarItemWidget*>(sender());
    const int row = RowOf(item);
    if (row < 0 || row >= listVars.size())
        return;
    const QString oldName = listVars.at(row).VariableName;
    const QString newName = item->GetVariable().VariableName;
    if (newName != oldName) {
        if (names->contains(newName)) {
            const QPointer<TqLoScriptVarListWidget> alive(this);
            const QPointer<TqLoScriptVarItemWidget> aliveItem(item);
            ZEVCustomMessageBox::error(this, ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget",
                                                                          "The variable name already exists.")),
                                       ScriptText(QT_TRANSLATE_NOOP("TqLoScriptParamWidget", "Prompt")), 1, QString());
            if (alive && aliveItem && row < listVars.size())
                aliveItem->SetVariable(listVars.at(row));
            return;
        }
        names->remove(oldName);
        names->insert(newName);
    }
    listVars[row] = item->GetVariable();
}

void TqLoScriptVarListWidget::SetEditMode(bool edit)
{
    bEditMode = edit;
    pHeaderRow->setVisible(edit);
    pFooterRow->setVisible(edit);
    for (int row = 0; row < Count(); ++row)
        if (TqLoScriptVarItemWidget* item = ItemAt(row))
            item->SetEditMode(edit);
    UpdateLayout();
}

void TqLoScriptVarListWidget::SetMenuMap(const QMap<QString, QMenu*>& menus)
{
    mapTypeMenus = menus;
    for (int row = 0; row < Count(); ++row)
        if (TqLoScriptVarItemWidget* item = ItemAt(row))
            item->SetMenuMap(menus);
}

void TqLoScriptVarListWidget::SetVarList(const QList<ScriptParamValue::Variable>& vars)
{
    for (int row = 0; row < Count(); ++row)
        if (TqLoScriptVarItemWidget* item = ItemAt(row))
            names->remove(item->GetVariable().VariableName);
    listVars = vars;
    while (Count() < listVars.size())
        AddItem();
    while (Count() > listVars.size())
        RemoveEntry(0);
    for (int row = 0; row < Count(); ++row)
        if (TqLoScriptVarItemWidget* item = ItemAt(row)) {
            item->SetVariable(listVars.at(row));
            item->SetEditMode(bEditMode);
            names->insert(listVars.at(row).VariableName);
        }
    SetResults(mapResults);
    UpdateLayout();
}

void TqLoScriptVarListWidget::SetResults(const QMap<QString, QString>& results)
{
    mapResults = results;
    for (int row = 0; row < Count(); ++row)
        if (TqLoScriptVarItemWidget* item = ItemAt(row))
            item->SetResult(mapResults.value(item->GetVariable().VariableName));
}

void TqLoScriptVarListWidget::UpdateLayout()
{
    const bool empty = Count() == 0;
    pHeaderRow->setFixedHeight(empty ? 38 : 34);
    pFooterRow->setFixedHeight(empty ? 42 : 32);
    int rows = 0;
    for (int row = 0; row < Count(); ++row) {
        TqLoScriptVarItemWidget* item = ItemAt(row);
        const int h = item ? item->height() : 0;
        pListWidget->item(row)->setSizeHint(QSize(width(), h));
        rows += h;
    }
    pListWidget->setFixedHeight(rows);
    setFixedHeight(bEditMode ? pHeaderRow->height() + rows + pFooterRow->height() : rows);
}

bool TqLoScriptVarListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && qobject_cast<TqLoScriptVarItemWidget*>(watched) &&
        RowOf(watched) >= 0)
        UpdateLayout();
    return ZEVCustomWidget::eventFilter(watched, event);
}
