// Pictures of "Camera Management" for review, in English and Chinese: two
// cameras of the scripted network in the camera list, planned in a 4-window
// layout, and the multi-login dialog on one of them. Not run by ctest:
//   LOTQR_APP_DIR=build/bin xvfb-run -a build/tests/scriptedcam/lotqr_multimanager_shots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTreeWidgetItem>

#include "AppGlobals.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoDeviceTree.h"
#include "TqLoMultiCameraManger.h"
#include "TqLoMultiLoginDlg.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/ScriptedCamera.h"
#include "lotqr/testsupport/Shots.h"

namespace {

using Cell = ZEVCustomMultiSquare::CeilIndex;

int ListedId(TqLoDeviceOptWidget* list, const char* serial)
{
    TqLoDeviceTree* tree = list->DeviceTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->getCameraSerial(tree->topLevelItem(i)) == QLatin1String(serial))
            return tree->topLevelItem(i)->data(0, DEVICE_TREE_ROLE_ID).toInt();
    return -1;
}

void Shoot(const QString& out, const char* suffix)
{
    TqLoMultiCameraManger dialog;
    TqLoDeviceOptWidget* list = dialog.DevicePanel();
    list->DeviceTree()->updateDeviceTypes(OXA_TLAYER_VS, false);
    QElapsedTimer waited;
    waited.start();
    while ((ListedId(list, "SIM0002") < 0 || ListedId(list, "SIM0003") < 0) && waited.elapsed() < 10000)
        lotqr::test::Settle(5);
    TqLoMultiCameraManger::CellLayout layout;
    const char* serials[] = {"SIM0002", "SIM0003"};
    const Cell cells[] = {Cell(0, 0), Cell(1, 1)};
    OXA_STRUCT_DEVICE_INFO second{};
    for (int i = 0; i < 2; ++i) {
        const int id = ListedId(list, serials[i]);
        OXA_STRUCT_DEVICE_INFO record{};
        if (!list->GetCameraLoginRequest(id, &record))
            continue;
        second = record;
        TqLoControlManager::Instance()->GetOrCreateControl(&record);
        list->SetCameraItemState(id, OXA_DEV_STATE_VS_CONNECTED);
        layout.insert(cells[i], id);
    }
    ZEVCustomModalHook hook;
    hook.setDialogHandler([&](ZEVCustomMainWindow* shown) {
        lotqr::test::Settle();
        shown->grab().save(QStringLiteral("%1/camera_management_%2.png").arg(out, QLatin1String(suffix)));
        return 2;
    });
    dialog.show();
    dialog.ExecWithLayout(layout);
    for (int id : layout)
        TqLoControlManager::Instance()->ReleaseControlByID(id);

    second.nDeviceState = OXA_DEV_STATE_VS_FREE;
    TqLoMultiLoginDlg login;
    login.StartLogin(&second);
    login.show();
    lotqr::test::Settle();
    login.grab().save(QStringLiteral("%1/multi_login_%2.png").arg(out, QLatin1String(suffix)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots();
    lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
    TqLoControlManager::Instance()->LoadPlugin();
    SetMultiCameraMode(1);
    SetMultiFrameCount(4);
    auto& network = lotqr::test::ScriptedCameraNetwork::Instance();
    lotqr::test::ScriptedDevice first;
    first.info = lotqr::test::VisionSensorInfo("SIM0002", "127.0.0.2", "127.0.0.1", "LoSense SC-Sim", "Line 1");
    network.AddDevice(first);
    lotqr::test::ScriptedDevice second;
    second.info = lotqr::test::VisionSensorInfo("SIM0003", "127.0.0.3", "127.0.0.1", "LoSense SC-Sim");
    network.AddDevice(second);

    lotqr::test::ShotsInEnglish();
    Shoot(out, "en");
    lotqr::test::ShotsInChinese(appDir, lotqr::test::FakeControlAppDir());
    Shoot(out, "zh");
    SetMultiCameraMode(0);
    SetMultiFrameCount(0);
    return 0;
}
