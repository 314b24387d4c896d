#include "CustomItemDelegate.h"

#include <QRegExpValidator>

#include "BtnWidget.h"
#include "CustomTableModel.h"
#include "CustomTableview.h"
#include "ZEVCustomLineEdit.h"

namespace {
// What a custom text may hold.
const QString kCustomTextPattern = QStringLiteral("[A-Za-z0-9_.!@#^\\-_=+,]{1,63}$");
constexpr int kButtonRowHeight = 24;
} // namespace

CustomItemDelegate::CustomItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CustomItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    if (index.column() == CustomTableModel::COLUMN_EDIT) {
        auto* buttons = new BtnWidget(index.row(), m_showEdit, parent);
        buttons->setFixedHeight(kButtonRowHeight);
        connect(buttons, &BtnWidget::clickEdit, this, &CustomItemDelegate::clickEdit);
        connect(buttons, &BtnWidget::clickDelete, this, &CustomItemDelegate::clickDelete);
        return buttons;
    }
    if (index.column() != CustomTableModel::COLUMN_DATA)
        return nullptr;
    auto* edit = new ZEVCustomLineEdit(parent, 1);
    edit->cSetUserData(index.row());
    edit->setValidator(new QRegExpValidator(QRegExp(kCustomTextPattern, Qt::CaseSensitive), edit));
    edit->setText(m_customItem.paramValue);
    // The editor sits on the view's viewport.
    auto* view = parent ? qobject_cast<CustomTableview*>(parent->parentWidget()) : nullptr;
    if (view)
        connect(edit, &QLineEdit::editingFinished, view, &CustomTableview::OnCustomSymChanged);
    return edit;
}

void CustomItemDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void CustomItemDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}
