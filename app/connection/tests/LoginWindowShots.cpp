// Writes pictures of the login window against a simulated camera on
// 127.0.0.2, and of the main window's title bar and the camera settings
// dialog's pages after the login, in English or Chinese. Not run by ctest; run inside a network namespace under Xvfb:
//   scripts/netns-exec xvfb-run -a build/tests/loginroad/lotqr_login_window_shots OUTPUT_DIR [CH]
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItem>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CameraSettings.h"
#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoLoginWindow.h"
#include "TqSmartCamClient.h"
#include "ZEVCustom.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomRadioButton.h"
#include "ZevTools.h"
#include "camsim/SimulatedCamera.h"

namespace {

// What the screen shows of the widget, pop-up menus included.
void Shoot(QWidget* widget, const QString& file, int height = -1)
{
    QTest::qWait(300);
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), widget->width(), height < 0 ? widget->height() : height)
        .save(file);
}

void PressEnter(QWidget* window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool chinese = argc > 2 && QByteArray(argv[2]) == "CH";
    const QString suffix = chinese ? QStringLiteral("_ch.png") : QStringLiteral("_en.png");

    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIM0002";
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        qCritical("camera: %s", error.c_str());
        return 1;
    }
    lotqr::SetApplicationDirectory(QCoreApplication::applicationDirPath());
    TQRInterface::setLanguage(chinese ? QStringLiteral("CH") : QStringLiteral("ENG"));
    LotqrStartup().PrepareServices();
    ZEVCustom::setLanguage(chinese ? 0 : 1);
    if (chinese)
        LoadTranslators();

    TqSmartCamClient window;
    if (!window.Init())
        return 1;
    window.show();
    TqLoLoginWindow* login = window.LoginWindow();
    TqLoDeviceOptWidget* list = login->DevicePanel();
    login->RetranslateUi();
    login->UpdateDeviceState();
    login->show();
    login->move(window.geometry().center() - login->rect().center());
    if (!QTest::qWaitFor([list] { return list->DeviceTree()->topLevelItemCount() > 0; }, 20000))
        return 1;
    QTreeWidgetItem* item = list->DeviceTree()->topLevelItem(0);
    list->DeviceTree()->setCurrentItem(item);
    Shoot(login, out + QStringLiteral("/login_window_selected") + suffix);

    if (list->PrepareContextMenu(list->DeviceTree()->visualItemRect(item).center())) {
        const QRect rect = list->DeviceTree()->visualItemRect(item);
        list->ContextMenu()->popup(list->DeviceTree()->viewport()->mapToGlobal(rect.center()));
        Shoot(login, out + QStringLiteral("/login_window_menu") + suffix);
        list->ContextMenu()->hide();
    }

    login->LoginPanel()->PasswordField()->setText(QStringLiteral("camsim"));
    PressEnter(login);
    const int id = item->data(0, DEVICE_TREE_ROLE_ID).toInt();
    if (!QTest::qWaitFor([id] { return GetCurrentCameraId() == id; }, 20000))
        return 1;
    Shoot(&window, out + QStringLiteral("/main_title_bar") + suffix, 64);

    {
        // The IO page as "Camera Settings" fills it.
        auto* io = qobject_cast<TqLoIOSettingInterface*>(lotqr::LoadPluginInstance(QStringLiteral("TqLoIOSetting")));
        QWidget* ioPage = io && window.InitIOSettingWidget() ? io->GetWidget() : nullptr;
        CameraSettings settings(ioPage, &window);
        settings.show();
        settings.move(window.geometry().center() - settings.rect().center());
        const std::pair<int, const char*> pages[] = {{CameraSettings::PAGE_CAMERA_INFO, "camera_info"},
                                                     {CameraSettings::PAGE_IO_SETTING, "io_setting"},
                                                     {CameraSettings::PAGE_CHECK_TIME, "check_time_manual"},
                                                     {CameraSettings::PAGE_MORE_SETTING, "more_setting"}};
        for (const auto& [page, name] : pages) {
            settings.SetCurrentPage(page);
            Shoot(&settings, out + QStringLiteral("/camera_settings_") + QLatin1String(name) + suffix);
        }
        settings.SetCurrentPage(CameraSettings::PAGE_CHECK_TIME);
        settings.NtpRadio()->click();
        Shoot(&settings, out + QStringLiteral("/camera_settings_check_time_ntp") + suffix);
    }

    login->UpdateDeviceState();
    login->show();
    PressEnter(login);
    if (!QTest::qWaitFor([] { return GetCurrentCameraId() == -1; }, 20000) ||
        !QTest::qWaitFor([login] { return login->LoginPanel()->IsLoginMode(); }, 5000))
        return 1;
    Shoot(login, out + QStringLiteral("/login_window_after_logout") + suffix);
    return 0;
}
