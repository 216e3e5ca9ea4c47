// The chart view's danger checks on the real NOAA cell (KORVAN_SHARED_DATA, default
// ../shared/data, + enc-noaa/), each on its own worker thread as the program runs them:
//  - BM_DangerCheckPass: one pass of the own-ship check at 20 kn with a six-minute look-ahead
//    and 0.1 NM either side, from the wake-up to the owner's notification (target: median at
//    most 20 ms, 1 % of the 2 s period);
//  - BM_RouteCheck/50 and /200: a route of 50 (200) legs zigzagging across the cell, 0.1 NM
//    either side, from the start of the check to the notification (the worker searches each
//    piece with helper threads of its own, so its CPU time is given beside the wall time), with the view's chart drawing
//    stopped so that the check is measured alone (target: at most 250 ms for 50 legs, 1 s for
//    200), with the load average beside it. The counter "same_as_leg_by_leg" is 1 when the
//    findings equal those of a check of each leg alone; the benchmark fails when they differ or
//    when the check finds nothing;
//  - BM_RouteCheckPortfolio/50: the route of 50 legs over ten cells of the chart portfolio of
//    bench/PortfolioStore.h (2,002 cells in the store), beside the same check over the NOAA cell
//    alone in turn with it (target: at most 250 ms). Its findings are told apart: those of cells
//    of a band other than the berthing band, which covers the whole checked area (one hazard
//    charted in several bands counted again: 0 when none is), and an object found twice for one
//    piece of the route.
// No other anti-grounding checker is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include "bench/BenchmarkMain.h"
#include "bench/NoaaChartView.h"
#include "bench/PortfolioStore.h"
#include "bench/RunProgram.h"
#include "chartview/DangerCheckWorker.h"
#include "chartview/MapView.h"
#include "chartview/RouteCheck.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/GeoId.h"

namespace {

using namespace korvan::chartview;

struct CheckedChart {
    QTemporaryDir home;
    std::shared_ptr<ce::Database> db;
    ce::GeoRect bounds{};
    QWidget window;
    MapView view;
    korvan::bench::BenchManager manager;
    std::atomic<int> dangerNotes{0}, routeNotes{0};
    ~CheckedChart() { view.UnInit(); }

