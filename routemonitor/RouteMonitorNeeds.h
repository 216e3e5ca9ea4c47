#pragma once
// What route monitoring needs of the program above it: the alert manager and the main
// window's reactions. Connected once by the composition root.

#include <cstdint>
#include <string_view>

#include "core/AlertType.h"

namespace korvan::routemonitor {

class AlertsForRouteMonitor {
public:
    virtual ~AlertsForRouteMonitor() = default;
    virtual void RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view text) = 0;
    virtual void RectifyAlert(int32_t key, tagALARM_TYPES type) = 0;
    virtual void RemoveAlertsOfType(tagALARM_TYPES type) = 0;
    // An alert of that type is listed and not acknowledged.
    virtual bool IsAlertActive(tagALARM_TYPES type) const = 0;
    // The listed alert (key, type) gets at least `level` and becomes `newType` with `newKey`.
    virtual void ChangeAlertType(int32_t key, tagALARM_TYPES type, int32_t level, tagALARM_TYPES newType, int32_t newKey,
                                 std::string_view text) = 0;
    // Removes the track-control alerts at the route's end (tc_ap_type 4).
    virtual void ClearTrackAlertsAtRouteEnd() = 0;
};

class ProgramForRouteMonitor {
public:
    virtual ~ProgramForRouteMonitor() = default;
    virtual void RequestRepaint() = 0;
    // The route sentences go out at once.
    virtual void RequestRouteSentences() = 0;
    // The autopilot's route-change counter of the sentence output.
    virtual void SetAutopilotRouteChangeCounter(int32_t value) = 0;
    // The NP5500 (tc_ap_type 2) finished a turn: once it confirms track mode it is handed the
    // next waypoint (the hand-over counter goes to 1 when it is 0).
    virtual void StartNextWaypointHandOver() = 0;
    // The course deviation panel shown or hidden, and the panels laid out again.
    virtual void ShowCourseDeviationPanel(bool shown) = 0;
    // The main chart view takes the scale a passed waypoint asks for (its denominator).
    virtual void SetMainViewScale(uint32_t scale) = 0;
    // Track control: the autopilot is told the cross-track limit of the leg now steered.
    virtual void SendXteLimitToAutopilot() = 0;
    // Own ship is too far off the track to join it: the route editor and the alert window are
    // put away and the operator is asked whether to pick the waypoint to join the route at.
    // True when the operator agrees (OK).
    virtual bool AskToPickJoinWaypoint() = 0;
};

}  // namespace korvan::routemonitor
