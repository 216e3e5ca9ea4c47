// The weather window's graph page and the route weather on a 10-day forecast folder of GFS and
// WAM over the North Atlantic (AtlanticForecastFolder.h), with the wind alarm set "above 25 kn"
// active:
//   the graph page opened on a route sailed over the 10 days, to the drawn graph (goal 150 ms
//   for a route of 300 waypoints): the window gets a route's weather every 15 minutes of its
//   voyage, 961 points, whatever its number of waypoints;
//   AnalyzeRoute over a 500-point route (goal 50 ms);
//   GetRouteTimeSeries of that route over the 10 days (goal 50 ms), and the heap both
//   routes' series take (goal 20 MB);
//   a chart mouse move with the graph on the cursor position: the read-out at the cursor, the
//   point graph and the grid redrawn (goal 2 ms).
// No peer program draws these on this machine; the load average is reported with each.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/AtlanticForecastFolder.h"
#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "bench/StillWeatherView.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/StringGrid.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace {

using korvan::core::TWRoutePoint;
using korvan::weather::WeatherManager2;

constexpr double kDays = 10;
// The weather points of a route sailed over the 10 days: one every 15 minutes, as the window
// samples its routes.
constexpr int kRouteWeatherPoints = int(kDays * 24 * 4) + 1;

struct TenDayForecast {
    korvan::bench::AtlanticForecastFolder files{"wxgraph", int(kDays), int(kDays)};
    double analysis = files.analysis;
    std::string error = files.error;
    korvan::bench::StillWeatherView view;
    std::unique_ptr<WeatherManager2> manager;
    std::unique_ptr<korvan::weather::TWeatherDlg2> window;

    TenDayForecast()
    {
        if (!error.empty()) return;
        std::ofstream(files.root / "Weather.ini") << "[Weather Params]\r\nNumParams=1\r\nClass0=4\r\nMetrics0=1\r\nPointSymbol0=2\r\n"
                                                     "Units0=32\r\nActive0=1\r\n[Alarm Conditions]\r\nNumSets=1\r\nSet0=1;4,15,1,25.000000,32;\r\n";
        korvan::viewinggroups::CMapEngineVersion = 510;
        manager = std::make_unique<WeatherManager2>();
        if (manager->Init(&view) != korvan::win::S_OK) {
            error = "the weather manager did not start";
            return;
        }
        manager->LoadWeatherFile(files.folder.string());
        if (!manager->IsDataLoaded()) {
            error = "the forecast folder was not loaded";
            return;
        }
        korvan::weather::WeatherManagerInstance = manager.get();
        window = std::make_unique<korvan::weather::TWeatherDlg2>();
        window->show();
    }

    // A route from the English Channel to the Caribbean over the 10 days, `n` points.
    std::vector<TWRoutePoint> Route(int n) const
    {
        std::vector<TWRoutePoint> points(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double f = double(i) / double(n - 1);
            TWRoutePoint& p = points[size_t(i)];
            p.Time = analysis + f * kDays;
            p.Position.lat = ce::geo::deg2nrm(49.0 - f * 31.0);
            p.Position.lon = ce::geo::deg2nrm(-6.0 - f * 58.0);
            p.Speed = 14;
            p.Course = 240;
        }
        return points;
    }
};

TenDayForecast& forecast()
{
    static TenDayForecast f;
    return f;
}

bool ready(benchmark::State& state)
{
    if (forecast().error.empty()) return true;
    state.SkipWithError(forecast().error.c_str());
    return false;
}

void BM_GraphPageOpenedOnTheRoute(benchmark::State& state)
{
    if (!ready(state)) return;
    korvan::weather::TWeatherDlg2& window = *forecast().window;
    window.Route1WeatherPoints = forecast().Route(kRouteWeatherPoints);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        window.sbtTimeline->click();
        if (!window.GraphPageActive || !window.CMWGraph) {
            state.SkipWithError("the graph page did not open");
            return;
        }
        const QImage drawn = window.CMWGraph->grab().toImage();
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        benchmark::DoNotOptimize(drawn.constBits());
        window.sbtTimeline->click();
    }
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_GraphPageOpenedOnTheRoute)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_AnalyzeRouteOf500Points(benchmark::State& state)
{
    if (!ready(state)) return;
    std::vector<TWRoutePoint> route = forecast().Route(500);
    for (auto _ : state) {
        if (forecast().manager->AnalyzeRoute(&route) < 0) state.SkipWithError("the route was not analysed");
        benchmark::DoNotOptimize(route.data());
    }
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_AnalyzeRouteOf500Points)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RouteTimeSeriesOverTenDays(benchmark::State& state)
{
    if (!ready(state)) return;
    const std::vector<TWRoutePoint> route = forecast().Route(kRouteWeatherPoints);
    std::vector<korvan::weather::TWAttribute> attributes;
    std::vector<std::vector<korvan::weather::s_TimeSeriesPoint>> series;
    for (auto _ : state)
        if (forecast().manager->GetRouteTimeSeries(&route, &attributes, &series, true) < 0) state.SkipWithError("no series");
    // Both routes' series held at once, as the graph page holds them.
    std::vector<korvan::weather::TWAttribute> attributes1, attributes2;
    std::vector<std::vector<korvan::weather::s_TimeSeriesPoint>> series1, series2;
    const size_t before = mallinfo2().uordblks;
    forecast().manager->GetRouteTimeSeries(&route, &attributes1, &series1, true);
    forecast().manager->GetRouteTimeSeries(&route, &attributes2, &series2, false);
    state.counters["both_routes_heap_mb"] = double(mallinfo2().uordblks - before) / (1 << 20);
    state.counters["series"] = double(series1.size());
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_RouteTimeSeriesOverTenDays)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChartMouseMoveRefreshesTheGrid(benchmark::State& state)
{
    if (!ready(state)) return;
    korvan::weather::TWeatherDlg2& window = *forecast().window;
    constexpr int kCursorPosition = 2;
    if (!window.GraphPageActive) {
        window.Route1WeatherPoints.clear();
        window.sbtTimeline->click();
        window.cmbGraphType->setCurrentIndex(kCursorPosition);
        window.cmbGraphTypeChange(nullptr);  // as the operator's choice in the list runs it
    }
    if (!window.GraphPageActive || window.GraphSource != kCursorPosition) {
        state.SkipWithError("the graph page is not on the cursor position");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const ce::GeoPoint cursor = ce::geo::toGeoPoint(-40.0 + 0.01 * (step % 500), 40.0 + 0.005 * (step % 300));
        ++step;
        window.ShowChartCursorValues(cursor);
        window.ShowPointGraph(&cursor, false);
        window.sgParams->viewport()->repaint();
    }
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ChartMouseMoveRefreshesTheGrid)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] {
        forecast().window.reset();
        korvan::weather::WeatherManagerInstance = nullptr;
        forecast().manager.reset();
    });
}
