#pragma once
// Moves one whole file between the PC and a camera off the GUI thread:
// scheme import and export, base image, device configuration archive.
#include <QString>
#include <QThread>

// Jobs of the file-transfer thread; 3 and 4 are not used.
enum FileAccessType {
    FILE_ACCESS_IMPORT_LOHEME = 1,
    FILE_ACCESS_EXPORT_LOHEME = 2,
    FILE_ACCESS_IMPORT_BASE_IMAGE = 5,
    FILE_ACCESS_IMPORT_DEVICE_CONFIG = 6,
    FILE_ACCESS_EXPORT_DEVICE_CONFIG = 7,
};

class TqLoControlInterface;

class TqLoFileAccessThread : public QThread
{
    Q_OBJECT
public:
    // The camera's control object is looked up by this id for every job.
    explicit TqLoFileAccessThread(int cameraId, QObject* parent = nullptr);
    // Waits for a running job to end.
    ~TqLoFileAccessThread() override;

    // Both are ignored while a job runs.
    void SetParam(int type, const QString& localPath, const QString& deviceName);
    // Asks the camera for the size of the scheme named by SetParam; an
    // export sends it back with the request.
    void GetExportSchemeSize();

signals:
    // Once at the end of every job, from the worker thread. strError is the
    // camera's error text when it refused, else empty.
    void SigFileAccessThreadEnd(int nThreadType, bool bResult, QString strError);

protected:
    void run() override;

private:
    bool ImportScheme(TqLoControlInterface* control, QString* error);
    bool ExportScheme(TqLoControlInterface* control, QString* error);
    bool ImportBaseImageFromPC(TqLoControlInterface* control, QString* error);
    bool ImportDeviceConfig(TqLoControlInterface* control, QString* error);
    bool ExportDeviceConfig(TqLoControlInterface* control, QString* error);

    const int m_cameraId;
    // Written only while no job runs, so the worker reads them unlocked.
    int m_type = 0;
    QString m_localPath;
    QString m_deviceName;
    int m_exportSize = 0;
};
