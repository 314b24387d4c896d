// Profile: beside tinyxml2's own parse, the time went to the name index (a heap node, key copy and rehashes
// per node, bucket walks per reference), failing casts through the virtual base, and freeing it all.
// Then (callgrind, --profile=load against --profile=parse) the load made 2.41 times the parse's
// instructions at both sizes: the scan for hostile shapes before the parse a fifth of a parse, each child
// element's tag fetched through two calls into tinyxml2 for every tag tried (a tenth of the load), and the
// write-cycle search's hashed marks; without them 1.87 times, and 1.82 once the nodes were validated as
// indexed and resolved and linked in one pass (perf put a miss on each node in every pass over them). What
// is left beyond the parse: the texts tinyxml2 makes ready only when first read (about a tenth of a parse),
// the nodes and their strings, binding the references through the name index, the formulas' parse (a
// twentieth of the load) and freeing the nodes. Wall time stays 15-25 % above the instructions' ratio on
// this shared machine (2.1-2.4 pinned at load 2-8): the name index's lookups and the walks over the
// nodes miss the caches the parse keeps warm. Before
// that, the heap trim that ended every load made it 5.4 to 6.9 times the parse (2.5 and 2.9 without it):
// whatever allocated next faulted in each page it had given back.
// Loading a large synthetic description, against tinyxml2 parsing the same
// text, and reading features through an in-memory port. Ends with the load's
// wall time as a multiple of the bare parse's at 1000 and 5000 features
// (target 2.5 or less), each side timed in blocks of its own.
// Run pinned in a session of its own: setsid taskset -c 6,7 build/bench/genapi_bench --ratio
#include "genapi/NodeMap.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "benchsupport/PairedRounds.h"
#include "benchsupport/RunConditions.h"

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

// One side of the ratio: a whole load or a whole parse of the text, its
// objects destroyed before it returns, as each side's user would.
void LoadOnce(const std::string& xml)
{
    NodeMap map;
    map.LoadXmlFromString(xml);
    benchmark::DoNotOptimize(map.GetNodes().size());
}

void ParseOnce(const std::string& xml)
{
    tinyxml2::XMLDocument document;
    document.Parse(xml.data(), xml.size());
    benchmark::DoNotOptimize(document.RootElement());
}

// Per operation of one block: wall seconds, this thread's CPU seconds and
// its minor page faults.
struct PerOperation {
    double wall = 0, cpu = 0, faults = 0;
};

PerOperation TimedBlock(void (*side)(const std::string&), const std::string& xml, int warmUps, int count)
{
    for (int i = 0; i < warmUps; ++i)
        side(xml);
    rusage usageBefore {};
    getrusage(RUSAGE_THREAD, &usageBefore);
    const benchsupport::Span span;
    for (int i = 0; i < count; ++i)
        side(xml);
    const benchsupport::Timed timed = span.Stop(true);
    rusage usageAfter {};
    getrusage(RUSAGE_THREAD, &usageAfter);
    return {timed.seconds / count, timed.client / count, double(usageAfter.ru_minflt - usageBefore.ru_minflt) / count};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The load against the bare parse at one size: in each round a block of
// loads and a block of parses, each after warm-up runs of its own kind, so
// that neither pays for what the other leaves behind (freed pages faulted in
// again, a heap shaped for the other), the order turning each round.
void MeasureRatio(int features, int rounds)
{
    const std::string xml = SyntheticDescription(features);
    constexpr int kWarmUps = 3;
    // Blocks of about a tenth of a second of parsing.
    const PerOperation probe = TimedBlock(ParseOnce, xml, kWarmUps, 3);
    const int count = std::clamp(int(0.1 / std::max(probe.wall, 1e-6)), 5, 500);
    std::vector<double> wallRatios, cpuRatios, loadWall, parseWall, loadCpu, parseCpu, loadFaults, parseFaults;
    for (int round = 0; round < rounds; ++round) {
        PerOperation load, parse;
        if (round % 2 == 0) {
            load = TimedBlock(LoadOnce, xml, kWarmUps, count);
            parse = TimedBlock(ParseOnce, xml, kWarmUps, count);
        } else {
            parse = TimedBlock(ParseOnce, xml, kWarmUps, count);
            load = TimedBlock(LoadOnce, xml, kWarmUps, count);
        }
        wallRatios.push_back(load.wall / parse.wall);
        cpuRatios.push_back(load.cpu / parse.cpu);
        loadWall.push_back(load.wall);
        parseWall.push_back(parse.wall);
        loadCpu.push_back(load.cpu);
        parseCpu.push_back(parse.cpu);
        loadFaults.push_back(load.faults);
        parseFaults.push_back(parse.faults);
    }
    std::vector<double> sorted = wallRatios;
    std::sort(sorted.begin(), sorted.end());
    printf("node map load, %d features (%zu KiB): %.2fx the bare tinyxml2 parse (target 2.5 or less), rounds "
           "%.2f-%.2f; %.2f ms against %.2f ms a description; CPU %.2fx (%.2f against %.2f ms); minor page faults "
           "%.0f against %.0f\n",
           features, xml.size() >> 10, Median(wallRatios), sorted.front(), sorted.back(), Median(loadWall) * 1e3,
           Median(parseWall) * 1e3, Median(cpuRatios), Median(loadCpu) * 1e3, Median(parseCpu) * 1e3,
           Median(loadFaults), Median(parseFaults));
    printf("  each round's ratio:");
    for (double ratio : wallRatios)
        printf(" %.2f", ratio);
    printf("\n");
}

} // namespace

