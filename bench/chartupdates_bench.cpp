// The chart update monitor and the SENC install manager, as whole processes through
// chartupdates_probe and sencinstall_probe, the load average beside each figure:
//   BM_MonitorOverTwoThousandCells: one monitor run over a multi-volume medium with MEDIA.TXT
//     whose set holds 2,000 tools/s57gen cells (signed by tools/s63gen) and whose product list
//     names them, half of them installed in the contents file; goal: at most 1 s of CPU and
//     50 MB of memory (probe_max_rss_kb) for the whole process.
//   BM_SencInstallBesideBuilder: the NOAA cell US4MD81M (KORVAN_SHARED_DATA, default
//     ../shared/data) built into a SENC database through the install manager, polled every
//     500 ms as the window's timer polls it (and watched for its end), beside the builder alone
//     (sencbuild build); goal: ratio_wall and ratio_cpu at most 1.05. The install manager's worker runs at
//     the lowest priority (SCHED_IDLE), so the builder alone runs in that class too
//     (`chrt --idle 0`, util-linux); ratio_wall_normal_peer compares with the builder at normal
//     priority, which on a loaded machine mostly measures the scheduling class.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/RunProgram.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"
#include "tools/s63gen/MediaListing.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;
using bench::ProgramRun;

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("korvan-bench-updates-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() { fs::remove_all(root); }
};

double ProbePeakKb(const std::string& output)
{
    const size_t at = output.find("max_rss_kb ");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + 11);
}

void BM_MonitorOverTwoThousandCells(benchmark::State& state)
{
    Scratch scratch;
    const fs::path home = scratch.root / "home";
    fs::create_directories(home / "S63SYS");
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    if (ce::EngineInstall::ensureInstalled() < 0) {
        state.SkipWithError("the chart engine could not be installed");
        return;
    }
    std::shared_ptr<ce::Database> db;
    ce::EngineInstall().create("(S63-PM)", db);

    s63gen::MediumPlan medium;
    medium.folder = scratch.root / "dvd";
    medium.entries = {{"M1", "B1", "20240301", "Base", "All cells"}};
    s63gen::WriteMediaListing(medium);
    const std::vector<fs::path> cells = s57gen::writeGridCells(scratch.root / "cells", {50, 40, {10.0, 54.0}, 0.02, 20});
    const s63gen::TestAuthority authority = s63gen::WriteTestAuthority(scratch.root / "authority");
    s63gen::WriteExchangeSet(s63gen::SignedSetPlan(medium.folder / "B1", cells, authority));
    std::vector<s63gen::Product> products;
    std::ofstream contents(home / "S63SYS/S63-PM contents.csv", std::ios::binary);
    contents << "Cellname;EDTN;UPDN;ISDT;UADT;Base cell EDTN;Base cell UPDN;\r\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string file = cells[i].filename().string();
        products.push_back({file, "20240301", 1, "20240301", 1});
        if (i % 2 == 0) contents << file.substr(0, 8) << ";1;0;20240301;20240301;1;0;\r\n";
    }
    contents.close();
    s63gen::WriteProductList(medium.folder, products);

    bench::ProgramOptions options;
    options.captureOutput = true;
    ProgramRun run;
    for (auto _ : state) {
        run = bench::runProgramWith({KORVAN_PROBE, "monitor", medium.folder.string()}, options);
        if (run.exitCode != 0) {
            state.SkipWithError(("the run found nothing: " + run.output).c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["cells"] = double(cells.size());
    state.counters["monitor_wall_ms"] = run.wallMs();
    state.counters["monitor_cpu_ms"] = run.cpuMs();
    state.counters["probe_max_rss_kb"] = ProbePeakKb(run.output);
    std::fprintf(stderr, "finding: %s", run.output.substr(0, run.output.find('\n') + 1).c_str());
    bench::reportLoad(state);
}
BENCHMARK(BM_MonitorOverTwoThousandCells)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

fs::path NoaaCell()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(data ? data : "../shared/data") / "enc-noaa" / "US4MD81M";
}

void BM_SencInstallBesideBuilder(benchmark::State& state)
{
    if (!fs::exists(NoaaCell() / "US4MD81M.000")) {
        state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
        return;
    }
    Scratch scratch;
    const fs::path home = scratch.root / "home";
    double ourWall = 0, ourCpu = 0, peerWall = 0, peerCpu = 0, normalWall = 0;
    int runs = 0;
    for (auto _ : state) {
        fs::remove_all(home);
        fs::create_directories(home);
        ::setenv("KORVAN_HOME", home.c_str(), 1);
        const ProgramRun ours = bench::timeProgram({KORVAN_INSTALL_PROBE, "S57-NOAA", NoaaCell().string()});
        fs::remove_all(home);
        fs::create_directories(home);
        const ProgramRun peer = bench::timeProgram({"chrt", "--idle", "0", SENCBUILD_PROGRAM, "build", "S57-NOAA", NoaaCell().string()});
        fs::remove_all(home);
        fs::create_directories(home);
        const ProgramRun normal = bench::timeProgram({SENCBUILD_PROGRAM, "build", "S57-NOAA", NoaaCell().string()});
        if (ours.exitCode != 0 || peer.exitCode != 0 || normal.exitCode != 0) {
            state.SkipWithError("the install or the build failed");
            return;
        }
        ourWall += ours.wallSeconds, ourCpu += ours.cpuSeconds, peerWall += peer.wallSeconds, peerCpu += peer.cpuSeconds;
        normalWall += normal.wallSeconds;
        ++runs;
        state.SetIterationTime(ours.wallSeconds);
    }
    state.counters["install_wall_ms"] = ourWall * 1e3 / runs;
    state.counters["install_cpu_ms"] = ourCpu * 1e3 / runs;
    state.counters["sencbuild_wall_ms"] = peerWall * 1e3 / runs;
    state.counters["sencbuild_cpu_ms"] = peerCpu * 1e3 / runs;
    state.counters["ratio_wall"] = ourWall / peerWall;
    state.counters["ratio_cpu"] = ourCpu / peerCpu;
    state.counters["ratio_wall_normal_peer"] = ourWall / normalWall;
    bench::reportLoad(state);
}
BENCHMARK(BM_SencInstallBesideBuilder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
