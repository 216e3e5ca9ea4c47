// Chart database status export: a chart database of the engine holding the real NOAA cell
// (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) and 5,000 more data sets,
// each the cell's information record under its own cell name.
//  - BM_ExportOnTheWorker: the export of the status report by its worker at idle priority, while
//    this (the main) thread keeps a 10 ms tick; goal 1 s, and no tick later than 150 ms
//    (counter max_tick_gap_ms);
//  - BM_Sqlite3ListsTheDataSets: the peer, Debian's sqlite3, listing the same data sets from the
//    store (cell name and information record) as a whole process.
// Time is wall time, CPU the process's CPU time (the peer's own for the second); loadavg is the
// machine's one-minute load average at the end of each benchmark.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/NoaaChartView.h"
#include "bench/RunProgram.h"
#include "navtools/dbexport/DBexportThread.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"

namespace {

constexpr int kDataSets = 5000;
constexpr auto kTick = std::chrono::milliseconds(10);

struct StatusDatabase {
    QTemporaryDir home;
    std::filesystem::path store;   // the default database's file
    std::filesystem::path report;  // Data/DBstatus.dix
};

std::unique_ptr<StatusDatabase> made;
bool tried = false;

StatusDatabase* Made()
{
    if (tried) return made.get();
    tried = true;
    auto m = std::make_unique<StatusDatabase>();
    // The engine installed (registered, with its default database) in the program folder.
    setenv("KORVAN_HOME", m->home.path().toLocal8Bit().constData(), 1);
    if (ce::EngineInstall::ensureInstalled() != 0) return nullptr;
    const std::optional<korvan::bench::ImportedNoaaCell> noaa = korvan::bench::ImportNoaaCell(m->home);
    if (!noaa) return nullptr;
    const std::vector<ce::DataSetRecord> cells = noaa->db->loadDataSets();
    if (cells.empty()) return nullptr;
    const std::shared_ptr<ce::Database>& db = noaa->db;
    {
        ce::Database::Batch batch(*db);
        for (int i = 0; i < kDataSets; ++i) {
            ce::DataSetRecord r = cells.front();
            char name[9];
            std::snprintf(name, sizeof name, "US%06d", i);
            r.cellName = name;
            r.id = ce::makeDataSetId(0, name);
            if (db->addDataSet(r) != 0) return nullptr;
        }
        if (batch.commit() != 0) return nullptr;
    }
    m->store = db->folder() / ce::Database::kFileName;
    m->report = std::filesystem::path(m->home.path().toStdString()) / "Data" / "DBstatus.dix";
    std::filesystem::create_directories(m->report.parent_path());
    made = std::move(m);
    return made.get();
}

void BM_ExportOnTheWorker(benchmark::State& state)
{
    StatusDatabase* m = Made();
    if (!m) return state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
    double worstGapMs = 0;
    bool failed = false;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::optional<korvan::win::HRESULT> result;
        {
            korvan::navtools::DBexportThread worker(m->report, [&](std::optional<korvan::win::HRESULT> r) {
                result = r;
                done = true;
            });
            auto last = std::chrono::steady_clock::now();
            while (!done) {  // the main thread's tick meanwhile
                std::this_thread::sleep_for(kTick);
                const auto now = std::chrono::steady_clock::now();
                worstGapMs = std::max(worstGapMs, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
            }
        }
        failed = failed || !result || *result != 0;
    }
    if (failed) return state.SkipWithError("the export failed");
    state.counters["data_sets"] = kDataSets;
    state.counters["report_kb"] = double(std::filesystem::file_size(m->report)) / 1024.0;
    state.counters["max_tick_gap_ms"] = worstGapMs;
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_ExportOnTheWorker)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Sqlite3ListsTheDataSets(benchmark::State& state)
{
    StatusDatabase* m = Made();
    if (!m) return state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
    double cpuMs = 0;
    for (auto _ : state) {
        const korvan::bench::ProgramRun run = korvan::bench::runProgramWith(
            {"sqlite3", "-readonly", m->store.string(), "SELECT cell, hex(info) FROM dataset"}, {});
        if (run.exitCode != 0) return state.SkipWithError("sqlite3 is not installed or failed");
        state.SetIterationTime(run.wallSeconds);
        cpuMs += run.cpuMs();
    }
    state.counters["peer_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_Sqlite3ListsTheDataSets)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks(argc, argv, [] { made.reset(); });
}
