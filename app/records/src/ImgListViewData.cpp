#include "ImgListViewData.h"

#include <QAtomicInt>

int ImgListViewItem::NextKey()
{
    // Keys grow across every store of the process.
    static QAtomicInt lastKey(-1);
    return lastKey.fetchAndAddOrdered(1) + 1;
}
