#include "CustomTableview.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "CustomItemDelegate.h"
#include "CustomTableModel.h"
#include "ZEVCustom.h"
#include "ZEVCustomLineEdit.h"
#include "ZevTools.h"

namespace {
const char* const kTableRules =
    "QTableView{gridline-color:#666D7A;font-family:'Microsoft yahei';background-color:#393D47;"
    "font-size:14px;border:none;color:#FFFFFF;}"
    "QTableView::item{border:none;outline:none;}"
    "QTableView::item:selected{color:#FFFFFF;background-color:rgba(247,105,0,43);}";
constexpr int kHeaderHeight = 30;
constexpr int kTableRowHeight = 30;
// Above and below a row's text, together.
constexpr int kTextPadding = 8;
constexpr int kIndexColumnWidth = 50;
// Room for the delete and edit buttons side by side.
constexpr int kEditColumnWidth = 64;
} // namespace

CustomTableview::CustomTableview(QWidget* parent) : QTableView(parent)
{
    InitUi();
}

void CustomTableview::InitUi()
{
    m_model = new CustomTableModel(this);
    m_delegate = new CustomItemDelegate(this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The Data column takes what the others leave, so every column fits the
    // editor's narrow table and the row buttons are never scrolled away.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(CustomTableModel::COLUMN_DATA, QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    verticalHeader()->hide();
    // A long tool result wraps in the Data column, its row as high as it
    // needs, rather than being cut in the narrow editor.
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setMinimumSectionSize(kTableRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click gives it the focus, so that the Delete key reaches it.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    horizontalHeader()->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/HorHeaderView_LO.qss")));
    setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss"))
                  + QLatin1String(kTableRules));
    setShowGrid(true);
    connect(m_model, &CustomTableModel::dispose, this, &CustomTableview::onModelDispose);
    connect(m_delegate, &CustomItemDelegate::clickEdit, this, &CustomTableview::clickEdit);
    connect(m_delegate, &CustomItemDelegate::clickDelete, this, &CustomTableview::onDeleteItem);
    SetColumnWidths();
}

void CustomTableview::SetColumnWidths()
{
    const bool chinese = TQRInterface::language() == QLatin1String("CH");
    setColumnWidth(CustomTableModel::COLUMN_INDEX, kIndexColumnWidth);
    setColumnWidth(CustomTableModel::COLUMN_SEPARATOR, chinese ? 50 : 70);
    setColumnWidth(CustomTableModel::COLUMN_EDIT, kEditColumnWidth);
}

void CustomTableview::AddItem(const FormatParam& item)
{
    if (!m_model)
        return;
    m_model->AddItem(item);
    const int row = m_model->rowCount() - 1;
    OpenCustomEditor(row, item);
    OpenButtons(row, CustomTableModel::IsStatusItem(item));
}

void CustomTableview::AddItem(const FormatArrayParam& array)
{
    if (!m_model)
        return;
    m_model->AddItem(array);
    OpenButtons(m_model->rowCount() - 1, true);
}

void CustomTableview::Clear()
{
    if (m_model)
        m_model->Clear();
}

void CustomTableview::GetItems(FormatEditList* out) const
{
    if (m_model && out)
        *out = m_model->GetItems();
}

void CustomTableview::SetItems(const FormatEditList& list)
{
    if (!m_model)
        return;
    m_model->SetItems(list);
    OpenRowEditors();
}

void CustomTableview::UpdateItem(int row, const FormatParam& item)
{
    if (!m_model)
        return;
    m_model->UpdateItem(row, item);
    viewport()->update();
}

void CustomTableview::UpdateArray(int row, const FormatArrayParam& array)
{
    if (!m_model)
        return;
    m_model->UpdateArray(row, array);
    viewport()->update();
}

void CustomTableview::SetSeparator(const QString& separator)
{
    if (!m_model)
        return;
    m_model->SetSeparator(separator);
    viewport()->update();
}

void CustomTableview::RetranslateUi()
{
    if (m_model)
        m_model->InitHeaders();
}

void CustomTableview::OpenButtons(int row, bool showEdit)
{
    m_delegate->PrepareButtons(showEdit);
    openPersistentEditor(m_model->index(row, CustomTableModel::COLUMN_EDIT));
}

void CustomTableview::OpenCustomEditor(int row, const FormatParam& item)
{
    if (!item.isCustomEdit)
        return;
    const QModelIndex index = m_model->index(row, CustomTableModel::COLUMN_DATA);
    m_delegate->PrepareCustomText(item);
    openPersistentEditor(index);
    if (auto* edit = qobject_cast<QLineEdit*>(indexWidget(index)))
        edit->deselect();
}

void CustomTableview::OpenRowEditors()
{
    const FormatEditList list = m_model->GetItems();
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        bool showEdit = true;
        if (list.params.contains(row)) {
            const FormatParam& item = list.params[row];
            showEdit = CustomTableModel::IsStatusItem(item);
            OpenCustomEditor(row, item);
        }
        OpenButtons(row, showEdit);
    }
}

