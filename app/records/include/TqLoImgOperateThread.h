#pragma once
// Deletes images on the current camera or copies their bytes, unchanged,
// into a folder on the PC, one after the other, and reports the outcome with
// a queued signal. Types 1 and 2 work on the images the camera stored during
// runs, 3 and 4 on its test images. The owning page sets the job on the GUI
// thread, then starts the thread.
//
// An exported file is named by the camera's name reduced to a safe file
// name, always inside the chosen folder; a reduced name already written in
// the same export gets " (2)", " (3)", ... before its suffix.
#include <QSet>
#include <QStringList>
#include <QThread>

#include "DeviceImageBuffer.h"

class TqLoImgOperateThread : public QThread
{
    Q_OBJECT
public:
    enum OperateType { DeleteSaved = 1, ExportSaved = 2, DeleteTest = 3, ExportTest = 4 };

    explicit TqLoImgOperateThread(QObject* parent = nullptr);
    ~TqLoImgOperateThread() override;

    void SetOperateType(int type) { m_type = type; }
    void SetImageNames(const QStringList& names) { m_names = names; }
    void SetExportDir(const QString& dir) { m_exportDir = dir; }

    // For tests.
    unsigned BufferCapacity() const { return m_data.Capacity(); }

signals:
    void SigThreadStart();
    void SigThreadEnd();
    void SigImgOperateThreadEnd(int nThreadType, bool bResult, QString strError);
    void SigDeleteImageNum(int nDeletedImageNum);

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    bool DeleteImages(QString& error);
    // `lastName` receives the file name of the last image written.
    bool ExportImages(QString& lastName);
    bool ExportOneImage(const QString& name, QString& lastName);
    QString UnusedFileName(const QString& name);

    int m_type = 0;
    QStringList m_names;
    QString m_exportDir;
    QSet<QString> m_written; // file names written by the running export
    DeviceImageBuffer m_data;
};
