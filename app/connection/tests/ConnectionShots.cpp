// Writes pictures of the connection dialogs for review, in English or
// Chinese. Not run by ctest. Usage: connection_shots OUTPUT_DIR [CH]
#include <QApplication>
#include <QDir>

#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "ModifyPassword.h"
#include "PluginLoader.h"
#include "RecoverWidget.h"
#include "TQRFirmwareUpdateWidget.h"
#include "TqLoAddRemoteDevWidget.h"
#include "TqLoForceIPWidget.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoResetWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomWidget.h"
#include "ZEVPasswordLineEdit.h"
#include "ZevTools.h"
#include "lotqr/testsupport/Shots.h"

namespace {

using lotqr::test::Settle;

void Shoot(QWidget& widget, const QString& file)
{
    widget.show();
    Settle();
    widget.grab().save(file);
    widget.hide();
}

quint32 ShotIp(const char* text)
{
    return TQRInterface::strIP2IntIP(QString::fromLatin1(text));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool chinese = argc > 2 && QByteArray(argv[2]) == "CH";
    const QString suffix = chinese ? QStringLiteral("_ch.png") : QStringLiteral("_en.png");
    // Without LOTQR_APP_DIR, the program's own folder.
    const QString named = lotqr::test::ShotsAppDir();
    const QString appDir = lotqr::test::StartShots(named.isEmpty() ? lotqr::ApplicationDirectory() : named);
    if (chinese)
        lotqr::test::ShotsInChinese(appDir, appDir);
    else
        lotqr::test::ShotsInEnglish();

    TqLoForceIPWidget ip;
    ip.InitUi();
    IP_CONFIG_INFO camera;
    camera.nIpCfg = 0x5;
    camera.nIp = ShotIp("192.168.1.20");
    camera.nSubnetMask = ShotIp("255.255.255.0");
    camera.nGateway = ShotIp("192.168.1.1");
    camera.nHostIp = ShotIp("192.168.1.10");
    camera.nHostSubnetMask = ShotIp("255.255.255.0");
    ip.SetIpConfigInfo(camera);
    ip.MaskEdit()->setText(QStringLiteral("255.255.0.0"));   // a warning
    ip.GatewayEdit()->setText(QStringLiteral("192.168.1.")); // an error
    Shoot(ip, out + QStringLiteral("/ip_dialog") + suffix);

    TqLoAddRemoteDevWidget add;
    add.InitUi();
    add.IpEdit()->setText(QStringLiteral("192.168.1.64"));
    Shoot(add, out + QStringLiteral("/add_camera") + suffix);
    add.ReleaseUi(); // nothing of the picture goes into the settings

    OXA_STRUCT_DEVICE_INFO record{};
    record.nDeviceID = 10001;
    record.nDeviceState = OXA_DEV_STATE_VS_FREE;
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    qstrncpy(record.stCameraInfo.chSerialNumber, "K12345678", sizeof record.stCameraInfo.chSerialNumber);
    qstrncpy(record.stCameraInfo.chModelName, "SC-2000", sizeof record.stCameraInfo.chModelName);
    TqLoResetWidget reset;
    reset.SetDeviceInfo(record);
    Shoot(reset, out + QStringLiteral("/reset_dialog") + suffix);

    // The login panel on the dark body of the login window, with a
    // remembered password (kept in memory only), then logged in with the
    // mouse over the button.
    ZEVCustomWidget host;
    host.cSetBackgroundColor(QStringLiteral("#2B2E35"));
    host.resize(520, 640);
    TqLoLoginOptWidget panel(0, &host);
    panel.setGeometry(host.rect());
    panel.RetranslateUi();
    LocalLoginInfo::GetInstance()->EnableAutoLogin(LoginStoreKey(record.stCameraInfo).constData(), "camsim");
    panel.SetDeviceInfo(&record, true);
    Shoot(host, out + QStringLiteral("/login_panel_remembered") + suffix);
    record.nDeviceState = OXA_DEV_STATE_VS_CONNECTED;
    panel.SetDeviceInfo(&record, true);
    panel.LoginButton()->setAttribute(Qt::WA_UnderMouse, true);
    Shoot(host, out + QStringLiteral("/login_panel_logout_hover") + suffix);

    // The maintenance dialogs: a strong new password with the rule hint shown.
    ModifyPassword password;
    password.OldEdit()->setText(QStringLiteral("camsim1"));
    password.NewEdit()->setText(QStringLiteral("New$Pass1"));
    password.show();
    Settle();
    password.ShowPasswordHint();
    Shoot(password, out + QStringLiteral("/password_settings") + suffix);

    TQRFirmwareUpdateWidget firmware;
    firmware.PathField()->cSetFolder(QStringLiteral("/home/operator/firmware/SC-2000_V2.1.0.dav"));
    Shoot(firmware, out + QStringLiteral("/firmware_upgrade") + suffix);
    TQRFirmwareUpdateProgressDialog upgrading;
    upgrading.OnUpdateProgress(55);
    Shoot(upgrading, out + QStringLiteral("/firmware_progress") + suffix);

    RecoverWidget recover;
    recover.PasswordEdit()->setText(QStringLiteral("camsim1"));
    Shoot(recover, out + QStringLiteral("/factory_reset") + suffix);
    return 0;
}
