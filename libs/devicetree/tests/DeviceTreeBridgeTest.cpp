// The tree's enumeration bridge: enumerators per mask, pass requests, the
// handlers' create/refresh/remove rules, labels, devices added by address,
// driven by the scripted camera interface through the real library.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTreeWidgetItem>

#include "RemoteDevicesHistory.h"
#include "TqLoDeviceTree.h"
#include "TreeTestSupport.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace devicetree::test {
namespace {

using lotqr::test::ScriptedCameraNetwork;
using lotqr::test::ScriptedDevice;
using lotqr::test::VisionSensorInfo;

ScriptedDevice Sensor(const char* serial, const char* ip)
{
    ScriptedDevice device;
    device.info = VisionSensorInfo(serial, ip, "192.168.1.5");
    return device;
}

class DeviceTreeBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClientResources();
        network().Reset();
        QFile::remove(RemoteDevicesHistory::FilePath());
        tree = std::make_unique<TqLoDeviceTree>();
    }
    void TearDown() override
    {
        tree.reset();
        EXPECT_EQ(0, network().LiveInterfaces()) << "the tree destroys its enumerators";
    }
    static ScriptedCameraNetwork& network() { return ScriptedCameraNetwork::Instance(); }
    int EnumerationCount() const { return network().CountCalls("EnumDevices"); }
    // Requests a pass and waits until its device events reached the tree.
    void Pass(const QueuedSignalCount& deviceEvents, int expectedEvents)
    {
        const int before = deviceEvents.count();
        tree->updateDeviceTypes(OXA_TLAYER_VS, false);
        ASSERT_TRUE(WaitFor([&] { return deviceEvents.count() >= before + expectedEvents; }));
        Settle(50);
    }

    std::unique_ptr<TqLoDeviceTree> tree;
};

TEST_F(DeviceTreeBridge, OneEnumeratorPerMaskCreatedByTheFirstRequest)
{
    EXPECT_EQ(0, network().LiveInterfaces()) << "none before a request";
    tree->updateDeviceTypes(OXA_TLAYER_VS);
    tree->updateDeviceTypes(OXA_TLAYER_VS);
    EXPECT_EQ(1, network().LiveInterfaces());
    EXPECT_TRUE(WaitFor([&] { return EnumerationCount() == 2; })) << "one pass per request";
    tree->updateDeviceTypes(OXA_TLAYER_VS | OXA_TLAYER_USB);
    EXPECT_EQ(2, network().LiveInterfaces()) << "another mask, another enumerator";
    EXPECT_TRUE(WaitFor([&] { return EnumerationCount() == 3; }));
}

TEST_F(DeviceTreeBridge, NothingIsRequestedWhileDisabledOrWithoutTheSensorType)
{
    tree->setEnableEnumDevices(false);
    tree->updateDeviceTypes(OXA_TLAYER_VS);
    tree->setEnableEnumDevices(true);
    tree->updateDeviceTypes(OXA_TLAYER_USB);
    tree->updateDeviceTypes(OXA_TLAYER_GIGE);
    Settle();
    EXPECT_EQ(0, network().LiveInterfaces());
    EXPECT_EQ(0, EnumerationCount());
    EXPECT_FALSE(tree->hasEnumOnce(OXA_TLAYER_VS));
    EXPECT_TRUE(tree->hasEnumOnce(OXA_TLAYER_USB));
}

