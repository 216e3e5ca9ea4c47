// The second half of a route monitoring pass: cross-track error, course to steer, distances,
// times and ETA, the track-join check and the route alerts.

#include <cmath>
#include <ctime>
#include <numbers>

#include "core/helpers/Geometry.h"
#include "core/helpers/GeoSegments.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "routemonitor/RouteGeometry.h"
#include "routemonitor/RouteMonitor.h"
#include "routemonitor/RouteMonitorPass.h"

namespace korvan::routemonitor {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

int32_t RouteKey(tagALARM_TYPES type) { return 1000 + int32_t(type); }

// Speed of leg k for the times: its planned speed, else SOG; 0 when neither.
// The speed that makes the planned arrival at waypoint `eta`, `distNm` ahead: the legs from
// p + 1 on with planned speeds keep their times and lengths; -1 when the time is up.
double SpeedToGo(const core::R_typ& route, int p, int eta, double distNm, int64_t plannedArrival, std::time_t now)
{
    int64_t t = plannedArrival;
    double r = distNm;
    for (int w = p + 1; w <= eta; ++w) {
        const core::WP_typ& leg = route.waypoints[w - 1];
        if (leg.legSpeed == 0) continue;
        const double nm = LegLengthNm(leg);
        t -= int64_t(nm / (leg.legSpeed * 0.1) * 3600.0);
        r -= nm;
    }
    const int64_t left = t - int64_t(now);
    return left >= 1 ? r / (double(left) / 3600.0) : -1.0;
}

double TimeSpeed(const core::R_typ& route, int k, double sog)
{
    const uint16_t planned = route.waypoints[k].legSpeed;
    return planned != 0 ? planned * 0.1 : (sog > 0.0 ? sog : 0.0);
}

// The track-join factor by tc_lane_delta.
int32_t JoinFactor(const RouteMonitorSettings& s)
{
    if (!s.trackControl) return 33;
    return LaneDeltaPercent(s.laneDelta);
}

}  // namespace

int32_t LaneDeltaPercent(int32_t laneDelta)
{
    static constexpr int32_t kByLaneDelta[] = {100, 66, 50, 33, 25, 20};
    return laneDelta >= 0 && laneDelta <= 5 ? kByLaneDelta[laneDelta] : 100;
}

