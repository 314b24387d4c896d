// N cameras through the device tree: a first pass that creates their items
// and a second that refreshes them, each record posted from a worker thread
// the way the enumeration sink posts it; beside a bare QTreeWidget that
// creates and updates N items with the same texts, icons and data. The
// widgets are made and destroyed outside the timing in both. The target is
// the bridge's GUI-thread figure within 2.5 times the bare one, the median of
// alternating pairs; the whole-road figure adds the posting thread's work
// and its wake-ups.
// Run: QT_QPA_PLATFORM=offscreen build/bench/devicetree_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QResource>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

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

std::vector<QVariant> Records(int cameras)
{
    std::vector<QVariant> records;
    for (int i = 0; i < cameras; ++i)
        records.push_back(QVariant::fromValue(Camera(i)));
    return records;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One pass of creating and one of refreshing every camera through the
// bridge; the tree is made and destroyed outside the timing. wholeRoad: the
// timing includes the worker's posting (another thread's work, with a
// wake-up of the GUI thread per record); otherwise it covers what the GUI
// thread spends on the queued records.
double BridgeSeconds(const std::vector<QVariant>& records, bool wholeRoad)
{
    const int cameras = int(records.size());
    auto tree = std::make_unique<TqLoDeviceTree>();
    int refreshed = 0;
    QObject::connect(tree.get(), &TqLoDeviceTree::sigUpdateDeviceItem, [&] { ++refreshed; });
    double seconds = 0;
    auto start = Clock::now();
    PostFromWorker(*tree, &TqLoDeviceTree::sigNewDevice_CallBack, records);
    if (!wholeRoad)
        start = Clock::now();
    Drain([&] { return tree->topLevelItemCount() == cameras; });
    seconds += SecondsSince(start);
    start = Clock::now();
    PostFromWorker(*tree, &TqLoDeviceTree::sigUpdateDeviceInfo_CallBack, records);
    if (!wholeRoad)
        start = Clock::now();
    Drain([&] { return refreshed == cameras; });
    seconds += SecondsSince(start);
    return seconds;
}

// A bare QTreeWidget creating and updating the same items with the same
// texts, icons and data, on the GUI thread alone.
double BareSeconds(const std::vector<QVariant>& records)
{
    static const QIcon free(QStringLiteral(":/Client/tree/CameraFree.png"));
    static const QIcon inUse(QStringLiteral(":/Client/tree/CameraInUse.png"));
    const int cameras = int(records.size());
    auto tree = std::make_unique<QTreeWidget>();
    const auto start = Clock::now();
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
    return SecondsSince(start);
}

void BM_DeviceTreeBridgeGuiThread(benchmark::State& state)
{
    const auto records = Records(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(BridgeSeconds(records, false));
    state.counters["cameras"] = double(records.size());
}

void BM_DeviceTreeBridgeWholeRoad(benchmark::State& state)
{
    const auto records = Records(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(BridgeSeconds(records, true));
    state.counters["cameras"] = double(records.size());
}

void BM_BareTreeWidget(benchmark::State& state)
{
    const auto records = Records(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(BareSeconds(records));
    state.counters["cameras"] = double(records.size());
}

BENCHMARK(BM_DeviceTreeBridgeGuiThread)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceTreeBridgeWholeRoad)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTreeWidget)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The GUI thread's figure beside the bare tree's, in alternating pairs after
// a warm-up pair; the ratio is the median of the pairs' ratios.
void PrintRatio(int cameras)
{
    constexpr int kPairs = 15;
    const auto records = Records(cameras);
    std::vector<double> bridge, bare, ratios;
    for (int pair = -1; pair < kPairs; ++pair) {
        double b = 0, t = 0;
        if (pair % 2 == 0) {
            b = BridgeSeconds(records, false);
            t = BareSeconds(records);
        } else {
            t = BareSeconds(records);
            b = BridgeSeconds(records, false);
        }
        if (pair < 0)
            continue;
        bridge.push_back(b);
        bare.push_back(t);
        ratios.push_back(b / t);
    }
    double load[3] {};
    getloadavg(load, 3);
    std::printf("baseline: a bare QTreeWidget creating and updating %d items with the same texts, icons and data "
                "on the GUI thread; %d alternating pairs after a warm-up\n",
                cameras, kPairs);
    std::printf("%d cameras, GUI thread: bridge %.2f ms, bare tree %.2f ms, ratio %.2f (pairs %.2f-%.2f; target 2.5 "
                "or less); %ld cores, load average %.2f %.2f %.2f\n",
                cameras, Median(bridge) * 1e3, Median(bare) * 1e3, Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(LOTQR_BENCH_APP_DIR "/rcc/Client.rcc"));
    PrintRatio(256);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
