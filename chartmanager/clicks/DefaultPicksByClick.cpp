// A left click that no tool took: what lies under it is shown in its window, in this order: own
// ship (as an AIS target) and the targets in the target window, a NAVTEX message in the NAVTEX
// window; on the monitored route the click picks its start or next waypoint; the curved EBL's
// end point or final leg is taken up for dragging, or the drag in hand ends; a tide or stream
// station in the tide window, a tide or stream object of the charts in the chart engine's tide
// window, piracy incidents in the piracy window. Else a light or the
// acknowledge action may take it, and a real press zooms in on it.
//
// With the camera control on, a click on its marker (the point the camera looks at) picks the
// marker up or drops it; a target clicked while the marker is held becomes the camera's target,
// and a click on the camera's target lets it go and picks the marker up again.

#include "chartmanager/clicks/ChartClicks.h"

#include <algorithm>
#include <vector>

#include "chartview/MapView.h"
#include "core/navtex/NavtexStore.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

constexpr int32_t kNoTarget = -1;
constexpr int32_t kRadar2FirstNumber = 3000;
constexpr int8_t kFirstAisKind = 4;
constexpr int8_t kLastAisKind = 7;
constexpr int8_t kSeismicStreamerKind = 8;
// At the smallest scales the markers lie on each other: the open NAVTEX window takes the choice.
constexpr int32_t kNavtexPickBelowStep = 18;

bool Pickable(const TargetOnChart& t, PickableTargets pickable)
{
    if (t.kind >= 0 && t.kind < kFirstAisKind) return t.id < kRadar2FirstNumber ? pickable.radar1 : pickable.radar2;
    if (t.kind <= kLastAisKind) return t.kind >= kFirstAisKind && pickable.ais;
    return t.kind == kSeismicStreamerKind;
}

bool HasPositions(const core::navtexmsgtyp& m) { return m.position.lat != 0 || !m.positions.empty(); }

bool MarkerWithin(const core::navtexmsgtyp& m, QPoint at,
                  const std::function<std::optional<QPoint>(const ce::GeoPoint&)>& pixelOf)
{
    const auto near = [&](const ce::GeoPoint& p) {
        const std::optional<QPoint> pixel = pixelOf(p);
        return pixel.has_value() && WithinObjectHit(*pixel, at);
    };
    if (m.position.lat != 0 && near(m.position)) return true;
    for (const ce::GeoPoint& p : m.positions)
        if (near(p)) return true;
    return false;
}

}  // namespace

int32_t TargetPickedAt(const std::vector<TargetOnChart>& targets, QPoint at, int32_t selected, PickableTargets pickable)
{
    bool selectedThere = false;
    for (const TargetOnChart& t : targets) {
        if (!WithinPixels(t.screen, at, kOwnShipHitPx) || !Pickable(t, pickable)) continue;
        if (t.slot != selected) return t.slot;
        selectedThere = true;
    }
    return selectedThere ? selected : -1;
}

int32_t NavtexMessageAt(std::span<const core::navtexmsgtyp> ring, int32_t lastPicked, QPoint at,
                        const std::function<std::optional<QPoint>(const ce::GeoPoint&)>& pixelOf)
{
    const int32_t size = int32_t(std::min<size_t>(ring.size(), size_t(core::kNavtexRingSize)));
    if (size == 0) return -1;
    const int32_t start = lastPicked >= 0 && lastPicked < size ? lastPicked + 1 : 0;
    for (const bool readPass : {false, true})
        for (int32_t k = 0; k < size; ++k) {
            const int32_t i = (start + k) % size;
            const core::navtexmsgtyp& m = ring[size_t(i)];
            const bool read = m.aged != 0 && m.kept == 0;
            if (m.listed == 0 || read != readPass || !HasPositions(m)) continue;
            if (MarkerWithin(m, at, pixelOf)) return i;
        }
    return -1;
}

