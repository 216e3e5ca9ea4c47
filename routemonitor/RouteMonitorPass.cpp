// One route monitoring pass: the wheel-over tests and the advance of the to-waypoint.

#include <cmath>
#include <numbers>

#include "core/route/RouteHelpers.h"
#include "core/route/WheelOverLine.h"
#include "routemonitor/RouteGeometry.h"
#include "routemonitor/RouteMonitor.h"
#include "routemonitor/RouteMonitorPass.h"

namespace korvan::routemonitor {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Serves both the arrival test at the final waypoint and the test whether the first and last
// waypoints make a closed route.
constexpr double kFinalArrivalNm = 0.1;

// Strictly between a and a + 180 (a in 0..180).
bool InHalfPlane(double bearing, double a) { return bearing > a && bearing < a + 180.0; }

}  // namespace

// The order is fixed: WheelOverTests sets the reached flags and the distance to go, Advance acts
// on them, and NavigationValues builds on the resulting to-waypoint. A pass that advances returns
// before NavigationValues, so the course to steer for the new leg follows on the next pass.
void RouteMonitor::UpdateRouteMonitor(core::R_typ& route, const OwnShipForRoute& own,
                                      const RouteMonitorSettings& settings)
{
    if (!state_.RouteMonitoringOn || route.count < 2) return;
    if (route.defaultSpeed == 0) route.defaultSpeed = 80;
    if (route.defaultXtd == 0) route.defaultXtd = 10;
    if (route.defaultRadius == 0) route.defaultRadius = 10;
    out_.DtgToEtaWaypointNm = 0.0f;
    // Makes both ToWaypoint - 1 and ToWaypoint valid indices for the steps below; with 5 waypoints
    // a stored 7 becomes 4 and a 0 becomes 1.
    state_.ToWaypoint = std::max(1, std::min(state_.ToWaypoint, route.count - 1));

    PassContext c{route, own, settings, settings.WheelOverDistanceNm()};
    WheelOverTests(c);
    if (Advance(c)) return;
    // Passes that advance do not count. Starting from 5, the fifth counted pass reaches 0 before
    // its alert checks, so they can already act in it.
    if (state_.AlarmHoldOff > 0) --state_.AlarmHoldOff;
    NavigationValues(c);
}

void RouteMonitor::WheelOverTests(PassContext& c)
{
    const core::R_typ& route = c.route;
    const int p = state_.ToWaypoint;
    const double L = c.L;
    const core::WP_typ& prev = route.waypoints[p - 1];
    const core::WP_typ& to = route.waypoints[p];

    // Turn phase at the previous waypoint.
    const bool passed = state_.WheelOverPassed && p >= 2;
    // While turning, the point to pass is the turn start, seen along the old leg; otherwise it is
    // the turn end, seen along the new one. InTurnArc changes only once that point is abaft the
    // beam and keeps its value until then.
    const ce::GeoPoint phasePoint = passed ? prev.turnStart : prev.turnEnd;
    const double phaseCourse = passed ? route.waypoints[p - 2].legCourse : prev.legCourse;
    if (AbaftBeam(c.own.position, phasePoint, phaseCourse)) state_.InTurnArc = state_.WheelOverPassed;

    state_.NearWheelOverLine = false;
    state_.WheelOverLineCrossed = false;
    ce::GeoPoint reference{};
    double K = L;
    if (state_.WheelOverPassed) {
        dNm_ = Measure(c.own.position, prev.turnEnd).distanceNm;
        reference = prev.turnEnd;
        K = 0.0;
    } else if (const core::WheelOverLine line = core::WheelOverLineAt(route, p, c.settings.wheelOverDistanceHundredthsNm);
               line.acrossLeg) {
        // Small turns and the last leg: the waypoint is reached abeam of where the line crosses
        // the leg, however far off the track the ship is.
        dNm_ = Measure(c.own.position, to.turnStart).distanceNm;
        reference = line.through;
    } else {
        const DistBrg db = Measure(c.own.position, to.turnStart);
        dNm_ = db.distanceNm;
        const double N = to.legCourse;
        // Compares the ship's perpendicular distance from the line through the turn start along
        // the next course with that of a point L before the turn start on the present leg. With
        // courses 000 then 090, L 0.5 and the turn start 0.4 NM due north, 0.4 <= 0.5 holds.
        state_.NearWheelOverLine = std::fabs(std::sin((N - db.bearingDeg) * kDegToRad) * dNm_) <=
                                   std::fabs(std::sin((N - prev.legCourse) * kDegToRad) * L);
        // Finds the side of that same line: bearing and present course fall in different halves
        // once the ship is beyond it. With present course 180 and next course 270, half is 90; a
        // bearing of 010 lies outside 90 to 270 while 180 lies inside, so the line is crossed.
        const double half = N > 180.0 ? N - 180.0 : N;
        state_.WheelOverLineCrossed = InHalfPlane(db.bearingDeg, half) != InHalfPlane(prev.legCourse, half);
        reference = PositionOf(to);
    }
    // During a turn this is the only one of the three flags that can be set, and prev.legCourse is
    // then the course of the new leg.
    state_.PassedAbeam = AbaftBeam(c.own.position, reference, prev.legCourse);
    if (c.settings.wheelOverDistanceHundredthsNm < 0) {
        state_.NearWheelOverLine = false;
        state_.WheelOverLineCrossed = false;
    }
    out_.DtgNm = float(p < route.count - 1 ? dNm_ - K : dNm_);
    xteLimitHundredths_ = XteLimitHundredths(route, p - 1);
}

