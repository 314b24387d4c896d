#include "ImgUpdateThread.h"

#include <QMutexLocker>

#include "CameraPicture.h"
#include "ImageListDocument.h"
#include "ImgListViewData.h"
#include "OxaLog.h"
#include "RecordsDevice.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

namespace {
constexpr int kLoadingId = 0;
using records::CurrentControl;
} // namespace

ImgUpdateThread::ImgUpdateThread(int type, ImgListViewData* store, QObject* parent)
    : ImageListPassThread(parent), m_type(type), m_store(store)
{
    connect(this, &ImgUpdateThread::SigThreadStart, this, &ImgUpdateThread::OnSigThreadStart);
    connect(this, &ImgUpdateThread::SigThreadEnd, this, &ImgUpdateThread::OnSigThreadEnd);
}

ImgUpdateThread::~ImgUpdateThread()
{
    SetStop(true);
}

void ImgUpdateThread::Reset()
{
    m_store->Clear();
    SetStop(false);
    m_total = 0;
    m_cache.clear();
    m_cacheOrder.clear();
    m_pageNames.clear();
}

void ImgUpdateThread::OnSigThreadStart()
{
    ZEVCustomLoadingDialog::showLoading(tr("Refreshing image list..."), kLoadingId);
}

void ImgUpdateThread::OnSigThreadEnd()
{
    ZEVCustomLoadingDialog::hideLoading(kLoadingId);
}

void ImgUpdateThread::run()
{
    if (IsStopping())
        return;
    emit SigThreadStart();
    if (m_type == 0)
        LOTQR_LOG(oxalog::Trace, "updateDeviceImg");
    else
        LOTQR_LOG(oxalog::Trace, "updateDeviceTestImg");
    UpdateImages();
    emit SigThreadEnd();
}

void ImgUpdateThread::UpdateImages()
{
    QByteArray list;
    if (!getImgList(&list)) {
        LOTQR_LOG(oxalog::Error, "Getting image list failed.");
        emit SigEndThread(PassType(), false, tr("Getting image list failed."));
        return;
    }
    if (!parseImgList(list)) {
        if (IsStopping())
            return; // a newer query follows: no total of 0 for it to show
        // A list that does not parse is an error for stored images too, not
        // an empty list: the next list reports its total again.
        m_total = 0;
        if (m_type != 0)
            dumpImgListJson(list);
        LOTQR_LOG(oxalog::Error, "Parsing image list failed.");
        emit SigEndThread(PassType(), false, tr("Parsing image list failed."));
        return;
    }
    const bool changed = m_store->UpdateWindow(true);
    if ((changed && !IsStopping()) || !m_createItems)
        emit SigEndThread(PassType(), true, QString());
    m_store->Trim();
}

bool ImgUpdateThread::getImgList(QByteArray* list)
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return false;
    // A query writes its filter nodes, then reads the list into the control
    // object's one list buffer: two threads (a page's list and its names-only
    // pass) must not interleave those steps, nor overwrite the buffer before
    // it is copied.
    static QMutex queryMutex;
    QMutexLocker lock(&queryMutex);
    void* buffer = nullptr;
    int length = 0;
    const bool ok = m_type == 0 ? control->QuerySaveImage(&m_query, &buffer, &length)
                                : control->QueryTestImage(&m_query, &buffer, &length);
    if (!ok) {
        const QByteArray error = control->GetLastErrorString().toLocal8Bit();
        if (m_type == 0)
            LOTQR_LOG(oxalog::Error, "QueryDeviceImg Failed %s", error.constData());
        else
            LOTQR_LOG(oxalog::Error, "QueryDeviceTestImg Failed %s", error.constData());
        return false;
    }
    *list = buffer && length > 0 ? QByteArray(static_cast<const char*>(buffer), length) : QByteArray();
    return true;
}

