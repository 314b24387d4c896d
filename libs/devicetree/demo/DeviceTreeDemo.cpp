// The device tree over three simulated cameras: SIM0003 kept on top, SIM0004
// held by another client (in use). Run it inside a network namespace
// (scripts/netns-exec) with a display; --screenshot FILE saves the window
// once the cameras are listed and quits.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QResource>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

#include "CCamInterface.h"
#include "OxaInterface.h"
#include "TqLoDeviceTree.h"
#include "ZEVCustom.h"
#include "camsim/SimulatedCamera.h"

namespace {

struct ReleaseCamera {
    void operator()(CCamInterface* camera) const { OxaReleaseInstance(camera); }
};

void WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Logs in to the camera of `serial` from another loopback address.
std::unique_ptr<CCamInterface, ReleaseCamera> HoldCamera(TqLoDeviceTree& tree, const QString& serial)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree.topLevelItem(i);
        if (tree.getCameraSerial(item) != serial)
            continue;
        OXA_STRUCT_CAMERA_INFO info = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>().stCameraInfo;
        info.SpecialInfo.stVsInfo.nNetExport = 0x7F000005; // 127.0.0.5
        CInterface* object = nullptr;
        if (OxaCreateInstance(OXA_INTERFACE_CAMERA, &object) != 0)
            return nullptr;
        std::unique_ptr<CCamInterface, ReleaseCamera> client(dynamic_cast<CCamInterface*>(object));
        if (client && client->SetDeviceInfo(&info, 0) == 0 && client->OpenDevice(OXA_ACCESS_EXCLUSIVE) == 0
            && client->Login("admin", "camsim") == 0)
            return client;
        return nullptr;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int shotAt = args.indexOf(QStringLiteral("--screenshot"));
    const QString shot = shotAt > 0 ? args.value(shotAt + 1) : QString();

    const QString appDir = qEnvironmentVariable("LOTQR_APP_DIR", app.applicationDirPath() + "/../../bin");
    QResource::registerResource(appDir + QStringLiteral("/rcc/ZevWidgets_Default.rcc"));
    QResource::registerResource(appDir + QStringLiteral("/rcc/Client.rcc"));
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"));
    ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));

    std::vector<std::unique_ptr<camsim::SimulatedCamera>> cameras;
    for (const char* serial : {"SIM0002", "SIM0003", "SIM0004"}) {
        camsim::CameraOptions options;
        options.bindAddress = std::string("127.0.0.") + serial[6];
        options.serial = serial;
        cameras.push_back(std::make_unique<camsim::SimulatedCamera>(options));
        std::string error;
        if (!cameras.back()->start(&error)) {
            std::fprintf(stderr, "camera %s: %s\n", serial, error.c_str());
            return 1;
        }
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Device tree"));
    window.resize(320, 200);
    window.setStyleSheet(QStringLiteral("background: #1B1D22;"));
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new TqLoDeviceTree(&window);
    tree->setVisibleItemTypes({TqLoDeviceTree::ITEM_TYPE_DEVICE_GROUP, TqLoDeviceTree::ITEM_TYPE_CAMERA});
    tree->setStayTopList({QStringLiteral("SIM0003")});
    layout->addWidget(tree);
    window.show();

    tree->updateDeviceTypes(OXA_TLAYER_VS);
    WaitFor([&] { return tree->topLevelItemCount() == 3; }, 20000);
    auto holder = HoldCamera(*tree, QStringLiteral("SIM0004"));
    tree->updateDeviceTypes(OXA_TLAYER_VS);
    WaitFor([] { return false; }, 3000);

    int code = 0;
    if (!shot.isEmpty()) {
        code = window.grab().save(shot) ? 0 : 1;
    } else {
        code = app.exec();
    }
    delete tree;
    if (holder)
        holder->CloseDevice(0);
    return code;
}
