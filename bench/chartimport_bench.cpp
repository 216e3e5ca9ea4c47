// The chart import engines on real and large inputs (KORVAN_SHARED_DATA, default
// ../shared/data; a missing input or peer is skipped with a message), the load average beside
// each figure. Each of our runs starts in a new program folder in which the chart engine is
// installed (the program's first start, before the timing):
//   the NOAA cell US4MD81M with its three updates imported and finalized as whole processes:
//   through the chart loading's S-57 importer (s57import --importer: its events, logs and
//   marker), straight through the chart engine's catalogue manager (s57import), and
//   `ogr2ogr -f GPKG` on the same file; wall and CPU time of each, the importer's overhead over
//   the engine (goal: at most 10 %) and the peer's ratio;
//   a chart load of 50 generated cells and the NOAA cell with its updates as whole processes:
//   the load job (s57import --load: the files prepared one by one in the work folder, a base
//   cell and its queued updates imported together, the database finalized, its state read and
//   the summary written) beside the chart engine's import of the same folder in one call
//   (s57import) and `ogr2ogr -f GPKG` of each base cell with its updates; the load's ratio to
//   the engine (goal: at most 1.2) and the peer's; beside them the engine's import of the folder
//   at the priority at which the load runs it (s57import --job-priority: the job thread's
//   lowest priority, which a busy machine's other low-priority work shares) and the load's
//   ratio to that;
//   200 cells of the chart portfolio of bench/PortfolioStore.h (every tenth, of all six usage
//   bands) imported as whole processes: the chart engine's import of their folder (s57import)
//   beside `ogr2ogr -f GPKG` of each cell, wall and CPU time and the peer's ratios (goal: at
//   least 2 in both);
//   the import manager's start-up (set-up, the scheme administrator's certificate and the
//   installed certificates) on an S63SYS folder with a 20,000-row outdated list and 50
//   certificates (goal: at most 100 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/PortfolioStore.h"
#include "bench/RunProgram.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace {

namespace fs = std::filesystem;
using korvan::bench::ProgramRun;
using korvan::bench::timeProgram;

constexpr const char* kCell = "US4MD81M";

fs::path cellFolder()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(data ? data : "../shared/data") / "enc-noaa" / kCell;
}

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("korvan-bench-import-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() { fs::remove_all(root); }
};

// Runs the program in `home`, made anew with the chart engine installed in it (as the program's
// first start leaves it; not timed) and the load's work folder inside it (in its Internet cache
// folder, not in the user's runtime folder, which other runs share).
ProgramRun runIn(const fs::path& home, std::vector<std::string> args)
{
    fs::remove_all(home);
    fs::create_directories(home / "cache" / "Content.IE5");
    std::ofstream(home / "Platform.ini") << "[Folders]\nInternetCache=cache\n";
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    if (timeProgram({S57IMPORT_PROGRAM, "--install"}).exitCode != 0) return ProgramRun{.exitCode = 1};
    return timeProgram(std::move(args));
}

// ogr2ogr writing each cell to `peerFile` as a process of its own, as one run: the times summed,
// the exit codes together.
ProgramRun ogr2ogrEachCell(const std::vector<fs::path>& bases, const fs::path& peerFile)
{
    ProgramRun all;
    all.exitCode = 0;
    for (const fs::path& base : bases) {
        fs::remove(peerFile);
        const ProgramRun one = timeProgram({"ogr2ogr", "-f", "GPKG", peerFile.string(), base.string()});
        all.exitCode |= one.exitCode;
        all.wallSeconds += one.wallSeconds;
        all.cpuSeconds += one.cpuSeconds;
    }
    return all;
}

