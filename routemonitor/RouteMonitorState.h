#pragma once
// What route monitoring keeps between passes, and the values each pass publishes for the
// route monitor panel, the sentence output and the route painters. Main thread only; the
// sentence output takes its copy through the published output state.

#include <cstdint>

namespace korvan::routemonitor {

struct RouteMonitorState {
    bool RouteMonitoringOn = false;
    int32_t ToWaypoint = 0;           // 0..499
    bool WheelOverPassed = false;     // advanced at the wheel-over line, the turn not finished
    bool InTurnArc = false;           // abeam of the turn start point, not yet of the turn end
    int32_t EtaWaypoint = -1;         // -1 none
    int32_t SecondEtaWaypoint = -1;   // the second ETA line's waypoint; -1 none
    int32_t TrackJoinCountdown = 0;   // 3 after activation; the join check runs at 1
    int32_t AlarmHoldOff = 0;         // 5 after activation; off-track checks wait for 0
    bool EarlyWarningGiven = false;
    bool LastWarningGiven = false;
    bool TrackEndWarningGiven = false;
    bool FinalWaypointPassed = false;
    bool OffTrackAlarmRaised = false;
    bool CourseDifferenceAlarmRaised = false;
    bool PassedAbeam = false;
    bool NearWheelOverLine = false;
    bool WheelOverLineCrossed = false;
    int32_t ShownEtaWaypoint = -1;    // -1 forces a refresh of the route name texts
    bool JoinSelectionRequest = false;
    bool ActivationRequest = false;   // the Activate command or a route recalculation asked
};

struct RouteMonitorOutputs {
    double XteNm = 0.0;               // positive: own ship to port of the track
    float CourseToSteerDeg = 0.0f;
    float NextLegCourseDeg = -1.0f;   // -1 at the last leg
    float DtgNm = 0.0f;               // to the wheel-over line of the to-waypoint
    double TtgHours = -1.0;           // -1 when SOG is 0 or less
    float XteLimitNm = 0.0f;
    float CourseDeviationDeg = 0.0f;  // (-180, 180]
    float BearingToWopDeg = 0.0f;
    float CourseReferenceDeg = 0.0f;
    float RemainingTurnNm = 0.0f;
    float SmoothedCtsDeg = 0.0f;
    float DtgToEtaWaypointNm = 0.0f;
    double EtaHours = 0.0;            // time to EtaWaypoint; 0 or less: none
    double SecondEtaHours = 0.0;      // time to SecondEtaWaypoint; 0 or less: none
    int64_t PlannedArrival = 0;       // the planned arrival at EtaWaypoint (seconds since 1970) when
                                      // the speed to go is shown in place of the ETA; 0 otherwise
    float StgKnots = -1.0f;           // speed to go to make the planned arrival; -1 none
    int32_t EtaClock = -1;            // hours x 100 + minutes, local; -1 none
    bool WopPresentation = false;     // the course to steer is the bearing to the wheel-over point
};

}  // namespace korvan::routemonitor
