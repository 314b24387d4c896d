#pragma once
// Paints the device tree's rows: camera rows span the whole width (the
// indentation painted over) and, outside the multi-camera view, leave 72
// pixels free on the right; rows placed by the stay-on-top rule look lighter.
#include <QStyledItemDelegate>

class TqLoDeviceTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TqLoDeviceTreeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