// Loops at most twice: a finished turn clears WheelOverPassed and tests again, and the second
// round returns on every path. The restart of a closed route and the final arrival return false,
// so NavigationValues still runs in that pass.
bool RouteMonitor::Advance(PassContext& c)
{
    core::R_typ& route = c.route;
    const RouteMonitorSettings& s = c.settings;
    for (;;) {
        const int p = state_.ToWaypoint;
        const double legNm = route.waypoints[p - 1].legDistance;
        const bool reached = state_.NearWheelOverLine || state_.WheelOverLineCrossed || state_.PassedAbeam;
        // A ship farther away than the leg is long has not reached its end: 3.5 NM to go on a 2 NM
        // leg holds the advance back, unless the leg is under 0.01 NM or the join countdown still
        // runs.
        if (!reached || !(out_.DtgNm < legNm || legNm < 0.01 || state_.TrackJoinCountdown > 0)) return false;

        if (state_.WheelOverPassed) {
            if (!state_.InTurnArc) return false;
            // The turn is finished: the tests run again for the leg ahead.
            state_.WheelOverPassed = false;
            program_.RequestRepaint();
            // The hand-over goes to the autopilot as a track-control command: only while track
            // control is in use, as every other such command.
            if (s.trackControl && s.autopilotType == 2) program_.StartNextWaypointHandOver();
            // The flags still describe the turn end; without fresh tests the same PassedAbeam
            // would count as reaching the next waypoint.
            WheelOverTests(c);
            continue;
        }

        // Stays false while the join countdown runs, so waypoints stepped over right after
        // activation raise no alarm.
        const bool waypointAlarm = route.state == 1 && state_.TrackJoinCountdown == 0 &&
                                   (s.trackControl ? (c.own.autopilotMode == 'T' || s.waypointAlarms) : s.waypointAlarms);
        if (p < route.count - 1) {
            if (const int32_t scale = core::ChartScaleOfRemarks(route.waypoints[p].remarks); scale > 0)
                program_.SetMainViewScale(uint32_t(scale));
            state_.ToWaypoint = p + 1;
            state_.WheelOverPassed = true;
            state_.ShownEtaWaypoint = -1;
            program_.RequestRouteSentences();
            if (waypointAlarm && !(s.trackControl && s.autopilotType == 2)) {
                const int32_t key = state_.ToWaypoint + 1;
                if (!s.trackControl) {
                    alerts_.RaiseAlert(key, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE, "New WP Change course");
                } else if (s.autopilotType < 3 && alerts_.IsAlertActive(tagALARM_TYPES::AT_CHANGE_COURSE_LAST)) {
                    alerts_.ChangeAlertType(state_.ToWaypoint - 1, tagALARM_TYPES::AT_CHANGE_COURSE_EARLY, 3,
                                            tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE, state_.ToWaypoint - 1, "Waypoint alarm");
                }
            }
            state_.EarlyWarningGiven = state_.LastWarningGiven = state_.TrackEndWarningGiven = false;
            if (s.trackControl) program_.SendXteLimitToAutopilot();
            program_.RequestRepaint();
            if (state_.EtaWaypoint < state_.ToWaypoint) state_.EtaWaypoint = NextValidWaypoint(route);
            return true;
        }

        // The last leg: passed once own ship comes within 0.1 NM of the final waypoint.
        const core::WP_typ& last = route.waypoints[route.count - 1];
        // The flag keeps the counter and the end alerts from repeating on later passes near the
        // waypoint.
        if (state_.FinalWaypointPassed ||
            !(Measure(c.own.position, PositionOf(last)).distanceNm < kFinalArrivalNm))
            return false;
        if (Measure(PositionOf(route.waypoints[0]), PositionOf(last)).distanceNm < kFinalArrivalNm) {
            state_.ToWaypoint = 1;  // a closed route starts again
            state_.EtaWaypoint = NextValidWaypoint(route);
            return false;
        }
        state_.FinalWaypointPassed = true;
        program_.SetAutopilotRouteChangeCounter(3);
        if (!waypointAlarm) return false;
        if (s.autopilotType >= 2 && c.own.autopilotMode == 'T') {
            alerts_.RectifyAlert(1000 + int32_t(tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL),
                                 tagALARM_TYPES::AT_SWITCH_TO_HEADING_CONTROL);
            if (s.autopilotType == 4)
                alerts_.ClearTrackAlertsAtRouteEnd();
            else
                alerts_.RaiseAlert(1000 + int32_t(tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED),
                                   tagALARM_TYPES::AT_TRACK_CONTROL_STOPPED, "");
        } else {
            alerts_.RaiseAlert(state_.ToWaypoint + 1, tagALARM_TYPES::AT_FINAL_WP_PASSED, "Final WP passed");
        }
        return false;
    }
}

}  // namespace korvan::routemonitor
