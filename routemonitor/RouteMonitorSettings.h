#pragma once
// The settings route monitoring reads, taken from the program's settings at each pass.

#include <cstdint>

namespace korvan::routemonitor {

struct RouteMonitorSettings {
    int32_t wheelOverDistanceHundredthsNm = 0;  // [MenuSetup] wol_dist; negative: no wheel-over line tests
    bool activateOnRouteChange = false;         // [MenuSetup] rt_activate
    bool waypointAlarms = false;                // [MenuSetup] alarm_wp
    bool etaAtCurrentSpeed = true;              // [Dialogs] wp_eta_curr
    int32_t plannedArrivalWaypoint = -1;        // the route editor's waypoint with a planned arrival; -1 none
    int64_t plannedArrivalUtc = 0;              // that arrival, seconds since 1970
    int32_t autopilotType = 0;                  // [Setup] tc_ap_type 0..4
    int32_t laneDelta = 0;                      // [Setup] tc_lane_delta 0..5
    bool trackCourseAsCts = true;               // [Setup] track_course_as_cts
    int32_t ctsSmoothHundredthsNm = 0;          // [Setup] emri_cts_smooth_distance
    bool offCourseAlarmEnabled = false;         // [Setup] off_course_alarm_enabled
    int32_t offCourseLimitTenthsDeg = 900;      // [Setup] off_course_alarm_limit
    bool trackControl = false;                  // the track-control flag
    bool selectWaypointAccess = false;          // [Setup] select_wp_access: offer the join pick
    int32_t EarlyWarningSeconds = 60;
    int32_t LastWarningSeconds = 30;

    double WheelOverDistanceNm() const { return wheelOverDistanceHundredthsNm * 0.01; }
    bool OffCourseAlarm() const { return offCourseAlarmEnabled || autopilotType >= 2; }
};

// The cross-track percentage [Setup] tc_lane_delta 0..5 selects: 100, 66, 50, 33, 25, 20
// (other values 100). The ship is inside a lane while percentage x cross-track error (NM) is at
// most the lane in hundredths of a mile.
int32_t LaneDeltaPercent(int32_t laneDelta);

// Early and last wheel-over warning times (seconds) from tc_ap_type and tc_warning.
void WarningSeconds(int32_t autopilotType, int32_t warningSetting, int32_t& earlySeconds, int32_t& lastSeconds);

}  // namespace korvan::routemonitor
