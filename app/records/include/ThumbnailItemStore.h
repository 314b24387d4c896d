#pragma once
// The item store both thumbnail lists share: the update thread creates items
// and collects them into the pending list while a pass runs; the view
// publishes the pending list as its rows when the pass has ended. No lock:
// the GUI thread changes the store only while the thread is stopped.
//
// Item needs a `key` field of type Key and a static Key NextKey(), the
// process-wide creation counter of its kind: keys only grow.
#include <QList>
#include <QMap>

#include <algorithm>

template <typename Item, typename Key>
class ThumbnailItemStore
{
public:
    static constexpr int kWindowSize = 1000;
    static constexpr int kTrimAbove = 10000;
    static constexpr int kTrimTo = 5000;

    ThumbnailItemStore() = default;
    ~ThumbnailItemStore() { Clear(); }
    ThumbnailItemStore(const ThumbnailItemStore&) = delete;
    ThumbnailItemStore& operator=(const ThumbnailItemStore&) = delete;

    // The store owns the item; it lives until its map entry is erased.
    Item* CreateItem()
    {
        auto* item = new Item;
        item->key = Item::NextKey();
        m_items.insert(item->key, item);
        return item;
    }

    // Moves the window over the newest keys; with appendNew, the keys that
    // entered it join the pending list. True when the window changed.
    bool UpdateWindow(bool appendNew)
    {
        const Key oldStart = m_windowStart;
        const Key oldCount = m_windowCount;
        if (m_items.isEmpty())
            return false;
        const Key last = m_items.lastKey();
        m_windowStart = m_items.size() <= kWindowSize ? m_items.firstKey() : last - (kWindowSize - 1);
        m_windowCount = last - m_windowStart + 1;
        const bool changed = m_windowStart != oldStart || m_windowCount != oldCount;
        if (!changed || !appendNew)
            return changed;
        for (Key key = std::max(m_windowStart, Key(oldStart + oldCount)); key <= last; ++key)
            AppendPending(m_items.value(key, nullptr));
        return true;
    }

    void Publish() { m_visible = m_pending; }

    void Trim()
    {
        if (m_items.size() <= kTrimAbove)
            return;
        while (m_items.size() > kTrimTo) {
            Item* oldest = m_items.take(m_items.firstKey());
            m_pending.removeAll(oldest);
            m_visible.removeAll(oldest);
            delete oldest;
        }
    }

    void Clear()
    {
        m_windowStart = 0;
        m_windowCount = 0;
        m_visible.clear();
        m_pending.clear();
        qDeleteAll(m_items);
        m_items.clear();
    }

    Item* ItemAt(int row) const { return row >= 0 && row < m_visible.size() ? m_visible.at(row) : nullptr; }
    int RowOf(const Item* item) const { return m_visible.indexOf(const_cast<Item*>(item)); }
    Item* ItemByKey(Key key) const { return m_items.value(key, nullptr); }
    int Count() const { return int(m_windowCount); }
    int VisibleCount() const { return m_visible.size(); }
    int PendingCount() const { return m_pending.size(); }
    int ItemCount() const { return m_items.size(); }

protected:
    void AppendPending(Item* item)
    {
        m_pending.append(item);
        if (m_pending.size() > kWindowSize)
            m_pending.removeFirst();
    }

    Key m_windowStart = 0;
    Key m_windowCount = 0;
    QList<Item*> m_visible;
    QList<Item*> m_pending;
    QMap<Key, Item*> m_items;
};
