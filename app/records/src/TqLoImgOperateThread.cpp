#include "TqLoImgOperateThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "OxaLog.h"
#include "RecordsDevice.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

namespace {
constexpr int kOperateLoadingId = 0;

void LogReadFailure(bool saved, const QString& text)
{
    if (saved)
        LOTQR_LOG(oxalog::Error, "GetDeviceImg Failed %s", text.toUtf8().constData());
    else
        LOTQR_LOG(oxalog::Error, "GetDeviceTestImg Failed %s", text.toUtf8().constData());
}
} // namespace

TqLoImgOperateThread::TqLoImgOperateThread(QObject* parent) : QThread(parent)
{
    connect(this, &TqLoImgOperateThread::SigThreadStart, this, &TqLoImgOperateThread::OnSigThreadStart);
    connect(this, &TqLoImgOperateThread::SigThreadEnd, this, &TqLoImgOperateThread::OnSigThreadEnd);
}

TqLoImgOperateThread::~TqLoImgOperateThread()
{
    quit();
    wait();
}

void TqLoImgOperateThread::OnSigThreadStart()
{
    ZEVCustomLoadingDialog::showLoading(tr("Executing..."), kOperateLoadingId);
}

void TqLoImgOperateThread::OnSigThreadEnd()
{
    ZEVCustomLoadingDialog::hideLoading(kOperateLoadingId);
}

void TqLoImgOperateThread::run()
{
    emit SigThreadStart();
    QString text;
    bool outcome = false;
    switch (m_type) {
    case DeleteSaved:
    case DeleteTest:
        // The loading display stays up: the page's refresh hides it.
        outcome = DeleteImages(text);
        break;
    case ExportSaved:
    case ExportTest:
        outcome = ExportImages(text);
        emit SigThreadEnd();
        break;
    default:
        // No page refresh follows an unknown job, so nothing else would hide the display.
        emit SigThreadEnd();
        break;
    }
    emit SigImgOperateThreadEnd(m_type, outcome, text);
}

bool TqLoImgOperateThread::DeleteImages(QString& error)
{
    TqLoControlInterface* control = records::CurrentControl();
    if (!control)
        return false;
    bool outcome = true;
    int deleted = 0;
    for (const QString& name : qAsConst(m_names)) {
        char buffer[DeviceImageBuffer::kNameBufferSize];
        if (!DeviceImageBuffer::NameForCamera(name, buffer))
            outcome = false;
        else
            outcome = m_type == DeleteSaved ? control->DeleteSaveImage(buffer) : control->DeleteTestImage(buffer);
        if (!outcome) {
            error = control->GetLastErrorString();
            LOTQR_LOG(oxalog::Error, "Delete Img Name %s Failed %s", name.toUtf8().constData(),
                      error.toUtf8().constData());
            break;
        }
        ++deleted;
    }
    emit SigDeleteImageNum(deleted);
    return outcome;
}

bool TqLoImgOperateThread::ExportImages(QString& lastName)
{
    m_written.clear();
    for (const QString& name : qAsConst(m_names)) {
        if (!ExportOneImage(name, lastName)) {
            LOTQR_LOG(oxalog::Error, "ExportOneImage Failed %s", name.toUtf8().constData());
            return false;
        }
    }
    return true;
}

QString TqLoImgOperateThread::UnusedFileName(const QString& name)
{
    const QString reduced = TQRInterface::safeFileName(name);
    QString candidate = reduced;
    const int dot = reduced.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? reduced.left(dot) : reduced;
    const QString suffix = dot > 0 ? reduced.mid(dot) : QString();
    for (int n = 2; m_written.contains(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    return candidate;
}

bool TqLoImgOperateThread::ExportOneImage(const QString& name, QString& lastName)
{
    TqLoControlInterface* control = records::CurrentControl();
    char buffer[DeviceImageBuffer::kNameBufferSize];
    if (!control || !DeviceImageBuffer::NameForCamera(name, buffer))
        return false;
    const bool saved = m_type == ExportSaved;
    const DeviceImageBuffer::Result result = m_data.ReadImage([&](char* data, int size, unsigned* length, bool) {
        if (saved ? control->ReadSaveImage(buffer, data, size, length)
                  : control->ReadTestImage(buffer, data, size, length))
            return true;
        lastName = control->GetLastErrorString();
        LogReadFailure(saved, lastName);
        return false;
    });
    if (result == DeviceImageBuffer::NoMemory)
        LOTQR_LOG(oxalog::Error, "AllocRes Failed");
    if (result == DeviceImageBuffer::TooLarge)
        LogReadFailure(saved, QStringLiteral("image larger than the limit"));
    if (result != DeviceImageBuffer::Read)
        return false;

    const QString fileName = UnusedFileName(name);
    if (!records::WriteWholeFile(QDir(m_exportDir).filePath(fileName), m_data.Data(), qint64(m_data.Size())))
        return false;
    m_written.insert(fileName);
    lastName = fileName;
    return true;
}
