#pragma once
// Uploads test images to the current camera without blocking the window:
// one local file (job 1), local files in order (job 2), or images the camera
// stored while running, which it copies into its test images (job 3). Each
// image that arrives is reported with its name and a thumbnail; a job stops
// at its first failure, and what arrived before it stays.
//
// The owner sets the job on the GUI thread, then starts the thread.
#include <QImage>
#include <QStringList>
#include <QThread>

#include "DeviceImageBuffer.h"

class TqLoControlInterface;

class ImportTestImageThread : public QThread
{
    Q_OBJECT
public:
    enum ImportType { ImportNone = 0, ImportOneImage = 1, ImportLocalFiles = 2, ImportStoredImages = 3 };
    static constexpr int kThumbnailWidth = 128;
    static constexpr int kThumbnailHeight = 94;
    // A stored image wider or higher than this arrives fitted into 616 by 616.
    static constexpr int kStoredWidth = 616;
    static constexpr int kStoredHeight = 512;

    explicit ImportTestImageThread(QObject* parent = nullptr);
    ~ImportTestImageThread() override;

    void SetText(const QString& text) { m_text = text; }
    void SetImportType(int type) { m_type = type; }
    void SetImageName(const QString& path) { m_imagePath = path; }
    void SetImportFiles(const QStringList& files) { m_files = files; }
    void SetCameraImageNames(const QStringList& names) { m_cameraNames = names; }

    // Reads one stored image from the current camera.
    bool GetImgData(const QString& name, QImage& image);

signals:
    void SigThreadStart();
    void SigThreadEnd();
    void SigImportTestImage(QString strName, QImage img);
    void SigImportTestImageErr(QString strError);

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    bool ImportLocalFile();
    void ImportStored();

    QString m_text;
    QString m_imagePath;
    QStringList m_files;
    QStringList m_cameraNames;
    int m_type = ImportNone;
    DeviceImageBuffer m_data;
};
