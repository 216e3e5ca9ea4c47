/*
 * Turns a target's position, course and speed into a meeting point on the route. The target is
 * first projected onto a straight part, and both ships are then expressed as distances along the
 * route from the turn start of waypoint k, negative before it. Gap and closing speed give the
 * time, and the own ship's run in that time is walked out over arcs and straights to a position
 * and course. The projection and the piece-by-piece placing come from the route axis helpers.
 */
#include "targets/RdvRoute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "targets/RdvRouteAxis.h"

namespace korvan::targets {

using ce::GeoPoint;
using core::PlanePoint;
using core::WP_typ;
using namespace rdv;


std::optional<RDVPoint> RouteRendezvous(const core::R_typ& r, const OwnShipOnRoute& own, const RouteTarget& target,
                                        double ownSpeedKn, double nowDays)
{
    if (r.count < 2) return std::nullopt;
    // Only the straight parts of the legs take a target.
    const std::optional<RoutePlace> placed = ProjectOnRoute(r, target.position, 0, r.count, kRendezvousLegReachNm);
    if (!placed) return std::nullopt;
    const int j = placed->index;
    const LocalPlane legPlane(StraightStart(r, j));
    // The projection gives the distance from the leg's start; the sums below need what is left to
    // its end, which is the next waypoint's turn start.
    const double toLegEndNm =
        StraightLength(r, j, legPlane(StraightStart(r, j)), legPlane(StraightEnd(r, j))) - placed->intoNm;
    const int k = own.currentLeg;
    const int ownLeg = k - 1;
    const double s = own.AlongRouteOffsetNm();

    RDVPoint p;
    p.Leg = j;
    p.SameDirection = std::abs(core::AngleDifference(target.cogDeg, r.waypoints[j].legCourse)) < 90.0;
    // Along-route distance from the own ship's reference, the turn start of waypoint k.
    double along = 0;
    // On the own leg the end is the reference itself. With 3 NM to go and 0.2 NM wheel-over s is
    // -3.2; a target 1 NM before the leg end is at -1 and so ahead.
    if (j == ownLeg) {
        along = -toLegEndNm;
        p.Ahead = along > s;
    } else if (j > ownLeg) {
        along = Stretch(r, j) - toLegEndNm;
        for (int m = std::max(k, 0); m < j; ++m) along += Stretch(r, m);
        p.Ahead = true;
    } else {
        along = -toLegEndNm;
        for (int m = j + 1; m <= ownLeg; ++m) along -= Stretch(r, m);
        p.Ahead = false;
    }

    // A meeting needs an oncoming target ahead, a faster one behind or a slower one ahead.
    if (!p.SameDirection && !p.Ahead) return std::nullopt;
    if (p.SameDirection && !p.Ahead && !(target.sogKn > ownSpeedKn)) return std::nullopt;
    if (p.SameDirection && p.Ahead && !(target.sogKn < ownSpeedKn)) return std::nullopt;
    // Signed: negative when a faster target comes from behind. Own 12 kn and target 8 kn the same
    // way close at 4 kn, so a 2 NM gap takes 0.5 h.
    const double closing = p.SameDirection ? ownSpeedKn - target.sogKn : ownSpeedKn + target.sogKn;
    if (std::abs(closing) < kRendezvousMinClosingKn) return std::nullopt;
    const double hours = std::abs(along - s) / std::abs(closing);
    if (hours > kRendezvousMaxHours) return std::nullopt;
    p.Ttg = hours / 24.0;
    p.Time = nowDays + p.Ttg;

    // Where the own ship is after that time.
    const double travelled = ownSpeedKn * hours;
    const double behindReference = std::abs(s);
    // Past the reference, the rest is used up piece by piece, arc before straight: from s = -3.2 a
    // run of 5 NM leaves 1.8, and an arc of 0.3 puts the point 1.5 NM into the straight.
    if (travelled > behindReference) {
        double rest = travelled - behindReference;
        for (int m = std::max(k, 0); m + 1 < r.count; ++m) {
            const WP_typ& w = r.waypoints[m];
            if (rest < w.turnArc) {
                if (!OnArc(r, m, rest / w.turnArc * TurnAngleDeg(r, m), p)) return std::nullopt;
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
    // Whatever exceeds the leg's straight is arc still to run. With a 4 NM straight, 4.3 NM to the
    // reference and 0.1 NM travelled, 0.2 NM of a 0.5 NM arc remains, so the point lies at 0.6 of
    // the turn.
    const double intoTurn = std::max(0.0, behindReference - r.waypoints[ownLeg].legStraight);
    if (k >= 2 && intoTurn > travelled) {
        const WP_typ& w = r.waypoints[ownLeg];
        if (w.turnArc <= 0 || !OnArc(r, ownLeg, (1.0 - (intoTurn - travelled) / w.turnArc) * TurnAngleDeg(r, ownLeg), p))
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
    // The fraction is measured in the flat plane but applied to the route's own straight length,
    // the measure the other distances use.
    if (!OnStraight(r, ownLeg, FractionAlong(a, b, onStraight) * StraightLength(r, ownLeg, a, b), p)) return std::nullopt;
    return p;
}

}  // namespace korvan::targets
