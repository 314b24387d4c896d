#pragma once
// Reads the current camera's whole test-image list in the background and
// turns each image into an item of the strip's store, with a thumbnail of at
// most 128 by 94 pixels. Thumbnails are cached by name until ClearCache.
//
// The object lives in the GUI thread and is reused for every reload through
// Restart; results arrive queued through the signals. The GUI thread touches
// the store only while the thread is stopped (SetStop true) or after
// SigEndThread.
#include <QImage>
#include <QMap>

#include "DeviceImageBuffer.h"
#include "ImageListPassThread.h"

class QImageListViewData;

class QImageUpdateThread : public ImageListPassThread
{
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 128;
    static constexpr int kThumbnailHeight = 94;

    // store: not owned, never null.
    explicit QImageUpdateThread(QImageListViewData* store, QObject* parent = nullptr);
    ~QImageUpdateThread() override;

    // Forgets the total and the thumbnails; for a stopped thread.
    void ClearCache();

signals:
    void SigEndThread();
    void SigImgTotalNumChanged(int nImgTotalNum);
    void SigThreadStart();
    void SigThreadEnd();

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    bool getImgList(QByteArray* list);
    bool parseImgList(const QByteArray& list);
    bool getImgData(const QString& name);
    QImage Thumbnail(const QString& name);
    void dumpImgData(const QString& name) const;

    QImageListViewData* const m_store;
    DeviceImageBuffer m_image;
    int m_total = 0;
    QMap<QString, QImage> m_cache;
};
