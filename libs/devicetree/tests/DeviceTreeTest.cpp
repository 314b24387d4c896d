// The tree widget on its own: stay-on-top order and its painting,
// visibility, state icons, drag data, removal and lookups. Cameras arrive
// through the tree's event handlers, as the bridge delivers them.
#include <gtest/gtest.h>

#include <QMimeData>
#include <cstring>
#include <QSignalSpy>
#include <QTreeWidgetItem>

#include "TqLoDeviceTree.h"
#include "TreeTestSupport.h"

namespace devicetree::test {
namespace {

// Opens the protected drag hooks.
class ProbeTree : public TqLoDeviceTree {
public:
    using TqLoDeviceTree::mimeData;
    using TqLoDeviceTree::startDrag;
};

class DeviceTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClientResources();
        tree = std::make_unique<ProbeTree>();
        tree->resize(400, 300);
    }
    QTreeWidgetItem* Add(int id, const char* serial, int state = OXA_DEV_STATE_VS_FREE)
    {
        tree->onNewDevice(Var(CameraRecord(id, serial, state)));
        return tree->findCameraItem(id);
    }
    QStringList TopLevelSerials() const
    {
        QStringList serials;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            serials << tree->getCameraSerial(tree->topLevelItem(i));
        return serials;
    }
    QList<int> InsertedRoles() const
    {
        QList<int> roles;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            roles << tree->topLevelItem(i)->data(0, DEVICE_TREE_ROLE_INSERTED).toInt();
        return roles;
    }
    // Writes a state into the item's record, as the client does.
    static void WriteState(QTreeWidgetItem* item, int state)
    {
        auto record = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
        record.nDeviceState = state;
        item->setData(0, DEVICE_TREE_ROLE_PAYLOAD, Var(record));
    }

    std::unique_ptr<ProbeTree> tree;
};

TEST_F(DeviceTree, StayTopCamerasComeFirstInReverseListOrderAndLookLighter)
{
    tree->setStayTopList({"A", "B", "C"});
    for (const char* serial : {"A", "B", "C", "D"})
        Add(int(serial[0]), serial);
    EXPECT_EQ(QStringList({"C", "B", "A", "D"}), TopLevelSerials());
    EXPECT_EQ(QList<int>({1, 1, 1, 0}), InsertedRoles());

    // The painted rows: the stay-top ones lighter than the others.
    tree->setProperty("MultiCam", "True");
    QPalette dark = tree->palette();
    dark.setColor(QPalette::Base, QColor(40, 42, 48));
    tree->setPalette(dark);
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    const QImage shot = tree->viewport()->grab().toImage();
    const int x = tree->viewport()->width() - 4;
    const auto rowY = [&](int row) { return tree->visualItemRect(tree->topLevelItem(row)).center().y(); };
    const QColor top = shot.pixelColor(x, rowY(0));
    const QColor plain = shot.pixelColor(x, rowY(3));
    EXPECT_GT(top.lightness(), plain.lightness()) << "the stay-top row is painted with the light overlay";
    EXPECT_EQ(top, shot.pixelColor(x, rowY(2)));
}

TEST_F(DeviceTree, StayTopPositionCountsListedCamerasAfterIt)
{
    tree->setStayTopList({"A", "B", "C"});
    Add(3, "C");
    Add(2, "B");
    EXPECT_EQ(QStringList({"C", "B"}), TopLevelSerials()) << "B goes to position 1, after C";
    Add(9, "X");
    Add(1, "A");
    EXPECT_EQ(QStringList({"C", "B", "A", "X"}), TopLevelSerials());
    EXPECT_EQ(QList<int>({1, 1, 1, 0}), InsertedRoles());
}

// Setting the list moves a serial named twice only once: it counts once.
TEST_F(DeviceTree, ASerialListedTwiceCountsOnceForThePosition)
{
    tree->setStayTopList({"A", "B", "B"});
    Add(2, "B");
    Add(9, "X");
    Add(1, "A");
    EXPECT_EQ(QStringList({"B", "A", "X"}), TopLevelSerials());
}

TEST_F(DeviceTree, SettingTheListMovesCamerasAndAnEmptyListOnlyClearsTheMarks)
{
    for (const char* serial : {"A", "B", "C", "D"})
        Add(int(serial[0]), serial);
    // The camera the user picked stays picked while the rows move, and a
    // follower of the selection is never handed another one.
    QTreeWidgetItem* picked = tree->topLevelItem(1);
    tree->setCurrentItem(picked);
    QList<QTreeWidgetItem*> seenCurrent;
    QObject::connect(tree.get(), &QTreeWidget::itemSelectionChanged, [&] { seenCurrent << tree->currentItem(); });
    tree->setStayTopList({"A", "B", "C"});
    EXPECT_EQ(QStringList({"C", "B", "A", "D"}), TopLevelSerials());
    EXPECT_EQ(QList<int>({1, 1, 1, 0}), InsertedRoles());
    EXPECT_EQ(picked, tree->currentItem());
    EXPECT_TRUE(picked->isSelected());
    EXPECT_TRUE(seenCurrent.isEmpty() || seenCurrent == QList<QTreeWidgetItem*>({picked}));
    tree->setStayTopList({});
    EXPECT_EQ(QStringList({"C", "B", "A", "D"}), TopLevelSerials()) << "nothing moves";
    EXPECT_EQ(QList<int>({0, 0, 0, 0}), InsertedRoles());
}