void ChartClicks::DefaultChain(ClickSender sender, QPoint at)
{
    if (ownShipHit_ && window_.ToolDown(ToolButton::Ais)) {
        if (window_.CameraMarkerAt(at)) return ToggleCameraMarker(CameraTexts::Clear);
        return window_.ShowOwnShipAsTarget();
    }
    if (TargetClick(at)) return;
    if (window_.CameraMarkerAt(at)) return ToggleCameraMarker(CameraTexts::ClearWhenHeld);
    if (NavtexClick()) return;
    if (window_.RouteMonitoringActive() && NextWaypointClick(sender)) return;
    // The drag starts or ends where the operator clicked: the pointer stays there (no common tail).
    if (window_.CurvedEblTakesClick(State.CursorGeo)) return;
    if (window_.TideStationTakesClick(at)) return;
    if (ChartObjectsAndPiracyClick()) return;
    if (window_.ManualUpdateTakesClick(MouseButton::Left, State.CursorGeo)) return window_.PaintOverlay();

    const bool routeInHand = WorkedRoute().state >= kRouteDrawing;
    if ((!routeInHand && window_.LightSelectionTakesClick(at, MouseButton::Left)) || window_.AcknowledgeFromChart()) return;
    if (sender != ClickSender::None && window_.ScaleStep() >= 1) ZoomInAt(at);
    CommonTail(MouseButton::Left);
}

// Targets are tested at the click itself, not at the cursor point.
bool ChartClicks::TargetClick(QPoint at)
{
    const PickableTargets pickable{.ais = window_.ToolDown(ToolButton::Ais),
                                   .radar1 = window_.ToolDown(ToolButton::Arpa1),
                                   .radar2 = window_.ToolDown(ToolButton::Arpa2)};
    const std::vector<TargetOnChart> targets = window_.TargetsOnChart();
    const int32_t first = TargetPickedAt(targets, at, kNoTarget, pickable);
    if (first < 0) return false;
    const int32_t camera = window_.CameraTarget();
    // The marker in hand: the camera takes the target.
    if (first != camera && window_.CameraMarkerHeld()) {
        window_.SetCameraTarget(first);
        window_.HoldCameraMarker(false);
        window_.SelectAndShowTarget(first);
        return true;
    }
    // The click steps past the selected target to the next one there. The camera's target met
    // first is let go, and the marker is in hand again.
    const int32_t picked = first == camera ? first : TargetPickedAt(targets, at, window_.SelectedTarget(), pickable);
    if (picked == camera) {
        window_.SetCameraTarget(kNoTarget);
        window_.ClearCameraTargetTexts();
        window_.HoldCameraMarker(true);
        return true;
    }
    window_.SelectAndShowTarget(picked);
    return true;
}

void ChartClicks::ToggleCameraMarker(CameraTexts texts)
{
    const bool held = window_.CameraMarkerHeld();
    if (held) window_.SetCameraTarget(kNoTarget);
    if (texts == CameraTexts::Clear || !held) window_.ClearCameraTargetTexts();
    window_.HoldCameraMarker(!held);
}

bool ChartClicks::NavtexClick()
{
    chartview::MapView* view = window_.MainView();
    if (view == nullptr || !window_.NavtexMarkersShown()) return false;
    if (window_.ScaleStep() >= kNavtexPickBelowStep && window_.NavtexWindowVisible()) return false;
    const auto pixelOf = [view](const ce::GeoPoint& p) -> std::optional<QPoint> {
        QPoint pixel;
        if (!view->GeoToScreen(p, pixel)) return std::nullopt;
        return pixel;
    };
    const int32_t index = NavtexMessageAt(core::NavtexRing, State.LastNavtexPicked, State.CursorPoint, pixelOf);
    if (index < 0) return false;
    State.LastNavtexPicked = index;
    window_.OpenNavtexMessage(index);  // a message the window does not list ends the click too
    return true;
}

bool ChartClicks::ChartObjectsAndPiracyClick()
{
    chartview::MapView* view = window_.MainView();
    if (view == nullptr) return false;
    chartview::MapView::SpecialObjectRecord special;
    std::vector<ce::GeoId> incidents;
    if (view->SearchObjectsAt(State.CursorGeo, kObjectHitPx, &special, &incidents)) {
        window_.ShowChartTideObject(special.id);  // the click ends here even when it cannot be read
        return true;
    }
    return !incidents.empty() && window_.ShowPiracyIncidents(incidents);
}

}  // namespace korvan::chartmanager::clicks
