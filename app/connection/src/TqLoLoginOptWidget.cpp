#include "TqLoLoginOptWidget.h"

#include <cstring>

#include "ListenRegistry.h"
#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "OxaCrypto.h"
#include "OxaLog.h"
#include "TqLoResetWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

// The device's "wrong password", as the control object reports it.
constexpr unsigned kPasswordError = 0x90006600u;
constexpr int kPasswordField = 16; // UTF-8 bytes of the camera's login field, with the terminator
constexpr int kSerialBytes = 16;
constexpr int kUserNameBytes = 16;
constexpr int kModelBytes = 32;

QString Text(const char* bytes, int length)
{
    return TQRInterface::uchar2QString(reinterpret_cast<const unsigned char*>(bytes), length, "UTF-8");
}

// A password in the camera's login form, overwritten when it goes.
class PasswordBuffer {
public:
    PasswordBuffer() { std::memset(m_bytes, 0, sizeof m_bytes); }
    explicit PasswordBuffer(const QString& text) : PasswordBuffer()
    {
        TQRInterface::string2Char(text, m_bytes, kPasswordField, "UTF-8");
    }
    ~PasswordBuffer() { OXA_Crypto_Cleanse(m_bytes, sizeof m_bytes); }
    PasswordBuffer(const PasswordBuffer&) = delete;
    PasswordBuffer& operator=(const PasswordBuffer&) = delete;
    char* data() { return m_bytes; }

private:
    char m_bytes[LocalLoginInfo::kPasswordBufferSize];
};

} // namespace

TqLoLoginOptWidget::TqLoLoginOptWidget(int hostMode, QWidget* parent) : ZEVCustomWidget(parent), m_hostMode(hostMode)
{
    if (InitUi() && InitLayout() && InitConnections()) {
        SetEditable(false);
        // Only a panel standing alone is a window of its own.
        if (isWindow())
            setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    }
    ListenRegistry::GetInstance()->Register(this, 1);
    std::memset(&m_device, 0, sizeof m_device);
    m_device.nDeviceID = -1;
}

TqLoLoginOptWidget::~TqLoLoginOptWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

QString TqLoLoginOptWidget::DisplayName(const OXA_STRUCT_DEVICE_INFO& record)
{
    const OXA_STRUCT_CAMERA_INFO& camera = record.stCameraInfo;
    QString name = Text(camera.SpecialInfo.stVsInfo.chUserDefinedName, kUserNameBytes);
    if (name.isEmpty())
        name = Text(camera.chModelName, kModelBytes);
    return QStringLiteral("%1 (%2)").arg(name, Text(camera.chSerialNumber, kSerialBytes));
}

QByteArray TqLoLoginOptWidget::StoreKey() const
{
    return LoginStoreKey(m_device.stCameraInfo);
}

QString TqLoLoginOptWidget::SerialNumber() const
{
    return Text(m_device.stCameraInfo.chSerialNumber, kSerialBytes);
}

void TqLoLoginOptWidget::SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO* record, bool refresh)
{
    if (!record)
        return;
    m_device = *record;
    if (refresh)
        UpdateDeviceInfoUi();
}

void TqLoLoginOptWidget::LoginCameras(const QMap<int, LOGIN_REQUEST>& requests, const QString& loadingText)
{
    m_thread->StartLogin(requests, loadingText);
}

void TqLoLoginOptWidget::LogoutCameras(const QList<int>& cameraIds, const QString& loadingText)
{
    m_thread->StartLogout(cameraIds, loadingText);
}

bool TqLoLoginOptWidget::IsLoginThreadRunning() const
{
    return m_thread->isRunning();
}

bool TqLoLoginOptWidget::GetLoginResult() const
{
    return m_thread->GetResult();
}

void TqLoLoginOptWidget::SetEditable(bool enable)
{
    if (!m_password || !m_forgot || !m_rememberBox || !m_loginButton)
        return;
    m_password->setEnabled(enable);
    m_name->setEnabled(enable);
    m_name->setReadOnly(enable);
    m_forgot->setEnabled(enable);
    m_rememberBox->setEnabled(enable);
    m_loginButton->setEnabled(enable);
    if (!enable)
        m_rememberBox->setChecked(false);
}

void TqLoLoginOptWidget::UpdateDeviceInfoUi()
{
    // The error goes with its message: the border is not left red around
    // another camera's (or a fresh) password.
    m_message->clear();
    SetPasswordBorder(false);
    if (m_device.stCameraInfo.nTLayerType != OXA_TLAYER_VS || m_device.nDeviceID == -1) {
        m_name->clear();
        m_password->clear();
        for (QWidget* widget : {static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_name),
                                static_cast<QWidget*>(m_forgot), static_cast<QWidget*>(m_rememberBox),
                                static_cast<QWidget*>(m_loginButton)})
            widget->setEnabled(false);
        m_name->setReadOnly(false);
        m_rememberBox->setChecked(false);
        return;
    }
    ConnectEditHandlers(false);
    m_loginMode = m_device.nDeviceState != OXA_DEV_STATE_VS_CONNECTED &&
                  m_device.nDeviceState != OXA_DEV_STATE_VS_GRABBING;
    const QByteArray key = StoreKey();
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    m_rememberFlag = store->IsEnableAutoLogin(key.constData());

    m_name->setText(DisplayName(m_device));
    m_password->clear();
    m_rememberBox->setChecked(false);
    SetEditable(m_loginMode);
    if (m_password->echoMode() != QLineEdit::Password)
        OnSigLineEditPwdRightBtnClicked();
    m_password->SetRightButtonVisible(true);
    m_password->GetRightButton()->setVisible(true);
    PasswordBuffer remembered;
    if (store->GetLoginPassword(key.constData(), remembered.data())) {
        m_password->setText(QString::fromUtf8(remembered.data()));
        m_rememberBox->setChecked(true);
        // A remembered password is never shown in plain, also not after the
        // panel is shown again (which applies the field's own flag).
        m_password->SetRightButtonVisible(false);
        m_password->GetRightButton()->setVisible(false);
    }
    m_loginButton->setEnabled(m_loginMode ? !m_password->text().isEmpty() : true);
    m_loginButton->cSetUserData(QVariant(m_loginMode));
    m_loginButton->update();
    ConnectEditHandlers(true);
}

