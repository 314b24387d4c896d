// A parameter panel built from a module's UI XML (to its first layout, the
// camera answering at once, polished as when it is first shown) beside the
// least the same work needs: one tinyxml2 parse of the text plus the same Qt
// widgets the panel holds, as many of each kind (a spin box's line edit, a
// table's headers and bars made by the box or table itself), showing what
// the panel shows (texts, numbers and their ranges, checks, list entries,
// table sizes), in one laid-out column. Two documents: the
// simulated camera's largest module (as its converter gives it) and a
// generated one of 200 parameters. Panel and bare builds alternate after a
// warm-up pair; the ratio is the median of the pairs' ratios, and the target
// is the panel within 1.5 times the bare figure. The ratio to plain labels
// and spin boxes of the same count (the earlier baseline) is printed beside,
// and, from pairs of their own after those, the ratio to the bare side
// parsing with Qt's stream reader in place of tinyxml2 (each element's
// attributes kept): the panel reads with it, as tinyxml2 takes texts that are
// not well-formed and that a panel must refuse (two root elements, a '<' in
// an attribute value, "]]>" in text, a reference without its ';').
// Both documents are measured twice: without an application style, then with
// both sides under the style description the program loads at start (its
// application style sheet restyles every widget either side makes).
// Where the time went: style sheets (the scroll area's restyling every row, the form tables' restyling their
// headers) about half, per-widget style look-ups a fifth, a worker slept out at detach; then each group box
// shown (polished and laid out) while the next was built, every list box's pop-up made at once, the library's
// set of live widgets rehashed as a panel's widgets went, a picture read per line edit and per light place;
// then an event-filter object per library widget and its style-selecting properties set before polish and
// again at it; then a library widget's font and palette derived again with every value set, a push button's
// text measured five times for its minimum, every list box emptied and refilled (a row layout less per row
// gained under 1 %); then accessibility records Qt built with accessibility off for every widget of a row
// disabled while built (its value locked until the first read) and a push button's text measured at each
// size hint; then a palette derived per caption label and an empty style sheet built key by key per spin
// box; then the library's two style-selecting properties added to every widget at polish as dynamic
// properties (Qt searching the widget's class for each name first; 5M instructions and 5.8k allocations at
// 200 parameters) and each row restyled once made asking for every key in every status though it has no
// value (2M); then the scroll area's viewport holding pan gestures while rows were built below it (Qt looked
// for a gesture in every event each row was sent, a map made and dropped per event: 3.7M instructions and 7.8k
// allocations at 200 parameters); then the library's one event filter on each of its widgets (every event
// sent to one passed through it, and each widget installed and removed it: 1.3M at 200 parameters); then a
// library widget's apply asking the description anew for each value, its font values read twice and widgets
// with no value at all still asked for font and colours, the style store's key built and hashed per widget,
// and the library's record of live widgets (2.1M at 200 parameters, 0.23M for the largest). Now
// Qt's own widgets and text shaping; the layouts (the scroll area's size hint asks the whole content, 12M
// instructions at 200 parameters against 7.4M, but that includes polishing each row
// as it is first asked: the nested layouts themselves cost under 1M more than the bare column); Qt's stream
// reader that reads the UI XML straight into the node tree (3.3M against 1.1M for the bare parse; its checks
// decide which texts are refused, so a cheaper parser cannot stand in); the palette Qt copies for each label
// whose colours are set; accessibility records of line edits' cursor moves and of each row told it is
// disabled (made before the first show, where Qt makes
// one for every widget shown anyway); each widget's posted polish request searched for when it is deleted;
// and under the program's style sheet Qt's polishing and laying out the same widgets.
// Wall time beyond instructions (each side's CPU, page faults and switches are printed a build): neither side
// spends system time, faults pages, switches or reads a file per build to speak of (without the style the heap
// neither grows nor is trimmed back between builds); the panel's instructions run slower. In a simulation of
// this machine's caches (2 MiB second level) and branches, a build at 200 parameters misses the second level
// 101k times against 17k (most while the panel's objects are torn down, long after they were made), mispredicts
// 1.18M branches against 0.62M and misses the first-level instruction cache 0.93M times against 0.56M.
// Teardown, in instructions, is three fifths Qt scanning the thread's posted events once for each widget
// deleted (each widget's polish request, still posted as no event loop runs between builds), alike both
// sides; beyond it the panel frees its more objects (layouts per row, one connection or more per row and
// library widget, the accessibility records of rows told they are disabled, each library widget's style
// values) and its node tree.
// With the 1 MiB second level this machine reports, a build of the largest module misses it about 14.6k times
// against 4.3k, most of them while the panel is built rather than torn down, and half of them instruction
// fetches: the panel runs code the bare never reaches (its own, the library's, the stream reader's) spread over
// thousands of functions, none with a tenth of the misses; its extra mispredicted branches are as spread (the
// reader's scanner the largest share, then QWidget::window() walking up the deeper nesting for each widget
// made). Built over and over alone (`--profile`, caches warm with its own code) the panel stays about 1.5 times
// the bare in wall time, so the gap is not only the bare's code evicting the panel's between the pairs. The one
// concentrated part is the allocator (first among the functions missing the second level; its consolidation of
// freed small blocks walks more of them on the panel's side), so allocations made and freed per build were cut
// where nothing shown depends on them: the reader's copies of attribute names (one shared text per known name)
// and of the values it only compares, and each library widget's hash table of its own style values (a short
// list now): 0.17M instructions for the largest module, 1.3M at 200 parameters, too little for the wall time to
// show through its noise. Left per row: what Qt's widgets connect and allocate for themselves, a font and a
// palette per caption label, and the accessibility record of a row told it is disabled (made at the first show
// anyway).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>
#include <functional>
#include <memory>