TEST_F(DeviceTree, VisibleTypes)
{
    auto* group = new QTreeWidgetItem(tree.get());
    group->setData(0, DEVICE_TREE_ROLE_ITEM_TYPE, TqLoDeviceTree::ITEM_TYPE_DEVICE_GROUP);
    group->setData(0, DEVICE_TREE_ROLE_ID, -1);
    auto* network = new QTreeWidgetItem(group);
    network->setData(0, DEVICE_TREE_ROLE_ITEM_TYPE, TqLoDeviceTree::ITEM_TYPE_NETWORK);
    QTreeWidgetItem* camera = Add(10001, "SN01");

    tree->setVisibleItemTypes({3, 8});
    EXPECT_FALSE(group->isHidden());
    EXPECT_TRUE(network->isHidden());
    EXPECT_FALSE(camera->isHidden());
    tree->setVisibleItemTypes({});
    EXPECT_FALSE(network->isHidden());

    tree->setVisibleItemTypes({3});
    EXPECT_TRUE(Add(10002, "SN02")->isHidden()) << "a new camera follows the list";
}

TEST_F(DeviceTree, StateIconsAndLoggedInRole)
{
    QTreeWidgetItem* item = Add(10001, "SN01", 0);
    EXPECT_TRUE(item->icon(0).isNull()) << "state 0 has no icon";
    const struct {
        int state;
        const char* icon;
        bool loggedIn;
    } steps[] = {
        {OXA_DEV_STATE_VS_FREE, ":/Client/tree/CameraFree.png", false},
        {OXA_DEV_STATE_VS_CONNECTED, ":/Client/tree/CameraConnected.png", true},
        {OXA_DEV_STATE_VS_GRABBING, ":/Client/tree/CameraGrabbing.png", true}, // 29 after 28 keeps true
        {OXA_DEV_STATE_GIGE_FREE, ":/Client/tree/CameraGrabbing.png", true},   // 1 changes nothing
        {OXA_DEV_STATE_VS_INUSE, ":/Client/tree/CameraInUse.png", false},
        {OXA_DEV_STATE_VS_GRABBING, ":/Client/tree/CameraGrabbing.png", false},
        {OXA_DEV_STATE_VS_NOREACHABLE, ":/Client/tree/CameraNoReachable.png", false},
    };
    for (const auto& step : steps) {
        tree->setCameraItemIcon(item, _OXA_DEV_STATE_(step.state));
        EXPECT_TRUE(ShowsIcon(item->icon(0), step.icon)) << step.state;
        EXPECT_EQ(step.loggedIn, item->data(0, DEVICE_TREE_ROLE_LOGGED_IN).toBool()) << step.state;
    }
    EXPECT_EQ(0, item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>().nDeviceState)
        << "the stored record is the client's";
    tree->setCameraItemIcon(nullptr, OXA_DEV_STATE_VS_FREE);
}

TEST_F(DeviceTree, DragDataOfOneLoggedInCamera)
{
    QTreeWidgetItem* item = Add(10001, "SN01");
    ASSERT_EQ(QString("VK210 (SN01)"), item->text(0));
    EXPECT_EQ(nullptr, tree->mimeData({item})) << "state 25: no drag";
    WriteState(item, OXA_DEV_STATE_VS_CONNECTED);
    std::unique_ptr<QMimeData> mime(tree->mimeData({item}));
    ASSERT_TRUE(mime);
    const QByteArray bytes = mime->data("TQRDragTreeWidgetFormat");
    QByteArray expected = QByteArray::fromHex("0000271100000018");
    for (const QChar c : QString("VK210 (SN01)"))
        expected.append(char(0)).append(c.toLatin1());
    EXPECT_EQ(expected.toHex(), bytes.toHex());

    WriteState(item, OXA_DEV_STATE_VS_GRABBING);
    EXPECT_NE(nullptr, std::unique_ptr<QMimeData>(tree->mimeData({item})));
    QTreeWidgetItem* other = Add(10002, "SN02", OXA_DEV_STATE_VS_CONNECTED);
    WriteState(other, OXA_DEV_STATE_VS_CONNECTED);
    EXPECT_EQ(nullptr, tree->mimeData({item, other})) << "two items";
    EXPECT_EQ(nullptr, tree->mimeData({}));
}

TEST_F(DeviceTree, EndOfDragIsSignalledEvenWhenNoDragStarts)
{
    QTreeWidgetItem* item = Add(10001, "SN01");
    tree->setDragEnabled(true);
    tree->setCurrentItem(item);
    QSignalSpy ended(tree.get(), &TqLoDeviceTree::sigEndDrag);
    tree->startDrag(Qt::MoveAction);
    EXPECT_EQ(1, ended.count());
}

