// The notice overlay on the chart, the chart toolkit configured in a temporary program folder:
//  - BM_FreshFrameLayer80: a fresh frame of the real NOAA cell (KORVAN_SHARED_DATA, default
//    ../shared/data, + enc-noaa/) in a 1280x1024 main view at four scales, each iteration one
//    frame with supplementary layer 80 off and one with it on, an AIO database installed but no
//    notice in view, the two frames taking turns in going first; extra_ms is what layer 80 adds to
//    a frame (goal: at most 1 ms);
//  - BM_AioDrawPass500: the area and text renderers' pass of 500 notices over the generated ENC
//    cells (an AVCS database "CAES") at 1280x1024 (goal: median at most 15 ms for both, and at
//    most 16 ms with the machine busy twice over); of it median_areas_ms the areas, and
//    first_pass_ms the first pass, which lays the labels out, median_cpu_pass_ms the process CPU
//    of a pass (its threads with the caller); each pass draws afresh (the layer
//    groups are set again before it, as the inspector sets them). The argument is the machine:
//    -1 as it is; else twice as many spinning processes as processors beside the benchmark
//    (korvan::bench::BusySessions: 0 in the benchmark's own session, the goal's case, 2 each in
//    a session of its own); with KORVAN_BENCH_PICTURES set to a folder, the row of the machine as
//    it is writes the pass's picture there by day and at night (aio500-day.png, aio500-night.png);
//  - BM_NoaaFrameWithNotices: whole frames of the main view over the NOAA cell, also shown as the
//    AVCS database "CAES", at 1280x1024 and about 1:120000 (each fresh frame at a scale of its
//    own, 1:120001, 1:120002, ...) round 500 notices over it (the AIO database
//    swapped for one of those for the row): a fresh frame with layer 80 off (off_ms) and on
//    (notices_ms), and an unchanged view redrawn with it on (redraw_notices_ms, the notice pass
//    handing back its last texture) and off (redraw_off_ms), and the view with them on dragged by
//    whole pixels (panned_notices_ms, 7 px right and 3 down, then back); wall and process CPU of each
//    (cpu_*), means over the iterations, against the frame goal of 16 ms; median_notices_ms and
//    median_off_ms the fresh frames' medians, and first_notices_ms the first frame with the
//    notices, which also lays out their labels (the first of the process only where this row runs
//    alone), cpu_first_notices_ms its process CPU; median_ratio and cpu_ratio the notices' frame against the frame without them. The
//    argument is the machine, as for BM_AioDrawPass500; with KORVAN_BENCH_PICTURES, the row of
//    the machine as it is writes the view at 1:120000 with the notices there by day and at night
//    (noaa-notices-day.png, noaa-notices-night.png).
// No other AIO renderer is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include "aio/AioNeeds.h"
#include "aio/AioPassCounts.h"
#include "aio/NavtorAIOLayerManager.h"
#include "bench/BenchmarkMain.h"
#include "bench/BusyMachine.h"
#include "bench/LoadAverage.h"
#include "bench/NoaaChartView.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/GeoInfo.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "tools/s57gen/AioCells.h"
#include "tools/s57gen/TestCells.h"
#include "viewinggroups/ComponentVersions.h"