void CustomTableview::onModelDispose()
{
    m_model = nullptr;
}

void CustomTableview::onDeleteItem(int nIndex)
{
    if (!m_model)
        return;
    m_model->RemoveItem(nIndex);
    OpenRowEditors();
    emit sigUpdatePrompt();
}

void CustomTableview::OnCustomSymChanged()
{
    auto* edit = qobject_cast<ZEVCustomLineEdit*>(sender());
    if (!edit || !m_model)
        return;
    // A typed text replaces the item's texts; it keeps its separator, as
    // every other item does.
    const int row = edit->cUserData().toInt();
    FormatParam item;
    item.isCustomEdit = true;
    item.paramValue = edit->text();
    item.showValueCn = item.paramValue;
    item.showValueEn = item.paramValue;
    item.separator = m_model->GetItems().params.value(row).separator;
    m_model->UpdateItem(row, item);
}

int CustomTableview::sizeHintForRow(int row) const
{
    // As high as its texts need at their columns' widths. Qt's own hint is
    // bounded by the row buttons' fixed height, which would cut a wrapped text.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return QTableView::sizeHintForRow(row);
    QStyleOptionViewItem option = viewOptions();
    int hint = kTableRowHeight;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QModelIndex index = m_model->index(row, column);
        option.rect = QRect(0, 0, columnWidth(column), qMax(1, rowHeight(row)));
        hint = qMax(hint, itemDelegate(index)->sizeHint(option, index).height() + kTextPadding);
        if (QWidget* editor = indexWidget(index))
            hint = qMax(hint, editor->sizeHint().height());
    }
    return hint;
}

void CustomTableview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedRow = rowAt(event->pos().y());
        if (m_pressedRow >= 0)
            m_dragging = true;
    }
    QTableView::mousePressEvent(event);
}

void CustomTableview::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        const int target = rowAt(event->pos().y());
        if (target >= 0 && target != m_pressedRow)
            MoveRow(m_pressedRow, target);
    }
    m_dragging = false;
    QTableView::mouseReleaseEvent(event);
}

void CustomTableview::MoveRow(int from, int to)
{
    if (!m_model)
        return;
    FormatEditList list = m_model->GetItems();
    const bool single = list.params.contains(from);
    const FormatParam item = list.params.take(from);
    const FormatArrayParam array = list.arrayParams.take(from);
    // Every row between the two takes one step towards the gap, in its own map.
    const int step = from < to ? 1 : -1;
    for (int e = from + step; e != to + step; e += step) {
        if (list.params.contains(e))
            list.params.insert(e - step, list.params.take(e));
        else if (list.arrayParams.contains(e))
            list.arrayParams.insert(e - step, list.arrayParams.take(e));
    }
    if (single)
        list.params.insert(to, item);
    else
        list.arrayParams.insert(to, array);
    SetItems(list);
    emit sigUpdatePrompt();
}

void CustomTableview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (!selectionModel())
            return;
        const int row = currentIndex().row();
        if (row >= 0)
            onDeleteItem(row);
    }
    QTableView::keyPressEvent(event);
}

void CustomTableview::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    SetColumnWidths();
    viewport()->update();
}
