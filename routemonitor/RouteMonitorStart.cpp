// Activation, end and the next stop of route monitoring.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/helpers/Geometry.h"
#include "routemonitor/RouteGeometry.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::routemonitor {

namespace {

// Rate of turn (0.1 degree per minute) of every waypoint from its planned speed and radius.
void StoreRatesOfTurn(core::R_typ& route)
{
    for (int i = 0; i < route.count; ++i) {
        const double v = LegSpeedKnots(route, i);
        const double r = TurnRadiusNm(route, i);
        // Speed over radius is radians per hour; the factors turn it into degrees per minute. 12
        // knots on 0.5 NM gives 24 radians per hour, about 22.9 degrees per minute, stored as 229.
        // A zero radius yields 0 instead of a division by zero.
        const double degPerMinute = r > 0.0 ? v * (180.0 / std::numbers::pi) / r / 60.0 : 0.0;
        route.waypoints[i].monitorValue = int32_t(degPerMinute * 10.0);
    }
}

// The nearest waypoint whose incoming leg runs within 90 degrees of the display course (the
// heading while one is valid); the lower index wins on equal distances.
int32_t NearestWaypointAhead(const core::R_typ& route, const OwnShipForRoute& own)
{
    int32_t best = 0;
    double bestNm = 99999.9;
    for (int i = 0; i < route.count; ++i) {
        // Waypoint 0 has no incoming leg, so it passes the course test and competes on distance
        // alone.
        const double d = i == 0 ? 0.0 : core::AngleDifference(route.waypoints[i - 1].legCourse, own.displayCourseDeg);
        const double nm = Measure(own.position, PositionOf(route.waypoints[i])).distanceNm;
        if (std::fabs(d) < 90.0 && nm < bestNm) {
            best = i;
            bestNm = nm;
        }
    }
    return best;
}

}  // namespace

// Settings outside the table in use fall back to its first row, and the two tables differ in
// length: setting 4 gives 300 and 60 seconds for autopilot type 1, but 180 and 30 for type 3.
void WarningSeconds(int32_t autopilotType, int32_t warningSetting, int32_t& earlySeconds, int32_t& lastSeconds)
{
    struct Row { int32_t early, last; };
    static constexpr Row kSimple[] = {{60, 30}, {120, 30}, {180, 40}, {240, 50}, {300, 60}};
    static constexpr int32_t kTrackEarly[] = {180, 240, 300, 360};
    if (autopilotType < 2) {
        const Row row = warningSetting >= 1 && warningSetting <= 4 ? kSimple[warningSetting] : kSimple[0];
        earlySeconds = row.early;
        lastSeconds = row.last;
    } else {
        earlySeconds = warningSetting >= 1 && warningSetting <= 3 ? kTrackEarly[warningSetting] : kTrackEarly[0];
        lastSeconds = 30;
    }
}

