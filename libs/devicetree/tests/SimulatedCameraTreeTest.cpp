// The tree against simulated cameras through the real enumeration library,
// factory, smart camera plugin and SDK, in a network namespace of its own.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <memory>

#include "CCamInterface.h"
#include "OxaInterface.h"
#include "TqLoDeviceTree.h"
#include "TreeTestSupport.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/ScriptedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace devicetree::test {
namespace {

constexpr const char* kPassword = "Tree-Pass-1";

struct ReleaseCamera {
    void operator()(CCamInterface* camera) const { OxaReleaseInstance(camera); }
};
using CameraClient = std::unique_ptr<CCamInterface, ReleaseCamera>;

CameraClient NewCameraClient()
{
    CInterface* object = nullptr;
    if (OxaCreateInstance(OXA_INTERFACE_CAMERA, &object) != 0)
        return nullptr;
    auto* camera = dynamic_cast<CCamInterface*>(object);
    if (!camera)
        OxaReleaseInstance(object);
    return CameraClient(camera);
}

class TreeOnSimulatedCameras : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClientResources();
        tree = std::make_unique<TqLoDeviceTree>();
    }
    void TearDown() override
    {
        tree.reset();
        for (auto& camera : cameras)
            camera->stop();
    }
    camsim::SimulatedCamera& Start(const char* address, const char* serial)
    {
        states.push_back(std::make_unique<lotqr::test::TempDir>());
        camsim::CameraOptions options;
        options.bindAddress = address;
        options.serial = serial;
        options.password = kPassword;
        options.stateFolder = states.back()->path().toStdString();
        cameras.push_back(std::make_unique<camsim::SimulatedCamera>(options));
        std::string error;
        EXPECT_TRUE(cameras.back()->start(&error)) << error;
        return *cameras.back();
    }
    // Requests a pass and waits for its end (the repaint it queues comes after
    // every device event): `events` counts the device events of the pass.
    void Pass(const QueuedSignalCount& events, int expected)
    {
        const int before = events.count();
        tree->updateDeviceTypes(OXA_TLAYER_VS);
        ASSERT_TRUE(WaitFor([&] { return events.count() >= before + expected; }, 30000));
        Settle(100);
    }
    QTreeWidgetItem* ItemOf(const QString& serial)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->getCameraSerial(tree->topLevelItem(i)) == serial)
                return tree->topLevelItem(i);
        }
        return nullptr;
    }

    std::unique_ptr<TqLoDeviceTree> tree;
    std::vector<std::unique_ptr<lotqr::test::TempDir>> states;
    std::vector<std::unique_ptr<camsim::SimulatedCamera>> cameras;
};

TEST_F(TreeOnSimulatedCameras, ABareTreeListsTheCameraAsFree)
{
    Start("127.0.0.2", "SIM0002");
    QueuedSignalCount found(tree.get(), &TqLoDeviceTree::sigNewDevice_CallBack);
    Pass(found, 1);
    ASSERT_EQ(1, tree->topLevelItemCount());
    QTreeWidgetItem* item = tree->topLevelItem(0);
    EXPECT_EQ(QString("LoSense SC-Sim (SIM0002)"), item->text(0));
    EXPECT_TRUE(ShowsIcon(item->icon(0), ":/Client/tree/CameraFree.png"));
    const auto record = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
    EXPECT_EQ(OXA_DEV_STATE_VS_FREE, record.nDeviceState);
    EXPECT_STREQ("lo[127.0.0.1]", record.stDeviceNetwork.chHumanReadableName);
}

TEST_F(TreeOnSimulatedCameras, ACameraHeldByAnotherHostShowsInUse)
{
    camsim::SimulatedCamera& camera = Start("127.0.0.2", "SIM0002");
    QueuedSignalCount found(tree.get(), &TqLoDeviceTree::sigNewDevice_CallBack);
    QueuedSignalCount seen(tree.get(), &TqLoDeviceTree::sigUpdateDeviceInfo_CallBack);
    Pass(found, 1);
    QTreeWidgetItem* item = ItemOf("SIM0002");
    ASSERT_NE(nullptr, item);

    // Another client logs in, from its own loopback address.
    OXA_STRUCT_CAMERA_INFO other = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>().stCameraInfo;
    other.SpecialInfo.stVsInfo.nNetExport = lotqr::test::Ipv4("127.0.0.5");
    CameraClient client = NewCameraClient();
    ASSERT_TRUE(client);
    ASSERT_EQ(0, client->SetDeviceInfo(&other, 0));
    ASSERT_EQ(0, client->OpenDevice(OXA_ACCESS_EXCLUSIVE));
    ASSERT_EQ(0, client->Login("admin", kPassword));
    ASSERT_TRUE(camera.status().privilegeHeld);

    Pass(seen, 1);
    EXPECT_TRUE(ShowsIcon(item->icon(0), ":/Client/tree/CameraInUse.png"));
    client->CloseDevice(0);
}

TEST_F(TreeOnSimulatedCameras, AStoppedCameraLeavesTheListNextPass)
{
    Start("127.0.0.2", "SIM0002");
    camsim::SimulatedCamera& leaving = Start("127.0.0.3", "SIM0003");
    QueuedSignalCount found(tree.get(), &TqLoDeviceTree::sigNewDevice_CallBack);
    QueuedSignalCount gone(tree.get(), &TqLoDeviceTree::sigDeleteDevice_CallBack);
    Pass(found, 2);
    ASSERT_EQ(2, tree->topLevelItemCount());
    leaving.stop();
    Pass(gone, 1);
    EXPECT_EQ(1, tree->topLevelItemCount());
    EXPECT_EQ(nullptr, ItemOf("SIM0003"));
    EXPECT_NE(nullptr, ItemOf("SIM0002"));
}

TEST_F(TreeOnSimulatedCameras, AddingAListedAddressGivesItsId)
{
    Start("127.0.0.2", "SIM0002");
    QueuedSignalCount found(tree.get(), &TqLoDeviceTree::sigNewDevice_CallBack);
    Pass(found, 1);
    QTreeWidgetItem* item = ItemOf("SIM0002");
    ASSERT_NE(nullptr, item);
    OXA_STRUCT_DEVICE_INFO record{};
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    record.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = lotqr::test::Ipv4("127.0.0.2");
    EXPECT_EQ(item->data(0, DEVICE_TREE_ROLE_ID).toInt(), tree->addRemoteDevice(record));
    EXPECT_EQ(1, tree->topLevelItemCount());
}

} // namespace
} // namespace devicetree::test