BENCHMARK(BM_LoadNodeMap)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyXmlParseOnly)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeatureReads)->Arg(0)->Arg(1);
BENCHMARK(BM_FeatureWritesVerified);


// Arguments of this program's own, taken out before Google Benchmark reads
// the rest: "--ratio" runs the ratio alone; "--profile=load" or
// "--profile=parse" runs that side alone for a profiler (callgrind, perf),
// 200 times at 5000 features unless ",features,count" follow.
int main(int argc, char** argv)
{
    bool ratioOnly = false;
    std::string profile;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i > 0 && arg == "--ratio")
            ratioOnly = true;
        else if (i > 0 && arg.rfind("--profile=", 0) == 0)
            profile = arg.substr(10);
        else
            rest.push_back(argv[i]);
    }
    if (!profile.empty()) {
        int features = 5000, count = 200;
        const std::string side = profile.substr(0, profile.find(','));
        if (side != "load" && side != "parse") {
            fprintf(stderr, "usage: %s [--ratio | --profile=load|parse[,features,count]] [benchmark options]\n",
                    argv[0]);
            return 2;
        }
        sscanf(profile.c_str() + side.size(), ",%d,%d", &features, &count);
        const std::string xml = SyntheticDescription(features);
        for (int i = 0; i < count; ++i)
            (side == "load" ? LoadOnce : ParseOnce)(xml);
        return 0;
    }
    int restCount = int(rest.size());
    if (!ratioOnly) {
        benchmark::Initialize(&restCount, rest.data());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    // Both sides warm: the heap keeps what a side freed for its next run,
    // rather than giving its top back to the system after a document (or a
    // node map) freed there and faulting it in again in the next run.
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
    const char* roundsText = getenv("LOTQR_BENCH_ROUNDS");
    const int rounds = roundsText && atoi(roundsText) > 0 ? atoi(roundsText) : 9;
    printf("baseline: tinyxml2 parsing the same text into a document and freeing it; each side in blocks of its "
           "own after warm-up runs of its kind, the two blocks alternating over %d rounds, the heap kept warm for "
           "both (no automatic trim of its top); wall time per description, the ratio the median round's\n",
           rounds);
    benchsupport::PrintLoadAverage("before");
    for (int features : {1000, 5000})
        MeasureRatio(features, rounds);
    benchsupport::PrintLoadAverage("after");
    printf("conditions: %ld cores, %d of them usable by this run (taskset -c 6,7 and setsid for steady rounds)\n",
           sysconf(_SC_NPROCESSORS_ONLN), benchsupport::UsableCores());
    return 0;
}
