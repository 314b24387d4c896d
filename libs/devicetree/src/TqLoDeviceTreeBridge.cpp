// The device tree's side of enumeration: pass requests, devices added by
// address, and the handlers that create, refresh and remove camera items.
#include <QEventLoop>
#include <QTreeWidgetItem>

#include <cstring>
#include <thread>

#include "DeviceStateIcons.h"
#include "OxaDeviceInfoMetaType.h"
#include "TqLoDeviceTree.h"
#include "TqLoDeviceTreePrivate.h"
#include "ZevTools.h"

namespace {

OXA_STRUCT_DEVICE_INFO RecordOf(const QVariant& dataVar)
{
    return dataVar.canConvert<OXA_STRUCT_DEVICE_INFO>() ? dataVar.value<OXA_STRUCT_DEVICE_INFO>()
                                                        : OXA_STRUCT_DEVICE_INFO{};
}

} // namespace

void TqLoDeviceTree::updateDeviceTypes(unsigned int mask, bool)
{
    if (!d->enabled || !TQRInterface::testFlag(OXA_TLAYER_VS, mask))
        return;
    if (void* handle = d->getThread(mask))
        OXA_DEVICESENUM_UpdateOnce(handle, 1);
}

void TqLoDeviceTree::setEnableEnumDevices(bool enable)
{
    d->enabled = enable;
}

bool TqLoDeviceTree::hasEnumOnce(unsigned int mask)
{
    if (!TQRInterface::testFlag(OXA_TLAYER_VS, mask))
        return true;
    return d->enumeratedTypes.contains(int(OXA_TLAYER_VS));
}

bool TqLoDeviceTree::removeNotExistDevice(int id)
{
    if (d->knownIds.contains(id))
        return false;
    QTreeWidgetItem* item = findCameraItem(id);
    if (item == nullptr)
        return false;
    deleteCameraItem(item);
    return true;
}

void TqLoDeviceTree::ResetDeviceInfo()
{
    if (d->enabled)
        viewport()->update();
}

int TqLoDeviceTree::addRemoteDevice(_OXA_STRUCT_DEVICE_INFO_& info)
{
    if (!d)
        return -1;
    void* handle = d->getThread(OXA_TLAYER_VS);
    if (handle == nullptr)
        return -1;
    // The camera is asked on a thread of its own: an address that does not
    // answer takes the library's whole wait, during which the windows keep
    // painting (the caller's busy sign) but take no input. The library's
    // reports from that thread come queued ahead of the loop's end, so they
    // are delivered before return.
    int result = -1;
    {
        QEventLoop waiting;
        std::thread asking([&] {
            result = OXA_DEVICESENUM_AddRemoteDevice(handle, &info);
            QMetaObject::invokeMethod(&waiting, "quit", Qt::QueuedConnection);
        });
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        asking.join();
    }
    d->deliverHeldEvents();
    if (result > 0 && info.bRemote != 0 && d->history) {
        RemoteDeviceEntry entry{};
        entry.currentIp = info.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp;
        entry.netExportIp = info.stCameraInfo.SpecialInfo.stVsInfo.nNetExport;
        static_assert(sizeof entry.serial == sizeof info.stCameraInfo.chSerialNumber, "serials of one size");
        std::memcpy(entry.serial, info.stCameraInfo.chSerialNumber, sizeof entry.serial);
        entry.serial[sizeof entry.serial - 1] = '\0';
        d->history->AddOrUpdate(&entry);
        d->history->Save();
    }
    return result;
}

void TqLoDeviceTree::onNewDevice(QVariant dataVar)
{
    const OXA_STRUCT_DEVICE_INFO record = RecordOf(dataVar);
    if (!d->enabled)
        return;
    if (findCameraItem(record.nDeviceID) != nullptr) {
        onUpdateDeviceInfo(dataVar);
        return;
    }
    d->knownIds.insert(record.nDeviceID);
    if (record.stCameraInfo.nTLayerType != OXA_TLAYER_VS)
        return;
    if (QTreeWidgetItem* item = d->onNewVSCamera(record)) {
        {
            TqLoDeviceTreePrivate::ItemSignalScope delivering(d.get());
            emit sigNewDeviceItem(item);
        }
        viewport()->update();
    }
}

void TqLoDeviceTree::onUpdateDeviceInfo(QVariant dataVar)
{
    const OXA_STRUCT_DEVICE_INFO record = RecordOf(dataVar);
    if (!d->enabled)
        return;
    QTreeWidgetItem* item = findCameraItem(record.nDeviceID);
    if (item == nullptr) {
        onNewDevice(dataVar);
        return;
    }
    d->knownIds.insert(record.nDeviceID);
    if (record.stCameraInfo.nTLayerType == OXA_TLAYER_VS)
        d->onUpdateVSCamera(record);
    TqLoDeviceTreePrivate::ItemSignalScope delivering(d.get());
    emit sigUpdateDeviceItem(item);
}

void TqLoDeviceTree::onDeleteDevice(QVariant dataVar)
{
    const OXA_STRUCT_DEVICE_INFO record = RecordOf(dataVar);
    if (!d->enabled)
        return;
    QTreeWidgetItem* item = findCameraItem(record.nDeviceID);
    if (item == nullptr)
        return;
    d->knownIds.remove(record.nDeviceID);
    const OXA_STRUCT_DEVICE_INFO stored = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
    if (!IsDragState(stored.nDeviceState))
        deleteCameraItem(item); // a camera the client is logged in to keeps its item
}

// Adapters are not shown in this list; their events change nothing.
void TqLoDeviceTree::onNewNetWork(QVariant) {}
void TqLoDeviceTree::onUpdateNetWorkInfo(QVariant) {}
void TqLoDeviceTree::onDeleteNetWork(QVariant) {}
