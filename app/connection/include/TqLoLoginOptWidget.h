#pragma once
// The panel in which the operator logs in to the camera chosen in the device
// list, or logs it out again: its display name, the password with an eye
// button, "Remember me", "Forgot password" and the round login button. The
// device work runs on the panel's own login thread. Host mode 0 is the login
// window (the thread shows the application-wide loading dialog), host mode 1
// the multi-camera login dialog (the panel shows a loading dialog of its own).
#include <QList>
#include <QMap>

#include "ITqLoListen.h"
#include "OxaDeviceInfo.h"
#include "TqLoLoginThread.h"
#include "ZEVCustomWidget.h"

class ZEVCustomCheckBox;
class ZEVCustomLabel;
class ZEVCustomLineEditWithIcon;
class ZEVCustomLoadingDialog;
class ZEVCustomLoginButton;
class ZEVCustomPushButton;

class TqLoLoginOptWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    TqLoLoginOptWidget(int hostMode, QWidget* parent = nullptr);
    ~TqLoLoginOptWidget() override;

    // Copies the camera's record; with refresh also redraws the panel for it.
    void SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO* record, bool refresh);
    void LoginCameras(const QMap<int, LOGIN_REQUEST>& requests, const QString& loadingText);
    void LogoutCameras(const QList<int>& cameraIds, const QString& loadingText);
    bool IsLoginThreadRunning() const;
    bool GetLoginResult() const;
    void RetranslateUi();
    // Bus listener: a password change of the camera forgets its password.
    void notify(int msg, void* arg) override;

    // "%1 (%2)": the user-defined name (else the model name) and the serial number.
    static QString DisplayName(const OXA_STRUCT_DEVICE_INFO& record);

    // The parts, for hosts' key handling and for tests.
    ZEVCustomLineEditWithIcon* NameField() const { return m_name; }
    ZEVCustomLineEditWithIcon* PasswordField() const { return m_password; }
    ZEVCustomLabel* MessageLabel() const { return m_message; }
    ZEVCustomCheckBox* RememberBox() const { return m_rememberBox; }
    ZEVCustomPushButton* ForgotButton() const { return m_forgot; }
    ZEVCustomLoginButton* LoginButton() const { return m_loginButton; }
    ZEVCustomLoadingDialog* OwnLoadingDialog() const { return m_loading; }
    bool IsLoginMode() const { return m_loginMode; }

signals:
    void SigLogin(long lCamID);
    void SigLogout(long lCamID);

public slots:
    void OnLoginBtnClicked();
    void OnForgetPasswordBtnClicked();
    void OnRemberPwdCheckBoxStateChanged(int nState);
    void OnSigOneCameraLogin(int nCameraID, QString strError, uint nErrorCode);
    void OnSigLineEditPwdRightBtnClicked();
    void OnSigLineEditPwdTextChanged(QString strNewText);
    void OnSigThreadEnd();

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnections();
    void SetEditable(bool enable);
    void UpdateDeviceInfoUi();
    void SetPasswordBorder(bool error);
    void SetEyeImages(bool textShown);
    void ApplyForgotSize();
    void ConnectEditHandlers(bool connected);
    // Drops the camera's remembered password and saves the store; the flag
    // follows only a drop that worked.
    bool ForgetRememberedPassword();
    QByteArray StoreKey() const;
    QString SerialNumber() const;

    bool m_rememberFlag = false; // the password is remembered, or the box was ticked since
    bool m_loginMode = true;
    int m_hostMode;
    ZEVCustomLineEditWithIcon* m_name = nullptr;
    ZEVCustomLineEditWithIcon* m_password = nullptr;
    ZEVCustomLabel* m_message = nullptr;
    ZEVCustomPushButton* m_forgot = nullptr;
    ZEVCustomCheckBox* m_rememberBox = nullptr;
    ZEVCustomLoginButton* m_loginButton = nullptr;
    ZEVCustomLabel* m_title = nullptr;
    ZEVCustomLabel* m_logo = nullptr;
    TqLoLoginThread* m_thread = nullptr;
    OXA_STRUCT_DEVICE_INFO m_device{};
    ZEVCustomLoadingDialog* m_loading = nullptr;
};