    // Sleeps until the counter moves on: the waiting thread takes no processor time from the
    // check it waits for, and the process's CPU time is the check's.
    static void waitFor(const std::atomic<int>& counter, int after) { counter.wait(after); }
    static void count(std::atomic<int>& counter)
    {
        ++counter;
        counter.notify_all();
    }
};

// Made on first use; let go before the application object, which its window needs.
std::unique_ptr<CheckedChart> checked;
bool checkedMade = false;

// A view over `db` at 1:30 000 on the middle of `bounds`, as the program runs the checks.
std::unique_ptr<CheckedChart> checkedView(std::unique_ptr<CheckedChart> out, const std::shared_ptr<ce::Database>& db,
                                          const ce::GeoRect& bounds)
{
    out->db = db;
    out->bounds = bounds;
    MapView& v = out->view;
    v.SetLogCallback([c = out.get()](int32_t code, int32_t, MapView*, int32_t, const std::string&) {
        if (code == kNotifyDangerResults) CheckedChart::count(c->dangerNotes);
        if (code == kNotifyRouteCheckResults) CheckedChart::count(c->routeNotes);
    });
    out->window.resize(800, 600);
    out->window.show();
    if (!v.Init(&out->window, kOverviewView, nullptr)) return nullptr;
    v.BeginUpdate();
    v.SetMapManager(&out->manager);
    v.PutDraw(std::make_shared<ce::Draw>());
    v.PutPresentationLibrary(std::make_shared<ce::PresentationLibrary>("S52"));
    v.AddDatabase({"(S57-bench)", {}, out->db, true, false, {}});
    v.SetOption(kOptionBackgroundDrawing, 1);
    TMapViewInitialValues start = defaultInitialValues();
    const ce::GeoRect& b = out->bounds;
    start.centre = {int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
    start.scale = 30000;
    start.displayParameters.setReal4(1, 10.0f);  // safety contour
    start.displayParameters.setReal4(3, 10.0f);  // safety depth
    v.ApplyInitialValues(&start);
    v.SetPresentationReady(true);
    v.EndUpdate();
    return out;
}

CheckedChart* chart()
{
    if (checkedMade) return checked.get();
    checkedMade = true;
    auto out = std::make_unique<CheckedChart>();
    const std::optional<korvan::bench::ImportedNoaaCell> cell = korvan::bench::ImportNoaaCell(out->home);
    if (cell) checked = checkedView(std::move(out), cell->db, cell->bounds);
    return checked.get();
}

// The portfolio of bench/PortfolioStore.h, its checked area ten of its berthing cells (five of
// their widths by two of their heights) round its centre, where all six bands overlap.
std::unique_ptr<CheckedChart> checkedPortfolio;
bool checkedPortfolioMade = false;

CheckedChart* portfolioChart()
{
    if (checkedPortfolioMade) return checkedPortfolio.get();
    checkedPortfolioMade = true;
    korvan::bench::Portfolio& p = korvan::bench::OpenPortfolio();
    if (!p.db) return nullptr;
    const ce::GeoPoint c = p.centre();
    const ce::GeoRect berth = korvan::bench::PortfolioCellBounds(p, 6);
    const int32_t halfWidth = int32_t((uint32_t(berth.east) - uint32_t(berth.west)) / 2 * 5);
    const int32_t halfHeight = int32_t((int64_t(berth.north) - berth.south) / 2 * 2);
    const ce::GeoRect area{int32_t(uint32_t(c.lon) - uint32_t(halfWidth)), c.lat - halfHeight,
                           int32_t(uint32_t(c.lon) + uint32_t(halfWidth)), c.lat + halfHeight};
    checkedPortfolio = checkedView(std::make_unique<CheckedChart>(), p.db, area);
    return checkedPortfolio.get();
}

// A point of the cell at fractions of its width and height.
ce::GeoPoint at(const ce::GeoRect& b, double x, double y)
{
    return {int32_t(uint32_t(b.west) + uint32_t(x * double(uint32_t(b.east) - uint32_t(b.west)))),
            int32_t(b.south + int32_t(y * double(int64_t(b.north) - b.south)))};
}

void BM_DangerCheckPass(benchmark::State& state)
{
    CheckedChart* c = chart();
    if (!c) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    MapView& v = c->view;
    // A started worker searches at once where own ship is: that first pass is waited for here,
    // so that each timed pass answers exactly one wake.
    const int started = c->dangerNotes.load();
    v.SetOwnShip(at(c->bounds, 0.39, 0.5), 0, 20, false, 0);
    v.StartDangerCheck(60000);
    v.SetDangerCheckParameters(10, 360, 0.1, 0, 0.2, false);
    CheckedChart::waitFor(c->dangerNotes, started);
    int step = 0;
    for (auto _ : state) {
        // Own ship moves over the middle of the cell, on alternating courses; the period change
        // wakes the worker.
        const int before = c->dangerNotes.load();
        v.SetOwnShip(at(c->bounds, 0.4 + 0.001 * (step % 100), 0.5), (step % 4) * 90.0, 20, false, 0);
        v.SetOption(kOptionDangerPeriod, 60000 + (++step % 2));
        CheckedChart::waitFor(c->dangerNotes, before);
    }
    v.SetOption(kOptionDangerWorker, 0);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DangerCheckPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The pieces of a zigzag of `legs` legs across the cell: a turn area at each inner waypoint and
// one corridor per leg.
std::vector<TRouteCheckLeg> zigzag(const ce::GeoRect& b, double xtdNm, int legs)
{
    std::vector<ce::GeoPoint> wps;
    for (int i = 0; i <= legs; ++i) wps.push_back(at(b, i % 2 ? 0.9 : 0.1, 0.05 + 0.9 * i / legs));
    std::vector<TRouteCheckLeg> out;
    const double right = std::numbers::pi / 2;
    for (size_t i = 0; i + 1 < wps.size(); ++i) {
        double bearing = 0;
        ce::geo::InvPosComputation(wps[i], wps[i + 1], nullptr, &bearing);
        auto off = [&](const ce::GeoPoint& p, double turn, double nm) {
            ce::GeoPoint q;
            ce::geo::DirPosComputation(p, q, bearing + turn, nm);
            return q;
        };
        if (i > 0) {
            const ce::GeoPoint n = off(wps[i], 0, xtdNm), s = off(wps[i], std::numbers::pi, xtdNm);
            const ce::GeoPoint k[] = {off(n, right, xtdNm), off(n, -right, xtdNm), off(s, -right, xtdNm), off(s, right, xtdNm)};
            out.push_back({int32_t(i), 0, 1, xtdNm, {k[0], k[1], k[2], k[3], k[0]}, 5});
        }
        const ce::GeoPoint p1 = off(wps[i], right, xtdNm), p2 = off(wps[i + 1], right, xtdNm), p3 = off(wps[i + 1], -right, xtdNm),
                           p4 = off(wps[i], -right, xtdNm);
        out.push_back({int32_t(i), 1, 0, xtdNm, {p1, p2, p3, p4, p1}, 5});
    }
    return out;
}

double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void runRoute(CheckedChart& c, const std::vector<TRouteCheckLeg>& pieces, DangerList& a, DangerList& b)
{
    const int before = c.routeNotes.load();
    c.view.ClearRouteCheckLegs();
    for (const TRouteCheckLeg& p : pieces) c.view.AddRouteCheckLeg(&p);
    c.view.StartRouteCheck(true);
    CheckedChart::waitFor(c.routeNotes, before);
    c.view.TakeRouteCheckResults(&a, &b);
}

bool sameFindings(const DangerList& x, const DangerList& y)
{
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const TDangerObject& p, const TDangerObject& q) {
        return SameRouteCheckFinding(p, q) && p.classCode == q.classCode;
    });
}

void BM_RouteCheck(benchmark::State& state)
{
    CheckedChart* c = chart();
    if (!c) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    c->view.SetDangerCheckParameters(10, 360, 0.1, 0, 0.2, false);
    // The check alone: no chart drawing beside it.
    c->view.SetOption(kOptionBackgroundDrawing, 0);
    const std::vector<TRouteCheckLeg> pieces = zigzag(c->bounds, 0.1, int(state.range(0)));
    DangerList a, b;
    const double cpuBefore = processCpuMs();
    for (auto _ : state) runRoute(*c, pieces, a, b);
    // The CPU time of all threads per check: the work of the worker and its helpers without the
    // waits of lowest-priority threads on a busy machine.
    state.counters["process_cpu_ms"] = (processCpuMs() - cpuBefore) / double(state.iterations());
    korvan::bench::reportLoad(state);

    DangerList legA, legB;
    for (const TRouteCheckLeg& piece : pieces) {
        DangerList pa, pb;
        runRoute(*c, {piece}, pa, pb);
        legA.insert(legA.end(), pa.begin(), pa.end());
        legB.insert(legB.end(), pb.begin(), pb.end());
    }
    OrderRouteCheckResults(legA, legB);
    const bool same = sameFindings(a, legA) && sameFindings(b, legB);
    state.counters["findings"] = double(a.size() + b.size());
    state.counters["same_as_leg_by_leg"] = same ? 1 : 0;
    QCoreApplication::processEvents();
    // A check that finds nothing proves nothing; one that differs from the leg-by-leg check fails.
    if (a.empty() && b.empty()) state.SkipWithError("the route check found nothing on the cell");
    else if (!same) state.SkipWithError("the route check's findings differ from a check of each leg alone");
}
BENCHMARK(BM_RouteCheck)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The route check of 50 legs zigzagging over ten cells of the portfolio (2,002 cells in the
// store), and in turn with it the same check over the NOAA cell alone: the medians, the CPU time
// of all threads per check and the findings of each (goal: at most 250 ms over the portfolio).
void BM_RouteCheckPortfolio(benchmark::State& state)
{
    CheckedChart* one = chart();
    CheckedChart* many = one ? portfolioChart() : nullptr;
    if (!many) {
        state.SkipWithError(one ? korvan::bench::OpenPortfolio().why.c_str() : "the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    const int legs = int(state.range(0));
    struct Side {
        CheckedChart* chart;
        std::vector<TRouteCheckLeg> pieces;
        std::vector<double> ms;
        double cpuMs = 0;
        size_t findings = 0;
        size_t smallerBands = 0, repeated = 0;
    };
    Side sides[] = {{many, zigzag(many->bounds, 0.1, legs), {}, 0, 0}, {one, zigzag(one->bounds, 0.1, legs), {}, 0, 0}};
    for (Side& side : sides) {
        side.chart->view.SetDangerCheckParameters(10, 360, 0.1, 0, 0.2, false);
        side.chart->view.SetOption(kOptionBackgroundDrawing, 0);
    }
    for (auto _ : state) {
        for (Side& side : sides) {
            DangerList a, b;
            const double cpuBefore = processCpuMs();
            const auto start = std::chrono::steady_clock::now();
            runRoute(*side.chart, side.pieces, a, b);
            side.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            side.cpuMs += processCpuMs() - cpuBefore;
            side.findings = a.size() + b.size();
            side.smallerBands = side.repeated = 0;
            std::set<std::tuple<int32_t, int32_t, ce::GeoId>> pieces;
            for (const DangerList* list : {&a, &b})
                for (const TDangerObject& r : *list) {
                    const std::string cell = ce::cellNameOf(r.objectId);
                    if (cell.size() > 2 && cell[2] != char('0' + korvan::bench::kPortfolioBands.back().usage)) ++side.smallerBands;
                    if (!pieces.emplace(r.legIndex, r.partIndex, r.objectId).second) ++side.repeated;
                }
        }
        state.SetIterationTime(sides[0].ms.back() / 1e3);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["median_ms"] = median(sides[0].ms);
    state.counters["process_cpu_ms"] = sides[0].cpuMs / n;
    state.counters["findings"] = double(sides[0].findings);
    state.counters["findings_smaller_bands"] = double(sides[0].smallerBands);
    state.counters["findings_repeated_in_piece"] = double(sides[0].repeated);
    state.counters["one_cell_median_ms"] = median(sides[1].ms);
    state.counters["one_cell_cpu_ms"] = sides[1].cpuMs / n;
    state.counters["one_cell_findings"] = double(sides[1].findings);
    state.counters["x_one_cell"] = median(sides[1].ms) > 0 ? median(sides[0].ms) / median(sides[1].ms) : 0.0;
    korvan::bench::reportLoad(state);
    QCoreApplication::processEvents();
    if (sides[0].findings == 0) state.SkipWithError("the route check found nothing on the portfolio");
}
BENCHMARK(BM_RouteCheckPortfolio)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] {
        checked.reset();
        checkedPortfolio.reset();
    });
}
