// The property tree on descriptions a faulty camera could send: building the
// tables of a 5000-node pointer chain and asking who depends on its end, and
// the address of a register behind a 24-link formula chain whose links name
// the next link twice. Both grew faster than the description: the chain's
// tables kept every node's whole list of dependencies (13 s, 900 MB), the
// formula chain was worked out once per path (31 s).
#include "GenICamPropertyTree.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

namespace {

std::string Description(const std::string& body)
{
    return "<?xml version=\"1.0\"?><RegisterDescription ModelName=\"Bench\"><Category Name=\"Root\">"
           "<pFeature>N0</pFeature></Category>" + body + "</RegisterDescription>";
}

std::string PointerChain(int nodes)
{
    std::string body;
    for (int i = 0; i < nodes; ++i)
        body += "<Integer Name=\"N" + std::to_string(i) + "\"><pValue>N" + std::to_string(i + 1) + "</pValue></Integer>";
    return Description(body + "<IntReg Name=\"N" + std::to_string(nodes) + "\"><Address>0</Address><Length>4</Length></IntReg>");
}

std::string FormulaChain(int links)
{
    std::string body = "<IntReg Name=\"R\"><pAddress>I0</pAddress><Length>4</Length></IntReg>";
    for (int i = 0; i < links; ++i) {
        const std::string n = std::to_string(i), next = "I" + std::to_string(i + 1);
        body += "<Integer Name=\"I" + n + "\"><pValue>K" + n + "</pValue></Integer><IntSwissKnife Name=\"K" + n +
                "\"><pVariable Name=\"X\">" + next + "</pVariable><pVariable Name=\"Y\">" + next +
                "</pVariable><Formula>(X + Y) / 2</Formula></IntSwissKnife>";
    }
    return Description(body + "<Integer Name=\"I" + std::to_string(links) + "\"><Value>256</Value></Integer>");
}

long PeakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BuildPointerChainAndRelate(benchmark::State& state)
{
    const std::string xml = PointerChain(int(state.range(0)));
    auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
    for (auto _ : state) {
        GenICamPropertyTree tree;
        tree.Build(xml.data(), int(xml.size()));
        tree.GetNodeRelation(("N" + std::to_string(state.range(0))).c_str(), relation.get());
        benchmark::DoNotOptimize(relation->nAffectedNum);
    }
    state.counters["description_kB"] = double(xml.size()) / 1024;
    state.counters["peak_rss_kB"] = double(PeakKilobytes());
}
BENCHMARK(BuildPointerChainAndRelate)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void FormulaChainAddress(benchmark::State& state)
{
    const std::string xml = FormulaChain(int(state.range(0)));
    GenICamPropertyTree tree;
    tree.Build(xml.data(), int(xml.size()));
    OXA_STRUCT_NODE_FEATURE feature;
    for (auto _ : state) {
        tree.GetNodeFeature("R", &feature);
        benchmark::DoNotOptimize(feature.nRegAddress);
    }
    state.counters["links"] = double(state.range(0));
}
BENCHMARK(FormulaChainAddress)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