namespace {

using korvan::chartview::MapView;

// The chart as the overlay reads it: the engine's colours of a scheme, by day unless set.
class DayChart final : public navtor::ChartForAio {
public:
    std::optional<std::string> MainViewPresentationLibrary() const override { return std::string("S52"); }
    std::optional<uint32_t> MainViewColor(int32_t index, int32_t) const override { return ce::colourTable(scheme).at(size_t(index)); }
    std::optional<int32_t> ColourScheme() const override { return scheme; }
    int32_t scheme = 0;
    std::optional<int32_t> PresentationValue() const override { return 4900; }
};

struct Installed {
    QTemporaryDir home;
    std::optional<korvan::bench::ImportedNoaaCell> noaa;
    std::shared_ptr<ce::Database> cells;  // the generated ENC cells and the NOAA cell as "CAES"
    std::filesystem::path noaaNotices;    // an AIO database of 500 notices over the NOAA cell
    DayChart chart;
    QWidget window;
    MapView view;
    korvan::bench::BenchManager manager;
    bool shown = false;
    ~Installed()
    {
        view.UnInit();
        navtor::Connect({});
    }
};

std::unique_ptr<Installed> installed;

// The program folder with the toolkit, its portrayal catalogues and an AIO database of 500
// notices over the generated cells (none over the NOAA cell); null without the NOAA cell.
Installed* Setup()
{
    if (installed) return installed->noaa ? installed.get() : nullptr;
    installed = std::make_unique<Installed>();
    Installed& i = *installed;
    i.noaa = korvan::bench::ImportNoaaCell(i.home);  // the program folder from here on
    if (!i.noaa) return nullptr;
    const std::filesystem::path folder = i.home.path().toStdString();
    sdk::WriteToolkitConfiguration(folder);
    std::filesystem::copy(std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal", folder / "Portrayal",
                          std::filesystem::copy_options::recursive);
    korvan::s57gen::writeAioBulkCell(folder / "aioset", 500, false);
    sdk::gdb::senc::SilentReporter reporter;
    if (sdk::gdb::senc::CompileSenc({"AIO", folder / "aioset", folder / "geodatabase" / "AIO", std::nullopt}, reporter) != sdk::SDK_OK)
        return nullptr;
    korvan::s57gen::writeAioNoaaBulkCell(folder / "aionoaa", "GB8NOAA5", 500, false, 0);
    i.noaaNotices = folder / "AIO-noaa";
    if (sdk::gdb::senc::CompileSenc({"AIO", folder / "aionoaa", i.noaaNotices, std::nullopt}, reporter) != sdk::SDK_OK) return nullptr;
    korvan::s57gen::writeTestCells(folder / "cells");
    ce::import::CatalogueManager cells;
    if (cells.selectDatabase("CAES") != 0 || cells.importFolder((folder / "cells").string()) < 0) return nullptr;
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    if (cells.importFolder((std::filesystem::path(data ? data : "../shared/data") / "enc-noaa" / "US4MD81M").string()) < 0) return nullptr;
    i.cells = cells.database();
    korvan::viewinggroups::AioSdkVersion = 154;
    navtor::Connect({&i.chart});
    i.view.SetAioLayerManager(sdk::SDKRefPtr<korvan::chartview::AioLayerManager>(new navtor::NavtorAIOLayerManager));
    if (!korvan::bench::ShowNoaaCell(i.window, i.view, i.manager, *i.noaa) || !i.view.aioAttached()) return nullptr;
    return &i;
}

// The machine of a row's argument: -1 as it is, else twice as many spinners as processors in the
// sessions the argument names (korvan::bench::BusySessions).
class MachineOfRow {
public:
    explicit MachineOfRow(int64_t busy)
    {
        if (busy < 0) return;
        processes_ = 2 * std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
        busy_.emplace(processes_, static_cast<korvan::bench::BusySessions>(busy));
    }
    void report(benchmark::State& state) const
    {
        state.counters["busy_processes"] = double(processes_);
        state.counters["load_avg"] = korvan::bench::LoadAverage();
    }

private:
    long processes_ = 0;
    std::optional<korvan::bench::BusyMachine> busy_;
};

double FreshFrameMs(MapView& view, bool layer80, double scale)
{
    view.SetAioShown(layer80);
    const uint64_t before = view.committedScenes();
    QElapsedTimer took;
    took.start();
    view.SetScale(view.GetScale() == scale ? scale + 1 : scale, 0);
    korvan::bench::WaitForScene(view, before);
    return double(took.nsecsElapsed()) / 1e6;
}

void BM_FreshFrameLayer80(benchmark::State& state)
{
    Installed* i = Setup();
    if (!i) {
        state.SkipWithError("the NOAA cell or the toolkit is missing (set KORVAN_SHARED_DATA)");
        return;
    }
    const double scale = double(state.range(0));
    double off = 0, on = 0;
    bool offFirst = true;
    for (auto _ : state) {
        // The second frame of a pair costs more than the first whatever it shows: the two take
        // turns in going first.
        if (offFirst) off += FreshFrameMs(i->view, false, scale);
        on += FreshFrameMs(i->view, true, scale);
        if (!offFirst) off += FreshFrameMs(i->view, false, scale);
        offFirst = !offFirst;
    }
    const double n = double(state.iterations());
    state.counters["off_ms"] = off / n;
    state.counters["on_ms"] = on / n;
    state.counters["extra_ms"] = (on - off) / n;
    state.counters["ratio"] = off > 0 ? on / off : 0;
    state.counters["goal_extra_ms"] = 1;
    state.counters["load_avg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_FreshFrameLayer80)->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The process's CPU time, milliseconds.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Both renderers once over a chart picture of the generated cells with the 500 notices in view.
class BothLayers final : public ce::DrawEvents {
public:
    BothLayers(korvan::chartview::AioCanvas canvas, korvan::chartview::AioLayerRenderer& areas, korvan::chartview::AioLayerRenderer& texts)
        : canvas_(canvas), areas_(areas), texts_(texts)
    {
    }
    void onPhase(QPainter& dc, int32_t phase) override
    {
        canvas_.context.dc = &dc;
        // The notices go on at the first phase above their level only: the play tells the
        // phases of the later priorities too.
        if (phase > 8099 && !rendered_) {
            rendered_ = true;
            QElapsedTimer took;
            const double cpu = ProcessCpuMs();
            took.start();
            areas_.Render(&canvas_, &dc);
            areasMs = double(took.nsecsElapsed()) / 1e6;
            texts_.Render(&canvas_, &dc);
            passMs = double(took.nsecsElapsed()) / 1e6;
            passCpuMs = ProcessCpuMs() - cpu;
        }
    }
    std::vector<int32_t> levelsPaintedAfter() const override { return {8099}; }
    double passMs = 0;
    double areasMs = 0;  // of which the areas
    double passCpuMs = 0;  // the process's CPU while the pass ran, its threads' with the caller's

private:
    korvan::chartview::AioCanvas canvas_;
    korvan::chartview::AioLayerRenderer& areas_;
    korvan::chartview::AioLayerRenderer& texts_;
    bool rendered_ = false;
};

void BM_AioDrawPass500(benchmark::State& state)
{
    Installed* i = Setup();
    if (!i) {
        state.SkipWithError("the NOAA cell or the toolkit is missing (set KORVAN_SHARED_DATA)");
        return;
    }
    const navtor::NavtorAIOLayerManagerSP manager(new navtor::NavtorAIOLayerManager);
    sdk::SDKRefPtr<korvan::chartview::AioAreaRenderer> areas;
    sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer> texts;
    if (sdk::SDKFailed(manager->CreateRenderers(areas, texts))) {
        state.SkipWithError("the AIO database did not open");
        return;
    }
    ce::SnapshotRequest request;
    request.geometry.center = ce::geo::toGeoPoint(10.2, 54.05);
    request.geometry.scale = 60000;
    request.size = QSize(1280, 1024);
    std::vector<double> passes, areaParts, passCpu;
    const uint8_t on = 1;
    const MachineOfRow machine(state.range(0));
    const auto pass = [&] {
        areas->SetLayerGroupVisibility(&on, &on, &on, &on, &on, &on, &on);
        ce::DisplayList shown;
        request.info = &shown;
        ce::Projection projection;
        projection.setScreenSize(request.size);
        projection.put(request.geometry);
        ce::Viewport viewport;
        const ce::GeoInfo geoInfo(shown);
        BothLayers layers({ce::DrawContext{nullptr, projection.screenRect(), nullptr, &projection, &viewport, &shown}, &geoInfo}, *areas, *texts);
        request.events = &layers;
        QImage picture = ce::drawChart(i->cells, request);
        return std::pair(std::move(picture), layers);
    };
    for (auto _ : state) {
        const auto [picture, layers] = pass();
        benchmark::DoNotOptimize(picture);
        passes.push_back(layers.passMs);
        areaParts.push_back(layers.areasMs);
        passCpu.push_back(layers.passCpuMs);
        state.SetIterationTime(layers.passMs / 1e3);
    }
    // The pictures of the pass by day and at night, for a look at them, when asked for.
    if (const char* folder = std::getenv("KORVAN_BENCH_PICTURES"); folder && state.range(0) < 0)
        for (const auto& [scheme, name] : {std::pair(int32_t(ce::kDayBright), "day"), std::pair(int32_t(ce::kNight), "night")}) {
            i->chart.scheme = scheme;
            request.scheme = scheme;
            pass().first.save(QString::fromStdString(std::string(folder) + "/aio500-" + name + ".png"));
            i->chart.scheme = 0;
            request.scheme = 0;
        }
    // The first pass lays the labels out; the later ones find them laid out.
    state.counters["first_pass_ms"] = passes.empty() ? 0 : passes.front();
    std::sort(passes.begin(), passes.end());
    std::sort(areaParts.begin(), areaParts.end());
    state.counters["median_pass_ms"] = passes.empty() ? 0 : passes[passes.size() / 2];
    state.counters["median_areas_ms"] = areaParts.empty() ? 0 : areaParts[areaParts.size() / 2];
    std::sort(passCpu.begin(), passCpu.end());
    state.counters["median_cpu_pass_ms"] = passCpu.empty() ? 0 : passCpu[passCpu.size() / 2];
    state.counters["goal_ms"] = state.range(0) < 0 ? 15 : 16;
    machine.report(state);
}
BENCHMARK(BM_AioDrawPass500)->Arg(-1)->Arg(0)->Arg(2)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// One frame of the view after `change`: wall and process CPU, milliseconds.
struct FrameCost {
    double wall = 0, cpu = 0;
    FrameCost& operator+=(const FrameCost& o)
    {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};
template <class Change>
FrameCost Frame(MapView& view, Change change)
{
    const uint64_t before = view.committedScenes();
    const double cpu = ProcessCpuMs();
    QElapsedTimer took;
    took.start();
    change();
    korvan::bench::WaitForScene(view, before);
    return {double(took.nsecsElapsed()) / 1e6, ProcessCpuMs() - cpu};
}

// The AIO database of the notices over the NOAA cell in the place of the other for as long as it
// lives; the workspace provider opens it at the next pass, as after a replacement by chart loading.
class NoaaNoticesInstalled {
public:
    explicit NoaaNoticesInstalled(Installed& i)
        : aio_(i.home.path().toStdString() + "/geodatabase/AIO"), noaa_(i.noaaNotices), aside_(i.noaaNotices.string() + "-aside")
    {
        std::filesystem::rename(aio_, aside_);
        std::filesystem::rename(noaa_, aio_);
    }
    ~NoaaNoticesInstalled()
    {
        std::filesystem::rename(aio_, noaa_);
        std::filesystem::rename(aside_, aio_);
    }
    NoaaNoticesInstalled(const NoaaNoticesInstalled&) = delete;
    NoaaNoticesInstalled& operator=(const NoaaNoticesInstalled&) = delete;

private:
    std::filesystem::path aio_, noaa_, aside_;
};

void BM_NoaaFrameWithNotices(benchmark::State& state)
{
    Installed* i = Setup();
    if (!i) {
        state.SkipWithError("the NOAA cell or the toolkit is missing (set KORVAN_SHARED_DATA)");
        return;
    }
    MapView& view = i->view;
    const NoaaNoticesInstalled swapped(*i);
    view.AddDatabase(korvan::chartview::TMapViewDatabase{"CAES", {}, i->cells, true, false, {}});
    view.SetCenter(ce::geo::toGeoPoint(-76.40, 38.50));
    constexpr double kScale = 120000;
    FrameCost off, notices, redrawNotices, redrawOff, pannedNotices;
    bool offFirst = true;
    const MachineOfRow machine(state.range(0));
    const navtor::AioPassCounts counted = navtor::AioPassCountsNow();
    // Each fresh frame at a scale of its own: nothing of a frame before it lies where it lay,
    // not within a pixel either.
    double scaleStep = 0;
    const auto fresh = [&view, &scaleStep](bool layer80) {
        return Frame(view, [&view, layer80, &scaleStep] {
            view.SetAioShown(layer80);
            view.SetScale(kScale + ++scaleStep, 0);
        });
    };
    // The view dragged by whole pixels with the notices on, as a hand on the chart drags it.
    bool panRight = true;
    const auto panned = [&view, &panRight] {
        return Frame(view, [&view, &panRight] {
            view.SetCenterAtScreenPoint(QPoint(640 + (panRight ? 7 : -7), 512 + (panRight ? 3 : -3)));
            panRight = !panRight;
        });
    };
    const auto redraw = [&view](bool layer80) {
        return Frame(view, [&view, layer80] {
            view.SetAioShown(layer80);
            view.Refresh();
        });
    };
    // The fresh frames one by one: the first with the notices also lays their labels out.
    std::vector<double> offFrames, noticeFrames;
    std::optional<double> firstNoticesCpu;
    const auto freshInto = [&fresh, &firstNoticesCpu](bool layer80, FrameCost& sum, std::vector<double>& each) {
        const FrameCost cost = fresh(layer80);
        sum += cost;
        each.push_back(cost.wall);
        if (layer80 && !firstNoticesCpu) firstNoticesCpu = cost.cpu;
    };
    for (auto _ : state) {
        // Of two fresh frames the second costs more whatever it shows: they take turns.
        if (offFirst) freshInto(false, off, offFrames);
        freshInto(true, notices, noticeFrames);
        redrawNotices += redraw(true);
        pannedNotices += panned();
        if (!offFirst) freshInto(false, off, offFrames);
        redrawOff += redraw(false);
        offFirst = !offFirst;
    }
    const navtor::AioPassCounts now = navtor::AioPassCountsNow();
    // The view with the notices by day and at night, for a look at it, when asked for.
    if (const char* folder = std::getenv("KORVAN_BENCH_PICTURES"); folder && state.range(0) < 0)
        for (const auto& [scheme, name] : {std::pair(int32_t(ce::kDayBright), "day"), std::pair(int32_t(ce::kNight), "night")}) {
            i->chart.scheme = scheme;
            Frame(view, [&view, scheme] {
                view.SetAioShown(true);
                view.SetPalette(scheme);
                view.SetScale(kScale, 0);
            });
            view.ShownImage().save(QString::fromStdString(std::string(folder) + "/noaa-notices-" + name + ".png"));
            i->chart.scheme = ce::kDayBright;
            Frame(view, [&view] { view.SetPalette(ce::kDayBright); });
        }
    std::vector<sdk::gdb::IFeatureSP> drawn;  // by the last pass with layer 80 on
    korvan::chartview::AioFeatureId picked;
    view.PickAioFeatures(QPoint(0, 0), drawn, picked);
    view.SetAioShown(false);
    view.RemoveDatabase("CAES");
    const double n = double(state.iterations());
    state.counters["off_ms"] = off.wall / n;
    state.counters["notices_ms"] = notices.wall / n;
    state.counters["redraw_notices_ms"] = redrawNotices.wall / n;
    state.counters["redraw_off_ms"] = redrawOff.wall / n;
    state.counters["panned_notices_ms"] = pannedNotices.wall / n;
    state.counters["cpu_panned_notices_ms"] = pannedNotices.cpu / n;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["median_off_ms"] = median(offFrames);
    state.counters["median_notices_ms"] = median(noticeFrames);
    state.counters["first_notices_ms"] = noticeFrames.empty() ? 0 : noticeFrames.front();
    state.counters["cpu_first_notices_ms"] = firstNoticesCpu.value_or(0);
    state.counters["median_ratio"] = median(offFrames) > 0 ? median(noticeFrames) / median(offFrames) : 0;
    state.counters["cpu_ratio"] = off.cpu > 0 ? notices.cpu / off.cpu : 0;
    state.counters["cpu_off_ms"] = off.cpu / n;
    state.counters["cpu_notices_ms"] = notices.cpu / n;
    state.counters["cpu_redraw_notices_ms"] = redrawNotices.cpu / n;
    state.counters["cpu_redraw_off_ms"] = redrawOff.cpu / n;
    state.counters["areas_drawn"] = double(now.areasDrawn - counted.areasDrawn);
    state.counters["areas_reused"] = double(now.areasReused - counted.areasReused);
    state.counters["notices_drawn"] = double(drawn.size());
    state.counters["goal_ms"] = 16;
    machine.report(state);
}
BENCHMARK(BM_NoaaFrameWithNotices)->Arg(-1)->Arg(0)->Arg(2)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { installed.reset(); });
}
