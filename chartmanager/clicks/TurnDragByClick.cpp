// A waypoint's turn radius dragged on the chart: a click on the turn arc takes it in hand, the
// pointer sets the radius, the next click stores it; a right click on the arc clears it.

#include "chartmanager/clicks/ChartClicks.h"

#include <algorithm>
#include <cmath>

#include "core/route/RouteHelpers.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {
constexpr double kSmallestDragNm = 0.01;
constexpr double kLargestDragNm = 1.00;
constexpr uint8_t kNoTrackControl = 3;  // tc_ap_type without a track-control autopilot
constexpr int kTurnDragMinWaypoints = 3;
}  // namespace

uint16_t DragHundredths(double nm)
{
    return uint16_t(std::floor(std::clamp(nm, kSmallestDragNm, kLargestDragNm) * 100.0 + 1e-9));
}

uint16_t DraggedTurnRadius(double nm, bool trackControlAvailable, uint16_t smallestRadius)
{
    const uint16_t radius = DragHundredths(nm);
    return trackControlAvailable && radius > 0 && radius < smallestRadius ? smallestRadius : radius;
}

bool ChartClicks::StartTurnDrag()
{
    ChartClickState& s = State;
    const core::R_typ& route = WorkedRoute();
    if (route.count < kTurnDragMinWaypoints || route.routeId == kRouteNotStored) return false;
    const int turn = core::HitTestRouteTurn(s.CursorGeo);
    if (turn < 0) return false;
    TakeDragInHand(s.TurnDragWaypoint, turn);
    return true;
}

void ChartClicks::TakeDragInHand(int32_t& drag, int index)
{
    ChartClickState& s = State;
    drag = index;
    s.MovedWaypoint = index == WorkedRoute().count - 1 ? index : index + 1;
    ShowInHandAtOnce();
}

// One move of a pixel shows what was just taken in hand following the pointer.
void ChartClicks::ShowInHandAtOnce()
{
    window_.RequestOverlayRedraw();
    const QPoint at = State.CursorPoint;
    MapBoxMouseMove(at.x() + 1, at.y());
}

void ChartClicks::PutDragDown(int32_t& drag, bool lane)
{
    ChartClickState& s = State;
    const int w = drag;
    if (w < WorkedRoute().count - 1) {
        StoreLegValuesOf(lane ? LaneWaypointOf(w) : w);
        window_.RequestOverlayRedraw();
        window_.RouteChanged();
    }
    drag = s.MovedWaypoint = -1;
}

void ChartClicks::StoreLegValuesOf(int w)
{
    const core::R_typ& route = WorkedRoute();
    if (w < 0 || w >= route.count) return;
    const bool forward = State.RouteForward;
    const int32_t stored = forward ? w + 1 : route.count - w;
    const uint16_t lane = forward ? route.waypoints[w].xtd : w >= 1 ? route.waypoints[w - 1].xtd : uint16_t(0);
    window_.RewriteStoredLegValues(stored, route.waypoints[w].turnRadius, lane);
}

void ChartClicks::FollowTurnDrag()
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    double radiusNm = 0.0;
    if (s.TurnDragWaypoint >= route.count || !core::TurnRadiusFromDrag(s.CursorGeo, s.TurnDragWaypoint, radiusNm)) return;
    const core::SettingsBlock_typ& settings = core::SettingsBlock;
    route.waypoints[s.TurnDragWaypoint].turnRadius =
        DraggedTurnRadius(radiusNm, settings.tc_ap_type != kNoTrackControl, settings.tc_radius_min);
}

void ChartClicks::EndTurnDrag() { PutDragDown(State.TurnDragWaypoint, false); }

}  // namespace korvan::chartmanager::clicks
