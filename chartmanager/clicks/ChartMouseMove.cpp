// The chart box's mouse move: the cursor point and its chart position, the waypoint of the
// monitored route, the leg label and the tide or stream station under the pointer, the point of a route being drawn, the
// point being moved, the camera marker and the curved EBL's handle in hand follow the pointer,
// and the overlay is repainted at once while the bearing tool's end, an index line's preview,
// the camera marker, the curved EBL or a window's mark in hand follows it or a waypoint is
// hovered, else once for a hover result found.

#include "chartmanager/clicks/ChartClicks.h"

#include <cstdlib>

#include "chartmanager/ChartLights.h"
#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

constexpr int kActivityMovePx = 1;

bool Hovers(QPoint p, QPoint cursor) { return std::abs(p.x() - cursor.x()) < kHoverPx && std::abs(p.y() - cursor.y()) < kHoverPx; }

void PlaceWaypoint(core::WP_typ& wp, QPoint screen, const ce::GeoPoint& geo)
{
    wp.screenX = screen.x();
    wp.screenY = screen.y();
    wp.lon = geo.lon;
    wp.lat = geo.lat;
}

}  // namespace

void ChartClicks::MapBoxMouseMove(int x, int y)
{
    ChartClickState& s = State;
    const QPoint at(x, y);
    if (at == s.CursorPoint || x > window_.ScreenWidth() || !window_.StartupComplete()) return;
    if (std::abs(x - s.CursorPoint.x()) > kActivityMovePx || std::abs(y - s.CursorPoint.y()) > kActivityMovePx) {
        window_.RegisterOperatorActivity();
        s.CursorMoved = true;
    }
    window_.ShowNoticeHint(at);
    s.MouseLocation = 0;
    s.CursorPoint = at;
    chartview::MapView* view = window_.MainView();
    if (view == nullptr || !view->ScreenToGeo(at, s.CursorGeo)) return;

    HoverTests();

    // The point being placed while a route is drawn follows the pointer.
    core::R_typ& route = WorkedRoute();
    if (route.state == kRouteDrawing && s.DrawPointIndex >= 0 && s.DrawPointIndex < core::kRouteMaxWaypoints) {
        PlaceWaypoint(route.waypoints[s.DrawPointIndex], s.CursorPoint, s.CursorGeo);
        window_.UpdateWaypointRow(s.DrawPointIndex - 1);
        window_.UpdateWaypointRow(s.DrawPointIndex);
    }

    // A lane width or a turn radius in hand follows the pointer.
    if (route.state == kRouteEditing && s.LaneDragLeg >= 0) {
        FollowLaneDrag();
        window_.UpdateWaypointRow(s.LaneDragLeg);
    } else if (route.state == kRouteEditing && s.TurnDragWaypoint >= 0) {
        FollowTurnDrag();
        window_.UpdateWaypointRow(s.TurnDragWaypoint);
    }

    // A waypoint picked for moving follows the pointer, with the rubber band from the one before.
    if (s.LaneDragLeg < 0 && s.TurnDragWaypoint < 0 && s.MovedWaypoint > 0 && route.state == kRouteEditing &&
        s.MovedWaypoint <= route.count) {
        const int n = s.MovedWaypoint;
        const int p = n > 1 ? n - 2 : 0;
        PlaceWaypoint(route.waypoints[n - 1], s.CursorPoint, s.CursorGeo);
        s.RubberBandOrigin = QPoint(route.waypoints[p].screenX, route.waypoints[p].screenY);
        if (n > 1) window_.UpdateWaypointRow(n - 2);
        window_.UpdateWaypointRow(n - 1);
    }

    // The camera marker in hand follows the pointer.
    const bool markerHeld = window_.CameraMarkerHeld();
    if (markerHeld) window_.MoveCameraMarker(s.CursorGeo, s.CursorPoint);

    // The vertex picked on the Manual Update window's Metrics page follows the pointer.
    const bool vertexDrag = window_.ManualUpdateVertexFollowsPointer(s.CursorGeo);

    // The curved EBL's handle in hand sets its distance or course.
    const bool curvedEblDrag = window_.CurvedEblFollowsPointer(s.CursorGeo);

    // An area selection between its two corner clicks follows the pointer.
    const bool areaDrawn = s.DrawPointIndex == 1 && objects_.DataAreaSelectionActive();
    if (areaDrawn) objects_.AreaCornerFollows(s.FirstPointGeo, s.CursorGeo);

    // The bearing tool's end and the index line's preview follow the pointer at once, and a
    // hovered waypoint keeps its note beside the pointer; otherwise one hover result waiting
    // for its repaint gets it.
    if ((window_.ToolDown(ToolButton::Bearing) && !s.BearingFixed) || s.IndexLineState > kIndexLinePick ||
        s.HoveredLight >= 0 || s.HoveredRouteWaypoint >= 0 || markerHeld || curvedEblDrag || areaDrawn || vertexDrag ||
        window_.PointerMarkFollows() || window_.DragCursorShown()) {
        window_.PaintOverlay();
    } else if (s.LabelHoverPending) {
        s.LabelHoverPending = false;
        window_.PaintOverlay();
    } else if (s.WaypointHoverPending) {
        s.WaypointHoverPending = false;
        window_.PaintOverlay();
    } else if (s.TideHoverPending) {
        s.TideHoverPending = false;
        window_.PaintOverlay();
    }
}

void ChartClicks::HoverTests()
{
    ChartClickState& s = State;
    const int32_t step = window_.ScaleStep();
    // Lights, with "lights cursor info" on: their labels are drawn under the pointer.
    s.HoveredLight = -1;
    s.HoveredLights.clear();
    if (step < kHoverBelowStep && ActiveMapConfig().GetToggle(kKeyLightsCursor)) {
        const std::vector<TMapLightSector>& lights = window_.LightsInView();
        for (size_t i = 0; i < lights.size(); ++i)
            if (Hovers(lights[i].screen, s.CursorPoint)) {
                s.HoveredLights.push_back(int32_t(i));
                s.HoveredLight = int32_t(i);
                s.LabelHoverPending = true;
            }
    }
    s.HoveredRouteWaypoint = -1;
    const core::R_typ& primary = core::PrimaryRoute;
    if (step < kWaypointHoverBelowStep && primary.state == kRouteSelected)
        for (int i = 0; i < primary.count && i < core::kRouteMaxWaypoints; ++i)
            if (Hovers({primary.waypoints[i].screenX, primary.waypoints[i].screenY}, s.CursorPoint)) {
                s.HoveredRouteWaypoint = i;  // the last one wins
                s.WaypointHoverPending = true;
            }
    s.HoveredInfoLabel = -1;
    if (step < kHoverBelowStep) {
        const std::vector<QPoint> labels = window_.InfoLabelPoints();
        for (size_t i = 0; i < labels.size(); ++i)
            if (Hovers(labels[i], s.CursorPoint)) {
                s.HoveredInfoLabel = int32_t(i);
                s.LabelHoverPending = true;
                break;
            }
    }
    // Tide and stream stations: their texts are drawn for the one under the pointer, and go
    // when it leaves.
    const bool tideHovered =
        window_.HoverTideStation(step < kHoverBelowStep ? std::optional<QPoint>(s.CursorPoint) : std::nullopt);
    if (tideHovered || s.TideStationHovered) s.TideHoverPending = true;
    s.TideStationHovered = tideHovered;
}

}  // namespace korvan::chartmanager::clicks
