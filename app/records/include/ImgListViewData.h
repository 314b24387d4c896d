#pragma once
// The item store of a paged thumbnail list: the update thread creates items
// and collects them into the pending list while a pass runs; the view
// publishes the pending list as its rows when the pass has ended. No lock:
// the GUI thread changes the store only while the thread is stopped.
#include <QList>
#include <QMap>
#include <QImage>
#include <QString>

struct ImgListViewItem
{
    int key = 0;        // creation number, unique in the process
    QString index;
    QString name;       // the image's file name on the camera
    QString date;
    QString type;
    QString runStatus;  // "0" OK, "1" NG, anything else no verdict
    // Made in the update thread, so an image, not a pixmap; null when the
    // image could not be read or decoded.
    QImage thumbnail;
};

class ImgListViewData
{
public:
    static constexpr int kWindowSize = 1000;
    static constexpr int kTrimAbove = 10000;
    static constexpr int kTrimTo = 5000;

    ImgListViewData() = default;
    ~ImgListViewData();
    ImgListViewData(const ImgListViewData&) = delete;
    ImgListViewData& operator=(const ImgListViewData&) = delete;

    // The store owns the item; it lives until Clear or Trim erases it.
    ImgListViewItem* CreateItem();
    // Moves the window over the newest keys; with appendNew, the keys that
    // entered it join the pending list. True when the window changed.
    bool UpdateWindow(bool appendNew);
    void Publish() { m_visible = m_pending; }
    void Trim();
    void Clear();

    ImgListViewItem* ItemAt(int row) const;
    int RowOf(const ImgListViewItem* item) const { return m_visible.indexOf(const_cast<ImgListViewItem*>(item)); }
    ImgListViewItem* ItemByKey(int key) const { return m_items.value(key, nullptr); }
    int Count() const { return m_windowCount; }
    int VisibleCount() const { return m_visible.size(); }
    int PendingCount() const { return m_pending.size(); }
    int ItemCount() const { return m_items.size(); }

private:
    void AppendPending(ImgListViewItem* item);

    int m_windowStart = 0;
    int m_windowCount = 0;
    QList<ImgListViewItem*> m_visible;
    QList<ImgListViewItem*> m_pending;
    QMap<int, ImgListViewItem*> m_items;
};
