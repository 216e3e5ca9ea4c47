#pragma once
// The monitored route as one axis for the rendezvous planner: places on the straight parts of
// its legs and on its turn arcs, their positions and courses, and their along-route distance
// from the own ship's reference, the turn start of the waypoint the own ship is heading for.
// Distances NM, courses degrees unless a name says otherwise.

#include <cstdint>
#include <optional>

#include "core/helpers/Geometry.h"
#include "core/state/RouteRecord.h"
#include "targets/RdvRoute.h"

namespace korvan::targets::rdv {

// A flat plane of nautical miles around one position: good for the short distances between a
// target and the legs it may lie on.
struct LocalPlane {
    ce::GeoPoint origin;
    double cosLat;
    explicit LocalPlane(const ce::GeoPoint& o);
    core::PlanePoint operator()(const ce::GeoPoint& p) const;
};

double DistanceNm(const core::PlanePoint& a, const core::PlanePoint& b);
double NormalisedDeg(double deg);
double BearingDeg(const ce::GeoPoint& from, const ce::GeoPoint& to);
bool Travel(const ce::GeoPoint& from, double bearingDeg, double distanceNm, ce::GeoPoint& out);

// The straight part of leg i: from the turn end of waypoint i to the turn start of waypoint i + 1.
const ce::GeoPoint& StraightStart(const core::R_typ& r, int i);
const ce::GeoPoint& StraightEnd(const core::R_typ& r, int i);
// Arc and straight of waypoint m: what the route runs from its turn start to the next turn start.
double Stretch(const core::R_typ& r, int m);
// The turned angle of waypoint m (0 for the first waypoint, which has no turn).
double TurnAngleDeg(const core::R_typ& r, int m);
// How far `p` (on segment a-b) lies from a, as a fraction of the segment.
double FractionAlong(const core::PlanePoint& a, const core::PlanePoint& b, const core::PlanePoint& p);
// The length of leg i's straight part as the route gives it (the plane's when it gives none).
double StraightLength(const core::R_typ& r, int i, const core::PlanePoint& a, const core::PlanePoint& b);

// The point at `distanceNm` from the turn end of waypoint m along its straight part, with the
// straight's course; false when the position cannot be computed.
bool OnStraight(const core::R_typ& r, int m, double distanceNm, RDVPoint& p);
// The point of the turn arc of waypoint m after the turned angle, with the course there.
bool OnArc(const core::R_typ& r, int m, double turnedDeg, RDVPoint& p);

// One place on the route.
struct RoutePlace {
    enum class Piece { Straight, Turn };
    Piece piece = Piece::Straight;
    int index = 0;          // the leg of a straight part, the waypoint of a turn
    double intoNm = 0;      // from the piece's start (turn end of a straight, turn start of a turn)
    double offNm = 0;       // how far the projected position lies from the place
};

// Where the nearest place of the route lies: straight parts of legs `firstStraight` on, turns of
// waypoints `firstTurn` on (a turn competes through the point of its chord nearest to the
// position, carried onto the arc at the same fraction of the turn); none farther than `reachNm`.
// Ties keep the earlier piece, a straight before the turn that follows it.
std::optional<RoutePlace> ProjectOnRoute(const core::R_typ& r, const ce::GeoPoint& position, int firstStraight,
                                         int firstTurn, double reachNm);

// The along-route distance of the turn start of waypoint m from that of waypoint k (negative
// behind it).
double TurnStartAlong(const core::R_typ& r, int k, int m);
// The along-route distance of a place from the turn start of waypoint k.
double AlongRoute(const core::R_typ& r, int k, const RoutePlace& place);
// The position and course of a place into `p`.
bool PlaceOnRoute(const core::R_typ& r, const RoutePlace& place, RDVPoint& p);
// The route's course at a place, degrees.
double CourseAt(const core::R_typ& r, const RoutePlace& place);
// The place at along-route distance `alongNm` from the turn start of waypoint k; none before the
// route's start or beyond its end.
std::optional<RoutePlace> PlaceAtAlong(const core::R_typ& r, int k, double alongNm);

}  // namespace korvan::targets::rdv
