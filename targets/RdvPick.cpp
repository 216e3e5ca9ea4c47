#include "targets/RdvPick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/helpers/Geometry.h"
#include "targets/RdvRouteAxis.h"

namespace korvan::targets {

namespace {

using rdv::RoutePlace;

// The target's side of a drag.
struct TargetOnRoute {
    RoutePlace place;
    double along = 0;        // from the own ship's reference
    bool sameDirection = false;
    bool ahead = false;
};

// The own speed after the limits: 0 to 50 kn, and for a same-way target below its speed when
// it comes from behind, above it when it is ahead.
double LimitedSpeed(double speedKn, const TargetOnRoute& t, double targetSogKn)
{
    double limited = std::clamp(speedKn, 0.0, kRendezvousMaxOwnSpeedKn);
    if (t.sameDirection && !t.ahead) limited = std::min(limited, targetSogKn - kRendezvousSpeedMarginKn);
    if (t.sameDirection && t.ahead) limited = std::max(limited, targetSogKn + kRendezvousSpeedMarginKn);
    return limited;
}

}  // namespace

std::optional<DraggedRendezvous> DragRendezvous(const core::R_typ& r, const OwnShipOnRoute& own,
                                                const RouteTarget& target, const ce::GeoPoint& picked,
                                                double ownSpeedKn, double nowDays)
{
    if (r.count < 2) return std::nullopt;
    const int k = own.currentLeg;
    const double s = own.AlongRouteOffsetNm();

    // The target, on straight parts and turns alike.
    const std::optional<RoutePlace> targetPlace = rdv::ProjectOnRoute(r, target.position, 0, 1, kRendezvousLegReachNm);
    if (!targetPlace) return std::nullopt;
    TargetOnRoute t;
    t.place = *targetPlace;
    t.along = rdv::AlongRoute(r, k, t.place);
    t.sameDirection = std::abs(core::AngleDifference(target.cogDeg, rdv::CourseAt(r, t.place))) < 90.0;
    t.ahead = t.along > s;
    if (!t.sameDirection && !t.ahead) return std::nullopt;

    // The meeting at the own speed `speedKn` along the route, as without a drag.
    const auto alongRouteAt = [&](double speedKn) -> std::optional<DraggedRendezvous> {
        std::optional<RDVPoint> p = RouteRendezvous(r, own, target, speedKn, nowDays);
        if (!p) return std::nullopt;
        return DraggedRendezvous{*p, speedKn};
    };

    // The picked position on the route from the leg before the own ship's on, never behind the
    // own ship; the own ship's previous turn only while it is in that turn.
    const int firstTurn = own.insideTurn ? k - 1 : k;
    std::optional<RoutePlace> pointPlace =
        rdv::ProjectOnRoute(r, picked, std::max(k - 2, 0), firstTurn, std::numeric_limits<double>::infinity());
    if (!pointPlace) return std::nullopt;
    double pointAlong = rdv::AlongRoute(r, k, *pointPlace);
    if (pointAlong < s) {
        pointPlace = rdv::PlaceAtAlong(r, k, s);
        if (!pointPlace) return std::nullopt;  // the own ship is before the route's start
        pointAlong = s;
    }
    // An oncoming target meets the own ship before it reaches a point beyond it.
    if (!t.sameDirection && t.along < pointAlong) {
        pointPlace = t.place;
        pointAlong = t.along;
    }

    DraggedRendezvous result;
    RDVPoint& p = result.point;
    p.SameDirection = t.sameDirection;
    p.Ahead = t.ahead;
    p.Leg = t.place.index;
    if (!rdv::PlaceOnRoute(r, *pointPlace, p)) return std::nullopt;
    const double ownRun = pointAlong - s;

    if (target.sogKn > kRendezvousStillTargetKn) {
        const double targetRun = t.sameDirection ? pointAlong - t.along : t.along - pointAlong;
        if (targetRun < 0) {
            // A same-way target ahead has passed the point already: as fast as the own ship goes.
            if (t.sameDirection && t.ahead) return alongRouteAt(kRendezvousMaxOwnSpeedKn);
            return std::nullopt;
        }
        const double hours = targetRun / target.sogKn;
        if (hours > kRendezvousLatestHours) {
            // Beyond a day for the target: the speed that meets it within a day, along the route.
            const double closing = std::abs(t.along - s) / kRendezvousLatestHours;
            const double speed = !t.sameDirection ? closing + target.sogKn
                                 : t.ahead        ? target.sogKn + closing
                                                  : std::abs(target.sogKn - closing);
            return alongRouteAt(LimitedSpeed(speed, t, target.sogKn));
        }
        const double needed = ownRun / std::max(hours, kRendezvousShortestHours);
        const double limited = LimitedSpeed(needed, t, target.sogKn);
        if (limited != needed) return alongRouteAt(limited);
        p.Ttg = hours / 24.0;
        p.Time = nowDays + p.Ttg;
        result.ownSpeedKn = needed;
        return result;
    }

    // A target that does not move is met where it lies, at the planned own speed.
    if (!rdv::PlaceOnRoute(r, t.place, p)) return std::nullopt;
    const double toTarget = t.along - s;
    if (toTarget < 0) return std::nullopt;  // behind the own ship
    const double speed = std::max(ownSpeedKn, kRendezvousStillTargetKn);
    const double hours = toTarget / speed;
    if (hours > kRendezvousLatestHours) return alongRouteAt(toTarget / kRendezvousLatestHours);
    p.Ttg = hours / 24.0;
    p.Time = nowDays + p.Ttg;
    result.ownSpeedKn = speed;
    return result;
}

}  // namespace korvan::targets
