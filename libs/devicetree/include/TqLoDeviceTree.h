#pragma once
// The list of vision-sensor cameras found on the network: one top-level item
// per camera with its label and a state icon, chosen cameras kept on top,
// item types hidden on request, a logged-in camera draggable as
// "TQRDragTreeWidgetFormat" (device id, then the label). The tree creates
// one enumerator of the device enumeration library per requested transport
// mask and keeps its items current from the enumerator's events.
//
// Item data, column 0: display and tool tip the label, decoration the state
// icon, and the roles below. Role 259 holds the whole device record
// (QVariant of "OXA_STRUCT_DEVICE_INFO"); the client writes it back with the
// state it sets (28 logged in, 29 running, 25 after logout). A camera whose
// stored state is 28 or 29 is neither removed nor downgraded by a pass.
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "OxaDeviceInfoMetaType.h"
#include "TqLoDeviceTreeExport.h"
#include "ZEVCustomTreeWidget.h"

class QMimeData;
class QTreeWidgetItem;
class TqLoDeviceTreePrivate;

enum TqLoDeviceTreeRole {
    DEVICE_TREE_ROLE_ITEM_TYPE = Qt::UserRole + 1, // 257, int
    DEVICE_TREE_ROLE_ID = Qt::UserRole + 2,        // 258, device id
    DEVICE_TREE_ROLE_PAYLOAD = Qt::UserRole + 3,   // 259, device record (adapter record for network items)
    DEVICE_TREE_ROLE_LOGGED_IN = Qt::UserRole + 6, // 262, bool
    DEVICE_TREE_ROLE_INSERTED = Qt::UserRole + 7,  // 263, 1 when placed by the stay-on-top rule
};

// MIME format of a dragged camera.
inline constexpr const char* TQR_DRAG_TREE_WIDGET_FORMAT = "TQRDragTreeWidgetFormat";

class TQLO_DEVICETREE_EXPORT TqLoDeviceTree : public ZEVCustomTreeWidget
{
    Q_OBJECT
public:
    enum ItemType {
        ITEM_TYPE_DEVICE_GROUP = 3,
        ITEM_TYPE_NETWORK = 5,
        ITEM_TYPE_CAMERA = 8,
    };

    explicit TqLoDeviceTree(QWidget* parent = nullptr);
    // Destroys the enumerators first, then saves the remote-device history.
    ~TqLoDeviceTree() override;

    // Lookups.
    QTreeWidgetItem* findItem(ItemType type, int id);
    QTreeWidgetItem* findCameraItem(int id);
    // The network item whose adapter MAC is the record's, else the group
    // item (-1), else null; null for a record that is not a vision sensor's.
    QTreeWidgetItem* findActualParentItem(_OXA_STRUCT_DEVICE_INFO_& info);
    bool isCameraItem(QTreeWidgetItem* item) const;
    // The camera's serial number; empty for anything but a vision sensor's item.
    QString getCameraSerial(QTreeWidgetItem* item);
    static ItemType deviceType2ItemType(int type);

    // States 25 to 29: the state's icon, and role 262 (false for 25 to 27,
    // true for 28, kept for 29). The stored record is not touched.
    void setCameraItemIcon(QTreeWidgetItem* item, _OXA_DEV_STATE_ state);
    // Signals the removal, then takes the item out of the tree; it is freed
    // once no item signal is being delivered.
    void deleteCameraItem(QTreeWidgetItem* item);
    // Serials kept on top; the one listed last comes first.
    void setStayTopList(const QStringList& serials);
    // Item types shown; empty shows all.
    void setVisibleItemTypes(const QList<int>& types);
    void cSetStyleSelector(const QString& selector) override;

    // Enumeration.
    // Requests one pass of the mask's enumerator (created on first use);
    // only while enabled and for masks with the vision-sensor type 64.
    void updateDeviceTypes(unsigned int mask, bool unused = false);
    void setEnableEnumDevices(bool enable);
    bool hasEnumOnce(unsigned int mask);
    // Removes the camera's item when the library no longer reports the id.
    bool removeNotExistDevice(int id);
    // Repaints while enumeration is enabled.
    void ResetDeviceInfo();
    // Adds a camera by address (its record's current IP and transport type);
    // the record is completed in place. The device id, or -1 when the camera
    // does not answer. The camera's item exists when it returns. While the
    // camera is asked, events other than user input are processed.
    int addRemoteDevice(_OXA_STRUCT_DEVICE_INFO_& info);

public slots:
    void onNewDevice(QVariant dataVar);
    void onUpdateDeviceInfo(QVariant dataVar);
    void onDeleteDevice(QVariant dataVar);
    void onNewNetWork(QVariant dataVar);
    void onUpdateNetWorkInfo(QVariant dataVar);
    void onDeleteNetWork(QVariant dataVar);

signals:
    void sigEndDrag();
    void sigRightBtnClicked(int lCameraID);
    void sigNewNetWorkItem(QTreeWidgetItem* pNetWorkItem);
    void sigDeleteNetWorkItem(QTreeWidgetItem* pNetWorkItem);
    void sigUpdateNetWorkItem(QTreeWidgetItem* pNetWorkItem);
    void sigNewDeviceItem(QTreeWidgetItem* pDevItem);
    void sigDeleteDeviceItem(QTreeWidgetItem* pDevItem);
    void sigCurSelectedDeviceDelete();
    void sigUpdateDeviceItem(QTreeWidgetItem* pDevItem);
    void sigNewUSBControllerItem(QTreeWidgetItem* pUSBControlerItem);
    void sigDeleteUSBCtrollerItem(QTreeWidgetItem* pUSBControlerItem);
    void sigNewGenTLInterfaceItem(QTreeWidgetItem* pGenTLInterfaceItem);
    void sigDeleteGenTLInterfaceItem(QTreeWidgetItem* pGenTLInterfaceItem);
    // Emitted on the enumeration thread; queued to the tree's thread.
    void sigNewNetWork_CallBack(QVariant dataVar);
    void sigDeleteNetWork_CallBack(QVariant dataVar);
    void sigUpdateNetWorkInfo_CallBack(QVariant dataVar);
    void sigNewDevice_CallBack(QVariant dataVar);
    void sigDeleteDevice_CallBack(QVariant dataVar);
    void sigUpdateDeviceInfo_CallBack(QVariant dataVar);

protected:
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override;

private:
    friend class TqLoDeviceTreePrivate;
    std::unique_ptr<TqLoDeviceTreePrivate> d;
};
