// One scheme result applied to the run page's tool list of 16 and 64 cards
// (a quarter of them branches with two sub-cards) and the list rendered
// offscreen, beside a bare grid of as many plain widgets (three labels whose
// texts change and one filled rectangle each) in a scroll area of the list's
// size, rendered the same way, so that both paint the same area. Blocks of
// frames of the two alternate after a warm-up block; the ratio is the median
// of the blocks' ratios. Each frame's scheme result is made before its
// timing starts: the bench's own input, not the list's work. The target: at
// most 2 times the bare figure, and under 33 ms a frame at 64 cards (a 30 fps
// display).
// Where a list frame went before (64 cards, instructions): the charts' painting
// a third (a painter state saved and restored around every bar, button and
// number, each number shaped again), the result update a fifth (every title
// elided and measured again, tooltips and range texts rebuilt, branch cards
// restyled while out of view), the labels' frames parsed at every paint though
// most draw nothing, the list's rows painted under the cards. Over the blocks
// at both sizes the list now makes 1.05 times the bare grid's instructions
// (1.45 before; both without the layout pass below); its wall time runs further
// above, mostly text shaped at every paint, the charts' antialiased shapes and
// palette copies on colour changes.
// Each frame is laid out before it is rendered, as the event loop does: the
// layouts its changes asked for (a card whose value takes another width, a bare
// cell's label asks its cell) are sent, timed. A card's new value of the same
// width asks for none: its value and range labels keep the height their last
// layout gave them (the pass was about 6 % of a list frame's instructions,
// three quarters of it the labels measuring their new texts). The rest the
// event loop would do between frames is sent untimed, but for the window's
// repaint: the timed render is each frame's one paint. (The bench once let the
// window repaint untimed too, which made the charts shape their numbers again
// at every paint, the two paints' painters differing in layout direction: about
// a tenth of the list's time, which the program, painting once a frame, does
// not pay.) A layout request sent is posted again by the next frame's change,
// each post waking the event dispatcher: about 0.13 ms of the bare grid's frame
// at 64 cards (0.43 -> 0.56 ms), which a bench without an event loop never
// paid.
// Usage: QT_QPA_PLATFORM=offscreen build/bench/toollist_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QResource>
#include <QScrollArea>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <functional>
#include <memory>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "PluginLoader.h"
#include "ToolListWidget.h"
#include "TqLoControlManager.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace {

using Module = TqLoControlInterface::Module;
constexpr int kListWidth = 466;

// n tools in kinds that cover the statistics; every fourth a branch of two.
QList<Module> Tools(int n)
{
    static const char* kinds[] = {"blobcount", "edgefind", "colormatch"};
    QList<Module> modules;
    int id = 1;
    for (int i = 0; i < n; ++i) {
        Module m;
        m.id = id++;
        if (i % 4 == 3) {
            m.name = "ifmodule";
            for (int s = 0; s < 2; ++s) {
                Module sub;
                sub.id = id++;
                sub.parentId = m.id;
                sub.name = kinds[s];
                m.subModules << sub;
            }
        } else {
            m.name = kinds[i % 3];
        }
        m.displayName = m.name;
        modules << m;
    }
    return modules;
}

