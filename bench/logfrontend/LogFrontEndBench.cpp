// Lines per second through the front end with the shipped configuration
// (root at TRACE, rolling file and SQLite history), and the time one log
// call takes as the caller sees it, also while the database is locked.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OxaLog.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped template with its placeholder pointed at a fresh folder,
// handed to the front end once.
class LogSetup {
public:
    static LogSetup& Get()
    {
        static LogSetup setup;
        return setup;
    }
    const std::string& database() const { return m_database; }
    bool ok() const { return m_ok; }
    // The folder goes with the run (the plugin's open files with it).
    void Remove()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
        m_folder.clear();
    }

private:
    LogSetup()
    {
        char folder[] = "/tmp/lotqr-log-bench-XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
        std::ifstream in(LOG_TEMPLATE);
        std::stringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        const std::string placeholder = "$CurrentUserDataPath";
        for (size_t at; (at = config.find(placeholder)) != std::string::npos;)
            config.replace(at, placeholder.size(), folder);
        const std::string properties = std::string(folder) + "/log4cxx.properties";
        std::ofstream(properties) << config;
        m_database = std::string(folder) + "/LOTQRLog.db";
        m_ok = OXA_LOG_SetConfigureFile(properties.c_str()) == 0;
        std::printf("log folder %s\n", folder);
    }
    std::string m_folder;
    std::string m_database;
    bool m_ok = false;
};

long long RowCount(const std::string& database)
{
    sqlite3* db = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM LOG", -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

bool WaitForRows(const std::string& database, long long rows)
{
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    while (RowCount(database) < rows) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Worker {
    // A log call of the house form with a typical message.
    static void Line(int i) { LOTQR_LOG(oxalog::Info, "frame %d done, 3 modules, result OK", i); }
};

void ReportCallTimes(benchmark::State& state, std::vector<double>& nanos)
{
    if (nanos.empty())
        return;
    std::sort(nanos.begin(), nanos.end());
    state.counters["median_call_ns"] = nanos[nanos.size() / 2];
    state.counters["p99_call_ns"] = nanos[nanos.size() * 99 / 100];
    state.counters["max_call_ns"] = nanos.back();
}

// One log call as the caller sees it; lines per second at the caller.
void BM_LogCall(benchmark::State& state)
{
    LogSetup& setup = LogSetup::Get();
    if (!setup.ok()) {
        state.SkipWithError("log plugin not configured");
        return;
    }
    const long long before = RowCount(setup.database());
    std::vector<double> nanos;
    nanos.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Worker::Line(++i);
        nanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("shipped configuration, 60-byte message");
    ReportCallTimes(state, nanos);
    // The history catches up before the next benchmark.
    WaitForRows(setup.database(), std::max(before, 0LL) + i);
}
BENCHMARK(BM_LogCall)->Iterations(50000);

// Lines per second until every line is in the database.
void BM_LinesIntoDatabase(benchmark::State& state)
{
    LogSetup& setup = LogSetup::Get();
    if (!setup.ok()) {
        state.SkipWithError("log plugin not configured");
        return;
    }
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const long long before = RowCount(setup.database());
        for (int i = 0; i < lines; ++i)
            Worker::Line(i);
        if (!WaitForRows(setup.database(), std::max(before, 0LL) + lines)) {
            state.SkipWithError("lines did not reach the database");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetLabel("lines per second logged and committed to the history");
}
BENCHMARK(BM_LinesIntoDatabase)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The call time while another connection holds the database locked: the
// lines wait in memory, the caller does not.
void BM_LogCallDatabaseLocked(benchmark::State& state)
{
    LogSetup& setup = LogSetup::Get();
    if (!setup.ok()) {
        state.SkipWithError("log plugin not configured");
        return;
    }
    sqlite3* holder = nullptr;
    if (sqlite3_open(setup.database().c_str(), &holder) != SQLITE_OK
        || sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(holder);
        state.SkipWithError("cannot lock the database");
        return;
    }
    const long long before = RowCount(setup.database());
    std::vector<double> nanos;
    nanos.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Worker::Line(++i);
        nanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    const bool caughtUp = WaitForRows(setup.database(), std::max(before, 0LL) + i);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(caughtUp ? "database held exclusively; every line arrived after release"
                            : "database held exclusively; LINES MISSING after release");
    ReportCallTimes(state, nanos);
}
BENCHMARK(BM_LogCallDatabaseLocked)->Iterations(20000);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    LogSetup::Get().Remove();
    return 0;
}
