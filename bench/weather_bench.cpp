// The weather overlay on the GFS extract of the shared data (2.5 degree global grid, 10 m wind
// and mean sea level pressure):
//   loading the file into the weather layer, against a bare ecCodes decode of its values in the
//   same process, and as a whole process (weather_load_peer) against grib_get_data on the file;
//   drawing wind arrows, isobars and pressure areas over a 1280 x 1024 view of the North
//   Atlantic at 1:10 000 000 through the chart engine's draw object;
//   the point information at a position (GetPointInfo);
//   the values the layer holds against the decoded values (8 bytes a point and a time step).
// Each shows its median; the load average is reported with the peers.

#include <benchmark/benchmark.h>
#include <eccodes.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weather/GribDecoder.h"
#include "outside/chartengine/weather/WeatherComponent.h"
#include "outside/chartengine/weather/WeatherPainter.h"
#include "weather/WeatherManager2.h"
#include "bench/StillWeatherView.h"
#include "weather/WeatherManagerNeeds.h"

namespace {

namespace fs = std::filesystem;
using namespace ce::weather;
using korvan::win::S_OK;
using korvan::win::Variant;

// The fallback is relative, so without the variable the file is found only from a suitable working
// directory. The path is returned unchecked; haveData tests that it exists.
fs::path gfsFile()
{
    const char* shared = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(shared ? shared : "../shared/data") / "grib" / "gfs_10u_10v_prmsl_extract.grb";
}

// On false the benchmark is already marked as skipped with its reason, so a caller has only to
// return before it touches the file.
bool haveData(benchmark::State& state)
{
    if (fs::exists(gfsFile())) return true;
    state.SkipWithError("the GFS extract of the shared data is missing (KORVAN_SHARED_DATA)");
    return false;
}

// The process id in the folder name keeps runs at the same time apart: process 4321 gets
// korvan-bench-weather-4321. The folder is removed with its contents when the object is destroyed.
struct Home {
    fs::path folder = fs::temp_directory_path() / ("korvan-bench-weather-" + std::to_string(::getpid()));
    Home()
    {
        fs::create_directories(folder);
        ::setenv("KORVAN_HOME", folder.c_str(), 1);
    }
    ~Home() { fs::remove_all(folder); }
};
// The first call creates the folder and sets KORVAN_HOME for the whole process, and later calls
// change nothing. Benchmarks call it before they create a layer or manager, so that the variable
// is already set by then. The static lives until normal program exit.
Home& home()
{
    static Home h;
    return h;
}

void BM_BareEcCodesDecode(benchmark::State& state)
{
    if (!haveData(state)) return;
    // Kept outside the loop so that its storage is reused; after the largest message has been
    // seen, no allocation is left in the timing.
    std::vector<double> values;
    for (auto _ : state) {
        FILE* f = std::fopen(gfsFile().c_str(), "rb");
        int err = 0;
        size_t total = 0;
        // One handle is one GRIB message; a null handle at the end of the file ends the loop.
        while (codes_handle* h = codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &err)) {
            size_t n = 0;
            codes_get_size(h, "values", &n);
            values.resize(n);
            // On entry n tells ecCodes how many values the buffer can take, which is why the size
            // is asked for first.
            codes_get_double_array(h, "values", values.data(), &n);
            total += n;
            codes_handle_delete(h);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BareEcCodesDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadIntoTheLayer(benchmark::State& state)
{
    if (!haveData(state)) return;
    home();
    std::shared_ptr<WeatherGeoDatabase> layer;
    CreateWeatherLayer(layer);
    // A second interface of the same layer object, sharing its ownership.
    auto properties = std::dynamic_pointer_cast<WeatherProperties>(layer);
    const Variant file(gfsFile().string());
    for (auto _ : state)
        if (properties->PutProperty(kPropForecastFileV500, file) != S_OK) state.SkipWithError("not loaded");
    // This separate decode comes after the timed loop, so it costs the measurement nothing; the
    // counter is worked out from its forecast.
    const GribDecodeResult r = decodeGribFile(gfsFile());
    size_t points = 0;
    for (const ForecastLayer& l : r.forecast->layers)
        for (const Component& c : l.components())
            for (const TimedField& f : c.fields) points += f.grid->pointCount();
    // Points are summed over each component and time. For instance, 10 000 points at two times
    // count as 20 000, or 160 000 bytes as doubles; a forecast of 40 000 bytes would give 0.25.
    state.counters["held_per_decoded"] = double(r.forecast->bytes()) / double(8 * points);
}
BENCHMARK(BM_LoadIntoTheLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void wholeProcess(benchmark::State& state, std::vector<std::string> command)
{
    if (!haveData(state)) return;
    double cpu = 0;
    for (auto _ : state) {
        const korvan::bench::ProgramRun run = korvan::bench::timeProgram(command);
        if (run.exitCode != 0) {
            state.SkipWithError((command[0] + " did not run").c_str());
            return;
        }
        cpu += run.cpuSeconds;
    }
    // The sum is divided by the iterations: three runs of 0.2 s add up to 600 ms and are shown as
    // 200.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    korvan::bench::reportLoad(state);
}

void BM_LoadAsAProcess(benchmark::State& state) { wholeProcess(state, {WEATHER_LOAD_PEER, gfsFile().string()}); }
BENCHMARK(BM_LoadAsAProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GribGetDataProcess(benchmark::State& state) { wholeProcess(state, {"grib_get_data", gfsFile().string()}); }
BENCHMARK(BM_GribGetDataProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawWindIsobarsAndPressure(benchmark::State& state)
{
    if (!haveData(state)) return;
    home();
    std::shared_ptr<WeatherGeoDatabase> layer;
    CreateWeatherLayer(layer);
    std::dynamic_pointer_cast<WeatherProperties>(layer)->PutProperty(kPropForecastFileV500, Variant(gfsFile().string()));
    ce::Projection projection;
    projection.setScreenSize(QSize(1280, 1024));
    ce::ProjectionInit init;
    init.scale = 10000000;
    init.center = ce::GeoPoint{ce::geo::deg2nrm(-30.0), ce::geo::deg2nrm(50.0)};
    projection.put(init);
    // The visible area depends on screen size, scale and centre, so it is read only after all
    // three are set.
    ce::GeoRect area{};
    projection.viewRect(area);
    const Variant time(korvan::win::OleDate{*korvan::win::EncodeOleDate({2011, 10, 11, 0, 0, 0, 0})});
    // These choices go into the query, while the wind symbol below goes to the engine with the
    // view.
    const ce::LayerProperties drawing{{kDrawTime, time},
                                      {kDrawArea, Variant(int32_t(kPressure))},
                                      {kDrawLines, Variant(int32_t(kPressure))},
                                      {kDrawValues, Variant(int32_t(kWind))}};
    const ce::PropertyTable view{{kViewWindSymbol, Variant(int32_t(1))}};
    QImage image(1280, 1024, QImage::Format_RGB32);
    ce::Draw engine;
    for (auto _ : state) {
        // The image is reused, so without this each pass would paint over the one before.
        image.fill(Qt::white);
        QPainter painter(&image);
        ce::DrawContext ctx{&painter, projection.screenRect(), &engine, &projection, nullptr, nullptr};
        const std::shared_ptr<ce::Query> query = layer->CreateQuery(ce::geo::GeoCover(area), uint32_t(init.scale), drawing);
        // Collecting takes in the query's content for this context, and play then draws it, so the
        // order matters.
        engine.collect({query}, ctx, view);
        engine.play(ctx, view);
    }
}
BENCHMARK(BM_DrawWindIsobarsAndPressure)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PointInformation(benchmark::State& state)
{
    if (!haveData(state)) return;
    home();
    // Declared before the manager and so destroyed after it, which keeps the pointer given to Init
    // valid for the manager's whole life.
    korvan::bench::StillWeatherView view;
    korvan::weather::WeatherManager2 manager;
    manager.Init(&view);
    manager.LoadWeatherFile(gfsFile().string());
    // Off the 2.5 degree grid lines, whose nearest crossing is at -30.0, 50.0.
    const ce::GeoPoint at = ce::geo::toGeoPoint(-30.3, 50.2);
    std::vector<korvan::weather::TWValue> list;
    for (auto _ : state) {
        // The list is reused between calls, so the size test would also catch entries piling up.
        if (manager.GetPointInfo(&at, &list) != S_OK || list.size() != 2) state.SkipWithError("no point information");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_PointInformation)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Drawing text into a QImage needs a QGuiApplication; there are no widgets here that would need
// QApplication.
int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QGuiApplication>(argc, argv); }
