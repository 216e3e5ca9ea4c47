// Radar overlay: rasterising one antenna revolution (4096 sweeps of 1024 samples) into the echo
// mask of a 1280 x 1024 chart view, for pictures of different density, with the load average
// beside each. Target: median 20 ms at 10, 25 and 50 % echoes. The rasterising runs as on the
// program's draw thread, its strips shared with the helpers that thread takes on this machine
// (the last argument; 0: the draw thread alone); times are wall times, CPU times those of the
// whole process.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "bench/RunProgram.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"
#include "targets/radar/EchoComposition.h"
#include "targets/radar/EchoRaster.h"
#include "platform/threads/PartPool.h"
#include "targets/radar/RadarDrawThread.h"

namespace {

using namespace korvan::targets;

RadarViewFrame Frame(int32_t scale = 40000)
{
    RadarViewFrame f;
    ce::ProjectionInit init;
    init.scale = scale;
    init.center = {ce::geo::deg2nrm(-76.35), ce::geo::deg2nrm(38.75)};
    ce::Projection p;
    p.setScreenSize(QSize(1280, 1024));
    p.put(init);
    ce::Viewport v;
    f.conversion.put(p, &v);
    f.client = QSize(1280, 1024);
    f.centre = init.center;
    return f;
}

// `echoPercent` of the samples carry echoes: sea clutter near the antenna, coast arcs with land
// behind them, and scattered single targets, with noisy levels.
std::unique_ptr<SweepRing> Picture(int echoPercent, int slotsPerHeadingStep = 0)
{
    auto ring = std::make_unique<SweepRing>();
    std::mt19937 random(25);
    std::uniform_int_distribution<int> level(140, 255), percent(0, 99);
    for (int slot = 0; slot < kSweepSlots; ++slot) {
        SweepRecord& r = (*ring)[size_t(slot)];
        r.sampleCount = 1024;
        r.samplesPerRange = 992;
        r.rangeCode = 8;  // 4 NM
        r.angle = uint16_t(slot * 2);
        if (slotsPerHeadingStep) r.heading = uint16_t(slot / slotsPerHeadingStep);  // a turning ship
        const int coast = 400 + int(250 * std::sin(slot * 0.003));
        for (int j = 0; j < 1024; ++j) {
            const bool clutter = j < 40 && percent(random) < 60;
            const bool land = j >= coast && percent(random) < echoPercent * 2;
            const bool target = percent(random) < 1;
            r.samples[size_t(j)] = uint8_t(clutter || land || target ? level(random) : 0);
        }
    }
    return ring;
}

// Rasterises `ring` once per iteration into a fresh mask, with `helpers` beside the thread.
void RasteriseRepeatedly(benchmark::State& state, const RadarViewFrame& frame, const SweepRing& ring, int helpers)
{
    korvan::threads::PartPool workers(size_t(helpers), 0);  // as the radar's drawing thread has them
    RasterSettings settings;
    settings.lowerThreshold = 134;
    RasterState raster;
    EchoMask mask;
    std::atomic<bool> abort{false};
    for (auto _ : state) {
        mask.Resize(1280, 1024);
        RasteriseSweeps(ring, frame, settings, raster, mask, abort, &workers);
        benchmark::DoNotOptimize(mask.levels.data());
    }
    korvan::bench::reportLoad(state);
}

const int kHelpers = int(RadarDrawThread::HelpersForThisMachine());

void BM_RasteriseRevolution(benchmark::State& state)
{
    RasteriseRepeatedly(state, Frame(), *Picture(int(state.range(0))), int(state.range(1)));
}
BENCHMARK(BM_RasteriseRevolution)
    ->ArgsProduct({{10, 25, 50}, {kHelpers, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Other views of the 25 % picture: a ship turning fast (the heading grows by one step every
// `range(1)` sweeps, 11 degrees over the revolution, its ring seamed where the oldest sweep
// meets the newest) and the radar off the view's centre; and a closer chart (1:`range(0)`) where
// the strips are wide and most of the range lies off the view; `range(2)` helpers.
void BM_RasteriseOtherViews(benchmark::State& state)
{
    RadarViewFrame frame = Frame(int32_t(state.range(0)));
    frame.ownShip = frame.conversion.toGeo(QPoint(640 - 200, 512 + 120), frame.client);
    RasteriseRepeatedly(state, frame, *Picture(25, int(state.range(1))), int(state.range(2)));
}
BENCHMARK(BM_RasteriseOtherViews)
    ->Args({40000, 16, kHelpers})
    ->Args({10000, 0, kHelpers})
    ->Args({40000, 16, 0})
    ->Args({10000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The rest of a render: holes filled and the echoes composed over the chart.
void BM_FillAndCompose(benchmark::State& state)
{
    const RadarViewFrame frame = Frame();
    const auto ring = Picture(25);
    RasterSettings settings;
    settings.lowerThreshold = 134;
    RasterState raster;
    EchoMask mask;
    std::atomic<bool> abort{false};
    RasteriseSweeps(*ring, frame, settings, raster, mask, abort);
    EchoColourTables tables;
    BuildEchoRamp(tables, kDefaultEchoColour, 0.8f);
    QImage chart(1280, 1024, QImage::Format_RGB32);
    chart.fill(0xFFD0E8F0);
    QImage echoes;
    for (auto _ : state) {
        EchoMask m = mask;
        FillEchoHoles(m);
        ComposeEchoes(chart, chart, m, tables, 0.8f, echoes);
        benchmark::DoNotOptimize(echoes.constBits());
    }
}
BENCHMARK(BM_FillAndCompose)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
