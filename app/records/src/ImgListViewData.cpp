#include "ImgListViewData.h"

#include <QAtomicInt>
#include <algorithm>

namespace {
// Keys grow across every store of the process.
QAtomicInt g_lastItemKey(-1);
} // namespace

ImgListViewData::~ImgListViewData()
{
    Clear();
}

ImgListViewItem* ImgListViewData::CreateItem()
{
    auto* item = new ImgListViewItem;
    item->key = g_lastItemKey.fetchAndAddOrdered(1) + 1;
    m_items.insert(item->key, item);
    return item;
}

bool ImgListViewData::UpdateWindow(bool appendNew)
{
    const int oldStart = m_windowStart;
    const int oldCount = m_windowCount;
    if (m_items.isEmpty())
        return false;
    const int last = m_items.lastKey();
    m_windowStart = m_items.size() <= kWindowSize ? m_items.firstKey() : last - (kWindowSize - 1);
    m_windowCount = last - m_windowStart + 1;
    const bool changed = m_windowStart != oldStart || m_windowCount != oldCount;
    if (!changed || !appendNew)
        return changed;
    for (int key = std::max(m_windowStart, oldStart + oldCount); key <= last; ++key)
        AppendPending(m_items.value(key, nullptr));
    return true;
}

void ImgListViewData::AppendPending(ImgListViewItem* item)
{
    m_pending.append(item);
    if (m_pending.size() > kWindowSize)
        m_pending.removeFirst();
}

void ImgListViewData::Trim()
{
    if (m_items.size() <= kTrimAbove)
        return;
    while (m_items.size() > kTrimTo) {
        ImgListViewItem* oldest = m_items.take(m_items.firstKey());
        m_pending.removeAll(oldest);
        m_visible.removeAll(oldest);
        delete oldest;
    }
}

void ImgListViewData::Clear()
{
    m_windowStart = 0;
    m_windowCount = 0;
    m_visible.clear();
    m_pending.clear();
    qDeleteAll(m_items);
    m_items.clear();
}

ImgListViewItem* ImgListViewData::ItemAt(int row) const
{
    return row >= 0 && row < m_visible.size() ? m_visible.at(row) : nullptr;
}
