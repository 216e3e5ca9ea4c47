// The chart engine database job's copy of a 200 MB medium into the chart copy folder
// (CM93LoadThread::CopyCharts: the copy folder emptied, the medium's tree copied), timed as a
// whole process beside `cp -r` of the same medium on the same disk in the same run. The medium
// is a database folder of 100 files of 2 MB in four sub-folders, made of the real NOAA cell
// US4MD81M repeated, with its descriptor. The two programs take turns five times, each into a
// fresh folder, and the best run of each counts; the medium is read once before, so every run reads it from the page
// cache. x_cp_wall is cp's wall time over ours (the goal: 0.9 or more). loadavg is the
// machine's one-minute load average at the end of the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/RunProgram.h"
#include "bench/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
namespace bench = korvan::bench;
using bench::ProgramRun;

constexpr size_t kFileBytes = 2u << 20;
constexpr int kFiles = 100;
constexpr int kFolders = 4;

const bench::ScratchFolder scratch{"copy"};

const fs::path& Scratch() { return scratch.path(); }


// The medium, made once; empty when the NOAA cell is missing.
fs::path Medium()
{
    const char* shared = std::getenv("KORVAN_SHARED_DATA");
    const fs::path cell = fs::path(shared ? shared : "../shared/data") / "enc-noaa" / "US4MD81M" / "US4MD81M.000";
    if (!fs::exists(cell)) return {};
    const fs::path medium = Scratch() / "medium";
    if (fs::exists(medium)) return medium;
    std::ifstream in(cell, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string block;
    while (block.size() < kFileBytes) block += bytes;
    block.resize(kFileBytes);
    std::ofstream(medium / "DATABASE.TXT") << "NAME=World\nEDITION=1\n";
    for (int i = 0; i < kFiles; ++i) {
        const fs::path folder = medium / "World" / ("part" + std::to_string(i % kFolders));
        fs::create_directories(folder);
        std::ofstream(folder / ("chart" + std::to_string(i) + ".dat"), std::ios::binary) << block;
    }
    return medium;
}

void Warm(const fs::path& folder)
{
    std::vector<char> buffer(1 << 16);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {}
    }
}

constexpr int kRounds = 5;

// One run into a fresh destination (removed outside the timing); the better of it and `best`.
void RunInto(const fs::path& destination, const std::vector<std::string>& args, ProgramRun& best, bool first)
{
    fs::remove_all(destination);
    const ProgramRun run = bench::timeProgram(args);
    fs::remove_all(destination);
    if (run.exitCode != 0) best.exitCode = run.exitCode;
    else if (first || (best.exitCode == 0 && run.wallSeconds < best.wallSeconds)) best = run;
}

void BM_CopyMedium(benchmark::State& state)
{
    const fs::path medium = Medium();
    if (medium.empty()) {
        state.SkipWithError("the NOAA cell is missing (set KORVAN_SHARED_DATA)");
        return;
    }
    Warm(medium);
    const fs::path ours = Scratch() / "copy-ours";
    const fs::path theirs = Scratch() / "copy-cp";
    ProgramRun copy, cp;
    for (auto _ : state) {
        // The two take turns, so that the machine's other work disturbs both alike.
        for (int round = 0; round < kRounds; ++round) {
            RunInto(ours, {KORVAN_COPY_PROBE, medium.string(), ours.string()}, copy, round == 0);
            RunInto(theirs, {"cp", "-r", medium.string(), theirs.string()}, cp, round == 0);
        }
    }
    if (copy.exitCode != 0 || cp.exitCode != 0) {
        state.SkipWithError("a copy failed");
        return;
    }
    state.counters["copy_wall_ms"] = copy.wallMs();
    state.counters["copy_cpu_ms"] = copy.cpuMs();
    state.counters["cp_wall_ms"] = cp.wallMs();
    state.counters["cp_cpu_ms"] = cp.cpuMs();
    state.counters["x_cp_wall"] = cp.wallMs() / copy.wallMs();
    state.counters["x_cp_cpu"] = cp.cpuMs() / copy.cpuMs();
    state.counters["MB"] = double(kFiles) * double(kFileBytes) / double(1 << 20);
    state.counters["loadavg"] = bench::LoadAverage();
}
BENCHMARK(BM_CopyMedium)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
