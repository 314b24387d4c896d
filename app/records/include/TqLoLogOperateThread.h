#pragma once
// Writes logs to a file the user chose, off the GUI thread: the camera's logs
// of a period exactly as the camera prepared them (LOG_OP_EXPORT_DEVICE), or
// every software-log record of a period and level as indented JSON
// (LOG_OP_EXPORT_CLIENT). The owning page sets the job on the GUI thread,
// starts the thread and hears the outcome queued. A file that was opened but
// not written completely is removed.
#include <QDateTime>
#include <QString>
#include <QThread>

enum LogOperateType { LOG_OP_EXPORT_DEVICE = 1, LOG_OP_EXPORT_CLIENT = 2 };

struct LogExportRange {
    QDateTime start;
    QDateTime end;
    int level = 0; // software logs: 0 all, 1 Track .. 5 Error
};

class TqLoLogOperateThread : public QThread
{
    Q_OBJECT
public:
    explicit TqLoLogOperateThread(QObject* parent = nullptr);
    ~TqLoLogOperateThread() override;

    void SetOperateType(int type) { m_type = type; }
    void SetFilePath(const QString& path) { m_filePath = path; }
    // A null range is ignored.
    void SetExportRange(const LogExportRange* range);
    int OperateType() const { return m_type; }

signals:
    void SigThreadStart();
    void SigThreadEnd();
    void SigLogOperateThreadEnd(int nThreadType, bool bResult, QString strError);

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    // error: the camera's text when it could not hand the logs over.
    bool ExportDeviceLog(QString* error);
    bool ExportClientLog();
    bool WriteFile(const char* data, qint64 size) const;

    int m_type = 0;
    QString m_filePath;
    LogExportRange m_range;
};
