#pragma once
// The operator's requests to the autopilot: take over the route (track control) or fall back to
// heading control. Before a track-control request goes out the program checks the ship's state
// itself; every check that fails gives the operator its reason.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow::trackcontrol {

// Seconds a request waits for the autopilot's answer.
inline constexpr int kTrackRequestSeconds = 30;
inline constexpr int kHeadingRequestSeconds = 20;
inline constexpr int kRefusalPanelSeconds = 20;
// The autopilot link's grace after the operator asked for heading control.
inline constexpr int kAutopilotLinkSeconds = 5;

// What the checks look at.
struct TrackRequestConditions {
    std::array<bool, 2> positionSensors{};  // available (time-out not lost)
    std::array<bool, 2> headingSensors{};
    bool speedLog = false;
    bool bothSensorsRequired = true;  // [Setup] tc_class_AW
    double speedKnots = 0.0;
    double minimumSpeedKnots = 0.0;   // [Setup] tc_speed_min
    double courseDeviationDeg = 0.0;
    double maximumCourseDeviationDeg = 0.0;  // [Setup] tc_crs_delta
    // The leg the ship is on.
    double crossTrackErrorNm = 0.0;
    int lanePercent = 100;            // [Setup] tc_lane_delta as a percentage
    int laneHundredthsNm = 0;         // the leg's lane, or the route's default
    double legCourseDeg = 0.0;
    double bearingToTurnStartDeg = 0.0;
    bool invalidTurn = false;         // a waypoint without a stay whose turn does not fit its legs
};

// The reasons, in check order: "Missing sensor(s)", "Low speed", "Course deviation",
// "Cross track deviation", "Invalid turn(s)". Empty: the request may go out.
std::vector<std::string> TrackRequestRefusals(const TrackRequestConditions& conditions);

// "Reason: <reasons joined by ", ">." or "Reason: Unknown." without one.
std::string RefusalReasonLine(const std::vector<std::string>& reasons);

// The leg part of the conditions for the leg of `route` from waypoint `fromWaypoint` to the
// next: its lane, its course and the bearing from `own` to where the next turn begins (the
// waypoint itself where its turn is invalid).
void FillLegConditions(TrackRequestConditions& conditions, const core::R_typ& route, int fromWaypoint,
                       const ce::GeoPoint& own);

// Some waypoint of `route` without a stay has a turn that does not fit its legs.
bool HasInvalidTurn(const core::R_typ& route);

// One command to the autopilot: kind, letter and value as the track-control output takes them.
struct AutopilotCommand {
    int kind = 0;
    char letter = ' ';
    float value = 0.0f;
    bool operator==(const AutopilotCommand&) const = default;
};

// What a track-control request sends, in order, for the ship on the leg from waypoint
// `fromWaypoint` of a route of `waypointCount` waypoints. `routeDataFirst`: the autopilot
// variant that takes the route data before the request.
// The route-data variant's waypoint after the next one (letter D, waypoint `fromWaypoint` + 2)
// for the ship on the leg from waypoint `fromWaypoint`; none when the route ends before it.
std::optional<AutopilotCommand> NextWaypointCommand(int fromWaypoint, int waypointCount);

std::vector<AutopilotCommand> TrackRequestCommands(bool routeDataFirst, int fromWaypoint, int waypointCount,
                                                   int warningSeconds, double standardTurnTenths);

}  // namespace korvan::mainwindow::trackcontrol