TEST_F(DeviceTreeBridge, PassesCreateRefreshAndRemoveCameraItems)
{
    network().AddDevice(Sensor("SN01", "192.168.1.20"));
    ScriptedDevice busy = Sensor("SN02", "192.168.1.21");
    busy.accessible = false;
    network().AddDevice(busy);
    QSignalSpy created(tree.get(), &TqLoDeviceTree::sigNewDeviceItem);
    QSignalSpy refreshed(tree.get(), &TqLoDeviceTree::sigUpdateDeviceItem);
    QSignalSpy removed(tree.get(), &TqLoDeviceTree::sigDeleteDeviceItem);
    QueuedSignalCount adapters(tree.get(), &TqLoDeviceTree::sigNewNetWork_CallBack);
    QueuedSignalCount deviceEvents(tree.get(), &TqLoDeviceTree::sigNewDevice_CallBack);
    QueuedSignalCount seenEvents(tree.get(), &TqLoDeviceTree::sigUpdateDeviceInfo_CallBack);
    QueuedSignalCount goneEvents(tree.get(), &TqLoDeviceTree::sigDeleteDevice_CallBack);

    Pass(deviceEvents, 2);
    ASSERT_EQ(2, tree->topLevelItemCount());
    EXPECT_EQ(2, created.count());
    EXPECT_GE(adapters.count(), 1) << "adapters reach the network handlers";
    EXPECT_EQ(2, tree->topLevelItemCount()) << "and change nothing";
    QTreeWidgetItem* first = tree->topLevelItem(0);
    EXPECT_EQ(QString("VK210 (SN01)"), first->text(0));
    EXPECT_EQ(first->text(0), first->toolTip(0));
    EXPECT_TRUE(ShowsIcon(first->icon(0), ":/Client/tree/CameraFree.png"));
    EXPECT_TRUE(ShowsIcon(tree->topLevelItem(1)->icon(0), ":/Client/tree/CameraInUse.png"));
    const auto stored = first->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
    EXPECT_EQ(first->data(0, DEVICE_TREE_ROLE_ID).toInt(), stored.nDeviceID);
    EXPECT_STREQ("SN01", stored.stCameraInfo.chSerialNumber);

    Pass(seenEvents, 2);
    EXPECT_EQ(2, refreshed.count());
    EXPECT_EQ(2, created.count());

    network().RemoveDevice("SN02");
    Pass(goneEvents, 1);
    EXPECT_EQ(1, removed.count());
    EXPECT_EQ(1, tree->topLevelItemCount());
    EXPECT_EQ(QString("SN01"), tree->getCameraSerial(tree->topLevelItem(0)));
}

TEST_F(DeviceTreeBridge, NewForAKnownIdRefreshesAndUpdateForAnUnknownIdCreates)
{
    QSignalSpy created(tree.get(), &TqLoDeviceTree::sigNewDeviceItem);
    QSignalSpy refreshed(tree.get(), &TqLoDeviceTree::sigUpdateDeviceItem);
    tree->onUpdateDeviceInfo(Var(CameraRecord(10001, "SN01")));
    EXPECT_EQ(1, created.count());
    EXPECT_EQ(0, refreshed.count());
    ASSERT_NE(nullptr, tree->findCameraItem(10001));
    tree->onNewDevice(Var(CameraRecord(10001, "SN01", OXA_DEV_STATE_VS_INUSE)));
    EXPECT_EQ(1, created.count());
    EXPECT_EQ(1, refreshed.count());
    EXPECT_EQ(1, tree->topLevelItemCount());
    EXPECT_TRUE(ShowsIcon(tree->findCameraItem(10001)->icon(0), ":/Client/tree/CameraInUse.png"));

    tree->onNewDevice(QVariant(42)); // not a record: id 0, no transport
    tree->onNewDevice(Var(CameraRecord(10002, "SN02")));
    OXA_STRUCT_DEVICE_INFO gige = CameraRecord(3, "G");
    gige.stCameraInfo.nTLayerType = OXA_TLAYER_GIGE;
    tree->onNewDevice(Var(gige));
    EXPECT_EQ(2, tree->topLevelItemCount()) << "only vision sensors get items";
}

TEST_F(DeviceTreeBridge, LabelsAndTheirCounter)
{
    tree->onNewDevice(Var(CameraRecord(10001, "SN01", OXA_DEV_STATE_VS_FREE, "Line1")));
    QTreeWidgetItem* item = tree->findCameraItem(10001);
    EXPECT_EQ(QString("Line1 (SN01)"), item->text(0));
    tree->onUpdateDeviceInfo(Var(CameraRecord(10001, "SN01")));
    EXPECT_EQ(QString("VK210 (SN01)"), item->text(0)) << "no name: the model";
    tree->onUpdateDeviceInfo(Var(CameraRecord(10001, "SN01")));
    tree->onDeleteDevice(Var(CameraRecord(10001, "SN01")));
    ASSERT_EQ(nullptr, tree->findCameraItem(10001));
    tree->onNewDevice(Var(CameraRecord(10001, "SN01")));
    item = tree->findCameraItem(10001);
    EXPECT_EQ(QString("VK210 (SN01)(4)"), item->text(0)) << "listed, refreshed twice, then new again";
    tree->onUpdateDeviceInfo(Var(CameraRecord(10001, "SN01")));
    EXPECT_EQ(QString("VK210 (SN01)"), item->text(0));
}

