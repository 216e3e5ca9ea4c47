// Route generation on the NOAA cell (KORVAN_SHARED_DATA, default ../shared/data): our engine
// through the route generation manager, as the window calls it.
//   three stops down the bay (the demo route's first, middle and last waypoints) at 7 m draught:
//   the whole route (GenerateRoute);
//   the preview recomputed after one restriction is added across the first leg (AddRestriction,
//   GenerateLegs), the restriction taken away again outside the timing.
// No Debian tool computes sea routes, so there is no peer.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/NoaaChartView.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/croutes/ChartRouteEngine.h"
#include "routeexchange/CRoutesManager.h"

namespace {

using korvan::routeexchange::CRoutesManager;
using korvan::routeexchange::TCRoutesStop;
using korvan::routeexchange::TCRoutesWaypoint;

struct Routing {
    QTemporaryDir home;
    korvan::croutes::ChartRouteEngineInstall install;
    CRoutesManager manager;
    std::vector<TCRoutesStop> stops;
    ce::GeoPoint own = ce::geo::toGeoPoint(-76.41, 38.87);
    bool ready = false;

    Routing() : install(std::filesystem::path(home.path().toStdString()) / "CRoutes")
    {
        const auto cell = korvan::bench::ImportNoaaCell(home);
        if (!cell) return;
        manager.ConnectEngineInstall(install);
        if (manager.Init("(S57-bench)", cell->db) != 0 || manager.SetDraught(7.0) != 0) return;
        for (auto [lat, lon] : {std::pair{38.86, -76.4124}, std::pair{38.62, -76.432}, std::pair{38.50, -76.42}})
            stops.push_back({korvan::routeexchange::kStopSpecifiedPosition, ce::geo::toGeoPoint(lon, lat), "", "", -1.0});
        ready = true;
    }
};

Routing& routing()
{
    static Routing r;
    return r;
}

void BM_ThreeStopsAtSevenMetres(benchmark::State& state)
{
    Routing& r = routing();
    if (!r.ready) return state.SkipWithError("the NOAA cell is not available");
    std::vector<TCRoutesWaypoint> points;
    for (auto _ : state) {
        if (r.manager.GenerateRoute(&r.stops, &points, &r.own) != 0) return state.SkipWithError("no route");
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["waypoints"] = double(points.size());
}
BENCHMARK(BM_ThreeStopsAtSevenMetres)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PreviewAfterOneRestriction(benchmark::State& state)
{
    Routing& r = routing();
    if (!r.ready) return state.SkipWithError("the NOAA cell is not available");
    const ce::GeoPoint a = ce::geo::toGeoPoint(-76.43, 38.75), b = ce::geo::toGeoPoint(-76.39, 38.75);
    for (auto _ : state) {
        if (r.manager.AddRestriction(&a, &b) != 0 || r.manager.GenerateLegs(&r.stops, &r.own) != 0)
            return state.SkipWithError("no preview");
        state.PauseTiming();
        r.manager.ClearRestrictions();
        state.ResumeTiming();
    }
    state.counters["legs"] = double(r.manager.Legs().size());
}
BENCHMARK(BM_PreviewAfterOneRestriction)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