#include "CameraTools.h"
#include "ControlChainFixture.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustom.h"
#include "lotqr/testsupport/FakeControl.h"

namespace {

// One widget of the bare build: its Qt kind, and what the panel shows in it
// (text, number and its range, check, list entries, table size).
struct Piece {
    QWidget* (*make)(QWidget*) = nullptr;
    QString text;
    std::vector<std::pair<const char*, QVariant>> values;
    QStringList entries;
    int rows = 0;
    int columns = 0;
};

// Shown values copied in this order (a range before the value inside it).
const char* const kShownValues[] = {"decimals", "minimum", "maximum", "singleStep", "value", "checked"};

struct Document {
    const char* what;
    QString xml;
    int widgets = 0;
    std::vector<Piece> pieces;
};

Document g_documents[2];

// The style description the program loads at start.
const char* const kProgramStyle = ":/Client/QSS/CustomStyleSheet_LO.xml";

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
    if (!chain.ready()) {
        std::fprintf(stderr, "simulated camera: %s\n", chain.error().c_str());
        return QString();
    }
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

// The class Qt itself defines that a widget is made from: the first of its
// chain whose meta-object lives in a Qt library.
const QMetaObject* QtKindOf(const QMetaObject* meta)
{
    for (const QMetaObject* mo = meta; mo; mo = mo->superClass()) {
        Dl_info info {};
        if (dladdr(mo, &info) && info.dli_fname && std::strstr(info.dli_fname, "libQt5"))
            return mo;
    }
    return &QWidget::staticMetaObject;
}

template <class W>
QWidget* Make(QWidget* parent)
{
    return new W(parent);
}

// Qt kinds by class name; a kind not listed is built as its nearest listed base.
const std::map<std::string, QWidget* (*)(QWidget*)>& Makers()
{
    static const std::map<std::string, QWidget* (*)(QWidget*)> makers {
        {"QWidget", Make<QWidget>},           {"QFrame", Make<QFrame>},
        {"QLabel", Make<QLabel>},             {"QPushButton", Make<QPushButton>},
        {"QToolButton", Make<QToolButton>},   {"QCheckBox", Make<QCheckBox>},
        {"QRadioButton", Make<QRadioButton>}, {"QLineEdit", Make<QLineEdit>},
        {"QTextEdit", Make<QTextEdit>},       {"QPlainTextEdit", Make<QPlainTextEdit>},
        {"QSpinBox", Make<QSpinBox>},         {"QDoubleSpinBox", Make<QDoubleSpinBox>},
        {"QComboBox", Make<QComboBox>},       {"QSlider", Make<QSlider>},
        {"QProgressBar", Make<QProgressBar>}, {"QTableWidget", Make<QTableWidget>},
        {"QListWidget", Make<QListWidget>},   {"QTreeWidget", Make<QTreeWidget>},
        {"QScrollArea", Make<QScrollArea>},
    };
    return makers;
}

QWidget* (*MakerOf(const QMetaObject* kind))(QWidget*)
{
    for (const QMetaObject* mo = kind; mo; mo = mo->superClass()) {
        const auto it = Makers().find(mo->className());
        if (it != Makers().end())
            return it->second;
    }
    return Make<QWidget>;
}

// Widgets that make child widgets of their own (a spin box's line edit, a
// view's viewport, headers and bars, a combo box's pop-up).
bool MakesItsOwnChildren(const QWidget* w)
{
    return w->inherits("QAbstractSpinBox") || w->inherits("QComboBox") || w->inherits("QAbstractScrollArea");
}

// The bare recipe: every widget of the panel by its Qt kind, except the
// children a Qt widget of the panel made itself (the bare one makes them too).
void RecordPieces(const QWidget* parent, bool insideQtParts, std::vector<Piece>* pieces)
{
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(child);
        const QMetaObject* kind = QtKindOf(w->metaObject());
        if (!(insideQtParts && kind == w->metaObject())) {
            Piece piece;
            piece.make = MakerOf(kind);
            piece.text = w->property("text").toString();
            for (const char* name : kShownValues) {
                const QVariant v = w->property(name);
                if (v.isValid())
                    piece.values.emplace_back(name, v);
            }
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i)
                    piece.entries << combo->itemText(i);
            if (auto* table = qobject_cast<QTableWidget*>(w)) {
                piece.rows = table->rowCount();
                piece.columns = table->columnCount();
            }
            pieces->push_back(piece);
        }
        RecordPieces(w, insideQtParts || MakesItsOwnChildren(w), pieces);
    }
}

