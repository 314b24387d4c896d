// The device tree widget: view set-up, lookups, icons, stay-on-top order,
// visibility, removal and drag. Its enumeration side is in TqLoDeviceTreeBridge.cpp.
#include "TqLoDeviceTree.h"

#include <QDataStream>
#include <QEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

#include "DeviceStateIcons.h"
#include "OxaDeviceInfoMetaType.h"
#include "TqLoDeviceTreeDelegate.h"
#include "TqLoDeviceTreePrivate.h"
#include "ZevTools.h"

namespace {

constexpr int kIconSize = 24;

OXA_STRUCT_DEVICE_INFO StoredRecord(const QTreeWidgetItem* item)
{
    const QVariant payload = item->data(0, DEVICE_TREE_ROLE_PAYLOAD);
    return payload.canConvert<OXA_STRUCT_DEVICE_INFO>() ? payload.value<OXA_STRUCT_DEVICE_INFO>()
                                                        : OXA_STRUCT_DEVICE_INFO{};
}

} // namespace

TqLoDeviceTree::TqLoDeviceTree(QWidget* parent)
    : ZEVCustomTreeWidget(parent), d(std::make_unique<TqLoDeviceTreePrivate>(this))
{
    RegisterDeviceInfoMetaTypes();
    FillStateIcons();

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFrameStyle(0);
    header()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(1);
    resizeColumnToContents(0);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    setIconSize(QSize(kIconSize, kIconSize));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new TqLoDeviceTreeDelegate(this));

    d->history = std::make_unique<RemoteDevicesHistory>();
    d->history->Load();
    ZEVCustomQssHelper::cSetStyleSelector(QStringLiteral("DeviceTree"));

    connect(this, &TqLoDeviceTree::sigNewNetWork_CallBack, this, &TqLoDeviceTree::onNewNetWork);
    connect(this, &TqLoDeviceTree::sigDeleteNetWork_CallBack, this, &TqLoDeviceTree::onDeleteNetWork);
    connect(this, &TqLoDeviceTree::sigUpdateNetWorkInfo_CallBack, this, &TqLoDeviceTree::onUpdateNetWorkInfo);
    connect(this, &TqLoDeviceTree::sigNewDevice_CallBack, this, &TqLoDeviceTree::onNewDevice);
    connect(this, &TqLoDeviceTree::sigDeleteDevice_CallBack, this, &TqLoDeviceTree::onDeleteDevice);
    connect(this, &TqLoDeviceTree::sigUpdateDeviceInfo_CallBack, this, &TqLoDeviceTree::onUpdateDeviceInfo);
}

TqLoDeviceTree::~TqLoDeviceTree()
{
    d->destroyEnumerators();
    if (d->history)
        d->history->Save();
}

QTreeWidgetItem* TqLoDeviceTree::findItem(ItemType type, int id)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt() == type
            && (*it)->data(0, DEVICE_TREE_ROLE_ID).toInt() == id)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* TqLoDeviceTree::findCameraItem(int id)
{
    // Camera items are the tree's own, all at the top level.
    return d->indexedCameraItem(id);
}

QTreeWidgetItem* TqLoDeviceTree::findActualParentItem(_OXA_STRUCT_DEVICE_INFO_& info)
{
    if (info.stCameraInfo.nTLayerType != OXA_TLAYER_VS)
        return nullptr;
    QTreeWidgetItem* group = findItem(ITEM_TYPE_DEVICE_GROUP, -1);
    if (group == nullptr)
        return nullptr;
    const QByteArray mac(info.stDeviceNetwork.chMac, int(qstrnlen(info.stDeviceNetwork.chMac, 64)));
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* child = group->child(i);
        if (child->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt() != ITEM_TYPE_NETWORK)
            continue;
        const OXA_NETWORK network = child->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_NETWORK>();
        if (QByteArray(network.chMac, int(qstrnlen(network.chMac, sizeof network.chMac))) == mac)
            return child;
    }
    return group;
}

bool TqLoDeviceTree::isCameraItem(QTreeWidgetItem* item) const
{
    return item != nullptr && item->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt() == ITEM_TYPE_CAMERA;
}