void RouteMonitor::NavigationValues(PassContext& c)
{
    const core::R_typ& route = c.route;
    const RouteMonitorSettings& s = c.settings;
    const ce::GeoPoint own = c.own.position;
    const int p = state_.ToWaypoint;
    const core::WP_typ& prev = route.waypoints[p - 1];
    const core::WP_typ& to = route.waypoints[p];
    const double prevPrevCourse = p >= 2 ? route.waypoints[p - 2].legCourse : prev.legCourse;

    // 1. Turn angle at the previous waypoint; above 180 a starboard turn.
    double T = prevPrevCourse - prev.legCourse;
    if (T < 0.0) T += 360.0;

    // 2. Cross-track error and course reference.
    if (state_.InTurnArc) {
        // The turn radius and the ship's distance from the centre along geodesics.
        double r = 0.0, startBrgDeg = 0.0;
        core::GeodesicDistBrg(r, startBrgDeg, prev.turnStart, prev.turnCentre);
        double cNm = 0.0, bDeg = 0.0;
        core::GeodesicDistBrg(cNm, bDeg, own, prev.turnCentre);
        out_.XteNm = T > 180.0 ? -(r - cNm) : r - cNm;
        out_.CourseReferenceDeg = float(T < 180.0 ? Wrap360(bDeg + 90.0) : Wrap360(bDeg - 90.0));
    } else {
        const int k = state_.WheelOverPassed ? p - 2 : p - 1;
        if (k >= 0) {
            ce::GeoPoint S{}, E{};
            core::NearestLegPiece(route.waypoints[k].turnEnd, route.waypoints[k + 1].turnStart, S, E, own, &legCache_);
            const DistBrg toS = Measure(own, S);
            const double legBrg = Measure(S, E).bearingDeg;
            out_.XteNm = std::sin((toS.bearingDeg - legBrg) * kDegToRad) * toS.distanceNm;
        }
        const ce::GeoPoint ref = state_.WheelOverPassed ? prev.turnEnd : to.turnStart;
        out_.CourseReferenceDeg = float(Measure(own, ref).bearingDeg);
    }

    // 3. Bearing to the wheel-over point.
    const DistBrg wop = Measure(own, to.turnStart);
    double D = wop.distanceNm;
    const double B = wop.bearingDeg;
    out_.BearingToWopDeg = float(B > 359.9 ? 0.0 : B);

    // 4. Course to steer of the pass.
    const double limitNm = xteLimitHundredths_ * 0.01;
    double cts = B;
    if (state_.WheelOverPassed) {
        if (std::fabs(out_.XteNm) < 1.5 * limitNm) {
            ce::GeoPoint q{};
            // Behind the turn centre as the ship heads: the course to steer rounds the arc.
            ce::geo::DirPosComputation_f(prev.turnCentre, q, float(Wrap360(c.own.displayCourseDeg + 180.0) * kDegToRad),
                                         float(c.L));
            const double bq = Measure(own, q).bearingDeg;
            cts = T < 180.0 ? Wrap360(bq + 90.0) : Wrap360(bq - 90.0);
        } else {
            const DistBrg end = Measure(own, prev.turnEnd);
            cts = end.bearingDeg;
            D = end.distanceNm;
        }
        if (c.L > out_.DtgNm) cts = prev.legCourse;
    }
    out_.SmoothedCtsDeg = float(cts);

    // 5. Smoothed course to steer for the integrated-navigation autopilot.
    const double smoothNm = s.ctsSmoothHundredthsNm * 0.01;
    if (!state_.WheelOverPassed && (s.autopilotType == 1 || s.autopilotType == 4) && smoothNm > 0.0 && D < smoothNm) {
        const double a = core::AngleDifference(prev.legCourse, B);
        out_.SmoothedCtsDeg = float(Wrap360(prev.legCourse - a * (1.0 - D / smoothNm)));
    }

    // 6. Presented course to steer.
    out_.WopPresentation = !(s.trackControl || s.trackCourseAsCts || state_.WheelOverPassed);
    out_.CourseToSteerDeg = float(out_.WopPresentation ? out_.BearingToWopDeg : prev.legCourse);
    out_.NextLegCourseDeg = p == route.count - 1 ? -1.0f : float(to.legCourse);

    dNm_ = D;
    TimesAndEta(c, prevPrevCourse);

    // 11. Course deviation.
    const double reference = state_.InTurnArc ? out_.CourseReferenceDeg
                             : state_.WheelOverPassed ? prevPrevCourse : prev.legCourse;
    double dev = core::AngleDifference(c.own.cogDeg, reference);
    if (dev == -180.0) dev = 180.0;
    out_.CourseDeviationDeg = float(dev);
    out_.XteLimitNm = float(limitNm);

    TrackJoinCheck(c);
    WheelOverWarnings(c);
    OffTrackAlert(c);
    CourseDifferenceAlert(c);
}

