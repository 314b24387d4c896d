#pragma once
// The rows of a log table's last query. The update thread creates items while
// it runs; the GUI thread reads, sorts and clears them only while it is
// stopped or after it ended, so there is no lock.
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

struct LogTableItem
{
    int id = 0; // process-wide running number, from 1
    QString index;
    QString type;
    QString time;
    QString content;
};

class LogTableData
{
public:
    // The window holds the newest rows; the map is trimmed when it grows past
    // kItemLimit, down to kItemsKept.
    static constexpr int kWindowLimit = 1000;
    static constexpr int kItemLimit = 110000;
    static constexpr int kItemsKept = 105000;

    LogTableData() = default;
    ~LogTableData();
    LogTableData(const LogTableData&) = delete;
    LogTableData& operator=(const LogTableData&) = delete;

    // A new item with the next id, owned by the data.
    LogTableItem* createItem();
    // Brings the window up to the newest items; true when it changed and
    // `append` asked for the new items.
    bool updateWindow(bool append);
    void trimItems();
    void clear();
    void setSortAscending(bool ascending);
    bool sortAscending() const { return m_ascending; }
    // The shown list becomes the window, in the current order.
    void resort();

    int count() const { return m_shown.size(); }
    LogTableItem* itemAt(int row) const;
    int indexOf(const LogTableItem* item) const;
    LogTableItem* itemById(int id) const;
    int itemCount() const { return m_items.size(); }
    int windowCount() const { return m_window.size(); }

private:
    void sortShown();

    bool m_ascending = true;
    int m_first = 0;
    int m_count = 0;
    QList<LogTableItem*> m_shown;
    QList<LogTableItem*> m_window;
    QMap<int, LogTableItem*> m_items; // owns the items
};
