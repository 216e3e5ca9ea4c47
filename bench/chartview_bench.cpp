// Chart view: the real NOAA cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/)
// shown in a 1280x1024 offscreen window through a chart view, as the chart manager starts one.
//  - BM_FullRedraw: a full redraw of the scene (request to committed scene) at three scales,
//    each frame at a scale one step from the last so that it reads the chart again;
//  - BM_UnchangedRedraw: a redraw of an unchanged view (the engine may play its kept scene);
//  - BM_Pan100: a pan by 100 pixels until the new scene is shown;
//  - BM_Conversions: 1,000,000 window-to-geographic conversions and back.
// No other S-57 renderer is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/NoaaChartView.h"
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

    void waitForScene(uint64_t after)
    {
        while (view.committedScenes() == after) QThread::usleep(200);
        QCoreApplication::processEvents();
    }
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
        const ce::GeoRect b = cell->bounds;

        out->window.resize(1280, 1024);
        out->window.show();
        MapView& v = out->view;
        if (!v.Init(&out->window, korvan::chartview::kMainView, nullptr)) return nullptr;
        v.BeginUpdate();
        v.SetMapManager(&out->manager);
        v.PutDraw(std::make_shared<ce::Draw>());
        v.PutPresentationLibrary(std::make_shared<ce::PresentationLibrary>("S52"));
        v.AddDatabase({"(S57-bench)", {}, out->db, true, false, {}});
        v.SetOption(korvan::chartview::kOptionBackgroundDrawing, 1);
        korvan::chartview::TMapViewInitialValues start = korvan::chartview::defaultInitialValues();
        start.centre = {int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
        start.scale = 30000;
        start.screenWidth = 1280;
        start.displayParameters.setReal4(1, 10.0f);
        v.ApplyInitialValues(&start);
        v.SetDisplayCategory(korvan::chartview::kCategoryAll);
        v.SetPresentationReady(true);
        v.EndUpdate();
        out->waitForScene(0);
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
BENCHMARK(BM_FullRedraw)->Arg(12000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_UnchangedRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_Pan100)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shown.reset();
    benchmark::Shutdown();
    return 0;
}
