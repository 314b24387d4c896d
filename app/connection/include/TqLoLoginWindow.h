#pragma once
// The login window of the single-camera client, in its least form until
// the connection subsystem lands: it names cameras and logs them out.
#include <QList>

#include "ZEVCustomMainWindow.h"

class TqLoLoginWindow : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TqLoLoginWindow(QWidget* parent = nullptr);

    // The text under which the device panel shows the camera.
    QString GetCameraItemText(int cameraId) const;
    // Logs the cameras out after returning, showing the waiting text
    // meanwhile; SigLogout follows for each one.
    void LogoutCameras(const QList<int>& cameraIds, const QString& waitingText);
    QString LastWaitingText() const { return m_waitingText; }
    void UpdateDeviceState();
    void RetranslateUi();

signals:
    void SigLogin(int lCamID);
    void SigLogout(int lCamID);

private:
    QString m_waitingText;
};
