#pragma once
// The worker that imports test images, in its least form until the records
// subsystem lands: it keeps the job it is given and imports nothing.
#include <QImage>
#include <QStringList>
#include <QThread>

class ImportTestImageThread : public QThread
{
    Q_OBJECT
public:
    explicit ImportTestImageThread(QObject* parent = nullptr) : QThread(parent) {}

    void SetText(const QString& text) { m_text = text; }
    void SetImportType(int type) { m_type = type; } // 1 one named image, 2 local files, 3 stored images
    void SetImageName(const QString& name) { m_name = name; }
    void SetImportFiles(const QStringList& files) { m_files = files; }
    void SetCameraImageNames(const QStringList& names) { m_cameraNames = names; }

signals:
    void SigImportTestImage(QString strName, QImage img);
    void SigImportTestImageErr(QString strError);

protected:
    void run() override {}

private:
    QString m_text;
    int m_type = 0;
    QString m_name;
    QStringList m_files;
    QStringList m_cameraNames;
};
