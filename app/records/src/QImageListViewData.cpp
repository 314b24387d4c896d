#include "QImageListViewData.h"

#include <QAtomicInteger>

QImageListViewItem::QImageListViewItem() : closeIcon(CloseIcon(false)) {}

qint64 QImageListViewItem::NextKey()
{
    // Keys grow across every strip of the process.
    static QAtomicInteger<qint64> lastKey(-1);
    return lastKey.fetchAndAddOrdered(1) + 1;
}

QImage QImageListViewItem::CloseIcon(bool hovered)
{
    return QImage(hovered ? QStringLiteral(":/Client/TqSmartCamClient/btn_close_hover.png")
                          : QStringLiteral(":/Client/TqSmartCamClient/btn_close_normal.png"));
}

void QImageListViewData::AppendItem(QImageListViewItem* item)
{
    AppendPending(item);
}

void QImageListViewData::RemoveAt(int row)
{
    if (row < 0)
        return;
    --m_windowCount;
    // The row's own item goes, found by its pointer: the map may hold items
    // beyond the window, so its position in key order need not be the row.
    QImageListViewItem* item = row < m_visible.size() ? m_visible.at(row)
                             : row < m_pending.size() ? m_pending.at(row)
                                                      : nullptr;
    if (!item)
        return;
    m_visible.removeAll(item);
    m_pending.removeAll(item);
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it.value() == item) {
            m_items.erase(it);
            break;
        }
    }
    delete item;
}

void QImageListViewData::MoveItem(int from, int to, QImageListViewItem* item)
{
    if (!item)
        return;
    if (from >= 0 && from < m_items.size() && from < m_pending.size())
        m_pending.removeAt(from);
    m_pending.removeAll(item); // never listed twice
    m_pending.insert(qBound(0, to, m_pending.size()), item);
    // Items outside the new order would be lost to the map: they go now.
    QMap<qint64, QImageListViewItem*> ordered;
    for (int i = 0; i < m_pending.size(); ++i)
        ordered.insert(i, m_pending.at(i));
    for (QImageListViewItem* kept : qAsConst(m_items))
        if (!m_pending.contains(kept)) {
            m_visible.removeAll(kept);
            delete kept;
        }
    m_items = ordered;
    Publish();
}
