#include "TqLoDeviceTreeDelegate.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPainter>

#include "TqLoDeviceTree.h"

namespace {

// Qt's debug log of the row painter; off unless a logging rule enables it.
Q_LOGGING_CATEGORY(lcDeviceTreePaint, "lotqr.devicetree.paint", QtInfoMsg)

constexpr int kFirstCameraType = 8;
constexpr int kLastCameraType = 11;
constexpr int kActionStripWidth = 72; // room the panel keeps for its row buttons
const QColor kStayTopOverlay(255, 255, 255, 60);

} // namespace

void TqLoDeviceTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    const int type = index.data(DEVICE_TREE_ROLE_ITEM_TYPE).toInt();
    if (index.column() == 0 && type >= kFirstCameraType && type <= kLastCameraType) {
        copy.rect.setLeft(0);
        const QObject* tree = parent();
        if (!tree || tree->property("MultiCam").toString() != QLatin1String("True"))
            copy.rect.setRight(copy.rect.right() - kActionStripWidth);
    }
    const QWidget* widget = copy.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);
    qCDebug(lcDeviceTreePaint, "QTreeWidgetItem X:%d", copy.rect.left());
    if (index.data(DEVICE_TREE_ROLE_INSERTED).toInt() != 0) {
        QRect overlay = copy.rect;
        overlay.setLeft(0);
        painter->fillRect(overlay, kStayTopOverlay);
    }
}

QSize TqLoDeviceTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant hint = index.data(Qt::SizeHintRole);
    if (hint.canConvert<QSize>()) {
        const QSize size = hint.toSize();
        if (hint.isValid() && size.width() >= 0 && size.height() >= 0)
            return size;
    }
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    const QWidget* widget = copy.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &copy, QSize(), widget);
}
