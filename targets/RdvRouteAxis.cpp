/*
 * Converts between positions, places on the route (a piece and a distance into it) and one signed
 * distance along the route. ProjectOnRoute finds a place for a position, AlongRoute gives its
 * distance, PlaceAtAlong goes back from a distance to a place, and PlaceOnRoute turns a place into
 * a position and course. They agree because they share one layout: a waypoint's turn arc comes
 * first, then the straight to the next turn start. The functions hold no state and take the route
 * as a parameter.
 */
#include "targets/RdvRouteAxis.h"

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::targets::rdv {

using ce::GeoPoint;
using core::PlanePoint;
using core::WP_typ;

LocalPlane::LocalPlane(const GeoPoint& o) : origin(o), cosLat(std::cos(ce::geo::nrm2rad(o.lat))) {}

// x runs east and y north. A degree of latitude counts as 60 NM and one of longitude as 60 NM
// times the cosine of the origin's latitude: at 60 degrees north, half a degree of longitude is 15
// NM.
PlanePoint LocalPlane::operator()(const GeoPoint& p) const
{
    // The longitude difference the shorter way round.
    const auto dLon = static_cast<int32_t>(static_cast<uint32_t>(p.lon) - static_cast<uint32_t>(origin.lon));
    return {ce::geo::nrm2deg(dLon) * 60.0 * cosLat, ce::geo::nrm2deg(p.lat - origin.lat) * 60.0};
}

double DistanceNm(const PlanePoint& a, const PlanePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double NormalisedDeg(double deg)
{
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below, while 725
    // becomes 5.
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

double BearingDeg(const GeoPoint& from, const GeoPoint& to)
{
    double bearing = 0;
    // A failed computation gives 0, which a caller cannot tell from due north.
    if (ce::geo::RL_InvPosComputation(from, to, nullptr, &bearing) != 0) return 0;
    return NormalisedDeg(ce::geo::rad2deg(bearing));
}

bool Travel(const GeoPoint& from, double bearingDeg, double distanceNm, GeoPoint& out)
{
    return ce::geo::RL_DirPosComputation(from, out, ce::geo::deg2rad(bearingDeg), distanceNm) == 0;
}

const GeoPoint& StraightStart(const core::R_typ& r, int i) { return r.waypoints[i].turnEnd; }
// Reads waypoint i + 1, so i may be at most count - 2; the loops here run while m + 1 < count for
// that reason.
const GeoPoint& StraightEnd(const core::R_typ& r, int i) { return r.waypoints[i + 1].turnStart; }
double Stretch(const core::R_typ& r, int m) { return r.waypoints[m].turnArc + r.waypoints[m].legStraight; }

double TurnAngleDeg(const core::R_typ& r, int m)
{
    if (m < 1) return 0;
    return std::abs(core::AngleDifference(r.waypoints[m - 1].legCourse, r.waypoints[m].legCourse));
}

double FractionAlong(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p)
{
    const double length = DistanceNm(a, b);
    // A segment without length gives 0 instead of a division by zero, and the clamp keeps rounding
    // from pushing a place past the segment's end.
    return length > 0 ? std::clamp(DistanceNm(a, p) / length, 0.0, 1.0) : 0.0;
}

double StraightLength(const core::R_typ& r, int i, const PlanePoint& a, const PlanePoint& b)
{
    return r.waypoints[i].legStraight > 0 ? r.waypoints[i].legStraight : DistanceNm(a, b);
}

bool OnStraight(const core::R_typ& r, int m, double distanceNm, RDVPoint& p)
{
    const double course = BearingDeg(StraightStart(r, m), StraightEnd(r, m));
    // Written before the position is computed, so the course is set even when this returns false.
    p.Direction = ce::geo::deg2rad(course);
    return Travel(StraightStart(r, m), course, distanceNm, p.Pos);
}

// Swings the radius from the centre to the turn start round by the turned angle; the course is at
// right angles to it. Needs m >= 1, because the turn's side comes from the course of the leg
// before.
bool OnArc(const core::R_typ& r, int m, double turnedDeg, RDVPoint& p)
{
    const WP_typ& w = r.waypoints[m];
    const double turn = core::AngleDifference(r.waypoints[m - 1].legCourse, w.legCourse);
    // Turn radii are held in hundredths of a mile; 0 means the route's default radius.
    const double radiusNm = (w.turnRadius != 0 ? w.turnRadius : r.defaultRadius) / 100.0;
    const double start = BearingDeg(w.turnCentre, w.turnStart);
    // A negative difference turns clockwise: from a radial of 270, 30 degrees turned gives radial
    // 300 and course 30.
    const double radial = turn < 0 ? start + turnedDeg : start - turnedDeg;
    p.Direction = ce::geo::deg2rad(NormalisedDeg(turn < 0 ? radial + 90.0 : radial - 90.0));
    return Travel(w.turnCentre, NormalisedDeg(radial), radiusNm, p.Pos);
}

namespace {

// The first and last waypoints are left out, as a turn needs a leg on both sides.
bool HasTurn(const core::R_typ& r, int m) { return m >= 1 && m + 1 < r.count && r.waypoints[m].turnArc > 0; }

}  // namespace

std::optional<RoutePlace> ProjectOnRoute(const core::R_typ& r, const GeoPoint& position, int firstStraight,
                                         int firstTurn, double reachNm)
{
    // With the plane centred on the position, the position is the origin and distances are exact
    // where they matter most.
    const LocalPlane plane(position);
    const PlanePoint target{0, 0};
    std::optional<RoutePlace> best;
    const auto consider = [&](const RoutePlace& place) {
        if (place.offNm > reachNm) return;
        if (!best || place.offNm < best->offNm) best = place;  // ties keep the earlier piece
    };
    for (int m = 0; m + 1 < r.count; ++m) {
        if (m >= firstTurn && HasTurn(r, m)) {
            const PlanePoint a = plane(r.waypoints[m].turnStart), b = plane(r.waypoints[m].turnEnd);
            PlanePoint closest;
            core::ClosestPointOnSegment(a, b, target, closest);
            const double fraction = FractionAlong(a, b, closest);
            RDVPoint onArc;
            // The distance compared is that to the point on the arc, not to the chord. A turn
            // whose point cannot be computed does not compete.
            if (OnArc(r, m, fraction * TurnAngleDeg(r, m), onArc))
                consider({RoutePlace::Piece::Turn, m, fraction * r.waypoints[m].turnArc, DistanceNm(plane(onArc.Pos), target)});
        }
        if (m >= firstStraight) {
            const PlanePoint a = plane(StraightStart(r, m)), b = plane(StraightEnd(r, m));
            PlanePoint closest;
            core::ClosestPointOnSegment(a, b, target, closest);
            consider({RoutePlace::Piece::Straight, m, FractionAlong(a, b, closest) * StraightLength(r, m, a, b),
                      DistanceNm(closest, target)});
        }
    }
    return best;
}

double TurnStartAlong(const core::R_typ& r, int k, int m)
{
    k = std::max(k, 0);
    double along = 0;
    // At most one of the two loops runs. With stretches of 5, 4 and 6 NM and k = 2, waypoint 0
    // lies at -9 and waypoint 3 at 6.
    for (int q = k; q < m; ++q) along += Stretch(r, q);
    for (int q = m; q < k; ++q) along -= Stretch(r, q);
    return along;
}

double AlongRoute(const core::R_typ& r, int k, const RoutePlace& place)
{
    const double start = TurnStartAlong(r, k, place.index);
    if (place.piece == RoutePlace::Piece::Turn) return start + place.intoNm;
    // A straight begins where its waypoint's arc ends, so the arc is added first.
    return start + r.waypoints[place.index].turnArc + place.intoNm;
}

bool PlaceOnRoute(const core::R_typ& r, const RoutePlace& place, RDVPoint& p)
{
    if (place.piece == RoutePlace::Piece::Straight) return OnStraight(r, place.index, place.intoNm, p);
    const double arc = r.waypoints[place.index].turnArc;
    return OnArc(r, place.index, arc > 0 ? place.intoNm / arc * TurnAngleDeg(r, place.index) : 0.0, p);
}

double CourseAt(const core::R_typ& r, const RoutePlace& place)
{
    if (place.piece == RoutePlace::Piece::Straight) return r.waypoints[place.index].legCourse;
    RDVPoint p;
    PlaceOnRoute(r, place, p);
    return NormalisedDeg(ce::geo::rad2deg(p.Direction));
}

std::optional<RoutePlace> PlaceAtAlong(const core::R_typ& r, int k, double alongNm)
{
    for (int m = 0; m + 1 < r.count; ++m) {
        const double start = TurnStartAlong(r, k, m);
        if (alongNm < start) return std::nullopt;  // before the route's start
        const double arc = r.waypoints[m].turnArc;
        if (alongNm < start + arc) {
            // The first waypoint has no turn, and OnArc could not place one there, so its first
            // straight's start stands in.
            if (m < 1) return RoutePlace{RoutePlace::Piece::Straight, m, 0, 0};
            return RoutePlace{RoutePlace::Piece::Turn, m, alongNm - start, 0};
        }
        // The end counts as part of the straight, so the last point of the route still has a
        // place. With k = 1 and a first straight of 5 NM without arc, -2 falls 3 NM into leg 0.
        if (alongNm <= start + arc + r.waypoints[m].legStraight)
            return RoutePlace{RoutePlace::Piece::Straight, m, alongNm - start - arc, 0};
    }
    return std::nullopt;
}

}  // namespace korvan::targets::rdv
