#pragma once
// A small frameless dialog around a login panel of the multi-camera kind.
// Shown, it logs one camera in or out by hand and closes when the panel
// reports it; unshown, it runs a batch of logins or logouts on the panel's
// thread under the application-wide loading dialog and reports the batch's
// result, keeping the GUI alive while its caller waits.
#include <QList>
#include <QMap>
#include <QString>

#include "OxaDeviceInfo.h"
#include "TqLoLoginThread.h"
#include "ZEVCustomMainWindow.h"

class QKeyEvent;
class TqLoLoginOptWidget;
class ZEVCustomPushButton;

class TqLoMultiLoginDlg : public ZEVCustomMainWindow
{
public:
    explicit TqLoMultiLoginDlg(QWidget* parent = nullptr);

    // The result of the last use: a login or logout was reported (by hand),
    // or the batch succeeded.
    bool IsLoginDone() const { return m_loginDone; }
    // Prepares the panel for the camera; the caller then runs exec.
    void StartLogin(const OXA_STRUCT_DEVICE_INFO* record);
    // False when a login of the batch failed.
    bool RunLogins(const QMap<int, LOGIN_REQUEST>& requests, const QString& loadingText);
    bool ExecLogout(const QList<int>& cameraIds, const QString& loadingText);

    TqLoLoginOptWidget* LoginPanel() const { return m_panel; }
    ZEVCustomPushButton* CloseButton() const { return m_close; }

protected:
    // Return and Enter log in (or out) as the panel's button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Processes events until the panel's thread ends; with a text, the
    // loading dialog is shown again whenever something else hid it.
    void WaitForLoginThread(const QString& keepShowing);

    bool m_loginDone = false;
    ZEVCustomPushButton* m_close;
    TqLoLoginOptWidget* m_panel;
};
