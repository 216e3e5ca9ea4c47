/*
 * Finds the cross-track limit line or turn arc of ActiveRoute under a chart position, and turns a
 * dragged position into a leg distance or a turn radius. Nearest points are found between plane
 * points in radians, then measured in nautical miles along rhumb lines and compared in pixels
 * through PixelsPerNm. Turn points and leg courses must be up to date, as nothing is recomputed
 * here. An exception is logged and answered like a miss.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

#include "core/helpers/Geometry.h"
#include "core/route/RouteHelpers.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace geo = ce::geo;

namespace {

// Within this many pixels of a line or arc the mouse is on it.
constexpr double kHitPixels = 10.0;
// Cross-track corridors narrower than this are not offered for dragging.
constexpr double kMinCorridorPixels = 20.0;

ce::GeoPoint Position(const WP_typ& wp) { return {wp.lon, wp.lat}; }

double RlDistance(const ce::GeoPoint& a, const ce::GeoPoint& b) {
    double d = 0, brg = 0;
    RhumbLineDistBrg(d, brg, a, b);
    return d;
}

// The last waypoint starts no leg, so results run from 0 to count - 2.
int InLegRange(int result, const R_typ& route) { return result >= 0 && result <= route.count - 2 ? result : -1; }

}  // namespace

int HitTestRouteLeg(const ce::GeoPoint& position) {
    const R_typ* route = ActiveRoute;
    if (!route || route->count < 2) return -1;
    try {
        const int count = std::min(route->count, kRouteMaxWaypoints);
        double best = DBL_MAX;
        int result = -1;
        const PlanePoint p = ToRadians(position);
        for (int i = 0; i <= count - 2; ++i) {
            const WP_typ& wp = route->waypoints[i];
            if (wp.legGeometry != 0) continue;
            const double xtdNm = (wp.xtd != 0 ? wp.xtd : route->defaultXtd) * 0.01;
            // With an xtd of 10 (0.1 NM), 100 pixels per NM make 10 pixels and skip the leg, while
            // 300 make 30 and keep it.
            if (xtdNm * PixelsPerNm < kMinCorridorPixels) continue;
            PlanePoint foot;
            const double s = ClosestPointOnLine(ToRadians(wp.turnEnd), ToRadians(route->waypoints[i + 1].turnStart), p,
                                                foot, false, false);
            const double d = RlDistance(position, FromRadians(foot));
            // The limit line is tested, not the leg itself: for 0.1 NM at 300 pixels per NM, d
            // must lie between about 0.067 and 0.133 NM. As d has no sign, this covers the limits
            // on both sides; s decides between several legs that match.
            if (s < best && std::fabs(xtdNm - d) * PixelsPerNm < kHitPixels) {
                best = s;
                result = i;
            }
        }
        return InLegRange(result, *route);
    } catch (const std::exception& e) {
        win::LogError("HitTestRouteLeg", e.what());
        return -1;
    }
}

bool DistanceToRouteLeg(const ce::GeoPoint& position, int leg, double& distanceNm, double& bearingRad) {
    const R_typ* route = ActiveRoute;
    if (!route || leg < 0 || leg >= route->count - 1 || leg >= kRouteMaxWaypoints - 1) return false;
    try {
        PlanePoint foot;
        ClosestPointOnSegment(ToRadians(route->waypoints[leg].turnEnd), ToRadians(route->waypoints[leg + 1].turnStart),
                              ToRadians(position), foot);
        const ce::GeoPoint f = FromRadians(foot);
        distanceNm = 0;
        bearingRad = 0;
        // A position exactly on the leg has no bearing to compute and keeps the zeros.
        if (f != position) return geo::RL_InvPosComputation(position, f, &distanceNm, &bearingRad) == 0;
        return true;
    } catch (const std::exception& e) {
        win::LogError("DistanceToRouteLeg", e.what());
        return false;
    }
}

int HitTestRouteTurn(const ce::GeoPoint& position) {
    const R_typ* route = ActiveRoute;
    if (!route || route->count <= 2) return -1;
    try {
        const int count = std::min(route->count, kRouteMaxWaypoints);
        double best = DBL_MAX;
        int result = -1;
        for (int i = 1; i <= count - 2; ++i) {
            const WP_typ& wp = route->waypoints[i];
            const double radiusNm = TurnRadiusHundredths(*route, i) * 0.01;
            // On the waypoint mark no arc is reported, even where a small radius puts the arc
            // there.
            if (RlDistance(Position(wp), position) * PixelsPerNm < kHitPixels) continue;
            double dC = 0, bC = 0;
            RhumbLineDistBrg(dC, bC, wp.turnCentre, position);
            // How far the position lies from the full turn circle, inside or outside it; the angle
            // test below narrows the circle to the arc.
            const double e = std::fabs(radiusNm - dC);
            if (e >= best) continue;
            best = e;
            if (e * PixelsPerNm >= kHitPixels) continue;
            const double incoming = route->waypoints[i - 1].legCourse;
            const double g = AngleDifference(wp.legCourse, incoming);
            double k = AngleDifference(bC, incoming);
            // Both branches make k the angle along the arc, 0 at the turn start and |g| at the
            // turn end. For courses 90 then 0 and a bearing of 135 from the centre, k is 45 of 90
            // degrees, the middle of the arc.
            if (g < 0) {
                k = 90 - k;
            } else {
                k += 90;
                if (k >= 360) k -= 360;
            }
            if (k > 0 && std::fabs(k) < std::fabs(g)) result = i;
        }
        return InLegRange(result, *route);
    } catch (const std::exception& e) {
        win::LogError("HitTestRouteTurn", e.what());
        return -1;
    }
}

bool TurnRadiusFromDrag(const ce::GeoPoint& position, int waypoint, double& radiusNm) {
    const R_typ* route = ActiveRoute;
    if (!route || waypoint < 1 || waypoint >= route->count - 1 || waypoint >= kRouteMaxWaypoints - 1) return false;
    try {
        const WP_typ& wp = route->waypoints[waypoint];
        PlanePoint foot;
        // Only the part of the drag along the line from waypoint to centre counts, because the
        // arc's midpoint moves on that line.
        ProjectPointOnLine(ToRadians(Position(wp)), ToRadians(wp.turnCentre), ToRadians(position), foot);
        double d = 0, bF = 0, dCentre = 0, bC = 0;
        RhumbLineDistBrg(d, bF, Position(wp), FromRadians(foot));
        RhumbLineDistBrg(dCentre, bC, Position(wp), wp.turnCentre);
        // The foot lies on the far side of the waypoint from the centre, where no arc can reach.
        if (std::fabs(AngleDifference(bF, bC)) > 90) {
            radiusNm = 0;
            return true;
        }
        // m is half the angle between the legs. The centre lies radius / s from the waypoint and
        // the arc's midpoint one radius nearer, so d = radius / s - radius. For a 90 degree turn s
        // is 0.7071, and d = 0.2071 NM gives a radius of 0.5 NM.
        const double m = std::fabs(180.0 - AngleDifference(route->waypoints[waypoint - 1].legCourse, wp.legCourse)) * 0.5;
        const double s = std::sin(geo::deg2rad(m));
        // Without a course change s is 1 and the division below would be by zero.
        if (s == 0 || 1 - s == 0) return false;
        radiusNm = s * d / (1 - s);
        return true;
    } catch (const std::exception& e) {
        win::LogError("TurnRadiusFromDrag", e.what());
        return false;
    }
}

}  // namespace korvan::core
