#include "TqLoDeviceTreePrivate.h"

#include <QLoggingCategory>
#include <QThread>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "DeviceStateIcons.h"
#include "OxaDeviceInfoMetaType.h"
#include "OxaInterface.h"
#include "OxaLog.h"
#include "TqLoDeviceTree.h"
#include "ZevTools.h"

namespace {

// Qt's log of the item refreshes; info lines are off unless a logging rule
// enables them (a refresh comes every pass for every camera).
Q_LOGGING_CATEGORY(lcDeviceTree, "lotqr.devicetree", QtWarningMsg)

// How much of each camera text a label shows.
constexpr int kNameBytes = 16;
constexpr int kSerialBytes = 16;
constexpr int kModelBytes = 32;

QString Utf8(const char* text, int bytes)
{
    return TQRInterface::uchar2QString(reinterpret_cast<const unsigned char*>(text), bytes, "UTF-8");
}

} // namespace

TqLoDeviceTreePrivate::TqLoDeviceTreePrivate(TqLoDeviceTree* owner) : tree(owner) {}

TqLoDeviceTreePrivate::~TqLoDeviceTreePrivate()
{
    destroyEnumerators();
}

void TqLoDeviceTreePrivate::destroyEnumerators()
{
    for (const auto& entry : enumerators)
        OXA_DEVICESENUM_Destroy(entry.second);
    enumerators.clear();
}

void* TqLoDeviceTreePrivate::getThread(unsigned int mask)
{
    const auto found = enumerators.find(mask);
    if (found != enumerators.end())
        return found->second;
    void* handle = nullptr;
    const int code = OXA_DEVICESENUM_Create(&handle, OXA_INTERFACE_CAMERA, mask, false);
    if (code != 0 || handle == nullptr) {
        LOTQR_LOG(oxalog::Error, "OXA_DEVICESENUM_Create Failed %0x", static_cast<unsigned>(code));
        return nullptr;
    }
    OXA_DEVICESENUM_RegisterEventSink(handle, &TqLoDeviceTreePrivate::EventSink, tree);
    enumerators.emplace(mask, handle);
    return handle;
}

void TqLoDeviceTreePrivate::EventSink(OXA_STRUCT_NETWORK_EVENT* network, OXA_STRUCT_DEVICE_INFO* device, int code,
                                      int, void* user)
{
    auto* tree = static_cast<TqLoDeviceTree*>(user);
    if (tree == nullptr)
        return;
    TqLoDeviceTreePrivate* d = tree->d.get();
    QVariant record;
    if (code <= OXA_DEVICESENUM_DELETE_NETWORK) {
        if (network == nullptr || network->nKind != OXA_TLAYER_VS)
            return; // USB controllers and GenTL interfaces are not shown
        record = QVariant::fromValue(network->Record.stNetwork);
    } else if (code <= OXA_DEVICESENUM_DELETE_DEVICE) {
        record = QVariant::fromValue(device ? *device : OXA_STRUCT_DEVICE_INFO{});
    }
    // On the tree's own thread the library is inside an export and holds its
    // lock; receivers may run nested event loops, so the events wait until
    // the export has returned (addRemoteDevice delivers them).
    if (d && QThread::currentThread() == tree->thread()) {
        if (record.isValid())
            d->m_held.push_back({code, record});
        return;
    }
    switch (code) {
    case OXA_DEVICESENUM_NEW_NETWORK: emit tree->sigNewNetWork_CallBack(record); break;
    case OXA_DEVICESENUM_UPDATE_NETWORK: emit tree->sigUpdateNetWorkInfo_CallBack(record); break;
    case OXA_DEVICESENUM_DELETE_NETWORK: emit tree->sigDeleteNetWork_CallBack(record); break;
    case OXA_DEVICESENUM_NEW_DEVICE: emit tree->sigNewDevice_CallBack(record); break;
    case OXA_DEVICESENUM_UPDATE_DEVICE: emit tree->sigUpdateDeviceInfo_CallBack(record); break;
    case OXA_DEVICESENUM_DELETE_DEVICE: emit tree->sigDeleteDevice_CallBack(record); break;
    case OXA_DEVICESENUM_ENUM_END:
        if (d == nullptr || d->enabled)
            QMetaObject::invokeMethod(tree, [tree] { tree->viewport()->update(); }, Qt::QueuedConnection);
        break;
    default: break;
    }
}

void TqLoDeviceTreePrivate::deliverHeldEvents()
{
    std::vector<HeldEvent> held;
    held.swap(m_held);
    for (const HeldEvent& event : held) {
        switch (event.code) {
        case OXA_DEVICESENUM_NEW_DEVICE: tree->onNewDevice(event.record); break;
        case OXA_DEVICESENUM_UPDATE_DEVICE: tree->onUpdateDeviceInfo(event.record); break;
        case OXA_DEVICESENUM_DELETE_DEVICE: tree->onDeleteDevice(event.record); break;
        case OXA_DEVICESENUM_NEW_NETWORK: tree->onNewNetWork(event.record); break;
        case OXA_DEVICESENUM_UPDATE_NETWORK: tree->onUpdateNetWorkInfo(event.record); break;
        case OXA_DEVICESENUM_DELETE_NETWORK: tree->onDeleteNetWork(event.record); break;
        default: break;
        }
    }
}