void BM_ImportNoaaCellThroughTheImporter(benchmark::State& state)
{
    if (!fs::exists(cellFolder() / (std::string(kCell) + ".000"))) {
        state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
        return;
    }
    Scratch scratch;
    const fs::path home = scratch.root / "home", peerFile = scratch.root / "peer.gpkg";
    ProgramRun importer, engine, peer;
    int runs = 0;
    for (auto _ : state) {
        const ProgramRun a = runIn(home, {S57IMPORT_PROGRAM, "--importer", "(S57-noaa)", cellFolder().string()});
        const ProgramRun b = runIn(home, {S57IMPORT_PROGRAM, "(S57-noaa)", cellFolder().string()});
        fs::remove(peerFile);
        const ProgramRun c =
            timeProgram({"ogr2ogr", "-f", "GPKG", peerFile.string(), (cellFolder() / (std::string(kCell) + ".000")).string()});
        if (a.exitCode != 0 || b.exitCode != 0) {
            state.SkipWithError("our import failed");
            return;
        }
        if (c.exitCode != 0) {
            state.SkipWithError("ogr2ogr (gdal-bin) is not installed or failed");
            return;
        }
        for (auto [sum, run] : {std::pair{&importer, a}, std::pair{&engine, b}, std::pair{&peer, c}}) {
            sum->wallSeconds += run.wallSeconds;
            sum->cpuSeconds += run.cpuSeconds;
        }
        ++runs;
        state.SetIterationTime(a.wallSeconds);
    }
    const double n = runs;
    state.counters["importer_wall_ms"] = importer.wallMs() / n;
    state.counters["importer_cpu_ms"] = importer.cpuMs() / n;
    state.counters["engine_wall_ms"] = engine.wallMs() / n;
    state.counters["engine_cpu_ms"] = engine.cpuMs() / n;
    state.counters["ogr2ogr_wall_ms"] = peer.wallMs() / n;
    state.counters["ogr2ogr_cpu_ms"] = peer.cpuMs() / n;
    state.counters["importer_over_engine_wall"] = importer.wallSeconds / engine.wallSeconds;
    state.counters["importer_over_engine_cpu"] = importer.cpuSeconds / engine.cpuSeconds;
    state.counters["ogr2ogr_over_importer_wall"] = peer.wallSeconds / importer.wallSeconds;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ImportNoaaCellThroughTheImporter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_LoadFiftyCellsAndTheNoaaCell(benchmark::State& state)
{
    if (!fs::exists(cellFolder() / (std::string(kCell) + ".000"))) {
        state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
        return;
    }
    Scratch scratch;
    const fs::path cells = scratch.root / "cells", home = scratch.root / "home", peerFile = scratch.root / "peer.gpkg";
    korvan::s57gen::writeGridCells(cells, {10, 5, {10.0, 54.0}, 0.1, 400});
    for (const auto& e : fs::directory_iterator(cellFolder()))
        if (e.path().stem() == kCell) fs::copy_file(e.path(), cells / e.path().filename());
    std::vector<fs::path> bases;
    for (const auto& e : fs::directory_iterator(cells))
        if (e.path().extension() == ".000") bases.push_back(e.path());
    ProgramRun load, engine, engineAtJobPriority, peer;
    int runs = 0;
    for (auto _ : state) {
        const ProgramRun a = runIn(home, {S57IMPORT_PROGRAM, "--load", "(S57-bench)", cells.string()});
        const ProgramRun b = runIn(home, {S57IMPORT_PROGRAM, "(S57-bench)", cells.string()});
        const ProgramRun d = runIn(home, {S57IMPORT_PROGRAM, "--job-priority", "(S57-bench)", cells.string()});
        const ProgramRun c = ogr2ogrEachCell(bases, peerFile);
        if (a.exitCode != 0 || b.exitCode != 0 || d.exitCode != 0) {
            state.SkipWithError("our load or the engine's import failed");
            return;
        }
        if (c.exitCode != 0) {
            state.SkipWithError("ogr2ogr (gdal-bin) is not installed or failed");
            return;
        }
        for (auto [sum, run] :
             {std::pair{&load, a}, std::pair{&engine, b}, std::pair{&engineAtJobPriority, d}, std::pair{&peer, c}}) {
            sum->wallSeconds += run.wallSeconds;
            sum->cpuSeconds += run.cpuSeconds;
        }
        ++runs;
        state.SetIterationTime(a.wallSeconds);
    }
    const double n = runs;
    state.counters["engine_job_priority_wall_ms"] = engineAtJobPriority.wallMs() / n;
    state.counters["engine_job_priority_cpu_ms"] = engineAtJobPriority.cpuMs() / n;
    state.counters["load_over_engine_job_priority_wall"] = load.wallSeconds / engineAtJobPriority.wallSeconds;
    state.counters["load_over_engine_job_priority_cpu"] = load.cpuSeconds / engineAtJobPriority.cpuSeconds;
    state.counters["cells"] = static_cast<double>(bases.size());
    state.counters["load_wall_ms"] = load.wallMs() / n;
    state.counters["load_cpu_ms"] = load.cpuMs() / n;
    state.counters["engine_wall_ms"] = engine.wallMs() / n;
    state.counters["engine_cpu_ms"] = engine.cpuMs() / n;
    state.counters["ogr2ogr_wall_ms"] = peer.wallMs() / n;
    state.counters["ogr2ogr_cpu_ms"] = peer.cpuMs() / n;
    state.counters["load_over_engine_wall"] = load.wallSeconds / engine.wallSeconds;
    state.counters["load_over_engine_cpu"] = load.cpuSeconds / engine.cpuSeconds;
    state.counters["ogr2ogr_over_load_wall"] = peer.wallSeconds / load.wallSeconds;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_LoadFiftyCellsAndTheNoaaCell)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ImportTwoHundredPortfolioCells(benchmark::State& state)
{
    korvan::bench::Portfolio& portfolio = korvan::bench::OpenPortfolio();
    if (!portfolio.db) {
        state.SkipWithError(portfolio.why.c_str());
        return;
    }
    Scratch scratch;
    const fs::path cells = scratch.root / "cells", home = scratch.root / "home", peerFile = scratch.root / "peer.gpkg";
    fs::create_directories(cells);
    std::vector<fs::path> all;
    for (const auto& e : fs::directory_iterator(portfolio.cells))
        if (e.path().extension() == ".000") all.push_back(e.path());
    std::sort(all.begin(), all.end());
    std::vector<fs::path> bases;
    for (size_t i = 0; i < all.size() && bases.size() < 200; i += 10) {
        bases.push_back(cells / all[i].filename());
        fs::copy_file(all[i], bases.back());
    }
    int64_t bytes = 0;
    for (const fs::path& b : bases) bytes += int64_t(fs::file_size(b));
    ProgramRun ours, peer;
    int runs = 0;
    for (auto _ : state) {
        const ProgramRun a = runIn(home, {S57IMPORT_PROGRAM, "(S57-twohundred)", cells.string()});
        const ProgramRun b = ogr2ogrEachCell(bases, peerFile);
        if (a.exitCode != 0) {
            state.SkipWithError("our import failed");
            return;
        }
        if (b.exitCode != 0) {
            state.SkipWithError("ogr2ogr (gdal-bin) is not installed or failed");
            return;
        }
        ours.wallSeconds += a.wallSeconds, ours.cpuSeconds += a.cpuSeconds;
        peer.wallSeconds += b.wallSeconds, peer.cpuSeconds += b.cpuSeconds;
        ++runs;
        state.SetIterationTime(a.wallSeconds);
    }
    const double n = runs;
    state.counters["cells"] = double(bases.size());
    state.counters["cells_MB"] = double(bytes) / 1e6;
    state.counters["ours_wall_ms"] = ours.wallMs() / n;
    state.counters["ours_cpu_ms"] = ours.cpuMs() / n;
    state.counters["ogr2ogr_wall_ms"] = peer.wallMs() / n;
    state.counters["ogr2ogr_cpu_ms"] = peer.cpuMs() / n;
    state.counters["x_wall"] = peer.wallSeconds / ours.wallSeconds;
    state.counters["x_cpu"] = peer.cpuSeconds / ours.cpuSeconds;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ImportTwoHundredPortfolioCells)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// An S63SYS folder of a program that has seen many media: 20,000 outdated cells, the scheme
// administrator's certificate and 49 data server certificates, all installed and trusted.
fs::path busySystemFolder(const fs::path& root)
{
    const fs::path sys = root / "program" / "S63SYS";
    fs::create_directories(sys / "CERT");
    {
        std::ofstream list(sys / "S57 outdated.csv", std::ios::binary);
        list << "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n";
        for (int i = 0; i < 20000; ++i) list << "(S57-world);XX" << (100000 + i) << ";3;" << i % 7 << ";4;0;\r\n";
    }
    std::ofstream(sys / "bases.dat", std::ios::binary) << "XY,SETNAME-1,20140306,M,1\r\n";
    const korvan::s63gen::TestAuthority authority = korvan::s63gen::WriteTestAuthority(root / "authority");
    const auto install = [&](const fs::path& certificate, const std::string& name) {
        const fs::path crt = sys / "CERT" / (name + ".CRT");
        fs::copy_file(certificate, crt, fs::copy_options::overwrite_existing);
        uint32_t crc = 0;
        korvan::chartimport::CalcFileCrc32(crc, crt);
        for (const char* marker : {".LOADED", ".TRUSTED"})
            std::ofstream(sys / "CERT" / (name + marker), std::ios::binary) << korvan::chartimport::FormatCrc32(crc) << "\r\n";
    };
    install(authority.administratorCertificate, "IHO");
    for (int i = 1; i < 50; ++i) install(authority.dataServerCertificate, "DS" + std::to_string(i));
    return sys.parent_path();
}

void BM_ManagerStartup(benchmark::State& state)
{
    Scratch scratch;
    const fs::path program = busySystemFolder(scratch.root);
    for (auto _ : state) {
        korvan::chartimport::S63Manager manager(program);
        std::string errors;
        if (manager.Initialize() != 0 || manager.LoadCertificate("IHO") != 0 ||
            manager.LoadInstalledCertificates(errors) != 0 || manager.certificates.size() != 50 ||
            manager.S57Outdated()->size() != 20000) {
            state.SkipWithError("the start-up failed");
            return;
        }
        benchmark::DoNotOptimize(manager.certificates.data());
    }
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ManagerStartup)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