// One frame's results: a value and a growing histogram per module.
SOLUTION_RESULT Frame(const QList<Module>& modules, int frame)
{
    SOLUTION_RESULT result;
    const std::function<void(const Module&)> add = [&](const Module& m) {
        MODULE_RESULT r;
        r.nModuleID = m.id;
        r.nSingleStatus = 1;
        r.nResultStatus = (frame + m.id) % 3 != 0;
        MODULE_RESULT_DATA& d = r.resultData;
        if (m.name == "blobcount") {
            d.nModuleType = 2;
            d.nCountNum = 40 + frame % 7;
            d.nCountLimitLow = 38;
            d.nCountLimitHigh = 45;
            for (int v = 0; v < 7; ++v) {
                d.vecCountX << 40 + v;
                d.vecCountY << 1 + (frame + v) % 9;
            }
        } else if (m.name == "edgefind") {
            d.nModuleType = 4;
            d.fMeasure = 300.0f + frame % 11;
            d.fMeasureLimitLow = 290;
            d.fMeasureLimitHigh = 310;
            for (int v = 0; v < 11; ++v) {
                d.vecMeasureX << 295 + v;
                d.vecMeasureY << 1 + (frame * v) % 5;
            }
        } else if (m.name == "colormatch") {
            d.nModuleType = 3;
            d.strSimilarityValueType = "FLOAT";
            d.fSimilarity = 80.0f + frame % 20;
            d.nSimilarityLimitLow = 85;
            d.nSimilarityLimitHigh = 100;
            for (int v = 0; v < 20; ++v) {
                d.vecSimilarityX << 80 + v;
                d.vecSimilarityY << 1 + (frame + 2 * v) % 6;
            }
        }
        result.vecModuleResult << r;
        for (const Module& sub : m.subModules)
            add(sub);
    };
    for (const Module& m : modules)
        add(m);
    return result;
}

// Between frames, untimed: what the event loop does besides; without it the
// posted events would pile up. Not the window's own repaint: Render paints
// the frame, and a second paint each frame, through another painter, would
// leave a paint cache keyed on the painter's state warm or cold for the
// timed one by accident. With its first request dropped the window asks for
// no further repaints; each update still marks its region dirty.
void SettleEvents()
{
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents();
}

// As the event loop does before it paints: the layouts the frame's new texts
// and widths asked for, then the paint.
void Render(QWidget* widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    static QImage target(kListWidth, 4000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    widget->render(&painter);
}

struct Lists {
    std::unique_ptr<ToolListWidget> list;
    QList<Module> modules;
};

Lists MakeList(int cards)
{
    Lists l;
    l.modules = Tools(cards);
    auto* camera = lotqr::test::FakeControlFactory::Instance().Live().value(0);
    camera->SetClassfyModules(2, l.modules);
    GetToolBoxPlugin()->SetControl(camera);
    l.list = std::make_unique<ToolListWidget>();
    l.list->resize(kListWidth, 900);
    l.list->RefreshToolList();
    l.list->show();
    QCoreApplication::processEvents();
    return l;
}

// The least the same display needs: per card three labels and a rectangle,
// in a two-column grid inside a scroll area of the list's size.
std::unique_ptr<QWidget> MakeBare(int cards, QList<QLabel*>* labels)
{
    auto area = std::make_unique<QScrollArea>();
    area->resize(kListWidth, 900);
    area->setWidgetResizable(true);
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    for (int i = 0; i < cards; ++i) {
        auto* cell = new QWidget(grid);
        cell->setFixedSize(220, 202);
        auto* name = new QLabel(QStringLiteral("tool %1").arg(i), cell);
        auto* value = new QLabel(cell);
        value->move(120, 170);
        auto* range = new QLabel(cell);
        range->move(8, 170);
        auto* bars = new QWidget(cell);
        bars->setGeometry(8, 40, 200, 99);
        bars->setAutoFillBackground(true);
        bars->setStyleSheet(QStringLiteral("background:#43464F"));
        *labels << name << value << range;
        layout->addWidget(cell, i / 2, i % 2);
    }
    area->setWidget(grid);
    area->show();
    QCoreApplication::processEvents();
    return area;
}

void UpdateBare(QList<QLabel*>& labels, int frame)
{
    for (int i = 0; i + 2 < labels.size(); i += 3) {
        labels[i + 1]->setText(QString::number(40 + (frame + i) % 7));
        labels[i + 2]->setText(QStringLiteral("OK Range:%1-%2").arg(frame % 5).arg(45));
    }
}

void BM_ToolList(benchmark::State& state)
{
    Lists l = MakeList(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SettleEvents();
        SOLUTION_RESULT result = Frame(l.modules, frame++);
        state.ResumeTiming();
        l.list->SetSchemeResults(result.vecModuleResult);
        Render(l.list.get());
    }
    state.counters["cards"] = double(state.range(0));
}

void BM_Bare(benchmark::State& state)
{
    QList<QLabel*> labels;
    auto grid = MakeBare(int(state.range(0)), &labels);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SettleEvents();
        state.ResumeTiming();
        UpdateBare(labels, frame++);
        Render(grid.get());
    }
    state.counters["cards"] = double(state.range(0));
}