QTreeWidgetItem* TqLoDeviceTreePrivate::createItem(QTreeWidgetItem* parent, int type, int position)
{
    auto* item = new QTreeWidgetItem(0);
    if (position < 0) {
        if (parent)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
        item->setData(0, DEVICE_TREE_ROLE_INSERTED, 0);
    } else {
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        position = qMin(position, count);
        if (parent)
            parent->insertChild(position, item);
        else
            tree->insertTopLevelItem(position, item);
        item->setData(0, DEVICE_TREE_ROLE_INSERTED, 1);
    }
    item->setHidden(!visibleTypes.isEmpty() && !visibleTypes.contains(type));
    item->setData(0, DEVICE_TREE_ROLE_ITEM_TYPE, type);
    if (!tree->itemsExpandable())
        tree->expandAll();
    return item;
}

int TqLoDeviceTreePrivate::stayTopPosition(const QString& serial) const
{
    const int first = stayTopSerials.indexOf(serial);
    if (first < 0)
        return -1;
    QSet<QString> present;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        present.insert(tree->getCameraSerial(*it));
    // Serials, not list entries: setStayTopList moves a serial named twice only once,
    // so counting its second entry would place the camera one row too low.
    QSet<QString> counted;
    for (int i = first + 1; i < stayTopSerials.size(); ++i) {
        if (present.contains(stayTopSerials[i]))
            counted.insert(stayTopSerials[i]);
    }
    return counted.size();
}

QString TqLoDeviceTreePrivate::countedLabel(const OXA_STRUCT_DEVICE_INFO& info, bool withSuffix)
{
    const OXA_STRUCT_CAMERA_INFO& camera = info.stCameraInfo;
    const QString serial = Utf8(camera.chSerialNumber, kSerialBytes);
    QString name = Utf8(camera.SpecialInfo.stVsInfo.chUserDefinedName, kNameBytes);
    if (name.isEmpty())
        name = Utf8(camera.chModelName, kModelBytes);
    const int count = ++labelCounters[serial];
    QString label = QStringLiteral("%1 (%2)").arg(name, serial);
    if (withSuffix && count >= 2)
        label += QStringLiteral("(%1)").arg(count);
    return label;
}

QTreeWidgetItem* TqLoDeviceTreePrivate::onNewVSCamera(const OXA_STRUCT_DEVICE_INFO& info)
{
    const QString serial = Utf8(info.stCameraInfo.chSerialNumber, kSerialBytes);
    QTreeWidgetItem* item = createItem(nullptr, TqLoDeviceTree::ITEM_TYPE_CAMERA, stayTopPosition(serial));
    const QString label = countedLabel(info, true);
    item->setText(0, label);
    item->setToolTip(0, label);
    item->setData(0, DEVICE_TREE_ROLE_ID, info.nDeviceID);
    indexCameraItem(info.nDeviceID, item);
    item->setData(0, DEVICE_TREE_ROLE_PAYLOAD, QVariant::fromValue(info));
    item->setData(0, DEVICE_TREE_ROLE_LOGGED_IN, false);
    tree->setCameraItemIcon(item, static_cast<_OXA_DEV_STATE_>(info.nDeviceState));
    LOTQR_LOG(oxalog::Trace, "New CameraName:%s   To   CameraID:%d", serial.toLocal8Bit().constData(),
              info.nDeviceID);
    return item;
}

void TqLoDeviceTreePrivate::onUpdateVSCamera(const OXA_STRUCT_DEVICE_INFO& info)
{
    QTreeWidgetItem* item = tree->findCameraItem(info.nDeviceID);
    if (item == nullptr)
        return;
    const OXA_STRUCT_DEVICE_INFO stored = item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>();
    const QString label = countedLabel(info, false);
    item->setText(0, label);
    item->setToolTip(0, label);
    OXA_STRUCT_DEVICE_INFO copy = info;
    if (IsDragState(stored.nDeviceState))
        copy.nDeviceState = stored.nDeviceState; // the client's login state stays
    else
        tree->setCameraItemIcon(item, static_cast<_OXA_DEV_STATE_>(info.nDeviceState));
    item->setData(0, DEVICE_TREE_ROLE_PAYLOAD, QVariant::fromValue(copy));
    qCInfo(lcDeviceTree, "%s", qPrintable(QStringLiteral("Update CameraName:%1   To CameraID:%2").arg(label).arg(info.nDeviceID)));
    LOTQR_LOG(oxalog::Trace, "Update CameraName:%s   To   CameraID:%d", label.toLocal8Bit().constData(),
              info.nDeviceID);
}

QTreeWidgetItem* TqLoDeviceTreePrivate::indexedCameraItem(int id) const
{
    QTreeWidgetItem* item = m_cameraItems.value(id);
    // The pointer is compared before it is used: the client may have freed it.
    if (item == nullptr || tree->indexOfTopLevelItem(item) < 0)
        return nullptr;
    if (item->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt() != TqLoDeviceTree::ITEM_TYPE_CAMERA
        || item->data(0, DEVICE_TREE_ROLE_ID).toInt() != id)
        return nullptr;
    return item;
}

TqLoDeviceTreePrivate::ItemSignalScope::~ItemSignalScope()
{
    if (--m_d->m_itemSignalDepth == 0 && !m_d->m_taken.empty())
        m_d->scheduleFreeing();
}

void TqLoDeviceTreePrivate::keepTakenItem(QTreeWidgetItem* item)
{
    m_taken.emplace_back(item);
    scheduleFreeing();
}

void TqLoDeviceTreePrivate::scheduleFreeing()
{
    QMetaObject::invokeMethod(tree, [this] { freeTakenItems(); }, Qt::QueuedConnection);
}

void TqLoDeviceTreePrivate::freeTakenItems()
{
    if (m_itemSignalDepth == 0)
        m_taken.clear();
}
