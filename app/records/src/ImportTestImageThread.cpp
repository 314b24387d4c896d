#include "ImportTestImageThread.h"

#include <QFile>

#include "CameraPicture.h"
#include "OxaLog.h"
#include "RecordsDevice.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomLoadingDialog.h"

namespace {
constexpr int kImportLoadingId = 0;
} // namespace

ImportTestImageThread::ImportTestImageThread(QObject* parent) : QThread(parent), m_text(QStringLiteral("Loading..."))
{
    connect(this, &ImportTestImageThread::SigThreadStart, this, &ImportTestImageThread::OnSigThreadStart);
    connect(this, &ImportTestImageThread::SigThreadEnd, this, &ImportTestImageThread::OnSigThreadEnd);
}

ImportTestImageThread::~ImportTestImageThread()
{
    quit();
    wait();
}

void ImportTestImageThread::OnSigThreadStart()
{
    ZEVCustomLoadingDialog::showLoading(m_text, kImportLoadingId);
}

void ImportTestImageThread::OnSigThreadEnd()
{
    ZEVCustomLoadingDialog::hideLoading(kImportLoadingId);
}

void ImportTestImageThread::run()
{
    emit SigThreadStart();
    switch (m_type) {
    case ImportOneImage:
        ImportLocalFile();
        break;
    case ImportLocalFiles:
        for (const QString& path : qAsConst(m_files)) {
            m_imagePath = path;
            if (!ImportLocalFile())
                break;
        }
        break;
    case ImportStoredImages:
        ImportStored();
        break;
    default:
        break;
    }
    emit SigThreadEnd();
}

bool ImportTestImageThread::ImportLocalFile()
{
    TqLoControlInterface* control = records::CurrentControl();
    if (!control)
        return false;
    const QString name = m_imagePath.mid(m_imagePath.lastIndexOf(QLatin1Char('/')) + 1);
    QFile file(m_imagePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The camera keeps no more than the control object hands over.
    if (file.size() > qint64(DeviceImageBuffer::kMaxImageSize))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return false;
    file.close();
    if (!control->WriteTestImage(name.toUtf8().constData(), bytes.constData(), bytes.size())) {
        emit SigImportTestImageErr(tr("Import Test Image Failed :%1").arg(control->GetLastErrorString()));
        return false;
    }
    QImage image;
    if (!DecodeCameraPicture(bytes.constData(), bytes.size(), DeviceImageBuffer::kTestImageFormats, QSize(),
                             &image)) {
        emit SigImportTestImageErr(tr("QImage loadFromData Failed :%1").arg(name));
        return false; // it stays on the camera
    }
    if (image.width() > kThumbnailWidth || image.height() > kThumbnailHeight)
        image = image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    emit SigImportTestImage(name, image);
    return true;
}

void ImportTestImageThread::ImportStored()
{
    TqLoControlInterface* control = records::CurrentControl();
    if (!control)
        return;
    for (const QString& name : qAsConst(m_cameraNames)) {
        QImage image;
        if (!GetImgData(name, image) || image.isNull())
            continue;
        if (!control->ImportSavedImageAsTestImage(name.toUtf8().constData())) {
            emit SigImportTestImageErr(
                tr("Import test image from camera failed :%1").arg(control->GetLastErrorString()));
            return;
        }
        emit SigImportTestImage(name, image);
    }
}

bool ImportTestImageThread::GetImgData(const QString& name, QImage& image)
{
    TqLoControlInterface* control = records::CurrentControl();
    char buffer[DeviceImageBuffer::kNameBufferSize];
    if (!control || !DeviceImageBuffer::NameForCamera(name, buffer))
        return false;
    const DeviceImageBuffer::Result result = m_data.ReadImage([&](char* data, int size, unsigned* length, bool) {
        if (control->ReadSaveImage(buffer, data, size, length))
            return true;
        LOTQR_LOG(oxalog::Error, "GetDeviceImg Failed %s", control->GetLastErrorString().toUtf8().constData());
        return false;
    });
    if (result == DeviceImageBuffer::NoMemory)
        LOTQR_LOG(oxalog::Error, "AllocRes Failed");
    if (result != DeviceImageBuffer::Read)
        return false;
    if (!DecodeCameraPicture(m_data.Data(), qint64(m_data.Size()), DeviceImageBuffer::kStoredImageFormats, QSize(),
                             &image)) {
        LOTQR_LOG(oxalog::Error, "QImage loadFromData Failed. %s", name.toUtf8().constData());
        return false;
    }
    // Fitted into a square: a tall picture grows to 616 high.
    if (image.width() > kStoredWidth || image.height() > kStoredHeight)
        image = image.scaled(kStoredWidth, kStoredWidth, Qt::KeepAspectRatio, Qt::FastTransformation);
    return true;
}