int BuildPanel(lotqr::test::FakeControl* device, Document* recipe = nullptr)
{
    TqLoSummaryParamWidget panel(device, 2, true);
    panel.resize(420, 800);
    panel.ensurePolished();
    panel.layout()->activate();
    const int widgets = panel.findChildren<QWidget*>().size();
    if (recipe) {
        recipe->widgets = widgets;
        recipe->pieces.clear();
        RecordPieces(&panel, false, &recipe->pieces);
    }
    panel.Detach();
    return widgets;
}

// The bare side's one parse. tinyxml2 is the least; Qt's stream reader, as
// the panel reads, refuses what a well-formed text excludes and tinyxml2
// takes (two root elements, a '<' in an attribute value, "]]>" in text).
enum class BareParse { TinyXml, QtReader };

void ParseOnce(const QString& xml, BareParse parse)
{
    if (parse == BareParse::QtReader) {
        QXmlStreamReader reader(xml);
        std::vector<QXmlStreamAttributes> elements;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement)
                elements.push_back(reader.attributes());
        return;
    }
    const QByteArray utf8 = xml.toUtf8();
    tinyxml2::XMLDocument doc;
    doc.Parse(utf8.constData(), size_t(utf8.size()));
}

// The bare build; returns the widgets it made, to be shown equal to the panel's.
int BuildBare(const QString& xml, const Document& d, BareParse parse = BareParse::TinyXml)
{
    ParseOnce(xml, parse);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    for (const Piece& piece : d.pieces) {
        QWidget* w = piece.make(&host);
        if (!piece.text.isEmpty())
            w->setProperty("text", piece.text);
        for (const auto& value : piece.values)
            w->setProperty(value.first, value.second);
        if (!piece.entries.isEmpty())
            static_cast<QComboBox*>(w)->addItems(piece.entries);
        if (piece.rows > 0 || piece.columns > 0) {
            auto* table = static_cast<QTableWidget*>(w);
            table->setRowCount(piece.rows);
            table->setColumnCount(piece.columns);
        }
        layout->addWidget(w);
    }
    // Whatever the kinds left short of the panel's count, as plain labels.
    for (int made = host.findChildren<QWidget*>().size(); made < d.widgets; ++made)
        layout->addWidget(new QLabel(QStringLiteral("Parameter %1").arg(made), &host));
    host.resize(420, 800);
    host.ensurePolished();
    layout->activate();
    return host.findChildren<QWidget*>().size();
}

// The earlier baseline: as many plain labels and spin boxes.
int BuildPlain(const QString& xml, int widgets)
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
    host.ensurePolished();
    layout->activate();
    return host.findChildren<QWidget*>().size();
}

