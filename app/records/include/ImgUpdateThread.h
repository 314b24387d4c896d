#pragma once
// Reads one page of a camera's image list in the background (type 0: the
// images stored during runs, other types: the test images) and turns each
// listed image into an item with its thumbnail in the store. In names-only
// mode it just collects the names of the listed images.
//
// The object lives in the GUI thread and is reused for every query: setters
// while it is idle, then Restart. Results arrive queued through the signals.
// The store belongs to the caller, who touches it only while the thread is
// stopped (SetStop true) or after SigEndThread.
#include <QImage>
#include <QMap>
#include <QStringList>

#include "DeviceImageBuffer.h"
#include "ImageListPassThread.h"
#include "TqLoControlInterface.h"

class ImgListViewData;
struct ImageListDocument;

class ImgUpdateThread : public ImageListPassThread
{
    Q_OBJECT
public:
    static constexpr int kCacheSize = 500;
    static constexpr int kThumbnailWidth = 616;
    static constexpr int kThumbnailHeight = 512;
    static constexpr int kNameBufferSize = 128;
    static constexpr const char* kListDumpName = "TestImgList.json";

    // store: not owned, never null.
    ImgUpdateThread(int type, ImgListViewData* store, QObject* parent = nullptr);
    ~ImgUpdateThread() override;

    void SetQuery(const TqLoControlInterface::ImageQuery& query) { m_query = query; }
    void SetCreateItems(bool create) { m_createItems = create; }
    // Empties the store, the total, the thumbnail cache and the page names;
    // for an idle thread.
    void Reset();
    // Names of the images the last pass listed, in list order.
    QStringList GetPageImageNames() const { return m_pageNames; }

signals:
    // nType 0 from a pass over stored images, 1 over test images.
    void SigEndThread(int nType, bool bResult, QString strError);
    void SigImgTotalNumChanged(int nTotalNum);
    void SigThreadStart();
    void SigThreadEnd();

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    int PassType() const { return m_type == 0 ? 0 : 1; }
    // What the listed images may be: what the camera stores while running,
    // or the test images' formats.
    const char* Formats() const
    {
        return m_type == 0 ? DeviceImageBuffer::kStoredImageFormats : DeviceImageBuffer::kTestImageFormats;
    }
    void UpdateImages();
    bool getImgList(QByteArray* list);
    bool parseImgList(const QByteArray& list);
    bool getImgData(const QString& name);
    QImage Thumbnail(const QString& name);
    void CacheImage(const QString& name, const QImage& image);
    void dumpImgListJson(const QByteArray& list) const;
    void dumpImgData(const QString& name) const;

    const int m_type;
    ImgListViewData* const m_store;
    DeviceImageBuffer m_image;
    int m_total = 0;
    TqLoControlInterface::ImageQuery m_query;
    QMap<QString, QImage> m_cache;
    QStringList m_cacheOrder;
    bool m_createItems = true;
    QStringList m_pageNames;
};
