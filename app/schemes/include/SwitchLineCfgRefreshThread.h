#pragma once
// Reads, off the GUI thread, the camera's input lines that may switch
// schemes, for the switching settings dialog. One pass per start.
#include <QStringList>

#include "LoadingThread.h"

class SwitchLineCfgRefreshThread : public LoadingThread
{
    Q_OBJECT
public:
    // cameraId -1: the current camera.
    explicit SwitchLineCfgRefreshThread(int cameraId, QObject* parent = nullptr);
    // Waits for a running pass.
    ~SwitchLineCfgRefreshThread() override;

signals:
    // Every line read so far (the list collects across passes).
    void SigSwitchLineCfgRefreshThreadEnd(QStringList strSwitchLineCfg);

protected:
    void run() override;
    QString LoadingText() const override;

private:
    bool GetSwitchLineCfg(QByteArray* list);
    void ParseSwitchLineCfg(const QByteArray& list);

    const int m_cameraId;
    QStringList m_lines;
};