void BM_Panel(benchmark::State& state)
{
    Document& d = g_documents[state.range(0)];
    auto device = CameraFor(d.xml);
    for (auto _ : state) {
        d.widgets = BuildPanel(device.get());
        state.PauseTiming();
        device->ClearCallLog();
        state.ResumeTiming();
    }
    state.counters["widgets"] = d.widgets;
    state.counters["xml_bytes"] = d.xml.toUtf8().size();
}

void BM_Bare(benchmark::State& state)
{
    Document& d = g_documents[state.range(0)];
    for (auto _ : state)
        BuildBare(d.xml, d);
    state.counters["widgets"] = d.widgets;
}

BENCHMARK(BM_Panel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What one side's builds cost besides wall time, summed (this thread only).
struct SideCost {
    double userMs = 0;
    double systemMs = 0;
    long minorFaults = 0;
    long voluntarySwitches = 0;
    long involuntarySwitches = 0;
};

double MsOf(const std::function<void()>& work, SideCost* cost = nullptr)
{
    rusage before {};
    getrusage(RUSAGE_THREAD, &before);
    QElapsedTimer t;
    t.start();
    work();
    const double ms = t.nsecsElapsed() / 1e6;
    if (cost) {
        rusage after {};
        getrusage(RUSAGE_THREAD, &after);
        const auto msBetween = [](const timeval& a, const timeval& b) {
            return double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_usec - a.tv_usec) / 1e3;
        };
        cost->userMs += msBetween(before.ru_utime, after.ru_utime);
        cost->systemMs += msBetween(before.ru_stime, after.ru_stime);
        cost->minorFaults += after.ru_minflt - before.ru_minflt;
        cost->voluntarySwitches += after.ru_nvcsw - before.ru_nvcsw;
        cost->involuntarySwitches += after.ru_nivcsw - before.ru_nivcsw;
    }
    return ms;
}

void PrintCost(const char* side, const SideCost& cost, int builds)
{
    std::printf("  %s, a build: user %.2f ms, system %.2f ms, minor page faults %.1f, context switches %.2f "
                "voluntary / %.2f involuntary\n",
                side, cost.userMs / builds, cost.systemMs / builds, double(cost.minorFaults) / builds,
                double(cost.voluntarySwitches) / builds, double(cost.involuntarySwitches) / builds);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Panel and other builds in interleaved pairs after a warm-up pair, each
// first in every other pair: the ratios of the pairs.
std::vector<double> PairRatios(int pairs, const std::function<double(bool measured)>& panel,
                               const std::function<double(bool measured)>& other)
{
    std::vector<double> ratios;
    for (int pair = -1; pair < pairs; ++pair) {
        const bool measured = pair >= 0;
        double panelMs = 0, otherMs = 0;
        if (pair % 2 == 0) {
            panelMs = panel(measured);
            otherMs = other(measured);
        } else {
            otherMs = other(measured);
            panelMs = panel(measured);
        }
        if (measured)
            ratios.push_back(panelMs / otherMs);
    }
    return ratios;
}

// Each document's panel against the bare side in interleaved pairs, then
// against the bare side with Qt's reader in pairs of their own; one line each.
void MeasureDocuments(const char* style)
{
    constexpr int kPairs = 9;
    for (Document& d : g_documents) {
        auto device = CameraFor(d.xml);
        BuildPanel(device.get(), &d);
        int bareWidgets = 0;
        std::vector<double> panels, bares, qtBares, plains, plainRatios;
        SideCost panelCost, bareCost;
        const auto buildPanel = [&](SideCost* cost) {
            const double ms = MsOf([&] { BuildPanel(device.get()); }, cost);
            // The fake camera's log of calls (the program's camera keeps
            // none) would otherwise grow through the run between the panel's
            // allocations.
            device->ClearCallLog();
            return ms;
        };
        const std::vector<double> ratios = PairRatios(
            kPairs,
            [&](bool measured) {
                const double ms = buildPanel(measured ? &panelCost : nullptr);
                if (measured)
                    panels.push_back(ms);
                return ms;
            },
            [&](bool measured) {
                const double ms = MsOf([&] { bareWidgets = BuildBare(d.xml, d); }, measured ? &bareCost : nullptr);
                const double plain = MsOf([&] { BuildPlain(d.xml, d.widgets); });
                if (measured) {
                    bares.push_back(ms);
                    plains.push_back(plain);
                }
                return ms;
            });
        for (size_t i = 0; i < panels.size(); ++i)
            plainRatios.push_back(panels[i] / plains[i]);
        const std::vector<double> qtRatios = PairRatios(
            kPairs, [&](bool) { return buildPanel(nullptr); },
            [&](bool measured) {
                const double ms = MsOf([&] { BuildBare(d.xml, d, BareParse::QtReader); });
                if (measured)
                    qtBares.push_back(ms);
                return ms;
            });
        std::printf("%s, %s: %d bytes of UI XML, %d widgets (bare %d): panel %.2f ms, bare parse and widgets %.2f ms, "
                    "ratio %.2f (pairs %.2f-%.2f; target 1.5 or less); the bare parsing with Qt's stream reader "
                    "%.2f ms, ratio %.2f; plain labels and spin boxes %.2f ms, ratio %.2f\n",
                    style, d.what, int(d.xml.toUtf8().size()), d.widgets, bareWidgets, Median(panels), Median(bares),
                    Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), Median(qtBares), Median(qtRatios), Median(plains),
                    Median(plainRatios));
        PrintCost("panel", panelCost, kPairs);
        PrintCost("bare", bareCost, kPairs);
    }
}

