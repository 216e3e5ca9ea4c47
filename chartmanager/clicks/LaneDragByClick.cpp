// A leg's lane width dragged on the chart: a click on the lane's edge takes it in hand while the
// lanes are shown, the pointer sets the width, the next click stores it; a right click on the
// edge clears it.

#include "chartmanager/clicks/ChartClicks.h"

#include "core/route/RouteHelpers.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {
constexpr int kLaneDragMinWaypoints = 2;
}  // namespace

bool ChartClicks::StartLaneDrag()
{
    ChartClickState& s = State;
    const core::R_typ& route = WorkedRoute();
    if (route.count < kLaneDragMinWaypoints || route.routeId == kRouteNotStored || !window_.LaneEditingOffered()) return false;
    const int leg = core::HitTestRouteLeg(s.CursorGeo);
    if (leg < 0) return false;
    TakeDragInHand(s.LaneDragLeg, leg);
    return true;
}

void ChartClicks::FollowLaneDrag()
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    double distanceNm = 0.0, bearingRad = 0.0;
    if (s.LaneDragLeg >= route.count || !core::DistanceToRouteLeg(s.CursorGeo, s.LaneDragLeg, distanceNm, bearingRad)) return;
    route.waypoints[s.LaneDragLeg].xtd = DragHundredths(distanceNm);
}

void ChartClicks::EndLaneDrag() { PutDragDown(State.LaneDragLeg, true); }

bool ChartClicks::ClearLaneUnderPointer()
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    if (route.count < kLaneDragMinWaypoints || !window_.LaneEditingOffered()) return false;
    const int leg = core::HitTestRouteLeg(s.CursorGeo);
    if (leg < 0 || leg >= route.count - 1) return false;
    route.waypoints[leg].xtd = 0;
    StoreLegValuesOf(LaneWaypointOf(leg));
    window_.RequestOverlayRedraw();
    window_.PaintOverlay();
    window_.RouteChanged();
    return true;
}

}  // namespace korvan::chartmanager::clicks
