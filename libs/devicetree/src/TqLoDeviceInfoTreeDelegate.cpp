#include "TqLoDeviceInfoTreeDelegate.h"

#include <QApplication>

#include "TqLoDeviceInfoTree.h"

void TqLoDeviceInfoTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    if (!TqLoDeviceInfoTree::isCopyableCell(index))
        copy.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    const QWidget* widget = copy.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);
}