void TqLoLoginOptWidget::OnLoginBtnClicked()
{
    if (m_device.nDeviceID == -1 || !m_loginButton->isEnabled() || !m_thread) {
        LOTQR_LOG(oxalog::Error, "GetDeviceInfo Failed DevID %d", m_device.nDeviceID);
        return;
    }
    if (!m_loginMode) {
        m_thread->StartLogout({m_device.nDeviceID}, tr("Logging Out..."));
        return;
    }
    if (m_password->text().isEmpty()) {
        ZEVCustomMessageBox::simple(this, tr("Password is required."), tr("Login failed."), tr("Prompt"), 3, false);
        return;
    }
    QMap<int, LOGIN_REQUEST> requests;
    requests.insert(m_device.nDeviceID, LOGIN_REQUEST{m_device, m_password->text()});
    const QString loadingText = tr("Logging In...");
    if (m_hostMode == 1) {
        if (!m_loading)
            m_loading = new ZEVCustomLoadingDialog(this);
        m_loading->SetLabelText(loadingText);
        m_loading->show();
        m_thread->StartLogin(requests, QString());
    } else {
        m_thread->StartLogin(requests, loadingText);
    }
}

void TqLoLoginOptWidget::OnSigOneCameraLogin(int nCameraID, QString strError, uint nErrorCode)
{
    if (!strError.isEmpty()) {
        ZEVCustomLoadingDialog::hideLoading(0);
        if (nCameraID != m_device.nDeviceID)
            return;
        // A remembered password the camera refuses is forgotten.
        if (nErrorCode == kPasswordError && m_rememberFlag)
            m_rememberBox->setChecked(false);
        SetPasswordBorder(true);
        m_message->setText(strError);
        return;
    }
    emit SigLogin(nCameraID);
    if (nCameraID != m_device.nDeviceID)
        return;
    m_message->clear();
    SetPasswordBorder(false);
    if (!m_rememberBox->isChecked()) {
        m_password->clear();
        return;
    }
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    PasswordBuffer password(m_password->text());
    if (store->EnableAutoLogin(StoreKey().constData(), password.data()))
        store->SaveLoginInfo();
    else
        LOTQR_LOG(oxalog::Info, "EnableAutoLogin Failed SN %s", qPrintable(SerialNumber()));
}

void TqLoLoginOptWidget::OnRemberPwdCheckBoxStateChanged(int nState)
{
    if (nState != 0) {
        m_rememberFlag = true; // stored after the next login that works
        return;
    }
    if (!m_rememberFlag)
        return;
    if (m_device.nDeviceID == -1) {
        LOTQR_LOG(oxalog::Error, "GetDeviceInfo Failed DevID %d", m_device.nDeviceID);
        return;
    }
    if (!ForgetRememberedPassword())
        LOTQR_LOG(oxalog::Error, "DisableAutoLogin Failed SN %s", qPrintable(SerialNumber()));
}

bool TqLoLoginOptWidget::ForgetRememberedPassword()
{
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    if (!store->DisableAutoLogin(StoreKey().constData()))
        return false;
    store->SaveLoginInfo();
    m_rememberFlag = false;
    return true;
}

void TqLoLoginOptWidget::OnSigLineEditPwdTextChanged(QString strNewText)
{
    const bool enable = !strNewText.isEmpty();
    if (m_loginButton->isEnabled() != enable)
        m_loginButton->setEnabled(enable);
    m_message->clear();
    SetPasswordBorder(false);
}

void TqLoLoginOptWidget::OnSigLineEditPwdRightBtnClicked()
{
    const bool show = m_password->echoMode() == QLineEdit::Password;
    m_password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    SetEyeImages(show);
    m_password->update();
}

void TqLoLoginOptWidget::OnForgetPasswordBtnClicked()
{
    TqLoResetWidget dialog(this);
    dialog.SetDeviceInfo(m_device);
    dialog.exec();
}

void TqLoLoginOptWidget::OnSigThreadEnd()
{
    if (m_loading)
        m_loading->hide();
}

void TqLoLoginOptWidget::notify(int msg, void*)
{
    if (msg != NOTIFY_PASSWORD_CHANGED)
        return;
    m_password->clear();
    if (m_rememberBox->isChecked())
        m_rememberBox->setChecked(false);
    if (!ForgetRememberedPassword())
        LOTQR_LOG(oxalog::Error, "DisableAutoLogin Failed SN %s", qPrintable(SerialNumber()));
}
