#pragma once
// The item store of the test-image strip (ThumbnailItemStore.h), which can
// also drop and reorder single rows. Those row changes, like every other
// change from the GUI thread, happen only while the update thread is stopped.
#include <QImage>
#include <QString>

#include "ThumbnailItemStore.h"

struct QImageListViewItem
{
    enum DropMark { NoDropMark = 0, DropBefore = 1, DropAfter = 2 };

    QImageListViewItem();

    qint64 key = 0;      // creation number, unique in the process
    QString index;       // the camera's, or the store's count for a local add
    QString name;        // the image's file name on the camera
    QString date;
    QString type;
    int runStatus = -1;  // -1 no verdict yet, 0 OK, 1 NG
    // Made in the update thread, so images, not pixmaps.
    QImage thumbnail;    // at most 128 by 94 pixels
    QImage closeIcon;    // the delete button as it is drawn
    int dropIndicator = NoDropMark;

    static qint64 NextKey();
    static QImage CloseIcon(bool hovered);
};

class QImageListViewData : public ThumbnailItemStore<QImageListViewItem, qint64>
{
public:
    // Appends to the pending list, which keeps the newest kWindowSize.
    void AppendItem(QImageListViewItem* item);
    // Drops the row's item from both lists and deletes it; the count drops
    // by one even for a row beyond the lists. A negative row changes nothing.
    void RemoveAt(int row);
    // Moves the pending entry at `from` to `to` and publishes; the map is
    // rebuilt in the new order (key i is the i-th row).
    void MoveItem(int from, int to, QImageListViewItem* item);
};
