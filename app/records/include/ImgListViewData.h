#pragma once
// The item store of a paged thumbnail list (ThumbnailItemStore.h).
#include <QImage>
#include <QString>

#include "ThumbnailItemStore.h"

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

    static int NextKey();
};

class ImgListViewData : public ThumbnailItemStore<ImgListViewItem, int>
{
};