TEST_F(DeviceTreeBridge, ALoggedInCameraKeepsItsItemAndState)
{
    tree->onNewDevice(Var(CameraRecord(10001, "SN01")));
    QTreeWidgetItem* item = tree->findCameraItem(10001);
    // The client logs in and writes the state back.
    auto record = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
    record.nDeviceState = OXA_DEV_STATE_VS_CONNECTED;
    item->setData(0, DEVICE_TREE_ROLE_PAYLOAD, Var(record));
    tree->setCameraItemIcon(item, OXA_DEV_STATE_VS_CONNECTED);

    tree->onUpdateDeviceInfo(Var(CameraRecord(10001, "SN01", OXA_DEV_STATE_VS_INUSE)));
    EXPECT_EQ(OXA_DEV_STATE_VS_CONNECTED,
              item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>().nDeviceState);
    EXPECT_TRUE(ShowsIcon(item->icon(0), ":/Client/tree/CameraConnected.png")) << "not downgraded";

    tree->onDeleteDevice(Var(CameraRecord(10001, "SN01")));
    ASSERT_EQ(item, tree->findCameraItem(10001)) << "kept while logged in";
    tree->onUpdateDeviceInfo(Var(CameraRecord(10001, "SN01")));
    EXPECT_FALSE(tree->removeNotExistDevice(10001)) << "reported again meanwhile";
    tree->onDeleteDevice(Var(CameraRecord(10001, "SN01")));
    EXPECT_TRUE(tree->removeNotExistDevice(10001));
    EXPECT_EQ(nullptr, tree->findCameraItem(10001));
    EXPECT_FALSE(tree->removeNotExistDevice(10001));
}

TEST_F(DeviceTreeBridge, EventsAreDroppedWhileDisabled)
{
    tree->onNewDevice(Var(CameraRecord(10001, "SN01")));
    tree->setEnableEnumDevices(false);
    tree->onNewDevice(Var(CameraRecord(10002, "SN02")));
    tree->onDeleteDevice(Var(CameraRecord(10001, "SN01")));
    EXPECT_EQ(1, tree->topLevelItemCount());
    EXPECT_NE(nullptr, tree->findCameraItem(10001));
    EXPECT_FALSE(tree->removeNotExistDevice(10001)) << "still among the known ids";
}

TEST_F(DeviceTreeBridge, AddingBySilentAddressChangesNothing)
{
    OXA_STRUCT_DEVICE_INFO record{};
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    record.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = lotqr::test::Ipv4("10.0.0.9");
    EXPECT_EQ(-1, tree->addRemoteDevice(record));
    EXPECT_EQ(0, tree->topLevelItemCount());
    EXPECT_FALSE(QFile::exists(RemoteDevicesHistory::FilePath()));
}

TEST_F(DeviceTreeBridge, AddingByAddressListsAndRemembersTheCamera)
{
    ScriptedDevice routed = Sensor("SN09", "10.1.0.9");
    routed.listed = false;
    network().AddDevice(routed);
    // A receiver that logs in at once runs a nested event loop.
    int nested = 0;
    QObject::connect(tree.get(), &TqLoDeviceTree::sigNewDeviceItem, [&](QTreeWidgetItem*) {
        ++nested;
        Settle(20);
    });
    OXA_STRUCT_DEVICE_INFO record{};
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    record.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = lotqr::test::Ipv4("10.1.0.9");
    const int id = tree->addRemoteDevice(record);
    ASSERT_GT(id, 10000);
    EXPECT_EQ(1, nested);
    QTreeWidgetItem* item = tree->findCameraItem(id);
    ASSERT_NE(nullptr, item) << "the item exists when the call returns";
    EXPECT_EQ(QString("VK210 (SN09)"), item->text(0));
    EXPECT_EQ(1, record.bRemote);

    QFile file(RemoteDevicesHistory::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("SerialNumber=\"SN09\"")) << content.constData();
    EXPECT_TRUE(content.contains("CurrentIP=\"10.1.0.9\""));
    EXPECT_TRUE(content.contains("NetExport=\"192.168.1.5\""));

    OXA_STRUCT_DEVICE_INFO again{};
    again.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    again.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = lotqr::test::Ipv4("10.1.0.9");
    EXPECT_EQ(id, tree->addRemoteDevice(again)) << "already listed";
    EXPECT_EQ(1, nested);
}

} // namespace
} // namespace devicetree::test
