#pragma once
// The start window of the single-camera client: the camera list on the left,
// the login panel on the right, a close button in the corner; frameless,
// 900 x 604, dragged by its free area. The camera selected in the list goes
// to the login panel; a login or logout the panel reports is written back
// into the list and passed on to the main window.
#include <QList>
#include <QPoint>

#include "ZEVCustomMainWindow.h"

class TqLoDeviceOptWidget;
class TqLoLoginOptWidget;
class ZEVCustomPushButton;

class TqLoLoginWindow : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TqLoLoginWindow(QWidget* parent = nullptr);

    // The camera's text in the list; empty when it is not listed.
    QString GetCameraItemText(int cameraId) const;
    // Logs the cameras out on the login panel's thread under the loading
    // dialog with the text; SigLogout follows for each one.
    void LogoutCameras(const QList<int>& cameraIds, const QString& loadingText);
    void RetranslateUi();
    // Brings the list's states in step with the logged-in cameras and shows
    // the selected camera in the login panel.
    void UpdateDeviceState();

    TqLoDeviceOptWidget* DevicePanel() const { return m_devicePanel; }
    TqLoLoginOptWidget* LoginPanel() const { return m_loginPanel; }
    ZEVCustomPushButton* CloseButton() const { return m_close; }

signals:
    void SigLogin(int lCamID);
    void SigLogout(int lCamID);

public slots:
    void OnCurrentCameraChanged(int nCameraID);
    void OnCloseBtnClicked();
    void OnLogin(int nCameraID);
    void OnLogout(int nCameraID);
    void OnUpdateCamera(long lCamID);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnections();

    TqLoDeviceOptWidget* m_devicePanel = nullptr;
    TqLoLoginOptWidget* m_loginPanel = nullptr;
    ZEVCustomPushButton* m_close = nullptr;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_windowPosition;
};
