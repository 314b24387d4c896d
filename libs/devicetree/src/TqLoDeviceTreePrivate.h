#pragma once
// The private part of the device tree: its settings, the enumerators it
// created and the bridge from their events to the items.
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "OxaDevicesEnum.h"
#include "RemoteDevicesHistory.h"

class QTreeWidgetItem;
class TqLoDeviceTree;

class TqLoDeviceTreePrivate
{
public:
    explicit TqLoDeviceTreePrivate(TqLoDeviceTree* owner);
    // Destroys the enumerators (waiting for their passes) before anything else goes.
    ~TqLoDeviceTreePrivate();
    TqLoDeviceTreePrivate(const TqLoDeviceTreePrivate&) = delete;
    TqLoDeviceTreePrivate& operator=(const TqLoDeviceTreePrivate&) = delete;

    // Destroys every enumerator, each after its running pass; no event comes afterwards.
    void destroyEnumerators();
    // The mask's enumerator, created on first use; null when it cannot be had.
    void* getThread(unsigned int mask);
    // Runs on the enumeration thread (and, for devices added by address, on
    // the caller's thread inside the library's export).
    static void EventSink(OXA_STRUCT_NETWORK_EVENT* network, OXA_STRUCT_DEVICE_INFO* device, int code, int argument,
                          void* user);
    // Delivers the events the sink kept while an export ran on the tree's thread.
    void deliverHeldEvents();

    // A new item of `type` under parent (null: top level), appended for a
    // negative position, else inserted there and marked as placed on top.
    QTreeWidgetItem* createItem(QTreeWidgetItem* parent, int type, int position);
    // Where a new camera with this serial goes: -1, or the number of cameras
    // of serials listed after it that are present.
    int stayTopPosition(const QString& serial) const;
    QTreeWidgetItem* onNewVSCamera(const OXA_STRUCT_DEVICE_INFO& info);
    void onUpdateVSCamera(const OXA_STRUCT_DEVICE_INFO& info);

    // Taken-out items are freed from the event loop once no item signal is
    // being delivered: a receiver may run a nested event loop in which the
    // same item is deleted.
    class ItemSignalScope
    {
    public:
        explicit ItemSignalScope(TqLoDeviceTreePrivate* d) : m_d(d) { ++m_d->m_itemSignalDepth; }
        ~ItemSignalScope();
        ItemSignalScope(const ItemSignalScope&) = delete;
        ItemSignalScope& operator=(const ItemSignalScope&) = delete;

    private:
        TqLoDeviceTreePrivate* m_d;
    };
    void keepTakenItem(QTreeWidgetItem* item);

    // Camera items by device id, so that each event finds its item without
    // walking the tree; a hit counts only while the item is still in the tree
    // and still carries that id.
    QTreeWidgetItem* indexedCameraItem(int id) const;
    void indexCameraItem(int id, QTreeWidgetItem* item) { m_cameraItems.insert(id, item); }
    void unindexCameraItem(int id, QTreeWidgetItem* item)
    {
        if (m_cameraItems.value(id) == item)
            m_cameraItems.remove(id);
    }

    TqLoDeviceTree* const tree;
    std::atomic<bool> enabled{true}; // read by the sink on the enumeration thread
    QList<int> visibleTypes;
    QStringList stayTopSerials;
    std::unique_ptr<RemoteDevicesHistory> history;
    std::map<unsigned int, void*> enumerators;
    QSet<int> knownIds;
    QMap<QString, int> labelCounters;
    QList<int> enumeratedTypes; // nothing adds to it

private:
    struct HeldEvent {
        int code;
        QVariant record;
    };
    QString countedLabel(const OXA_STRUCT_DEVICE_INFO& info, bool withSuffix);
    void scheduleFreeing();
    void freeTakenItems();

    QHash<int, QTreeWidgetItem*> m_cameraItems;
    std::vector<HeldEvent> m_held; // tree's thread only
    std::vector<std::unique_ptr<QTreeWidgetItem>> m_taken;
    int m_itemSignalDepth = 0;
};
