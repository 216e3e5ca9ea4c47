// The Admiralty Information Overlay's database: a generated overlay exchange set of 5,000
// notices (tools/s57gen, over the two generated test cells) imported into the AIO database by
// the chart toolkit's SENC builder as the chart loading runs it (tools/sencbuild, a whole
// process), against `ogr2ogr -f SQLite` writing the same cell, in the same run; wall and CPU
// time of each, their ratios and the load average.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "tools/s57gen/AioCells.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNotices = 5000;

struct Set {
    fs::path root, cell;
};

const Set& Notices()
{
    static const Set set = [] {
        Set s;
        s.root = fs::temp_directory_path() / ("korvan-aio-bench-" + std::to_string(::getpid()));
        fs::remove_all(s.root);
        s.cell = korvan::s57gen::writeAioBulkCell(s.root / "source", kNotices, false);
        return s;
    }();
    return set;
}

void BM_ImportNoticesProcess(benchmark::State& state)
{
    const Set& set = Notices();
    const fs::path home = set.root / "home", target = set.root / "peer.sqlite";
    korvan::bench::ProgramRace race;
    for (auto _ : state) {
        fs::remove_all(home);
        fs::create_directories(home);
        fs::remove(target);
        ::setenv("KORVAN_HOME", home.c_str(), 1);
        const bool ran = race.run(state, {SENCBUILD_PROGRAM, "build", "AIO", (set.root / "source").string()},
                                  {"ogr2ogr", "-f", "SQLite", target.string(), set.cell.string()});
        if (!ran) break;
    }
    race.report(state);
    state.counters["notices"] = kNotices;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ImportNoticesProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    const int result = korvan::bench::RunBenchmarks<>(argc, argv);
    std::error_code ec;
    fs::remove_all(Notices().root, ec);
    return result;
}
