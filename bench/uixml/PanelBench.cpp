// A parameter panel built from a module's UI XML (to its first layout, the
// camera answering at once) beside the least the same work needs: one
// tinyxml2 parse of the text plus exactly as many plain Qt widgets as the
// panel holds (labels and spin boxes, a spin box's line edit counted),
// laid out. Two documents: the simulated camera's largest module (as its
// converter gives it) and a generated one of 200 parameters. Panel and bare
// builds alternate after a warm-up pair; the ratio is the median of the
// pairs' ratios, and the target is the panel within 1.5 times the bare figure.
// Where the time went: style sheets (the scroll area's restyling every row, the form tables' restyling their
// headers) about half, per-widget style look-ups a fifth, a worker slept out at detach; now mostly Qt's own widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QResource>
#include <QSpinBox>
#include <QVBoxLayout>

#include <unistd.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <functional>
#include <memory>

#include "CameraTools.h"
#include "ControlChainFixture.h"
#include "TqLoSummaryParamWidget.h"
#include "lotqr/testsupport/FakeControl.h"

namespace {

struct Document {
    const char* what;
    QString xml;
    int widgets = 0;
};

Document g_documents[2];

QString Generated(int parameters)
{
    QString xml = QStringLiteral("<Root>");
    for (int g = 0; g < parameters / 20; ++g) {
        xml += QStringLiteral("<Group ui_display_name=\"Group %1\"%2>").arg(g).arg(g % 3 == 2 ? " ui_param_level=\"1\"" : "");
        for (int i = 0; i < 20; ++i) {
            const int n = g * 20 + i;
            switch (n % 4) {
            case 0:
                xml += QStringLiteral("<Node ui_param_name=\"P%1\" ui_param_type=\"Integer\" ui_param_display_type=\"slider_spinbox\" ui_display_name=\"Parameter %1\"/>").arg(n);
                break;
            case 1:
                xml += QStringLiteral("<Node ui_param_name=\"P%1\" ui_param_type=\"Boolean\" ui_param_display_type=\"checkbox\" ui_display_name=\"Switch %1\"/>").arg(n);
                break;
            case 2:
                xml += QStringLiteral("<Node ui_param_name=\"P%1\" ui_param_type=\"Enumeration\" ui_param_display_type=\"combobox\" ui_display_name=\"Choice %1\"><EnumEntry Value=\"0\" Name=\"A\"/><EnumEntry Value=\"1\" Name=\"B\"/></Node>").arg(n);
                break;
            default:
                xml += QStringLiteral("<Node ui_param_name=\"P%1\" ui_param_type=\"Float\" ui_param_display_type=\"spinbox\" ui_display_name=\"Number %1\"/>").arg(n);
                break;
            }
        }
        xml += QStringLiteral("</Group>");
    }
    return xml + QStringLiteral("</Root>");
}

// The largest UI XML of the simulated camera's kinds.
QString LargestCameraModule()
{
    lotqr::chain::ControlChain chain(lotqr::chain::chainOptions());
    if (!chain.ready())
        return QString();
    QString largest;
    for (const QString& kind : uixmltest::CameraToolKinds(chain.control())) {
        const QString xml = chain.control()->GetModuleXml(kind);
        if (xml.size() > largest.size())
            largest = xml;
    }
    return largest;
}

std::unique_ptr<lotqr::test::FakeControl> CameraFor(const QString& xml)
{
    auto device = std::make_unique<lotqr::test::FakeControl>();
    TqLoControlInterface::Module m;
    m.id = 2;
    m.name = QStringLiteral("tool");
    device->SetModules({m});
    device->SetModuleXml(m.name, xml);
    return device;
}

int BuildPanel(lotqr::test::FakeControl* device)
{
    TqLoSummaryParamWidget panel(device, 2, true);
    panel.resize(420, 800);
    panel.layout()->activate();
    const int widgets = panel.findChildren<QWidget*>().size();
    panel.Detach();
    return widgets;
}

// The bare build; returns the widgets it made, to be shown equal to the panel's.
int BuildBare(const QString& xml, int widgets)
{
    const QByteArray utf8 = xml.toUtf8();
    tinyxml2::XMLDocument doc;
    doc.Parse(utf8.constData(), size_t(utf8.size()));
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    // A label is one widget, a spin box two (its line edit).
    for (int made = 0, row = 0; made < widgets; ++row) {
        if (row % 2 == 0 || widgets - made < 2) {
            layout->addWidget(new QLabel(QStringLiteral("Parameter %1").arg(row), &host));
            made += 1;
        } else {
            layout->addWidget(new QSpinBox(&host));
            made += 2;
        }
    }
    host.resize(420, 800);
    layout->activate();
    return host.findChildren<QWidget*>().size();
}

void BM_Panel(benchmark::State& state)
{
    Document& d = g_documents[state.range(0)];
    auto device = CameraFor(d.xml);
    for (auto _ : state)
        d.widgets = BuildPanel(device.get());
    state.counters["widgets"] = d.widgets;
    state.counters["xml_bytes"] = d.xml.toUtf8().size();
}

void BM_Bare(benchmark::State& state)
{
    Document& d = g_documents[state.range(0)];
    for (auto _ : state)
        BuildBare(d.xml, d.widgets);
    state.counters["widgets"] = d.widgets;
}

BENCHMARK(BM_Panel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double MsOf(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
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
    qputenv("LOTQR_APP_DIR", appDir.toUtf8());
    for (const char* rcc : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"})
        QResource::registerResource(appDir + QLatin1String(rcc));
    g_documents[0] = {"largest module of the simulated camera", LargestCameraModule()};
    g_documents[1] = {"generated, 200 parameters", Generated(200)};
    if (g_documents[0].xml.isEmpty()) {
        std::fprintf(stderr, "no simulated camera (run under scripts/netns-exec)\n");
        return 1;
    }
    constexpr int kPairs = 9;
    std::printf("baseline: one tinyxml2 parse of the same UI XML and as many plain widgets (labels, spin boxes) "
                "in one laid-out column; %d interleaved pairs after a warm-up, medians\n",
                kPairs);
    for (Document& d : g_documents) {
        auto device = CameraFor(d.xml);
        d.widgets = BuildPanel(device.get());
        int bareWidgets = 0;
        std::vector<double> panels, bares, ratios;
        for (int pair = -1; pair < kPairs; ++pair) {
            double panel = 0, bare = 0;
            const auto buildPanel = [&] { panel = MsOf([&] { BuildPanel(device.get()); }); };
            const auto buildBare = [&] { bare = MsOf([&] { bareWidgets = BuildBare(d.xml, d.widgets); }); };
            if (pair % 2 == 0) {
                buildPanel();
                buildBare();
            } else {
                buildBare();
                buildPanel();
            }
            if (pair < 0)
                continue;
            panels.push_back(panel);
            bares.push_back(bare);
            ratios.push_back(panel / bare);
        }
        std::printf("%s: %d bytes of UI XML, %d widgets (bare %d): panel %.2f ms, bare parse and widgets %.2f ms, "
                    "ratio %.2f (pairs %.2f-%.2f; target 1.5 or less)\n",
                    d.what, int(d.xml.toUtf8().size()), d.widgets, bareWidgets, Median(panels), Median(bares),
                    Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
    double load[3] {};
    getloadavg(load, 3);
    std::printf("conditions: %ld cores, load average %.2f %.2f %.2f\n", sysconf(_SC_NPROCESSORS_ONLN), load[0],
                load[1], load[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
