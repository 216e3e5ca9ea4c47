// Piracy incidents on the chart: the real NOAA cell (KORVAN_SHARED_DATA, default ../shared/data,
// + enc-noaa/US4MD81M) at 1:30000 with 1,000 incidents of all eight types spread over the view,
// of which the filter shows four types (half of them).
//  - BM_FullRedraw/0: a full redraw without the piracy layer;
//  - BM_FullRedraw/1: the same with the piracy layer shown (goal: at most 5 ms more);
//  - BM_PiracyWindowOf1000Incidents: the piracy information window filled with the 1,000
//    incidents of one click (each with a report of 400 characters) and shown; counter heap_mb:
//    the heap the filled window holds beyond the empty one (goal: at most 5 MB).
// Counter incidents_drawn: the incidents the last drawing let through. No other renderer of
// these reports is installed to measure beside it. Time is wall time, CPU the process's CPU
// time; loadavg is the machine's one-minute load average at the end of each benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <malloc.h>

#include <memory>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/NoaaChartView.h"
#include "chartview/MapView.h"
#include "navtools/layers/TPiracyInfo.h"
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

// The program's side of the window: the incidents of the click, the view's filter kept here.
class IncidentsOfAClick final : public korvan::navtools::MainWindowForPiracy {
public:
    int ChartEngineVersion() const override { return 510; }
    bool ChartManagerExists() const override { return true; }
    std::string PiracyNote() const override { return "Bench note"; }
    int32_t PiracyInfo(const std::vector<ce::GeoId>&, std::vector<korvan::chartmanager::TMapPiracy>& out) override
    {
        const double today = *korvan::win::EncodeOleDate(korvan::win::LocalToday());
        for (int i = 0; i < kIncidents; ++i) {
            korvan::chartmanager::TMapPiracy p;
            p.time = today - i % 50 + 0.5;
            p.kind = uint32_t(i % 8 + 1);
            p.vesselName = "Bench vessel " + std::to_string(i);
            p.flagState = "Trinidad &amp; Tobago";
            p.description = std::string(400, 'x');
            p.key.bytes[0] = uint8_t(i);
            out.push_back(std::move(p));
        }
        return 0;
    }
    bool ChartViewExists() const override { return true; }
    korvan::chartview::PiracyFilter ViewFilter() const override { return filter; }
    void SetViewFilter(const korvan::chartview::PiracyFilter& f) override { filter = f; }
    int32_t IncidentsDrawn() const override { return 0; }
    void HighlightIncident(const ce::GeoId&) override {}
    void ClearHighlight() override {}
    void RefreshView() override {}
    void RequestChartRedraw() override {}
    void LayoutPanels() override {}
    int AvailableWidth() const override { return 1000; }
    int LeftPosition() const override { return 0; }
    int ScreenHeight() const override { return 1024; }
    double Today() const override { return *korvan::win::EncodeOleDate(korvan::win::LocalToday()); }

    korvan::chartview::PiracyFilter filter;
};

void BM_PiracyWindowOf1000Incidents(benchmark::State& state)
{
    IncidentsOfAClick program;
    const std::vector<ce::GeoId> keys(kIncidents);
    double heapMb = 0;
    for (auto _ : state) {
        korvan::navtools::TPiracyInfo window(program);
        window.ShowIncidents(nullptr);
        window.show();
        QCoreApplication::processEvents();
        const size_t before = mallinfo2().uordblks;
        window.ShowIncidents(&keys);
        QCoreApplication::processEvents();
        heapMb = double(mallinfo2().uordblks - std::min(before, mallinfo2().uordblks)) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(window.Incidents().size());
    }
    state.counters["heap_mb"] = heapMb;
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_PiracyWindowOf1000Incidents)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { shown.reset(); });
}
