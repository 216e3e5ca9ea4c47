// A downloaded forecast folder as the newer chart engines store it (AtlanticForecastFolder.h):
// GFS over 5 days and WAM over 3 days, the longest periods the data centre's subscription
// offers, over the North Atlantic.
//
// Goal: loading the folder is no slower than grib_get_data (libeccodes-tools) reading the same
// two files. Each iteration runs both as whole processes, one after the other in the same run:
// weather_load_peer loading the folder into a weather layer, and `grib_get_data GFS.grb2
// WAM.grb2` (its printed values discarded). Reported: the wall and CPU times of both, their
// ratio, and the load average. The in-process load into the layer is measured beside it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/AtlanticForecastFolder.h"
#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "outside/chartengine/weather/WeatherComponent.h"

namespace {

namespace fs = std::filesystem;
using korvan::bench::ProgramRun;
using korvan::bench::timeProgram;

korvan::bench::AtlanticForecastFolder& forecast()
{
    static korvan::bench::AtlanticForecastFolder f("wxfolder", 5, 3);
    return f;
}

void BM_ForecastFolderLoadAgainstGribGetData(benchmark::State& state)
{
    if (!forecast().Ready(state)) return;
    const fs::path& folder = forecast().folder;
    ProgramRun ours, peer;
    int runs = 0;
    for (auto _ : state) {
        const ProgramRun a = timeProgram({WEATHER_LOAD_PEER, folder.string()});
        const ProgramRun b = timeProgram({"grib_get_data", (folder / "GFS.grb2").string(), (folder / "WAM.grb2").string()});
        if (a.exitCode != 0) {
            state.SkipWithError("the forecast folder was not loaded");
            return;
        }
        if (b.exitCode != 0) {
            state.SkipWithError("grib_get_data (libeccodes-tools) is not installed or failed");
            return;
        }
        for (auto [sum, run] : {std::pair{&ours, a}, std::pair{&peer, b}}) {
            sum->wallSeconds += run.wallSeconds;
            sum->cpuSeconds += run.cpuSeconds;
        }
        ++runs;
        state.SetIterationTime(a.wallSeconds);
    }
    const double n = runs;
    state.counters["load_wall_ms"] = ours.wallMs() / n;
    state.counters["load_cpu_ms"] = ours.cpuMs() / n;
    state.counters["grib_get_data_wall_ms"] = peer.wallMs() / n;
    state.counters["grib_get_data_cpu_ms"] = peer.cpuMs() / n;
    state.counters["load_over_peer_wall"] = ours.wallSeconds / peer.wallSeconds;
    state.counters["load_over_peer_cpu"] = ours.cpuSeconds / peer.cpuSeconds;
    state.counters["file_kb"] =
        double(fs::file_size(folder / "GFS.grb2") + fs::file_size(folder / "WAM.grb2")) / 1024.0;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ForecastFolderLoadAgainstGribGetData)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ForecastFolderIntoTheLayer(benchmark::State& state)
{
    if (!forecast().Ready(state)) return;
    std::shared_ptr<ce::weather::WeatherGeoDatabase> layer;
    ce::weather::CreateWeatherLayer(layer);
    auto properties = std::dynamic_pointer_cast<ce::weather::WeatherProperties>(layer);
    const korvan::win::Variant folder(forecast().folder.string());
    for (auto _ : state)
        if (properties->PutProperty(ce::weather::kPropForecastFileV500, folder) != korvan::win::S_OK)
            state.SkipWithError("not loaded");
    korvan::win::Variant count;
    properties->GetProperty(ce::weather::kPropLayerCount, count);
    if (const int32_t* n = count.Get<int32_t>()) state.counters["layers"] = *n;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ForecastFolderIntoTheLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks(argc, argv); }
