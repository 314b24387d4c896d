#include "QImageUpdateThread.h"

#include <QDebug>

#include "CameraPicture.h"
#include "ImageListDocument.h"
#include "OxaLog.h"
#include "QImageListViewData.h"
#include "RecordsDevice.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomLoadingDialog.h"

namespace {
constexpr int kStripLoadingId = 0;
} // namespace

QImageUpdateThread::QImageUpdateThread(QImageListViewData* store, QObject* parent)
    : ImageListPassThread(parent), m_store(store)
{
    connect(this, &QImageUpdateThread::SigThreadStart, this, &QImageUpdateThread::OnSigThreadStart);
    connect(this, &QImageUpdateThread::SigThreadEnd, this, &QImageUpdateThread::OnSigThreadEnd);
}

QImageUpdateThread::~QImageUpdateThread()
{
    SetStop(true);
}

void QImageUpdateThread::ClearCache()
{
    m_total = 0;
    m_cache.clear();
}

void QImageUpdateThread::OnSigThreadStart()
{
    ZEVCustomLoadingDialog::showLoading(tr("Refresh Image List"), kStripLoadingId);
}

void QImageUpdateThread::OnSigThreadEnd()
{
    ZEVCustomLoadingDialog::hideLoading(kStripLoadingId);
}

void QImageUpdateThread::run()
{
    if (IsStopping())
        return;
    emit SigThreadStart();
    qDebug() << "Get Image List Json";
    QByteArray list;
    if (getImgList(&list)) {
        qDebug() << "Parse Image List Json";
        parseImgList(list); // a stopped or broken list still shows what it made
        qDebug() << "Parse Image List Json End";
        if (m_store->UpdateWindow(true) && !IsStopping())
            emit SigEndThread();
        m_store->Trim();
    }
    emit SigThreadEnd();
}

bool QImageUpdateThread::getImgList(QByteArray* list)
{
    TqLoControlInterface* control = records::CurrentControl();
    void* buffer = nullptr;
    int length = 0;
    if (!control || !control->GetAllTestImages(&buffer, &length))
        return false;
    *list = buffer && length > 0 ? QByteArray(static_cast<const char*>(buffer), length) : QByteArray();
    return true;
}

bool QImageUpdateThread::parseImgList(const QByteArray& data)
{
    const ImageListDocument list = ImageListDocument::Parse(data.constData(), data.size(), true);
    if (!list.totalRead)
        return false;
    // The view's reload forgets the total first, so every reload reports it.
    if (list.total != m_total || m_total == 0) {
        m_total = list.total;
        qDebug("ImgTotalNum:%d", m_total);
        emit SigImgTotalNumChanged(m_total);
    }
    if (!list.ok())
        return false;
    for (const ImageListEntry& entry : list.entries) {
        if (IsStopping())
            return false;
        QImageListViewItem* item = m_store->CreateItem();
        item->index = entry.index;
        item->name = entry.name;
        item->date = entry.date;
        item->type = entry.type;
        item->runStatus = entry.runStatus.toInt(); // 0 when it is no number
        item->thumbnail = Thumbnail(entry.name);
    }
    return !IsStopping();
}

QImage QImageUpdateThread::Thumbnail(const QString& name)
{
    const auto cached = m_cache.constFind(name);
    if (cached != m_cache.constEnd())
        return *cached;
    if (!getImgData(name))
        return QImage();
    QImage image;
    // A header claiming a huge picture is refused before its pixels are allocated.
    if (!DecodeCameraPicture(m_image.Data(), qint64(m_image.Size()), DeviceImageBuffer::kTestImageFormats, QSize(),
                             &image)) {
        LOTQR_LOG(oxalog::Error, "QImage loadFromData Failed. %s", name.toUtf8().constData());
        dumpImgData(name);
        return QImage();
    }
    if (image.width() > kThumbnailWidth || image.height() > kThumbnailHeight)
        image = image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_cache.insert(name, image);
    return image;
}

bool QImageUpdateThread::getImgData(const QString& name)
{
    TqLoControlInterface* control = records::CurrentControl();
    char buffer[DeviceImageBuffer::kNameBufferSize];
    // Names travel as UTF-8 under every locale.
    if (!control || !DeviceImageBuffer::NameForCamera(name, buffer))
        return false;
    const DeviceImageBuffer::Result result =
        m_image.ReadImage([&](char* data, int size, unsigned* length, bool repeated) {
            const bool ok = control->ReadTestImage(buffer, data, size, length);
            if (!ok && repeated)
                LOTQR_LOG(oxalog::Error, "GetDeviceTestImg failed.");
            return ok;
        });
    return result == DeviceImageBuffer::Read;
}

void QImageUpdateThread::dumpImgData(const QString& name) const
{
    records::DumpToUserData(name, m_image.Data(), qint64(m_image.Size()));
}
