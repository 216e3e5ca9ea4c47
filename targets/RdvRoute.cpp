#include "targets/RdvRoute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::targets {

namespace {

using ce::GeoPoint;
using core::PlanePoint;
using core::WP_typ;

// A flat plane of nautical miles around one position: good for the short distances between a
// target and the legs it may lie on.
struct LocalPlane {
    GeoPoint origin;
    double cosLat;
    explicit LocalPlane(const GeoPoint& o) : origin(o), cosLat(std::cos(ce::geo::nrm2rad(o.lat))) {}
    PlanePoint operator()(const GeoPoint& p) const
    {
        // The longitude difference the shorter way round.
        const auto dLon = static_cast<int32_t>(static_cast<uint32_t>(p.lon) - static_cast<uint32_t>(origin.lon));
        return {ce::geo::nrm2deg(dLon) * 60.0 * cosLat, ce::geo::nrm2deg(p.lat - origin.lat) * 60.0};
    }
};

double Distance(const PlanePoint& a, const PlanePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The straight part of leg i: from the turn end of waypoint i to the turn start of waypoint i + 1.
const GeoPoint& StraightStart(const core::R_typ& r, int i) { return r.waypoints[i].turnEnd; }
const GeoPoint& StraightEnd(const core::R_typ& r, int i) { return r.waypoints[i + 1].turnStart; }
// Arc and straight of waypoint m: what the route runs from its turn start to the next turn start.
double Stretch(const core::R_typ& r, int m) { return r.waypoints[m].turnArc + r.waypoints[m].legStraight; }

double NormalisedDeg(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

double BearingDeg(const GeoPoint& from, const GeoPoint& to)
{
    double bearing = 0;
    if (ce::geo::RL_InvPosComputation(from, to, nullptr, &bearing) != 0) return 0;
    return NormalisedDeg(ce::geo::rad2deg(bearing));
}

bool Travel(const GeoPoint& from, double bearingDeg, double distanceNm, GeoPoint& out)
{
    return ce::geo::RL_DirPosComputation(from, out, ce::geo::deg2rad(bearingDeg), distanceNm) == 0;
}

// The point at `distanceNm` from the turn end of waypoint m along its straight part.
bool OnStraight(const core::R_typ& r, int m, double distanceNm, RDVPoint& p)
{
    const double course = BearingDeg(StraightStart(r, m), StraightEnd(r, m));
    p.Direction = ce::geo::deg2rad(course);
    return Travel(StraightStart(r, m), course, distanceNm, p.Pos);
}

// The point of the turn arc of waypoint m after the turned angle g (degrees).
bool OnArc(const core::R_typ& r, int m, double turnedDeg, RDVPoint& p)
{
    const WP_typ& w = r.waypoints[m];
    const double turn = core::AngleDifference(r.waypoints[m - 1].legCourse, w.legCourse);
    const double radiusNm = (w.turnRadius != 0 ? w.turnRadius : r.defaultRadius) / 100.0;
    const double start = BearingDeg(w.turnCentre, w.turnStart);
    const double radial = turn < 0 ? start + turnedDeg : start - turnedDeg;
    p.Direction = ce::geo::deg2rad(NormalisedDeg(turn < 0 ? radial + 90.0 : radial - 90.0));
    return Travel(w.turnCentre, NormalisedDeg(radial), radiusNm, p.Pos);
}

// The turned angle of waypoint m, degrees (0 for the first waypoint, which has no turn).
double TurnAngle(const core::R_typ& r, int m)
{
    if (m < 1) return 0;
    return std::abs(core::AngleDifference(r.waypoints[m - 1].legCourse, r.waypoints[m].legCourse));
}

// How far `p` (on segment a-b) lies from a, as a fraction of the segment.
double FractionAlong(const PlanePoint& a, const PlanePoint& b, const PlanePoint& p)
{
    const double length = Distance(a, b);
    return length > 0 ? std::clamp(Distance(a, p) / length, 0.0, 1.0) : 0.0;
}

// The length of leg i's straight part as the route gives it (the plane's when it gives none).
double StraightLength(const core::R_typ& r, int i, const PlanePoint& a, const PlanePoint& b)
{
    return r.waypoints[i].legStraight > 0 ? r.waypoints[i].legStraight : Distance(a, b);
}

// The target's place on the route.
struct Placement {
    int leg = -1;
    double toLegEndNm = 0;  // from its projection to the straight's end
};

std::optional<Placement> PlaceOnRoute(const core::R_typ& r, const GeoPoint& position)
{
    const LocalPlane plane(position);
    const PlanePoint target{0, 0};
    std::optional<Placement> best;
    double bestDistance = kRendezvousLegReachNm;
    for (int i = 0; i + 1 < r.count; ++i) {
        const PlanePoint a = plane(StraightStart(r, i)), b = plane(StraightEnd(r, i));
        PlanePoint closest;
        core::ClosestPointOnSegment(a, b, target, closest);
        const double d = Distance(closest, target);
        // Only a nearer leg wins: ties keep the earlier one.
        if (d <= bestDistance && (!best || d < bestDistance)) {
            bestDistance = d;
            best = Placement{i, (1.0 - FractionAlong(a, b, closest)) * StraightLength(r, i, a, b)};
        }
    }
    return best;
}

}  // namespace

std::optional<RDVPoint> RouteRendezvous(const core::R_typ& r, const OwnShipOnRoute& own, const RouteTarget& target,
                                        double ownSpeedKn, double nowDays)
{
    if (r.count < 2) return std::nullopt;
    const std::optional<Placement> placed = PlaceOnRoute(r, target.position);
    if (!placed) return std::nullopt;
    const int j = placed->leg;
    const int k = own.currentLeg;
    const int ownLeg = k - 1;
    const double s = own.AlongRouteOffsetNm();

    RDVPoint p;
    p.Leg = j;
    p.SameDirection = std::abs(core::AngleDifference(target.cogDeg, r.waypoints[j].legCourse)) < 90.0;
    // Along-route distance from the own ship's reference, the turn start of waypoint k.
    double along = 0;
    if (j == ownLeg) {
        along = -placed->toLegEndNm;
        p.Ahead = along > s;
    } else if (j > ownLeg) {
        along = Stretch(r, j) - placed->toLegEndNm;
        for (int m = std::max(k, 0); m < j; ++m) along += Stretch(r, m);
        p.Ahead = true;
    } else {
        along = -placed->toLegEndNm;
        for (int m = j + 1; m <= ownLeg; ++m) along -= Stretch(r, m);
        p.Ahead = false;
    }

    // A meeting needs an oncoming target ahead, a faster one behind or a slower one ahead.
    if (!p.SameDirection && !p.Ahead) return std::nullopt;
    if (p.SameDirection && !p.Ahead && !(target.sogKn > ownSpeedKn)) return std::nullopt;
    if (p.SameDirection && p.Ahead && !(target.sogKn < ownSpeedKn)) return std::nullopt;
    const double closing = p.SameDirection ? ownSpeedKn - target.sogKn : ownSpeedKn + target.sogKn;
    if (std::abs(closing) < kRendezvousMinClosingKn) return std::nullopt;
    const double hours = std::abs(along - s) / std::abs(closing);
    if (hours > kRendezvousMaxHours) return std::nullopt;
    p.Ttg = hours / 24.0;
    p.Time = nowDays + p.Ttg;

    // Where the own ship is after that time.
    const double travelled = ownSpeedKn * hours;
    const double behindReference = std::abs(s);
    if (travelled > behindReference) {
        double rest = travelled - behindReference;
        for (int m = std::max(k, 0); m + 1 < r.count; ++m) {
            const WP_typ& w = r.waypoints[m];
            if (rest < w.turnArc) {
                if (!OnArc(r, m, rest / w.turnArc * TurnAngle(r, m), p)) return std::nullopt;
                return p;
            }
            rest -= w.turnArc;
            if (rest < w.legStraight) {
                if (!OnStraight(r, m, rest, p)) return std::nullopt;
                return p;
            }
            rest -= w.legStraight;
        }
        return std::nullopt;  // beyond the route's end
    }
    if (k <= 0) {
        const double course = BearingDeg(own.position, r.waypoints[0].turnStart);
        p.Direction = ce::geo::deg2rad(course);
        if (!Travel(own.position, course, travelled, p.Pos)) return std::nullopt;
        return p;
    }
    const double intoTurn = std::max(0.0, behindReference - r.waypoints[ownLeg].legStraight);
    if (k >= 2 && intoTurn > travelled) {
        const WP_typ& w = r.waypoints[ownLeg];
        if (w.turnArc <= 0 || !OnArc(r, ownLeg, (1.0 - (intoTurn - travelled) / w.turnArc) * TurnAngle(r, ownLeg), p))
            return std::nullopt;
        return p;
    }
    if (own.insideTurn) {
        if (!OnStraight(r, ownLeg, travelled - intoTurn, p)) return std::nullopt;
        return p;
    }
    // Ahead of the own ship towards the next turn start, brought onto the straight.
    const double course = BearingDeg(StraightStart(r, ownLeg), StraightEnd(r, ownLeg));
    GeoPoint ahead;
    if (!Travel(own.position, course, travelled, ahead)) return std::nullopt;
    const LocalPlane plane(StraightStart(r, ownLeg));
    const PlanePoint a = plane(StraightStart(r, ownLeg)), b = plane(StraightEnd(r, ownLeg));
    PlanePoint onStraight;
    core::ClosestPointOnSegment(a, b, plane(ahead), onStraight);
    if (!OnStraight(r, ownLeg, FractionAlong(a, b, onStraight) * StraightLength(r, ownLeg, a, b), p)) return std::nullopt;
    return p;
}

}  // namespace korvan::targets