BENCHMARK(BM_ToolList)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// Only work() is timed: prepare() makes the frame's input, which in the
// program arrives from the camera's result road, not from the display.
double MeanMs(int frames, int first, const std::function<void(int)>& prepare, const std::function<void(int)>& work)
{
    qint64 ns = 0;
    QElapsedTimer t;
    for (int i = 0; i < frames; ++i) {
        prepare(first + i);
        t.start();
        work(first + i);
        ns += t.nsecsElapsed();
    }
    return ns / 1e6 / frames;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString appDir = QStringLiteral(LOTQR_BENCH_APP_DIR);
    QResource::registerResource(appDir + QStringLiteral("/rcc/Client.rcc"));
    // The fake control and UI-XML plugins beside the real tool box.
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_BENCH_PLUGIN_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    SetCurrentCameraId(1);
    if (!GetToolBoxPlugin()) {
        std::fprintf(stderr, "no tool box plugin in %s\n", LOTQR_BENCH_PLUGIN_DIR);
        return 1;
    }
    constexpr int kBlocks = 9;
    constexpr int kFramesPerBlock = 20;
    std::printf("baseline: a grid of plain widgets (three labels and a filled rectangle a card) in a scroll area of "
                "the list's size, rendered the same way; %d alternating blocks of %d frames after a warm-up block\n",
                kBlocks, kFramesPerBlock);
    for (int cards : {16, 64}) {
        Lists l = MakeList(cards);
        QList<QLabel*> labels;
        auto grid = MakeBare(cards, &labels);
        std::vector<double> lists, bares, ratios;
        int frame = 0;
        for (int block = -1; block < kBlocks; ++block) {
            double list = 0, bare = 0;
            const auto runList = [&] {
                SOLUTION_RESULT result;
                list = MeanMs(
                    kFramesPerBlock, frame,
                    [&](int f) {
                        SettleEvents();
                        result = Frame(l.modules, f);
                    },
                    [&](int) {
                        l.list->SetSchemeResults(result.vecModuleResult);
                        Render(l.list.get());
                    });
            };
            const auto runBare = [&] {
                bare = MeanMs(
                    kFramesPerBlock, frame, [](int) { SettleEvents(); },
                    [&](int f) {
                        UpdateBare(labels, f);
                        Render(grid.get());
                    });
            };
            if (block % 2 == 0) {
                runList();
                runBare();
            } else {
                runBare();
                runList();
            }
            frame += kFramesPerBlock;
            if (block < 0)
                continue;
            lists.push_back(list);
            bares.push_back(bare);
            ratios.push_back(list / bare);
        }
        std::printf("%d cards (%d branches of 2): list %.2f ms a frame, bare grid %.2f ms, ratio %.2f (blocks "
                    "%.2f-%.2f; target 2 or less, and under 33 ms at 64)\n",
                    cards, cards / 4, Median(lists), Median(bares), Median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    }
    double load[3] {};
    getloadavg(load, 3);
    std::printf("conditions: %ld cores, load average %.2f %.2f %.2f\n", sysconf(_SC_NPROCESSORS_ONLN), load[0],
                load[1], load[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    GetToolBoxPlugin()->SetControl(nullptr);
    TqLoControlManager::Instance()->ReleaseControlByID(1);
    return 0;
}