// A route changed while monitoring is on, with no join pick pending, skips both activation blocks
// and starts over on the new legs. On the early returns the rates of turn are already stored and
// ToWaypoint is 0.
void RouteMonitor::StartRouteMonitoring(core::R_typ& route, const OwnShipForRoute& own,
                                        const RouteMonitorSettings& settings)
{
    program_.RequestRepaint();
    state_.ShownEtaWaypoint = -1;
    state_.ToWaypoint = 0;
    out_.DtgNm = 0.0f;
    StoreRatesOfTurn(route);

    if (!state_.RouteMonitoringOn && !state_.JoinSelectionRequest) {
        route.state = 1;
        if (!settings.activateOnRouteChange && !state_.ActivationRequest) return;  // loaded, not monitored
        // The request is used up before the turn check, so a route refused for its turns needs a
        // new one.
        state_.ActivationRequest = false;
        if (route.turnProblem != 0) return;  // a turn that cannot be sailed
        state_.RouteMonitoringOn = true;
        program_.ShowCourseDeviationPanel(true);
    }
    if (state_.JoinSelectionRequest) {
        state_.JoinSelectionRequest = false;
        state_.RouteMonitoringOn = true;
        program_.ShowCourseDeviationPanel(true);
    }
    if (route.count < 2) {
        // Nothing to follow: a route needs a leg.
        state_.RouteMonitoringOn = false;
        program_.ShowCourseDeviationPanel(false);
        return;
    }

    state_.ToWaypoint = own.positionAvailable ? NearestWaypointAhead(route, own) : 0;
    // A turn left over from earlier monitoring would make the first pass measure to a turn end
    // instead of the wheel-over line.
    state_.WheelOverPassed = false;
    state_.InTurnArc = false;
    state_.FinalWaypointPassed = false;
    if (settings.trackControl && settings.autopilotType >= 4) program_.SetAutopilotRouteChangeCounter(0);
    route.state = 1;
    state_.AlarmHoldOff = 5;
    if (state_.EtaWaypoint == -1) state_.EtaWaypoint = NextValidWaypoint(route);
    program_.RequestRouteSentences();
    if (state_.ToWaypoint == 0) state_.ToWaypoint = 1;
    // TrackJoinCheck lowers this by one per pass down to 1, so the join is first judged on the
    // third pass that computes navigation values. Until it is 0, Advance raises no waypoint alarms
    // and waives its leg-length condition.
    state_.TrackJoinCountdown = 3;
    state_.EarlyWarningGiven = state_.LastWarningGiven = state_.TrackEndWarningGiven = false;
    core::WP_typ& first = route.waypoints[0];
    first.turnStart = PositionOf(first);
    legCache_ = {};
    if (settings.trackControl) program_.SendXteLimitToAutopilot();
}

// With stops at 1 and 4 of 6 waypoints and ToWaypoint 2 the result is 4; without stops it is 5. An
// empty route gives -1, the value EtaWaypoint uses for none.
int32_t RouteMonitor::NextValidWaypoint(const core::R_typ& route) const
{
    const int32_t from = std::clamp(state_.ToWaypoint, 0, core::kRouteMaxWaypoints - 1);
    const int32_t count = std::min(route.count, core::kRouteMaxWaypoints - 1);
    for (int32_t i = from; i < count; ++i)
        if (route.waypoints[i].stayMinutes > 0) return i;
    return count - 1;
}

void RouteMonitor::StopRouteMonitoring(core::R_typ& route, const RouteMonitorSettings& settings)
{
    // Must come before the id is cleared, as the id tells whether there was a route to end.
    if (route.routeId != 0) program_.RequestRouteSentences();
    route.routeId = 0;
    route.state = 0;
    route.waypoints[0].pendingFlag = 0;
    route.alternatives.clear();
    state_.JoinSelectionRequest = false;
    state_.EtaWaypoint = -1;
    program_.SetAutopilotRouteChangeCounter(3);
    for (const tagALARM_TYPES type : {tagALARM_TYPES::AT_COURSE_DIFFERENCE, tagALARM_TYPES::AT_NEW_WP_CHANGE_COURSE,
                                 tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT, tagALARM_TYPES::AT_FINAL_WP_PASSED,
                                 tagALARM_TYPES::AT_OFF_TRACK})
        alerts_.RemoveAlertsOfType(type);
    alerts_.RectifyAlert(1000 + int32_t(tagALARM_TYPES::AT_OFF_TRACK), tagALARM_TYPES::AT_OFF_TRACK);
    if (settings.OffCourseAlarm())
        alerts_.RectifyAlert(1000 + int32_t(tagALARM_TYPES::AT_COURSE_DIFFERENCE), tagALARM_TYPES::AT_COURSE_DIFFERENCE);
    state_.RouteMonitoringOn = false;
    // OffTrackAlert and CourseDifferenceAlert raise only while their flag is false, so the flags
    // fall together with the alerts removed above.
    state_.OffTrackAlarmRaised = false;
    state_.CourseDifferenceAlarmRaised = false;
    program_.ShowCourseDeviationPanel(false);
}

}  // namespace korvan::routemonitor
