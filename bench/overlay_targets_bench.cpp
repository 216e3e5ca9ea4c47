// The overlay pass's target layer: 2000 targets of the target table painted over the real NOAA
// cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) shown at 1:30000 in a
// 1280x1024 chart view, the targets spread over the view: AIS class A and B vessels (a tenth
// activated, with vectors and labels), radar targets, aids to navigation and base stations.
//  - BM_PaintTargets2000: one pass of the target loop (screen points, CPA and bow crossing of
//    every slot, then every symbol) onto the overlay bitmap; the median and worst of seven
//    repetitions, the allocations per pass with operator new and all heap allocations per pass.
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
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/NoaaChartView.h"
#include "core/CoreNeeds.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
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
    void RaiseAlert(int32_t, korvan::AlertType, const std::string&) override {}
    void RectifyAlert(int32_t, korvan::AlertType) override {}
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
    uint64_t allocations = 0, heapAllocations = 0;
    for (auto _ : state) {
        bitmap.fill(Qt::white);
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

BENCHMARK(BM_PaintTargets2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("worst", Worst)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene.reset();
    return 0;
}
