/*
 * Derives the turn points, turn arcs and straight leg lengths of ActiveRoute from waypoint
 * positions, leg courses and radii. Each turn is a circle touching both legs, placed from half the
 * angle between them; noTurnArc marks a turn that cannot be sailed so. ComputeRouteLeg measures
 * from one turn's end to the next turn's start, so the turns of all waypoints have to be computed
 * before it.
 */
#include <algorithm>
#include <cmath>

#include "core/helpers/Geometry.h"
#include "core/CoreNeeds.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::core {

namespace geo = ce::geo;

int TurnRadiusHundredths(const R_typ& route, int i) {
    const int own = route.waypoints[i].turnRadius;
    return own != 0 ? own : route.defaultRadius;
}

void UpdateRouteFlag(R_typ* route) {
    if (!route) route = ActiveRoute;
    if (!route) return;
    const int count = std::clamp(route->count, 0, kRouteMaxWaypoints);
    route->turnProblem = 0;
    for (int i = 0; i < count; ++i) {
        const WP_typ& wp = route->waypoints[i];
        // ComputeWaypointTurn sets noTurnArc at every stay, which is no problem of the route.
        if (wp.noTurnArc && wp.stayMinutes == 0) {
            route->turnProblem = 1;
            return;
        }
    }
}

namespace {

ce::GeoPoint Position(const WP_typ& wp) { return {wp.lon, wp.lat}; }

// 10 < d < 350 degrees counts as a deviation of a straight part from its leg course.
bool Deviates(const ce::GeoPoint& from, const ce::GeoPoint& to, double legCourseDeg) {
    double distance = 0, bearing = 0;
    GeodesicDistBrg(distance, bearing, from, to);
    const double d = std::fabs(bearing - legCourseDeg);
    return 10 < d && d < 350;
}

void PlaceAt(const ce::GeoPoint& from, ce::GeoPoint& out, double bearingDeg, double distanceNm) {
    geo::DirPosComputation(from, out, geo::deg2rad(bearingDeg), distanceNm, 0);
}

}  // namespace

void ComputeWaypointTurn(int i) {
    R_typ* route = ActiveRoute;
    if (!route || i < 0 || i >= kRouteMaxWaypoints) return;
    WP_typ& wp = route->waypoints[i];
    const ce::GeoPoint position = Position(wp);
    if (i == 0) {
        wp.turnEnd = position;
        return;
    }
    // The slot behind the last waypoint holds the point under the cursor, so a leg can run there
    // before a waypoint exists.
    if (i == route->count) {
        if (MainWindowForCore* main = MainWindowFor(__func__)) wp.turnStart = main->ChartCursorPosition();
        return;
    }
    const WP_typ& prev = route->waypoints[i - 1];
    const double c = wp.legCourse;
    // b is half the angle between the legs. Courses 90 then 0 give b = 45 and a centre towards
    // -45, north-west; courses 0 then 90 give b = 135, folded to h = 45 with the centre towards
    // 135.
    const double b = (c + 180.0 - prev.legCourse) * 0.5;
    double h = b;
    double centreDirection = c - b;
    if (b > 90) {
        h = 180.0 - b;
        centreDirection = c + h;
    }
    // Courses across north make it negative: 350 then 10 give b = -80, thus h = 80 and a centre
    // towards 90.
    h = std::fabs(h);
    // A course reversal would divide by zero below; 0.1 degrees instead puts the centre about 286
    // NM away for a radius of 0.5 NM.
    if (h == 0) h = 0.1;
    const int radiusHundredths = TurnRadiusHundredths(*route, i);
    const double radiusNm = radiusHundredths * 0.01;

    if (wp.stayMinutes > 0) {
        wp.noTurnArc = 1;
    } else {
        wp.noTurnArc = 0;
        // dc is the distance from the waypoint to the centre, dt to the turn start and end. A 90
        // degree turn of 0.5 NM gives 0.707 and 0.5 NM.
        const double dc = radiusNm / std::sin(geo::deg2rad(h));
        const double dt = dc * std::sin(geo::deg2rad(90.0 - h));
        if (route->state != 2 && i == route->count - 1) {
            wp.turnStart = wp.turnEnd = wp.turnCentre = position;
        } else {
            PlaceAt(position, wp.turnStart, prev.legCourse + 180.0, dt);
            PlaceAt(position, wp.turnEnd, c, dt);
            PlaceAt(position, wp.turnCentre, centreDirection, dc);
        }
        if (route->routeId != kRouteIdSkipsBearingTest && prev.legGeometry == 0) {
            // Where two arcs overlap on a leg, the straight part between them runs backwards and
            // its bearing leaves the leg course.
            if (Deviates(prev.turnEnd, wp.turnStart, prev.legCourse)) wp.noTurnArc = 1;
            if (i < route->count - 1) {
                const WP_typ& next = route->waypoints[i + 1];
                // In an ascending pass next.turnStart still comes from the pass before; (0, 0) is
                // taken as not computed yet.
                if (next.turnStart != ce::GeoPoint{0, 0} && Deviates(wp.turnEnd, next.turnStart, c)) wp.noTurnArc = 1;
            }
        }
    }
    // Done before the minimum radius is checked, so a turn that is only too tight is flagged but
    // keeps its points.
    if (wp.noTurnArc) wp.turnStart = wp.turnEnd = wp.turnCentre = position;

    if (IniGlobals.TrackControlEnabled) {
        const int minimum = SettingsBlock.tc_radius_min;
        if (radiusHundredths < minimum) wp.noTurnArc = 1;
        if (i == CurrentWaypointIndex) {
            const WP_typ& current = PrimaryRoute.waypoints[i];
            double distance = 0, bearing = 0;
            GeodesicDistBrg(distance, bearing, Position(current), current.turnStart);
            // Whole metres from the waypoint to its turn start, read from PrimaryRoute even when
            // ActiveRoute is another record: 0.5 NM gives 926.
            WheelOverDistance = std::trunc(1852.0 * distance);
        }
    }
}

void ComputeRouteLeg(int i) {
    R_typ* route = ActiveRoute;
    if (!route || i < 0 || i >= kRouteMaxWaypoints) return;
    WP_typ& wp = route->waypoints[i];
    if (i == route->count - 1) {
        wp.legStraight = 0;
        wp.turnArc = 0;
        return;
    }
    double straight = 0;
    // Equal points keep the length 0 without a call to the library.
    if (wp.turnEnd != route->waypoints[i + 1].turnStart)
        geo::RL_InvPosComputation(wp.turnEnd, route->waypoints[i + 1].turnStart, &straight, nullptr);
    wp.legStraight = straight;
    if (i == 0) {
        wp.turnArc = 0;
        return;
    }
    float d = std::fabs(float(wp.legCourse - route->waypoints[i - 1].legCourse));
    // Courses 350 and 10 differ by 340, which is a turn of 20 degrees.
    if (d > 180) d = 360 - d;
    // The factor is 0.01 * pi / 180, for hundredths of NM and degrees: 90 degrees at radius 50
    // give 0.785 NM.
    wp.turnArc = d * TurnRadiusHundredths(*route, i) * 0.000174533;
}

void ComputeRouteGeometry() {
    R_typ* route = ActiveRoute;
    if (!route) return;
    const int count = std::clamp(route->count, 0, kRouteMaxWaypoints);
    for (int i = 0; i < count; ++i) ComputeWaypointTurn(i);
    UpdateRouteFlag(route);
    for (int i = 0; i < count; ++i) ComputeRouteLeg(i);
}

}  // namespace korvan::core
