#include "LogTableData.h"

#include <QAtomicInt>

#include <algorithm>

namespace {
QAtomicInt g_lastLogItemId;
} // namespace

LogTableData::~LogTableData()
{
    clear();
}

LogTableItem* LogTableData::createItem()
{
    auto item = std::make_unique<LogTableItem>();
    item->id = g_lastLogItemId.fetchAndAddOrdered(1) + 1;
    LogTableItem* raw = item.release();
    m_items.insert(raw->id, raw);
    return raw;
}

bool LogTableData::updateWindow(bool append)
{
    if (m_items.isEmpty())
        return false;
    const int smallest = m_items.firstKey();
    const int largest = m_items.lastKey();
    const int first = m_items.size() <= kWindowLimit ? smallest : largest - (kWindowLimit - 1);
    const int count = largest - first + 1;
    const int oldEnd = m_first + m_count;
    const bool changed = first != m_first || count != m_count;
    m_first = first;
    m_count = count;
    if (!changed || !append)
        return false;
    for (int id = std::max(first, oldEnd); id <= first + count - 1; ++id) {
        LogTableItem* item = m_items.value(id);
        if (!item)
            continue; // ids of other tables' items
        m_window.append(item);
        if (m_window.size() > kWindowLimit)
            m_window.removeFirst();
    }
    return true;
}

void LogTableData::trimItems()
{
    if (m_items.size() <= kItemLimit)
        return;
    while (m_items.size() > kItemsKept) {
        LogTableItem* item = m_items.take(m_items.firstKey());
        m_window.removeOne(item);
        m_shown.removeOne(item);
        delete item;
    }
}

void LogTableData::clear()
{
    m_first = 0;
    m_count = 0;
    m_shown.clear();
    m_window.clear();
    qDeleteAll(m_items);
    m_items.clear();
}

void LogTableData::setSortAscending(bool ascending)
{
    if (ascending == m_ascending)
        return;
    m_ascending = ascending;
    sortShown();
}

void LogTableData::resort()
{
    m_shown = m_window;
    if (!m_ascending)
        sortShown();
}

void LogTableData::sortShown()
{
    std::sort(m_shown.begin(), m_shown.end(), [this](const LogTableItem* a, const LogTableItem* b) {
        return m_ascending ? a->id < b->id : a->id > b->id;
    });
}

LogTableItem* LogTableData::itemAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? m_shown.at(row) : nullptr;
}

int LogTableData::indexOf(const LogTableItem* item) const
{
    return m_shown.indexOf(const_cast<LogTableItem*>(item));
}

LogTableItem* LogTableData::itemById(int id) const
{
    return m_items.value(id);
}