QString TqLoDeviceTree::getCameraSerial(QTreeWidgetItem* item)
{
    if (!isCameraItem(item))
        return QString();
    const OXA_STRUCT_DEVICE_INFO record = StoredRecord(item);
    if (record.stCameraInfo.nTLayerType != OXA_TLAYER_VS)
        return QString();
    return TQRInterface::uchar2QString(reinterpret_cast<const unsigned char*>(record.stCameraInfo.chSerialNumber),
                                       int(sizeof record.stCameraInfo.chSerialNumber), "UTF-8");
}

TqLoDeviceTree::ItemType TqLoDeviceTree::deviceType2ItemType(int type)
{
    return type == int(OXA_TLAYER_VS) ? ITEM_TYPE_CAMERA : ITEM_TYPE_DEVICE_GROUP;
}

void TqLoDeviceTree::setCameraItemIcon(QTreeWidgetItem* item, _OXA_DEV_STATE_ state)
{
    const QIcon* icon = StateIcon(state);
    if (item == nullptr || icon == nullptr)
        return;
    if (state == OXA_DEV_STATE_VS_CONNECTED)
        item->setData(0, DEVICE_TREE_ROLE_LOGGED_IN, true);
    else if (state != OXA_DEV_STATE_VS_GRABBING)
        item->setData(0, DEVICE_TREE_ROLE_LOGGED_IN, false);
    item->setIcon(0, *icon);
}

void TqLoDeviceTree::deleteCameraItem(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    const bool current = item == currentItem();
    {
        TqLoDeviceTreePrivate::ItemSignalScope delivering(d.get());
        if (current)
            emit sigCurSelectedDeviceDelete();
        emit sigDeleteDeviceItem(item);
    }
    // Taking the current item out would make a neighbour current, and the
    // selection change would hand that camera to whoever follows the list in
    // the middle of work on the one that went.
    if (current && item == currentItem())
        setCurrentItem(nullptr);
    removeItemWidget(item, 0);
    const int index = indexOfTopLevelItem(item);
    if (index >= 0 && takeTopLevelItem(index) == item) {
        d->unindexCameraItem(item->data(0, DEVICE_TREE_ROLE_ID).toInt(), item);
        d->keepTakenItem(item);
    }
}

void TqLoDeviceTree::setStayTopList(const QStringList& serials)
{
    d->stayTopSerials = serials;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setData(0, DEVICE_TREE_ROLE_INSERTED, 0);
    // Moving the current item out and back would make a neighbour current on
    // the way; the reorder keeps the camera that was current, unannounced.
    QTreeWidgetItem* const current = currentItem();
    const QSignalBlocker quiet(this);
    for (const QString& serial : serials) {
        QList<QTreeWidgetItem*> matching;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (getCameraSerial(topLevelItem(i)) == serial)
                matching.append(topLevelItem(i));
        }
        for (QTreeWidgetItem* item : matching) {
            insertTopLevelItem(0, takeTopLevelItem(indexOfTopLevelItem(item)));
            item->setData(0, DEVICE_TREE_ROLE_INSERTED, 1);
        }
    }
    if (currentItem() != current)
        setCurrentItem(current);
}

void TqLoDeviceTree::setVisibleItemTypes(const QList<int>& types)
{
    d->visibleTypes = types;
    // Children before their parent, so that a shown parent is never hidden by
    // the order of the walk.
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        items.prepend(*it);
    for (QTreeWidgetItem* item : items)
        item->setHidden(!types.isEmpty() && !types.contains(item->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt()));
}

void TqLoDeviceTree::cSetStyleSelector(const QString& selector)
{
    ZEVCustomQssHelper::cSetStyleSelector(selector);
}

QMimeData* TqLoDeviceTree::mimeData(const QList<QTreeWidgetItem*> items) const
{
    if (items.size() != 1 || !isCameraItem(items.first()) || !IsDragState(StoredRecord(items.first()).nDeviceState))
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(items.first()->data(0, DEVICE_TREE_ROLE_ID).toInt()) << items.first()->text(0);
    auto* mime = new QMimeData();
    mime->setData(QString::fromLatin1(TQR_DRAG_TREE_WIDGET_FORMAT), bytes);
    return mime;
}

void TqLoDeviceTree::startDrag(Qt::DropActions supportedActions)
{
    ZEVCustomTreeWidget::startDrag(supportedActions);
    emit sigEndDrag();
}

void TqLoDeviceTree::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        cLanguageChange();
    // Passed on: the view repaints and relays itself on enable, font, palette and style changes.
    ZEVCustomTreeWidget::changeEvent(event);
}

void TqLoDeviceTree::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}
