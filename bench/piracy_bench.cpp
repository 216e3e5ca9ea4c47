// Piracy incidents on the chart: the real NOAA cell (KORVAN_SHARED_DATA, default ../shared/data,
// + enc-noaa/US4MD81M) at 1:30000 with 1,000 incidents of all eight types spread over the view,
// of which the filter shows four types (half of them).
//  - BM_FullRedraw/0: a full redraw without the piracy layer;
//  - BM_FullRedraw/1: the same with the piracy layer shown (goal: at most 5 ms more).
// Counter incidents_drawn: the incidents the last drawing let through. No other renderer of
// these reports is installed to measure beside it. Time is wall time, CPU the process's CPU
// time; loadavg is the machine's one-minute load average at the end of each benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/NoaaChartView.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Com.h"
#include "tools/piracydata/PiracyDataSet.h"

namespace {

using korvan::chartview::MapView;

constexpr int kIncidents = 1000;
constexpr int kGrid = 40;  // incidents on a 40 x 25 grid over the view
constexpr double kViewSpanDeg = 0.08;

struct ShownChart {
    QTemporaryDir home;
    std::shared_ptr<ce::Database> db;
    QWidget window;
    MapView view;
    korvan::bench::BenchManager manager;
    ~ShownChart() { view.UnInit(); }
};

std::unique_ptr<ShownChart> shown;
bool shownMade = false;

bool AddIncidents(ce::Database& db, ce::GeoPoint centre)
{
    korvan::piracydata::PiracyData data;
    const double today = *korvan::win::EncodeOleDate(korvan::win::LocalToday());
    const double lat0 = ce::geo::nrm2deg(centre.lat) - kViewSpanDeg / 2, lon0 = ce::geo::nrm2deg(centre.lon) - kViewSpanDeg / 2;
    for (int i = 0; i < kIncidents; ++i) {
        korvan::piracydata::PiracyIncident p;
        p.latDeg = lat0 + kViewSpanDeg * (i / kGrid) / (kIncidents / kGrid);
        p.lonDeg = lon0 + kViewSpanDeg * (i % kGrid) / kGrid;
        p.date = today - (i % 50);
        p.type = i % 8 + 1;
        p.vesselName = "Bench " + std::to_string(i);
        data.incidents.push_back(std::move(p));
    }
    std::string error;
    return korvan::piracydata::WritePiracyDataSet(db, data, error);
}

ShownChart* chart()
{
    if (shownMade) return shown.get();
    shownMade = true;
    shown = []() -> std::unique_ptr<ShownChart> {
        auto out = std::make_unique<ShownChart>();
        const std::optional<korvan::bench::ImportedNoaaCell> cell = korvan::bench::ImportNoaaCell(out->home);
        if (!cell) return nullptr;
        out->db = cell->db;
        ce::GeoPoint centre{};
        if (!korvan::bench::ShowNoaaCell(out->window, out->view, out->manager, *cell, &centre)) return nullptr;
        if (!AddIncidents(*out->db, centre)) return nullptr;
        // Four of the eight types shown.
        korvan::chartview::PiracyFilter filter = out->view.GetPiracyFilter();
        for (int t = 0; t < 8; ++t) filter.typeShown[size_t(t)] = t % 2 == 0;
        out->view.SetPiracyFilter(filter);
        return out;
    }();
    return shown.get();
}

void BM_FullRedraw(benchmark::State& state)
{
    ShownChart* c = chart();
    if (!c) return state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
    c->view.SetPiracyLayerShown(state.range(0) != 0);
    const double scale = 30000;
    for (auto _ : state) {
        const uint64_t before = c->view.committedScenes();
        c->view.SetScale(c->view.GetScale() == scale ? scale + 1 : scale, 0);
        korvan::bench::WaitForScene(c->view, before);
    }
    state.counters["incidents_drawn"] = c->view.PiracyIncidentsDrawn();
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { shown.reset(); });
}
