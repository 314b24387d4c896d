// Profile: beside tinyxml2's own parse, the time went to the name index (a heap node, key copy and rehashes
// per node, bucket walks per reference), failing casts through the virtual base, and freeing it all.
// Loading a large synthetic description, against tinyxml2 parsing the same
// text, and reading features through an in-memory port. Ends with the load's
// CPU time as a multiple of the bare parse's, size by size, both timed in turn.
#include "genapi/NodeMap.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace lotqr::genapi;

namespace {

class MemoryPort : public IPort {
public:
    AccessMode GetAccessMode() const override { return AccessMode::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override
    {
        std::memcpy(buffer, memory_.data() + address, static_cast<size_t>(length));
    }
    void Write(const void* buffer, int64_t address, int64_t length) override
    {
        std::memcpy(memory_.data() + address, buffer, static_cast<size_t>(length));
    }

private:
    std::vector<uint8_t> memory_ = std::vector<uint8_t>(1 << 20, 0);
};

// Per feature: an Integer over a big-endian IntReg with a SwissKnife maximum,
// every fourth also an Enumeration over a MaskedIntReg, all under categories:
// about four nodes a feature, as real descriptions have.
std::string SyntheticDescription(int features)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<RegisterDescription ModelName=\"Bench\" VendorName=\"Bench\">\n"
                      "<Port Name=\"Device\"/>\n<Integer Name=\"Limit\"><Value>1000000</Value></Integer>\n";
    for (int c = 0; c * 50 < features; ++c) {
        xml += "<Category Name=\"Cat" + std::to_string(c) + "\">";
        for (int i = c * 50; i < std::min(features, (c + 1) * 50); ++i)
            xml += "<pFeature>F" + std::to_string(i) + "</pFeature>";
        xml += "</Category>\n";
    }
    for (int i = 0; i < features; ++i) {
        const std::string n = std::to_string(i);
        const std::string address = std::to_string(0x1000 + 4 * i);
        xml += "<Integer Name=\"F" + n + "\"><ToolTip>Feature " + n + "</ToolTip><pValue>F" + n +
               "Reg</pValue><Min>0</Min><pMax>F" + n + "Max</pMax><Inc>1</Inc></Integer>\n"
               "<IntReg Name=\"F" + n + "Reg\"><Address>" + address +
               "</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>"
               "<Cachable>WriteThrough</Cachable><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>\n"
               "<IntSwissKnife Name=\"F" + n + "Max\"><pVariable Name=\"L\">Limit</pVariable><Formula>L - " + n +
               " * 2</Formula></IntSwissKnife>\n";
        if (i % 4 == 0)
            xml += "<Enumeration Name=\"E" + n + "\"><EnumEntry Name=\"Off\"><Value>0</Value></EnumEntry>"
                   "<EnumEntry Name=\"On\"><Value>1</Value></EnumEntry><pValue>E" + n + "Reg</pValue></Enumeration>\n"
                   "<MaskedIntReg Name=\"E" + n + "Reg\"><Address>" + address +
                   "</Address><Length>4</Length><pPort>Device</pPort><Bit>0</Bit><Endianess>BigEndian</Endianess></MaskedIntReg>\n";
    }
    return xml + "</RegisterDescription>\n";
}

void SetLoadCounters(benchmark::State& state, const std::string& xml, size_t nodes)
{
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes"] = static_cast<double>(xml.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

void BM_LoadNodeMap(benchmark::State& state)
{
    const std::string xml = SyntheticDescription(static_cast<int>(state.range(0)));
    size_t nodes = 0;
    for (auto _ : state) {
        NodeMap map;
        map.LoadXmlFromString(xml);
        nodes = map.GetNodes().size();
    }
    SetLoadCounters(state, xml, nodes);
}

void BM_TinyXmlParseOnly(benchmark::State& state)
{
    const std::string xml = SyntheticDescription(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        document.Parse(xml.data(), xml.size());
        benchmark::DoNotOptimize(document.RootElement());
    }
    SetLoadCounters(state, xml, 0);
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The load and the bare parse in turn, each timed on this thread's CPU
// clock: on a shared machine the two see the same neighbours, so their
// ratio holds still where separate runs drift apart.
void BM_LoadBesideParse(benchmark::State& state)
{
    const std::string xml = SyntheticDescription(static_cast<int>(state.range(0)));
    double load = 0, parse = 0;
    for (auto _ : state) {
        double start = ThreadCpuSeconds();
        {
            tinyxml2::XMLDocument document;
            document.Parse(xml.data(), xml.size());
            benchmark::DoNotOptimize(document.RootElement());
        }
        const double middle = ThreadCpuSeconds();
        {
            NodeMap map;
            map.LoadXmlFromString(xml);
            benchmark::DoNotOptimize(map.GetNodes().size());
        }
        const double end = ThreadCpuSeconds();
        parse += middle - start;
        load += end - middle;
    }
    state.counters["load_ms"] = benchmark::Counter(load * 1000, benchmark::Counter::kAvgIterations);
    state.counters["parse_ms"] = benchmark::Counter(parse * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = parse > 0 ? load / parse : 0;
}

// Reads of one Integer feature: range 0 served from the register cache,
// range 1 ignoring it so every read reaches the port.
void BM_FeatureReads(benchmark::State& state)
{
    const int features = 1000;
    NodeMap map;
    map.LoadXmlFromString(SyntheticDescription(features));
    MemoryPort port;
    map.Connect(&port, "Device");
    const bool ignoreCache = state.range(0) != 0;
    std::vector<IInteger*> nodes;
    for (int i = 0; i < features; ++i)
        nodes.push_back(map.Get<IInteger>("F" + std::to_string(i)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nodes[i]->GetValue(false, ignoreCache));
        i = (i + 1) % nodes.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(ignoreCache ? "through the port" : "from the cache");
}

void BM_FeatureWritesVerified(benchmark::State& state)
{
    NodeMap map;
    map.LoadXmlFromString(SyntheticDescription(1000));
    MemoryPort port;
    map.Connect(&port, "Device");
    IInteger* node = map.Get<IInteger>("F10");
    int64_t value = 0;
    for (auto _ : state)
        node->SetValue(value++ % 1000, true);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_LoadNodeMap)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyXmlParseOnly)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBesideParse)->Arg(1000)->Arg(5000)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeatureReads)->Arg(0)->Arg(1);
BENCHMARK(BM_FeatureWritesVerified);

// The console report, then one line per size: load CPU over bare parse CPU,
// from the runs that took the two in turn.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const std::string prefix = "BM_LoadBesideParse/";
            if (name.compare(0, prefix.size(), prefix) != 0 || run.iterations == 0 ||
                run.run_type != Run::RT_Iteration)
                continue;
            const auto counter = [&run](const char* key) {
                const auto it = run.counters.find(key);
                return it == run.counters.end() ? 0.0 : double(it->second);
            };
            lines_.push_back({name.substr(prefix.size(), name.find('/', prefix.size()) - prefix.size()),
                              counter("load_ms"), counter("parse_ms")});
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Line& line : lines_)
            if (line.parseMs > 0)
                printf("node map load, %s features: %.1f ms CPU, %.2fx the bare tinyxml2 parse's %.1f ms\n",
                       line.features.c_str(), line.loadMs, line.loadMs / line.parseMs, line.parseMs);
    }

private:
    struct Line {
        std::string features;
        double loadMs, parseMs;
    };
    std::vector<Line> lines_;
};

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
