// Chart view: the real NOAA cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/)
// shown in a 1280x1024 offscreen window through a chart view, as the chart manager starts one.
//  - BM_FullRedraw: a full redraw of the scene (request to committed scene) at four scales,
//    each frame at a scale one step from the last so that it reads the chart again;
//  - BM_UnchangedRedraw: a redraw of an unchanged view (the engine may play its kept scene);
//  - BM_Pan100: a pan by 100 pixels until the new scene is shown;
//  - BM_PanningWindowThreadStep: the window thread's step while panning, never waiting for a
//    drawing (goal: 16 ms);
//  - BM_SupersededRedraw: a full redraw given up for another soon after it began, until the
//    other's scene is shown;
//  - BM_Conversions: 1,000,000 window-to-geographic conversions and back.
// The drawing runs on the view's own thread: the CPU time given is the whole process's, which
// is the drawing's and the little the waiting window thread spends.
// No other S-57 renderer is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "bench/NoaaChartView.h"
#include "chartmanager/DisplaySettingsApply.h"
#include "chartview/MapView.h"

namespace {

using korvan::chartview::MapView;

struct ShownChart {
    QTemporaryDir home;
    std::shared_ptr<ce::Database> db;
    QWidget window;
    MapView view;
    korvan::bench::BenchManager manager;
    ~ShownChart() { view.UnInit(); }

    void waitForScene(uint64_t after) { korvan::bench::WaitForScene(view, after); }
};

// Made on first use; let go before the application object, which its window needs.
std::unique_ptr<ShownChart> shown;
bool shownMade = false;

ShownChart* chart()
{
    if (shownMade) return shown.get();
    shownMade = true;
    shown = []() -> std::unique_ptr<ShownChart> {
        auto out = std::make_unique<ShownChart>();
        const std::optional<korvan::bench::ImportedNoaaCell> cell = korvan::bench::ImportNoaaCell(out->home);
        if (!cell) return nullptr;
        out->db = cell->db;
        if (!korvan::bench::ShowNoaaCell(out->window, out->view, out->manager, *cell)) return nullptr;
        return out;
    }();
    return shown.get();
}

// The shown chart with its scene drawn at `scale`; none (the benchmark skipped) without the cell.
ShownChart* chartAtScale(benchmark::State& state, double scale)
{
    ShownChart* c = chart();
    if (!c) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return nullptr;
    }
    if (c->view.GetScale() != scale) {
        const uint64_t before = c->view.committedScenes();
        c->view.SetScale(scale, 0);
        c->waitForScene(before);
    }
    return c;
}

void BM_FullRedraw(benchmark::State& state)
{
    ShownChart* c = chart();
    if (!c) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    const double scale = double(state.range(0));
    for (auto _ : state) {
        const uint64_t before = c->view.committedScenes();
        c->view.SetScale(c->view.GetScale() == scale ? scale + 1 : scale, 0);
        c->waitForScene(before);
    }
}
BENCHMARK(BM_FullRedraw)->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_UnchangedRedraw(benchmark::State& state)
{
    ShownChart* c = chartAtScale(state, 30000);
    if (!c) return;
    for (auto _ : state) {
        const uint64_t last = c->view.committedScenes();
        c->view.Refresh();
        c->waitForScene(last);
    }
}
BENCHMARK(BM_UnchangedRedraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The unchanged view far below the cell's scale, as each second's tick draws it again, with the
// no-data pattern under the chart (argument 1, as the main view draws) or the plain background.
void BM_UnchangedRedrawFarOut(benchmark::State& state)
{
    ShownChart* c = chartAtScale(state, 1500000);
    if (!c) return;
    std::array<uint8_t, 9> options = korvan::chartmanager::MainViewDrawOptions({});
    options[2] = uint8_t(state.range(0));
    uint64_t last = c->view.committedScenes();
    c->view.SetDrawOptions(options.data());
    c->waitForScene(last);
    for (auto _ : state) {
        last = c->view.committedScenes();
        c->view.Refresh();
        c->waitForScene(last);
    }
    options = korvan::chartmanager::MainViewDrawOptions({});
    last = c->view.committedScenes();
    c->view.SetDrawOptions(options.data());
    c->waitForScene(last);
}
BENCHMARK(BM_UnchangedRedrawFarOut)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Pan100(benchmark::State& state)
{
    ShownChart* c = chartAtScale(state, 30000);
    if (!c) return;
    int step = 0;
    for (auto _ : state) {
        const uint64_t before = c->view.committedScenes();
        c->view.SetCenterAtScreenPoint(QPoint(640 + (step++ % 2 ? -100 : 100), 512));
        c->waitForScene(before);
    }
}
BENCHMARK(BM_Pan100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Panning as a drag pans: a step every 5 ms, none waiting for its scene. The time is the window
// thread's own step (the pan asked for, the window repainted, its events handled), which the
// drawing on the view's thread must never hold up. Goal: every step within a 16 ms display
// frame; "longest_step_ms" is the worst step of the run.
void BM_PanningWindowThreadStep(benchmark::State& state)
{
    ShownChart* c = chartAtScale(state, 40000);
    if (!c) return;
    int step = 0;
    double longestMs = 0;
    for (auto _ : state) {
        QElapsedTimer took;
        took.start();
        c->view.SetCenterAtScreenPoint(QPoint(640 + (step++ / 20 % 2 ? -100 : 100), 512));
        c->window.repaint();
        QCoreApplication::processEvents();
        const double ms = double(took.nsecsElapsed()) / 1e6;
        longestMs = std::max(longestMs, ms);
        state.SetIterationTime(ms / 1e3);
        QThread::msleep(5);
    }
    state.counters["longest_step_ms"] = longestMs;
    state.counters["goal_ms"] = 16;
    // The view settled on the last pan's place before the next benchmark.
    const uint64_t before = c->view.committedScenes();
    c->view.Refresh();
    c->waitForScene(before);
}
BENCHMARK(BM_PanningWindowThreadStep)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// A full redraw at 1:200 000 given up 2 ms after it was asked for, by a second one at another
// scale (an officer zooming on): from the first request until a scene is shown, which is the
// second's, as the view shows no drawing given up. scenes_per_iteration tells: 1 when none of
// the first drawings was shown.
void BM_SupersededRedraw(benchmark::State& state)
{
    ShownChart* c = chart();
    if (!c) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    constexpr double kScale = 200000;
    int64_t step = 0;
    const uint64_t start = c->view.committedScenes();
    for (auto _ : state) {
        // Scales other than the last shown, so that both are drawn afresh.
        const double first = kScale + double(2 * (step++ % 2));
        const uint64_t before = c->view.committedScenes();
        c->view.SetScale(first, 0);
        QThread::usleep(2000);
        c->view.SetScale(first + 1, 0);
        c->waitForScene(before);
    }
    QThread::msleep(100);  // a first drawing shown after all would be counted by now
    state.counters["scenes_per_iteration"] = double(c->view.committedScenes() - start) / double(step);
}
BENCHMARK(BM_SupersededRedraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Conversions(benchmark::State& state)
{
    ShownChart* c = chart();
    if (!c) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < 1000000; ++i) {
            ce::GeoPoint g{};
            c->view.ScreenToGeo(QPoint(i % 1280, (i / 1280) % 1024), g);
            QPoint back;
            c->view.GeoToScreen(g, back);
            sum += back.x();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Conversions)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { shown.reset(); });
}
