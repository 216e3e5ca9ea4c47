#pragma once
// Helpers of the route record: the derived values of a route (turn points, turn arcs, straight
// leg lengths, the turn-problem flag), waypoint look-ups, leg times, copies of routes and of
// waypoint ranges, and the hit tests of the chart mouse handlers on the cross-track limits and
// turn arcs. Operations without a route argument (or given nullptr) work on ActiveRoute.
//
// After an edit, callers recompute in this order: ComputeWaypointTurn for every slot
// 0..count-1, then UpdateRouteFlag, then ComputeRouteLeg for every slot. No slot outside
// 0..550 is ever addressed. Main thread only.

#include <cstdint>
#include <string_view>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// turnProblem := some route waypoint without a stay has noTurnArc set.
void UpdateRouteFlag(R_typ* route = nullptr);

// Turn start, end and centre of waypoint i (0..499) of ActiveRoute and its noTurnArc flag;
// i = count places turnStart of that slot at the main window's chart cursor.
void ComputeWaypointTurn(int i);
// legStraight and turnArc of waypoint i (0..499) of ActiveRoute.
void ComputeRouteLeg(int i);
// All three in that order over every waypoint of ActiveRoute: its turns, its turn-problem flag
// and the lengths the route's table, report and timing add up.
void ComputeRouteGeometry();

// The slot of the waypoint with that number (and id, unless id is 0), or -1.
int FindWaypoint(const int& number, const R_typ* route, const int32_t& id);
// The route or one of its stored waypoints carries the object-store id.
bool RouteHasWaypointId(const int32_t& id, const R_typ* route);
// At the first waypoint with that id the route runs against the numbering.
bool WaypointNumbersDescendAt(const int32_t& id, const R_typ* route);

// Time (days) of the legs from waypoint `from` to waypoint `to` with a planned speed, and the
// distance (NM) of the legs without one (the caller applies its own speed); stays count as
// time. False, with both 0, for a route or range that does not qualify.
// While the waypoint panel is shown, a `from` that is the current waypoint counts own ship's
// distance to it.
bool RouteLegTimes(const R_typ* route, int from, int to, double& timedDays, double& untimedNm);
// The same from waypoint `from` itself, without own ship's distance to it: the legs between two
// times planned at waypoints.
bool LegTimesBetweenWaypoints(const R_typ* route, int from, int to, double& timedDays, double& untimedNm);
bool TimeToWaypoint(const R_typ* route, int to, double& timedDays, double& untimedNm);

// Hit tests of ActiveRoute for a chart position: the leg whose cross-track limit line lies
// within 10 pixels, or the waypoint whose turn arc does; -1 for none.
int HitTestRouteLeg(const ce::GeoPoint& position);
int HitTestRouteTurn(const ce::GeoPoint& position);
// Distance (NM) and bearing (radians) from the position to the nearest point of leg i.
bool DistanceToRouteLeg(const ce::GeoPoint& position, int leg, double& distanceNm, double& bearingRad);
// The turn radius (NM) that puts the midpoint of waypoint i's arc under the dragged position.
bool TurnRadiusFromDrag(const ce::GeoPoint& position, int waypoint, double& radiusNm);

// Copies n slots (whole, with remarks) from srcStart of `source` to destStart of
// `destination`, as many as fit below slot 500; source and destination may be one route.
void CopyRouteWaypoints(R_typ* destination, const R_typ* source, int destStart, int srcStart, int n);
// The header and the used slots (route waypoints and further points) of `source` into
// `destination`; its other slots keep their contents.
void CopyRoute(const R_typ* source, R_typ* destination);

// Turn radius of waypoint i in 0.01 NM: its own, or the route default when 0.
int TurnRadiusHundredths(const R_typ& route, int i);

// The chart scale a waypoint's remarks ask for when the ship passes it: "Scale 1:" (any case) at
// their start, followed by digits; the denominator when it lies in 1000..500000, else 0.
int32_t ChartScaleOfRemarks(std::string_view remarks);

}  // namespace korvan::core