bool ImgUpdateThread::parseImgList(const QByteArray& data)
{
    m_pageNames.clear();
    const ImageListDocument list = ImageListDocument::Parse(data.constData(), data.size());
    if (list.totalRead && list.total == 0) {
        m_total = 0;
        LOTQR_LOG(oxalog::Trace, "Img TotalNum %d", 0);
        emit SigImgTotalNumChanged(0);
        return true;
    }
    if (list.totalRead && list.total != m_total) {
        m_total = list.total;
        LOTQR_LOG(oxalog::Trace, "Img TotalNum %d", m_total);
        emit SigImgTotalNumChanged(m_total);
    }
    if (!list.ok()) {
        LOTQR_LOG(oxalog::Error, "%s", list.errorText().toLocal8Bit().constData());
        return false;
    }
    for (const ImageListEntry& entry : list.entries) {
        if (IsStopping()) {
            LOTQR_LOG(oxalog::Error, "isStopRunning");
            return false;
        }
        m_pageNames << entry.name;
        if (!m_createItems)
            continue;
        ImgListViewItem* item = m_store->CreateItem();
        item->index = entry.index;
        item->name = entry.name;
        item->date = entry.date;
        item->type = entry.type;
        item->runStatus = entry.runStatus;
        item->thumbnail = Thumbnail(entry.name);
    }
    if (list.entries.isEmpty() && IsStopping()) {
        LOTQR_LOG(oxalog::Error, "isStopRunning");
        return false;
    }
    return true;
}

QImage ImgUpdateThread::Thumbnail(const QString& name)
{
    const auto cached = m_cache.constFind(name);
    if (cached != m_cache.constEnd())
        return *cached;
    if (!getImgData(name)) {
        LOTQR_LOG(oxalog::Error, "getImgData Failed. %s", name.toLocal8Bit().constData());
        return QImage();
    }
    QImage image;
    // A header claiming a huge picture is refused before its pixels are allocated.
    if (!DecodeCameraPicture(m_image.Data(), qint64(m_image.Size()), Formats(), QSize(), &image)) {
        LOTQR_LOG(oxalog::Error, "QImage loadFromData Failed. %s", name.toLocal8Bit().constData());
        dumpImgData(name);
        return QImage();
    }
    if (image.width() > kThumbnailWidth || image.height() > kThumbnailHeight)
        image = image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    CacheImage(name, image);
    return image;
}

void ImgUpdateThread::CacheImage(const QString& name, const QImage& image)
{
    if (!m_cache.contains(name))
        m_cacheOrder << name;
    m_cache.insert(name, image);
    if (m_cache.size() > kCacheSize)
        m_cache.remove(m_cacheOrder.takeFirst());
}

bool ImgUpdateThread::getImgData(const QString& name)
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return false;
    char buffer[kNameBufferSize] = {};
    TQRInterface::string2Char(name, buffer, kNameBufferSize, "UTF-8");
    const DeviceImageBuffer::Result result = m_image.ReadImage([&](char* data, int size, unsigned* length, bool) {
        const bool ok = m_type == 0 ? control->ReadSaveImage(buffer, data, size, length)
                                    : control->ReadTestImage(buffer, data, size, length);
        if (!ok) {
            const QByteArray error = control->GetLastErrorString().toLocal8Bit();
            if (m_type == 0)
                LOTQR_LOG(oxalog::Error, "GetDeviceImg Failed %s", error.constData());
            else
                LOTQR_LOG(oxalog::Error, "GetDeviceTestImg Failed %s", error.constData());
        }
        return ok;
    });
    return result == DeviceImageBuffer::Read;
}

void ImgUpdateThread::dumpImgListJson(const QByteArray& list) const
{
    records::DumpToUserData(QLatin1String(kListDumpName), list.constData(), list.size());
}

void ImgUpdateThread::dumpImgData(const QString& name) const
{
    records::DumpToUserData(name, m_image.Data(), qint64(m_image.Size()));
}
