#pragma once
// The program in an application folder of the login road tests (the real
// start-up and plugins), a simulated camera on 127.0.0.2 with its state in
// a temporary folder, and the login window listing it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTreeWidgetItem>

#include "AppGlobals.h"
#include "LotqrStartup.h"
#include "OxaDeviceInfoMetaType.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoLoginOptWidget.h"
#include "TqLoLoginWindow.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::connection::test {

inline constexpr const char* kCameraText = "LoSense SC-Sim (SIM0002)";

class LoginRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = "SIM0002";
        options.stateFolder = state.path().toStdString();
        camera = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(camera->start(&error)) << error;

        TQRInterface::setLanguage(QStringLiteral("ENG"));
        lotqr::SetApplicationDirectory(QCoreApplication::applicationDirPath());
        LotqrStartup().PrepareServices();
        window = std::make_unique<TqSmartCamClient>();
        ASSERT_TRUE(window->Init());
        login = window->LoginWindow();
        list = login->DevicePanel();
        login->UpdateDeviceState();
        login->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Camera() != nullptr; }, 20000)) << "the camera is not listed";
    }
    void TearDown() override
    {
        window.reset();
        lotqr::test::ReleaseEveryControl();
        // The current camera is the process's: the next case starts with
        // none, so that its login is waited for, also in one process.
        SetCurrentCameraId(-1);
        camera.reset();
    }

    QTreeWidgetItem* Camera() const
    {
        TqLoDeviceTree* tree = list->DeviceTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == QLatin1String(kCameraText))
                return tree->topLevelItem(i);
        }
        return nullptr;
    }
    OXA_STRUCT_DEVICE_INFO Record() const
    {
        return Camera()->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
    }
    int CameraId() const { return Camera()->data(0, DEVICE_TREE_ROLE_ID).toInt(); }
    QString Row(int row) const { return list->InfoRowItem(row)->text(1); }
    void PressEnter()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(login, &press);
    }
    bool PrivilegeHeld() const { return camera->status().privilegeHeld; }
    // The operator's login: the camera chosen in the list, its password typed.
    void LogIn(const char* password = "camsim")
    {
        list->DeviceTree()->setCurrentItem(Camera());
        login->LoginPanel()->PasswordField()->setText(QString::fromLatin1(password));
        PressEnter();
        const int id = CameraId();
        ASSERT_TRUE(QTest::qWaitFor([&] { return GetCurrentCameraId() == id; }, 20000)) << "not logged in";
    }

    lotqr::test::TempDir state;
    std::unique_ptr<camsim::SimulatedCamera> camera;
    ZEVCustomModalHook hook;
    std::unique_ptr<TqSmartCamClient> window;
    TqLoLoginWindow* login = nullptr;
    TqLoDeviceOptWidget* list = nullptr;
};

} // namespace lotqr::connection::test