void RouteMonitor::TimesAndEta(PassContext& c, double prevPrevCourse)
{
    const core::R_typ& route = c.route;
    const double sog = c.own.sogKnots;
    const int p = state_.ToWaypoint;
    const core::WP_typ& prev = route.waypoints[p - 1];
    const int eta = std::min(state_.EtaWaypoint, core::kRouteMaxWaypoints - 1);

    // 7. Distance and hours to the ETA waypoint, and hours to the second ETA waypoint.
    const int second = state_.SecondEtaWaypoint;
    const bool secondShown = second > 0 && second < route.count;
    double dist = 0.0, hours = 0.0, hours2 = 0.0;
    const auto hoursOf = [&](double nm, int leg) {
        const double v = TimeSpeed(route, leg, sog);
        return v > 0.0 ? nm / v : 0.0;
    };
    // The legs ahead of the current one, then (add) the rest of the current leg, which counts
    // for both waypoints.
    for (int k = p; k < eta; ++k) {
        dist += LegLengthNm(route.waypoints[k]);
        hours += hoursOf(LegLengthNm(route.waypoints[k]), k);
    }
    for (int k = p; secondShown && k < second; ++k) hours2 += hoursOf(LegLengthNm(route.waypoints[k]), k);
    const auto add = [&](double nm, int leg) {
        dist += nm;
        hours += hoursOf(nm, leg);
        hours2 += hoursOf(nm, leg);
    };
    out_.RemainingTurnNm = 0.0f;
    if (state_.WheelOverPassed) {
        add(prev.legStraight, p - 1);
        const double A = Fold180(prev.legCourse - prevPrevCourse);
        double d = 0.0;
        if (state_.InTurnArc) {
            const double b = Measure(c.own.position, prev.turnCentre).bearingDeg;
            const double K = Fold180(prev.legCourse - b);
            const double J = Fold180(b - prevPrevCourse);
            const double H = ((J < 90.0 && J > 180.0 - A) || (J > 90.0 && J < A)) ? 90.0 + K : 90.0 - K;
            d = A == 0.0 ? 0.0 : prev.turnArc * H / A;
        } else {
            d = prev.turnArc + Measure(c.own.position, prev.turnStart).distanceNm;
        }
        add(d, p - 1);
        out_.RemainingTurnNm = float(d);
        out_.DtgNm = float(prev.legStraight + d - c.L);
    } else {
        add(dNm_, p - 1);
    }
    out_.DtgToEtaWaypointNm = float(dist);

    // 8. Time to go.
    out_.TtgHours = sog > 0.0 ? out_.DtgNm / sog : -1.0;

    // 9. ETA hours, at current speed or at the planned speeds, with the stops; the speed to go
    // where the ETA waypoint has a planned arrival.
    out_.EtaHours = 0.0;
    out_.SecondEtaHours = 0.0;
    out_.PlannedArrival = 0;
    out_.StgKnots = -1.0f;
    if (sog > 0.0 || !c.settings.etaAtCurrentSpeed) {
        const auto etaHours = [&](int to, double currentSpeedHours) {
            double h = 0.0;
            if (c.settings.etaAtCurrentSpeed) {
                h = currentSpeedHours;
            } else {
                for (int w = p; w <= to; ++w) {
                    const double v = std::max(0.1, LegSpeedKnots(route, w - 1));
                    h += (w == p ? out_.DtgNm + c.L : LegLengthNm(route.waypoints[w - 1])) / v;
                }
            }
            for (int w = p; w < to; ++w)
                if (route.waypoints[w].stayMinutes > 0) h += route.waypoints[w].stayMinutes / 60.0;
            return h;
        };
        out_.EtaHours = etaHours(eta, hours);
        if (secondShown) out_.SecondEtaHours = etaHours(second, hours2);
        if (eta >= 0 && eta == c.settings.plannedArrivalWaypoint && c.settings.plannedArrivalUtc > 0 &&
            c.settings.etaAtCurrentSpeed) {
            out_.PlannedArrival = c.settings.plannedArrivalUtc;
            out_.StgKnots = float(SpeedToGo(route, p, eta, dist, out_.PlannedArrival, c.own.now));
        }
    }

    // 10. ETA clock at the wheel-over line.
    int32_t clock = -1;
    if (sog != 0.0) {
        const std::time_t at = c.own.now + std::time_t(out_.DtgNm / sog * 3600.0);
        std::tm local{};
        if (localtime_r(&at, &local) != nullptr) clock = local.tm_hour * 100 + local.tm_min;
    }
    if (clock != out_.EtaClock) program_.RequestRepaint();
    out_.EtaClock = clock;
}

void RouteMonitor::TrackJoinCheck(PassContext& c)
{
    if (xteLimitHundredths_ > 0 && state_.TrackJoinCountdown == 1 && c.own.positionAvailable) {
        if (std::fabs(JoinFactor(c.settings) * out_.XteNm) <= xteLimitHundredths_) {
            state_.TrackJoinCountdown = 0;
            c.route.waypoints[0].storeMark = 1;  // the route's second status byte: joined
            program_.RequestRepaint();
        } else {
            program_.SetAutopilotRouteChangeCounter(3);
            // A route of the route library (it carries its library key) is never cut: the
            // check repeats on every pass until own ship comes near the track. Otherwise the
            // operator may pick the waypoint to join at; the next click on the route does it.
            const bool libraryRoute = !c.route.alternatives.empty();
            if (c.settings.selectWaypointAccess && !libraryRoute) {
                state_.TrackJoinCountdown = 0;
                if (program_.AskToPickJoinWaypoint()) state_.JoinSelectionRequest = true;
            }
        }
    }
    if (state_.TrackJoinCountdown > 1) --state_.TrackJoinCountdown;
}