// One side alone, for profilers and tracers: --profile panel|bare|bare-qt largest|200 BUILDS [styled].
int Profile(char** argv)
{
    const bool panelSide = std::strcmp(argv[2], "panel") == 0;
    const BareParse bareParse = std::strcmp(argv[2], "bare-qt") == 0 ? BareParse::QtReader : BareParse::TinyXml;
    Document& d = g_documents[std::strcmp(argv[3], "200") == 0 ? 1 : 0];
    const int builds = std::max(1, std::atoi(argv[4]));
    if (argv[5] && std::strcmp(argv[5], "styled") == 0 && !ZEVCustom::addXmlPath(QString::fromLatin1(kProgramStyle)))
        return 1;
    auto device = CameraFor(d.xml);
    BuildPanel(device.get(), &d);
    BuildBare(d.xml, d);
    device->ClearCallLog();
    SideCost cost;
    double ms = 0;
    const struct mallinfo2 heapBefore = mallinfo2();
    for (int i = 0; i < builds; ++i) {
        ms += MsOf([&] { panelSide ? BuildPanel(device.get()) : BuildBare(d.xml, d, bareParse); }, &cost);
        device->ClearCallLog();
    }
    const struct mallinfo2 heapAfter = mallinfo2();
    std::printf("%s, %s: %d builds, %.3f ms a build; heap in use grew %.0f bytes a build, its top %.0f\n", argv[2],
                d.what, builds, ms / builds, (double(heapAfter.uordblks) - double(heapBefore.uordblks)) / builds,
                (double(heapAfter.arena) - double(heapBefore.arena)) / builds);
    PrintCost(argv[2], cost, builds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString appDir = QStringLiteral(LOTQR_BENCH_APP_DIR);
    qputenv("LOTQR_APP_DIR", appDir.toUtf8());
    for (const char* rcc : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"})
        QResource::registerResource(appDir + QLatin1String(rcc));
    g_documents[0] = {"largest module of the simulated camera", LargestCameraModule(), 0, {}};
    g_documents[1] = {"generated, 200 parameters", Generated(200), 0, {}};
    if (g_documents[0].xml.isEmpty()) {
        std::fprintf(stderr, "no simulated camera (run under scripts/netns-exec)\n");
        return 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "--profile") == 0)
        return Profile(argv);
    std::printf("baseline: one tinyxml2 parse of the same UI XML and the panel's Qt widgets, as many of each kind, "
                "showing its texts, numbers, checks, list entries and table sizes, in one laid-out column, polished; "
                "9 interleaved pairs after a warm-up, medians; beside it, in pairs of their own, the same with Qt's "
                "stream reader in place of tinyxml2, the reader the panel needs to refuse what is not well-formed; "
                "then all again under the program's "
                "application style (%s), as the program runs\n",
                kProgramStyle);
    MeasureDocuments("no application style");
    if (!ZEVCustom::addXmlPath(QString::fromLatin1(kProgramStyle))) {
        std::fprintf(stderr, "no style description %s\n", kProgramStyle);
        return 1;
    }
    MeasureDocuments("program style");
    double load[3] {};
    getloadavg(load, 3);
    std::printf("conditions: %ld cores, load average %.2f %.2f %.2f\n", sysconf(_SC_NPROCESSORS_ONLN), load[0],
                load[1], load[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
