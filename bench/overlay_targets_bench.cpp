// The overlay pass and its target layer: 2000 targets of the target table painted over the real NOAA
// cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) shown at 1:30000 in a
// 1280x1024 chart view, the targets spread over the view: AIS class A and B vessels (a tenth
// activated, with vectors and labels), radar targets, aids to navigation and base stations.
//  - BM_PaintTargets2000: one pass of the target loop (screen points, CPA and bow crossing of
//    every slot, then every symbol) onto the overlay bitmap; the median and worst of seven
//    repetitions, the allocations per pass with operator new and all heap allocations per pass;
//    own_ship_moving:1 moves own ship a little before every pass, so that every CPA is computed.
//  - BM_OverlayPass2000: the whole overlay pass (the chart image copied, own ship's frame values,
//    every layer in its order with own ship under way and its live track) with the same targets,
//    between two position updates and after own ship moved.
//    The routes and the recorded track are in the chart image, drawn after a chart repaint: a
//    pass copies them with the chart.
// No other chart program is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/AllocationCounter.h"
#include "bench/NoaaChartView.h"
#include "core/CoreNeeds.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/OverlayPainter.h"
#include "overlay/targets/TargetLayers.h"
#include "overlay/targets/TargetPainter.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetTableLinkImpl.h"

namespace {

using korvan::chartview::MapView;
using namespace korvan::overlay;

class BenchProgram final : public ProgramForTargetPainting {
public:
    TargetWindowForPainting TargetWindow() const override { return {}; }
    OwnShipForTargets OwnShip() const override { return own; }
    bool ReplayActive() const override { return false; }
    bool BlinkPhase() const override { return false; }
    Colour WindowColour() const override { return 0x00FFFFFF; }
    bool AisShown() const override { return true; }
    bool RadarTargetsShown(int) const override { return true; }
    std::string RadarDescription(int) const override { return "RADAR"; }
    int32_t CameraTargetSlot() const override { return -1; }
    void StoreCameraTarget(const CameraTargetData&) override {}
    void RaiseAlert(int32_t, korvan::tagALARM_TYPES, const std::string&) override {}
    void RectifyAlert(int32_t, korvan::tagALARM_TYPES) override {}
    void RequestChartRepaint() override {}
    OwnShipForTargets own;
};

struct Scene {
    QTemporaryDir home;
    std::shared_ptr<ce::Database> db;
    QWidget window;
    MapView view;
    korvan::bench::BenchManager manager;
    BenchProgram program;
    // The display filter asks the main window for its display category (all targets).
    korvan::core::test::NeutralMainWindow mainWindow;
    ~Scene() { view.UnInit(); }
};
std::unique_ptr<Scene> scene;
bool sceneMade = false;

// The view on the cell's centre and 2000 targets over it.
Scene* MakeScene()
{
    if (sceneMade) return scene.get();
    sceneMade = true;
    auto out = std::make_unique<Scene>();
    const std::optional<korvan::bench::ImportedNoaaCell> cell = korvan::bench::ImportNoaaCell(out->home);
    if (!cell) return nullptr;
    out->db = cell->db;
    MapView& v = out->view;
    ce::GeoPoint centre{};
    if (!korvan::bench::ShowNoaaCell(out->window, v, out->manager, *cell, &centre)) return nullptr;

    korvan::core::SettingsBlock = {};
    korvan::core::IniGlobals = {};
    korvan::sentences::InitTargetTable();
    korvan::core::Connect(&korvan::sentences::TargetTableLinkOfTable());
    korvan::core::Connect(static_cast<korvan::core::MainWindowForCore*>(&out->mainWindow));
    out->program.own = {.position = centre, .positionValid = true, .courseOverGround = 30, .speedOverGround = 12};
    for (int slot = 0; slot < korvan::sentences::kTargetSlots; ++slot) {
        korvan::sentences::Arpa_typ& t = korvan::sentences::TargetTable[size_t(slot)];
        const int kind = slot % 10;
        t.Kind = kind < 6 ? kKindAisMobile : kind < 8 ? kKindRadar : kKindAisStation;
        t.Number = t.Kind == kKindRadar ? 1000 + slot : 230000000 + slot;
        t.Status = 'T';
        t.Acquisition = 'N';
        t.Dynamic.StationType = t.Kind == kKindAisStation ? (kind == 8 ? 41 : 23) : (kind < 4 ? 1 : 2);
        t.Static.ShipType = 20 + slot % 11;
        t.Dynamic.Heading = t.Kind == kKindAisStation ? 4095 : uint16_t((slot * 37) % 3600);
        t.Dynamic.CogTenths = t.Dynamic.Heading;
        t.Dynamic.Rot = int8_t(slot % 20 - 10);
        t.Cog = t.Kind == kKindAisStation ? 1023.0f : float((slot * 37) % 360);
        t.Sog = t.Kind == kKindAisStation ? 1023.0f : float(slot % 20);
        t.Activated = slot % 10 == 0;
        v.ScreenToGeo(QPoint(20 + (slot * 613) % 1240, 20 + (slot * 389) % 984), t.Pos);
    }
    korvan::core::IniGlobals.targets_show_name = true;
    scene = std::move(out);
    return scene.get();
}

void BM_PaintTargets2000(benchmark::State& state)
{
    Scene* s = MakeScene();
    if (!s) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    QImage bitmap(1280, 1024, QImage::Format_RGB32);
    OverlayFrame frame;
    frame.pixelsPerNm = 400;
    frame.pixelsPerMm = 3.78f;
    frame.densityPerMm = 3;
    frame.zoomStep = ZoomStepForScale(30000);
    TargetsLayer layer(s->program);
    QPainter canvas(&bitmap);
    OverlayCanvas on{bitmap, canvas, s->view, frame, {1.0f, 0.0f, bitmap.rect(), 0, 0}};
    layer.Paint(on, true);  // warms the fonts and the label texts
    // With own ship moving, each pass computes every target's CPA again (a pass after a new own
    // position); else the pass is one between two position updates.
    const bool ownShipMoving = state.range(0) != 0;
    int32_t nudge = 1;
    uint64_t allocations = 0, heapAllocations = 0;
    for (auto _ : state) {
        bitmap.fill(Qt::white);
        if (ownShipMoving) s->program.own.position.lat += (nudge = -nudge);
        const uint64_t before = korvan::bench::Allocations(), heapBefore = korvan::bench::HeapAllocations();
        layer.Paint(on, true);
        allocations += korvan::bench::Allocations() - before;
        heapAllocations += korvan::bench::HeapAllocations() - heapBefore;
    }
    state.counters["allocations_per_pass"] = double(allocations) / double(state.iterations());
    state.counters["heap_allocations_per_pass"] = double(heapAllocations) / double(state.iterations());
    state.counters["targets"] = layer.LastCount();
}
double Worst(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// Both passes run with own ship still and moving, seven times, reporting median and worst.
void PassRuns(benchmark::internal::Benchmark* b)
{
    b->ArgName("own_ship_moving")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(7)
        ->ComputeStatistics("worst", Worst)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PaintTargets2000)->Apply(PassRuns);

// The main window's side of a whole overlay pass: the chart box of the bench view, own ship
// under way at the view's centre with the track button down.
class BenchWindow final : public WindowForOverlay {
public:
    explicit BenchWindow(Scene& scene) : scene_(scene) {}
    bool InitialSettingsLoaded() const override { return true; }
    MapView* MainView() const override { return &scene_.view; }
    double ChartScale() const override { return 30000; }
    int ChartDragKind() const override { return -1; }
    bool WholeOverlayEachTick() const override { return false; }
    bool ReplayOn() const override { return false; }
    int RecordingDelaySeconds() const override { return 0; }
    bool OwnShipDataReady() const override { return true; }
    OwnShipForOverlay OwnShip() const override
    {
        const OwnShipForTargets& own = scene_.program.own;
        OwnShipForOverlay out;
        out.position = own.position;
        out.positionValid = own.positionValid;
        out.heading = own.courseOverGround;
        out.headingCounter = 10;
        out.headingSensorCurrent = true;
        out.courseOverGround = own.courseOverGround;
        out.speedOverGround = own.speedOverGround;
        out.timeouts = {10, 10, 10, 10};
        return out;
    }
    QSize ChartBoxSize() const override { return {1280, 1024}; }
    void CopyToScreen(const QRect&) override {}
    TrackChoices TrackSettings() const override { return {.trackButtonDown = true}; }
    bool ForcedTrackPoint() const override { return false; }
    void ClearForcedTrackPoint() override {}
    void RecordTrackPoint() override {}
    std::optional<ce::GeoPoint> LastTrackPoint() const override { return std::nullopt; }
    int ClockMinute() const override { return 0; }
    int32_t ClockTime() const override { return 1'700'000'000; }
    void ShowChartTimerRedrawing() override {}
    void HideChartTimer() override {}
    void FollowMainViewOnOverview() override {}
    bool TakeChartUpdateMove() override { return false; }
    void SetZoomStep(int) override {}
    // No route is being drawn.
    const korvan::core::R_typ& RouteInHand() const override { return route_; }
    int32_t PointsPlaced() const override { return 0; }
    void MovePointerTo(QPoint) override {}

private:
    Scene& scene_;
    korvan::core::R_typ route_;
};

// The layers of other painters: the target layers; the routes and the recorded track are drawn
// into the chart image after a chart repaint, not on a pass.
class BenchPainters final : public PaintersForOverlay {
public:
    explicit BenchPainters(ProgramForTargetPainting& program) : ring(program), targets(program) {}
    void PaintLayer(OverlayLayer layer, OverlayCanvas& on, bool tick) override
    {
        if (layer == OverlayLayer::AisActivationRing) ring.Paint(on, tick);
        if (layer == OverlayLayer::Targets) targets.Paint(on, tick);
    }
    void PaintChartLayer(QPainter&, bool) override {}
    void DrawTrackTimeLabel(QPainter&, QPoint, int, int32_t, int) override {}
    AisActivationRingLayer ring;
    TargetsLayer targets;
};

void BM_OverlayPass2000(benchmark::State& state)
{
    Scene* s = MakeScene();
    if (!s) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return;
    }
    BenchWindow window(*s);
    BenchPainters painters(s->program);
    OverlayPainter painter(window, painters);
    painter.RepaintChart();
    painter.PaintOverlay(true);  // warms the fonts, the label texts and the CPA values
    const bool ownShipMoving = state.range(0) != 0;
    int32_t nudge = 1;
    uint64_t allocations = 0, heapAllocations = 0;
    for (auto _ : state) {
        if (ownShipMoving) s->program.own.position.lat += (nudge = -nudge);
        const uint64_t before = korvan::bench::Allocations(), heapBefore = korvan::bench::HeapAllocations();
        painter.PaintOverlay(true);
        allocations += korvan::bench::Allocations() - before;
        heapAllocations += korvan::bench::HeapAllocations() - heapBefore;
    }
    state.counters["allocations_per_pass"] = double(allocations) / double(state.iterations());
    state.counters["heap_allocations_per_pass"] = double(heapAllocations) / double(state.iterations());
    state.counters["targets"] = painters.targets.LastCount();
}
BENCHMARK(BM_OverlayPass2000)->Apply(PassRuns);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { scene.reset(); });
}
