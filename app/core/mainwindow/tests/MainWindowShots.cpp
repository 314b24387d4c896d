// Writes two pictures of the main window: without a camera, and with a
// fake camera logged in on the edit page. Usage: shots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <cstring>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqSmartCamClient.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Shots.h"

using lotqr::test::Settle;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    lotqr::test::StartShots();
    lotqr::test::FakeControlFactory::Instance().SetScript([](lotqr::test::FakeControl& camera) {
        camera.FailCall("GetFeatureTranslate");
        camera.SetResult("GetCurrentSolutionName", QStringLiteral("Bottle_Cap_Check"));
    });
    lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
    TqSmartCamClient window;
    if (!window.Init())
        return 1;
    window.show();
    Settle();
    window.grab().save(out + "/mainwindow_no_camera.png");

    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    std::strcpy(info.stCameraInfo.chModelName, "SC2000");
    std::strcpy(info.stCameraInfo.chSerialNumber, "K12345678");
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    window.OnSigLogin(1);
    window.TurnToSchemeEditWidget(false);
    Settle();
    window.grab().save(out + "/mainwindow_edit_page.png");
    return 0;
}
