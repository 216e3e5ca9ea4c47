/*
 * Checks whether the ship's state permits track control and composes the commands that ask for it.
 * The caller fills the conditions, partly through FillLegConditions, gets the refusal reasons from
 * them, and sends the command list only when there are none. Nothing here sends or keeps state.
 */
#include "mainwindow/trackcontrol/TrackControlRequest.h"

#include <cmath>

#include "core/helpers/Geometry.h"

namespace korvan::mainwindow::trackcontrol {

namespace {
constexpr double kMaxBearingOffLegDeg = 30.0;

// Command kinds of the track-control output.
constexpr int kModeRequest = 1;
constexpr int kCrossTrackLimit = 5;
constexpr int kCrossTrackError = 7;
constexpr int kTurnRadius = 8;
constexpr int kWarningTime = 9;
constexpr int kWaypoint = 11;

bool MissingSensors(const TrackRequestConditions& c)
{
    const int positions = int(c.positionSensors[0]) + int(c.positionSensors[1]);
    const int headings = int(c.headingSensors[0]) + int(c.headingSensors[1]);
    const int wanted = c.bothSensorsRequired ? 2 : 1;
    return positions < wanted || headings < wanted || !c.speedLog;
}

// The difference of two directions, 0..180 degrees.
double AngleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    // 350 and 10 degrees differ by 340, which becomes 20 the short way round.
    return d > 180.0 ? 360.0 - d : d;
}

bool OffTrack(const TrackRequestConditions& c)
{
    // At 100 percent the product is the cross-track error in hundredths of a mile: 0.12 gives 12
    // and fails a lane of 10, 0.08 gives 8 and passes. A percentage of 200 halves the usable lane.
    return c.lanePercent * std::fabs(c.crossTrackErrorNm) > c.laneHundredthsNm ||
           AngleBetween(c.bearingToTurnStartDeg, c.legCourseDeg) > kMaxBearingOffLegDeg;
}
}  // namespace

std::vector<std::string> TrackRequestRefusals(const TrackRequestConditions& c)
{
    std::vector<std::string> reasons;
    if (MissingSensors(c)) reasons.emplace_back("Missing sensor(s)");
    // A negative speed counts by its size, and a speed equal to the minimum passes.
    if (std::fabs(c.speedKnots) < c.minimumSpeedKnots) reasons.emplace_back("Low speed");
    if (std::fabs(c.courseDeviationDeg) > c.maximumCourseDeviationDeg) reasons.emplace_back("Course deviation");
    if (OffTrack(c)) reasons.emplace_back("Cross track deviation");
    if (c.invalidTurn) reasons.emplace_back("Invalid turn(s)");
    return reasons;
}

std::string RefusalReasonLine(const std::vector<std::string>& reasons)
{
    if (reasons.empty()) return "Reason: Unknown.";
    std::string joined;
    for (const std::string& r : reasons) joined += (joined.empty() ? "" : ", ") + r;
    return "Reason: " + joined + ".";
}

bool HasInvalidTurn(const core::R_typ& route)
{
    for (int i = 0; i < route.count; ++i)
        if (route.waypoints[i].noTurnArc != 0 && route.waypoints[i].stayMinutes == 0) return true;
    return false;
}

void FillLegConditions(TrackRequestConditions& c, const core::R_typ& route, int from, const ce::GeoPoint& own)
{
    // Before the first leg or past the last one the lane stays as the caller had it. With the
    // default of 0, any cross-track error at a positive percentage is then refused.
    if (from < 0 || from + 1 >= route.count) return;
    const core::WP_typ& leg = route.waypoints[from];
    const core::WP_typ& next = route.waypoints[from + 1];
    // A leg lane of 0 stands for the route's default.
    c.laneHundredthsNm = leg.xtd != 0 ? leg.xtd : route.defaultXtd;
    c.legCourseDeg = leg.legCourse;
    const ce::GeoPoint turnStart = next.noTurnArc != 0 ? ce::GeoPoint{next.lon, next.lat} : next.turnStart;
    double distanceNm = 0.0;
    core::RhumbLineDistBrg(distanceNm, c.bearingToTurnStartDeg, own, turnStart);
}

std::optional<AutopilotCommand> NextWaypointCommand(int fromWaypoint, int waypointCount)
{
    // In a route of five waypoints, numbered 0 to 4, leg 2 yields waypoint 4 and leg 3 yields
    // none.
    if (fromWaypoint >= waypointCount - 2) return std::nullopt;
    return AutopilotCommand{kWaypoint, 'D', float(fromWaypoint + 2)};
}

std::vector<AutopilotCommand> TrackRequestCommands(bool routeDataFirst, int n, int waypointCount, int warningSeconds,
                                                   double standardTurnTenths)
{
    std::vector<AutopilotCommand> out;
    if (routeDataFirst) {
        out.push_back({kCrossTrackError, 'V', 0.0f});
        out.push_back({kCrossTrackLimit, ' ', 0.0f});
        // Seconds become hundredths of a minute: 90 s is sent as 150.
        out.push_back({kWarningTime, ' ', float(warningSeconds / 60.0 * 100.0)});
        out.push_back({kTurnRadius, ' ', float(standardTurnTenths * 0.1)});
        out.push_back({kWaypoint, 'A', float(n - 1)});
        out.push_back({kWaypoint, 'B', float(n)});
        // Left out when the leg ends at the last waypoint. For five waypoints, n = 2 sends A 1, B
        // 2, C 3 and, after the mode request, D 4; n = 3 stops at B.
        if (n + 1 != waypointCount - 1) out.push_back({kWaypoint, 'C', float(n + 1)});
    }
    out.push_back({kModeRequest, 'T', 0.0f});
    if (routeDataFirst)
        if (const auto next = NextWaypointCommand(n, waypointCount)) out.push_back(*next);
    return out;
}

}  // namespace korvan::mainwindow::trackcontrol
