#include "TqLoFileAccessThread.h"

#include <QDebug>
#include <QFile>

#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

namespace {

// Buffer sizes of the device's name fields, terminating zero included.
constexpr int kSchemeNameBytes = 59;
constexpr int kBaseImageNameBytes = 128;
constexpr const char* kCodec = "UTF-8";

TqLoControlInterface* FindControl(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(cameraId) : nullptr;
}

template <int Size>
struct DeviceName {
    explicit DeviceName(const QString& name) { TQRInterface::string2Char(name, bytes, Size, kCodec); }
    char bytes[Size] = {};
};

} // namespace

TqLoFileAccessThread::TqLoFileAccessThread(int cameraId, QObject* parent) : QThread(parent), m_cameraId(cameraId) {}

TqLoFileAccessThread::~TqLoFileAccessThread()
{
    quit();
    wait();
}

void TqLoFileAccessThread::SetParam(int type, const QString& localPath, const QString& deviceName)
{
    if (isRunning())
        return;
    m_type = type;
    m_localPath = localPath;
    m_deviceName = deviceName;
}

void TqLoFileAccessThread::GetExportSchemeSize()
{
    if (isRunning())
        return;
    TqLoControlInterface* control = FindControl(m_cameraId);
    if (!control)
        return;
    const DeviceName<kSchemeNameBytes> name(m_deviceName);
    qDebug(" Start getExportSchemeSize ExportSchemeSize %d", m_exportSize);
    m_exportSize = control->GetSolutionFileSize(name.bytes);
    qDebug(" getExportSchemeSize ExportSchemeSize %d", m_exportSize);
}

void TqLoFileAccessThread::run()
{
    using Job = bool (TqLoFileAccessThread::*)(TqLoControlInterface*, QString*);
    Job job = nullptr;
    switch (m_type) {
    case FILE_ACCESS_IMPORT_LOHEME: job = &TqLoFileAccessThread::ImportScheme; break;
    case FILE_ACCESS_EXPORT_LOHEME: job = &TqLoFileAccessThread::ExportScheme; break;
    case FILE_ACCESS_IMPORT_BASE_IMAGE: job = &TqLoFileAccessThread::ImportBaseImageFromPC; break;
    case FILE_ACCESS_IMPORT_DEVICE_CONFIG: job = &TqLoFileAccessThread::ImportDeviceConfig; break;
    case FILE_ACCESS_EXPORT_DEVICE_CONFIG: job = &TqLoFileAccessThread::ExportDeviceConfig; break;
    default: return;
    }
    QString error;
    TqLoControlInterface* control = FindControl(m_cameraId);
    const bool result = control && (this->*job)(control, &error);
    emit SigFileAccessThreadEnd(m_type, result, result ? QString() : error);
}

bool TqLoFileAccessThread::ImportScheme(TqLoControlInterface* control, QString* error)
{
    if (control->ImportSolution(m_localPath))
        return true;
    *error = control->GetLastErrorString();
    return false;
}

bool TqLoFileAccessThread::ExportScheme(TqLoControlInterface* control, QString* error)
{
    const DeviceName<kSchemeNameBytes> name(m_deviceName);
    qDebug("ExportSchemeSize %d", m_exportSize);
    if (control->ExportSolution(name.bytes, m_localPath, m_exportSize))
        return true;
    *error = control->GetLastErrorString();
    return false;
}

bool TqLoFileAccessThread::ImportBaseImageFromPC(TqLoControlInterface* control, QString* error)
{
    const DeviceName<kBaseImageNameBytes> name(m_deviceName);
    QFile file(m_localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOTQR_LOG(oxalog::Error, "File open failed %s", m_localPath.toLocal8Bit().constData());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (control->WriteBaseImage(name.bytes, bytes.constData(), bytes.size()))
        return true;
    *error = control->GetLastErrorString();
    LOTQR_LOG(oxalog::Error, "SetPCBaseImage failed. ErrorCode %d", static_cast<int>(control->GetLastErrorCode()));
    return false;
}

bool TqLoFileAccessThread::ImportDeviceConfig(TqLoControlInterface* control, QString* error)
{
    if (control->ImportDevGlobalConfig(m_localPath))
        return true;
    *error = control->GetLastErrorString();
    return false;
}

bool TqLoFileAccessThread::ExportDeviceConfig(TqLoControlInterface* control, QString* error)
{
    const DeviceName<kSchemeNameBytes> name(m_deviceName);
    if (control->ExportDevGlobalConfig(name.bytes, m_localPath))
        return true;
    *error = control->GetLastErrorString();
    return false;
}