void RouteMonitor::WheelOverWarnings(PassContext& c)
{
    const RouteMonitorSettings& s = c.settings;
    if (!s.trackControl || !((c.own.autopilotMode == 'T' && s.autopilotType != 2) || s.waypointAlarms)) return;
    const double ttg = out_.TtgHours;
    if (ttg < 0.0) return;
    const int32_t seconds = int32_t(ttg * 3600.0);
    const int p = state_.ToWaypoint;
    if (p == c.route.count - 1 && s.autopilotType >= 3) {
        if (!state_.TrackEndWarningGiven && seconds <= s.EarlyWarningSeconds) {
            state_.TrackEndWarningGiven = true;
            alerts_.RaiseAlert(RouteKey(tagALARM_TYPES::AT_APPROACHING_FINAL_WP), tagALARM_TYPES::AT_APPROACHING_FINAL_WP, "");
        }
        return;
    }
    if (!state_.EarlyWarningGiven && seconds <= s.EarlyWarningSeconds) {
        state_.EarlyWarningGiven = true;
        const int32_t key = s.autopilotType >= 2 ? RouteKey(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY) : p;
        alerts_.RaiseAlert(key, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, "");
    } else if (!state_.LastWarningGiven && seconds <= s.LastWarningSeconds) {
        state_.LastWarningGiven = true;
        if (s.autopilotType < 3 && alerts_.IsAlertActive(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY))
            alerts_.ChangeAlertType(p, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, 3, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE, p, "");
        else if (s.autopilotType < 2)
            alerts_.RaiseAlert(p, tagALARM_TYPES::AT_CHANGE_COURSE_LAST, "");
        else if (s.autopilotType < 4 || !(alerts_.IsAlertActive(tagALARM_TYPES::AT_CHANGE_COURSE_EARLY) ||
                                          alerts_.IsAlertActive(tagALARM_TYPES::AT_WOP_MINUTES_ALARM)))
            alerts_.RaiseAlert(RouteKey(tagALARM_TYPES::AT_CHANGE_COURSE_LAST), tagALARM_TYPES::AT_CHANGE_COURSE_LAST, "");
    }
}

void RouteMonitor::OffTrackAlert(PassContext& c)
{
    const int32_t key = RouteKey(tagALARM_TYPES::AT_OFF_TRACK);
    const bool evaluated = xteLimitHundredths_ > 0 && state_.AlarmHoldOff == 0 && c.own.positionAvailable &&
                           c.route.state == 1 && !c.own.standby;
    const double xte = std::fabs(out_.XteNm);
    if (evaluated && !state_.OffTrackAlarmRaised && 98.0 * xte > xteLimitHundredths_) {
        state_.OffTrackAlarmRaised = true;
        alerts_.RaiseAlert(key, tagALARM_TYPES::AT_OFF_TRACK, "Vessel OFF TRACK");
    } else if (state_.OffTrackAlarmRaised && (!evaluated || 102.0 * xte < xteLimitHundredths_)) {
        state_.OffTrackAlarmRaised = false;
        alerts_.RectifyAlert(key, tagALARM_TYPES::AT_OFF_TRACK);
    }
}

void RouteMonitor::CourseDifferenceAlert(PassContext& c)
{
    const RouteMonitorSettings& s = c.settings;
    if (!(s.trackControl && s.autopilotType >= 2 && s.OffCourseAlarm() && state_.AlarmHoldOff == 0)) return;
    const int p = state_.ToWaypoint;
    const double limit = s.offCourseLimitTenthsDeg * 0.1;
    const bool suspended = state_.WheelOverPassed || !c.own.positionAvailable || c.route.state != 1 || p < 1 ||
                           c.own.autopilotMode != 'T';
    // Without a leg before the to-waypoint there is no course to differ from.
    const double d = p >= 1 ? Fold180(c.own.cogDeg - c.route.waypoints[size_t(p - 1)].legCourse) : 0.0;
    const int32_t key = RouteKey(tagALARM_TYPES::AT_COURSE_DIFFERENCE);
    if (state_.CourseDifferenceAlarmRaised && (suspended || d * 1.02 < limit)) {
        state_.CourseDifferenceAlarmRaised = false;
        alerts_.RectifyAlert(key, tagALARM_TYPES::AT_COURSE_DIFFERENCE);
    } else if (!state_.CourseDifferenceAlarmRaised && !suspended && d * 0.98 > limit) {
        state_.CourseDifferenceAlarmRaised = true;
        alerts_.RaiseAlert(key, tagALARM_TYPES::AT_COURSE_DIFFERENCE, "");
    }
}

}  // namespace korvan::routemonitor
