#pragma once
// Paints the information tree's cells: label and action cells never look
// selected or hovered, value cells do.
#include <QStyledItemDelegate>

class TqLoDeviceInfoTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TqLoDeviceInfoTreeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
