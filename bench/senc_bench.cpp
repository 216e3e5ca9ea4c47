// SENC databases through the chart toolkit, as whole processes on the NOAA cell US4MD81M with
// its three updates (KORVAN_SHARED_DATA, default ../shared/data; a missing input or peer is
// skipped with a message), the load average beside each figure:
//   building the SENC database (sencbuild build) beside the plain import of the same cells
//   into a chart database (s57import); goal: at most 1.1 times the import;
//   validating it (sencvalidate: the store's integrity and every cell) beside
//   `sqlite3 <store> "PRAGMA integrity_check"`; goal: at most twice the peer.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using korvan::bench::ProgramRun;
using korvan::bench::timeProgram;

constexpr const char* kCell = "US4MD81M";
constexpr const char* kDatabase = "S57-NOAA";

// The variable is read again on each call, and the relative default is resolved against the
// working directory of the benchmark process.
fs::path cellFolder()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(data ? data : "../shared/data") / "enc-noaa" / kCell;
}

// The process id in the name keeps two bench processes running at once out of each other's folder.
// The destructor also runs on the early returns of a benchmark, so a failed run leaves no
// databases behind.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("korvan-bench-senc-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() { fs::remove_all(root); }
};

// With fresh set, the home is emptied and made again before the program is started, so the
// clean-up stays out of its measured time. KORVAN_HOME is set in this process and keeps its value
// after the call.
ProgramRun runIn(const fs::path& home, std::vector<std::string> args, bool fresh = true)
{
    if (fresh) {
        fs::remove_all(home);
        fs::create_directories(home);
    }
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    return timeProgram(std::move(args));
}

// Sums over pairs of runs. Both sides are added together, so a single run count serves as the
// divisor for both.
struct Totals {
    ProgramRun ours, peer;
    int runs = 0;
    void add(const ProgramRun& a, const ProgramRun& b)
    {
        ours.wallSeconds += a.wallSeconds;
        ours.cpuSeconds += a.cpuSeconds;
        peer.wallSeconds += b.wallSeconds;
        peer.cpuSeconds += b.cpuSeconds;
        ++runs;
    }
    void report(benchmark::State& state, const char* ourName, const char* peerName) const
    {
        const double n = runs;
        state.counters[std::string(ourName) + "_wall_ms"] = ours.wallMs() / n;
        state.counters[std::string(ourName) + "_cpu_ms"] = ours.cpuMs() / n;
        state.counters[std::string(peerName) + "_wall_ms"] = peer.wallMs() / n;
        state.counters[std::string(peerName) + "_cpu_ms"] = peer.cpuMs() / n;
        // The ratios divide sums, so the run count cancels out and longer runs weigh more. With
        // ours at 1 s and 3 s and the peer at 1 s and 2 s the result is 4/3, about 1.33, where the
        // mean of the two ratios would be 1.25.
        state.counters["ratio_wall"] = ours.wallSeconds / peer.wallSeconds;
        state.counters["ratio_cpu"] = ours.cpuSeconds / peer.cpuSeconds;
        korvan::bench::reportLoad(state);
    }
};

// On false the state already carries the skip message, so the caller only has to return.
bool haveCell(benchmark::State& state)
{
    if (fs::exists(cellFolder() / (std::string(kCell) + ".000"))) return true;
    state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
    return false;
}

void BM_BuildSencBesideImport(benchmark::State& state)
{
    if (!haveCell(state)) return;
    Scratch scratch;
    const fs::path home = scratch.root / "home";
    Totals totals;
    for (auto _ : state) {
        // Both programs use the same home, emptied before each of them, so neither finds what the
        // other wrote. Running them in turn within one iteration exposes both to much the same
        // machine load.
        const ProgramRun ours = runIn(home, {SENCBUILD_PROGRAM, "build", kDatabase, cellFolder().string()});
        const ProgramRun peer = runIn(home, {S57IMPORT_PROGRAM, "(S57-noaa)", cellFolder().string()});
        if (ours.exitCode != 0 || peer.exitCode != 0) {
            state.SkipWithError("the build or the import failed");
            return;
        }
        totals.add(ours, peer);
        // Only our program's wall time becomes the benchmark's own time; the peer shows up in the
        // counters alone.
        state.SetIterationTime(ours.wallSeconds);
    }
    totals.report(state, "senc_build", "s57import");
}
BENCHMARK(BM_BuildSencBesideImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ValidateSencBesideIntegrityCheck(benchmark::State& state)
{
    if (!haveCell(state)) return;
    Scratch scratch;
    const fs::path home = scratch.root / "home";
    // One build outside the loop serves all iterations and is not part of the reported time.
    if (runIn(home, {SENCBUILD_PROGRAM, "build", kDatabase, cellFolder().string()}).exitCode != 0) {
        state.SkipWithError("the build failed");
        return;
    }
    const fs::path database = home / "geodatabase" / kDatabase;
    Totals totals;
    for (auto _ : state) {
        // Passing false keeps the home: a fresh one would delete the database built above before
        // it could be validated.
        const ProgramRun ours = runIn(home, {SENCVALIDATE_PROGRAM, database.string()}, false);
        const ProgramRun peer = timeProgram({"sqlite3", (database / "chart.sqlite").string(), "PRAGMA integrity_check"});
        if (ours.exitCode != 0) {
            state.SkipWithError("the validation failed");
            return;
        }
        if (peer.exitCode != 0) {
            state.SkipWithError("sqlite3 is not installed or failed");
            return;
        }
        totals.add(ours, peer);
        state.SetIterationTime(ours.wallSeconds);
    }
    totals.report(state, "senc_validate", "sqlite3");
}
BENCHMARK(BM_ValidateSencBesideIntegrityCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
