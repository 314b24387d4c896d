// N cameras through the device tree: a first pass that creates their items
// and a second that refreshes them, each record posted from a worker thread
// the way the enumeration sink posts it; beside a bare QTreeWidget that
// creates and updates N items with the same texts, icons and data. The
// widgets are made and destroyed outside the timing in both. The target is
// the bridge's GUI-thread figure within 3 times the bare one; the whole-road
// figure adds the posting thread's work and its wake-ups.
// Run: QT_QPA_PLATFORM=offscreen build/bench/devicetree_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QResource>
#include <QTreeWidget>
#include <cstdio>
#include <thread>

#include "TqLoDeviceTree.h"

namespace {

OXA_STRUCT_DEVICE_INFO Camera(int index)
{
    OXA_STRUCT_DEVICE_INFO record{};
    record.nDeviceID = 10001 + index;
    record.nDeviceState = OXA_DEV_STATE_VS_FREE;
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::snprintf(record.stCameraInfo.chSerialNumber, sizeof record.stCameraInfo.chSerialNumber, "SN%05d", index);
    std::snprintf(record.stCameraInfo.chModelName, sizeof record.stCameraInfo.chModelName, "LoSense SC-Sim");
    return record;
}

QString Label(int index)
{
    return QStringLiteral("LoSense SC-Sim (SN%1)").arg(index, 5, 10, QLatin1Char('0'));
}

void Drain(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Posts every record to the tree from a worker thread, as the enumeration
// sink does on its polling thread.
void PostFromWorker(TqLoDeviceTree& tree, void (TqLoDeviceTree::*signal)(QVariant), const std::vector<QVariant>& records)
{
    std::thread worker([&] {
        for (const QVariant& record : records)
            emit(tree.*signal)(record);
    });
    worker.join();
}

// wholeRoad: the timing includes the worker's posting (another thread's
// work, with a wake-up of the GUI thread per record); otherwise it covers
// what the GUI thread spends on the queued records.
void RunBridge(benchmark::State& state, bool wholeRoad)
{
    const int cameras = int(state.range(0));
    std::vector<QVariant> records;
    for (int i = 0; i < cameras; ++i)
        records.push_back(QVariant::fromValue(Camera(i)));
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<TqLoDeviceTree>();
        int refreshed = 0;
        QObject::connect(tree.get(), &TqLoDeviceTree::sigUpdateDeviceItem, [&] { ++refreshed; });
        if (wholeRoad)
            state.ResumeTiming();
        PostFromWorker(*tree, &TqLoDeviceTree::sigNewDevice_CallBack, records);
        if (!wholeRoad)
            state.ResumeTiming();
        Drain([&] { return tree->topLevelItemCount() == cameras; });
        if (!wholeRoad)
            state.PauseTiming();
        PostFromWorker(*tree, &TqLoDeviceTree::sigUpdateDeviceInfo_CallBack, records);
        if (!wholeRoad)
            state.ResumeTiming();
        Drain([&] { return refreshed == cameras; });
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["cameras"] = cameras;
}

void BM_DeviceTreeBridgeGuiThread(benchmark::State& state)
{
    RunBridge(state, false);
}

void BM_DeviceTreeBridgeWholeRoad(benchmark::State& state)
{
    RunBridge(state, true);
}

void BM_BareTreeWidget(benchmark::State& state)
{
    const int cameras = int(state.range(0));
    const QIcon free(QStringLiteral(":/Client/tree/CameraFree.png"));
    const QIcon inUse(QStringLiteral(":/Client/tree/CameraInUse.png"));
    std::vector<QVariant> records;
    for (int i = 0; i < cameras; ++i)
        records.push_back(QVariant::fromValue(Camera(i)));
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        state.ResumeTiming();
        for (int i = 0; i < cameras; ++i) {
            auto* item = new QTreeWidgetItem(tree.get());
            item->setText(0, Label(i));
            item->setToolTip(0, Label(i));
            item->setIcon(0, free);
            item->setData(0, Qt::UserRole + 1, 8);
            item->setData(0, Qt::UserRole + 2, 10001 + i);
            item->setData(0, Qt::UserRole + 3, records[size_t(i)]);
            item->setData(0, Qt::UserRole + 6, false);
        }
        for (int i = 0; i < cameras; ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            item->setText(0, Label(i));
            item->setToolTip(0, Label(i));
            item->setIcon(0, inUse);
            item->setData(0, Qt::UserRole + 3, records[size_t(i)]);
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["cameras"] = cameras;
}

BENCHMARK(BM_DeviceTreeBridgeGuiThread)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceTreeBridgeWholeRoad)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTreeWidget)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(LOTQR_BENCH_APP_DIR "/rcc/Client.rcc"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