TEST_F(DeviceTree, DeletingTheCurrentCameraSignalsInOrder)
{
    QTreeWidgetItem* first = Add(10001, "SN01");
    QTreeWidgetItem* second = Add(10002, "SN02");
    tree->setCurrentItem(first);
    QStringList order;
    QObject::connect(tree.get(), &TqLoDeviceTree::sigCurSelectedDeviceDelete, [&] { order << "current"; });
    QObject::connect(tree.get(), &TqLoDeviceTree::sigDeleteDeviceItem, [&](QTreeWidgetItem* item) {
        order << (item == first ? "first" : "other");
        EXPECT_EQ(tree.get(), item->treeWidget()) << "signalled before it is taken out";
    });
    // A follower of the selection must never be handed the neighbour.
    QList<QTreeWidgetItem*> seenCurrent;
    QObject::connect(tree.get(), &QTreeWidget::itemSelectionChanged, [&] { seenCurrent << tree->currentItem(); });
    tree->deleteCameraItem(first);
    EXPECT_EQ(QStringList({"current", "first"}), order);
    EXPECT_EQ(nullptr, tree->findCameraItem(10001));
    EXPECT_EQ(nullptr, tree->currentItem());
    EXPECT_FALSE(seenCurrent.contains(second));

    order.clear();
    tree->setCurrentItem(nullptr);
    tree->deleteCameraItem(second);
    EXPECT_EQ(QStringList({"other"}), order);
    tree->deleteCameraItem(nullptr);
    EXPECT_EQ(0, tree->topLevelItemCount());
}

TEST_F(DeviceTree, ATakenItemOutlivesANestedEventLoopOfItsReceiver)
{
    // A receiver of the new item runs a nested event loop (a login) during
    // which the camera is reported gone.
    QString seenAfterLoop;
    QObject::connect(tree.get(), &TqLoDeviceTree::sigNewDeviceItem, [&](QTreeWidgetItem* item) {
        QMetaObject::invokeMethod(tree.get(), [&] { tree->onDeleteDevice(Var(CameraRecord(10001, "SN01"))); },
                                  Qt::QueuedConnection);
        Settle(50);
        seenAfterLoop = item->text(0);
    });
    Add(10001, "SN01");
    EXPECT_EQ(QString("VK210 (SN01)"), seenAfterLoop);
    EXPECT_EQ(nullptr, tree->findCameraItem(10001));
    Settle(50);
}

TEST_F(DeviceTree, LookupsAndTypes)
{
    EXPECT_EQ(TqLoDeviceTree::ITEM_TYPE_DEVICE_GROUP, TqLoDeviceTree::deviceType2ItemType(1));
    EXPECT_EQ(TqLoDeviceTree::ITEM_TYPE_CAMERA, TqLoDeviceTree::deviceType2ItemType(64));
    EXPECT_FALSE(tree->isCameraItem(nullptr));
    EXPECT_EQ(QString(), tree->getCameraSerial(nullptr));

    OXA_STRUCT_DEVICE_INFO record = CameraRecord(10001, "SN01");
    std::snprintf(record.stDeviceNetwork.chMac, sizeof record.stDeviceNetwork.chMac, "02-FC-00-00-00-01");
    EXPECT_EQ(nullptr, tree->findActualParentItem(record)) << "no group item";

    auto* group = new QTreeWidgetItem(tree.get());
    group->setData(0, DEVICE_TREE_ROLE_ITEM_TYPE, TqLoDeviceTree::ITEM_TYPE_DEVICE_GROUP);
    group->setData(0, DEVICE_TREE_ROLE_ID, -1);
    EXPECT_EQ(QString(), tree->getCameraSerial(group));
    EXPECT_EQ(group, tree->findActualParentItem(record));
    auto* network = new QTreeWidgetItem(group);
    network->setData(0, DEVICE_TREE_ROLE_ITEM_TYPE, TqLoDeviceTree::ITEM_TYPE_NETWORK);
    OXA_NETWORK adapter{};
    std::snprintf(adapter.chMac, sizeof adapter.chMac, "02-FC-00-00-00-01");
    network->setData(0, DEVICE_TREE_ROLE_PAYLOAD, QVariant::fromValue(adapter));
    EXPECT_EQ(network, tree->findActualParentItem(record));
    record.stCameraInfo.nTLayerType = OXA_TLAYER_GIGE;
    EXPECT_EQ(nullptr, tree->findActualParentItem(record));

    // A record whose texts fill their arrays reads bounded.
    OXA_STRUCT_DEVICE_INFO full = CameraRecord(10009, "");
    std::memset(full.stCameraInfo.chSerialNumber, 'S', sizeof full.stCameraInfo.chSerialNumber);
    std::memset(full.stCameraInfo.chModelName, 'M', sizeof full.stCameraInfo.chModelName);
    QTreeWidgetItem* item = Add(10009, "");
    item->setData(0, DEVICE_TREE_ROLE_PAYLOAD, Var(full));
    EXPECT_EQ(QString(64, 'S'), tree->getCameraSerial(item));
    tree->onUpdateDeviceInfo(Var(full));
    EXPECT_EQ(QString(32, 'M') + " (" + QString(16, 'S') + ")", item->text(0));
}

} // namespace
} // namespace devicetree::test
