#pragma once
// Own ship on the demo route, steered as a watch officer sails a planned route: on each leg it
// steers for a point ahead on the leg (line-of-sight guidance), and at each waypoint it puts
// the wheel over where the planned turn begins and turns on the route's turn radius onto the
// next leg. It makes its speed through the water and is set by a tidal current, so that course
// and heading differ a little. At the last waypoint it turns back along the route.

#include <chrono>
#include <vector>

#include "tools/sensorsim/SimGeo.h"

namespace korvan::sensorsim {

struct OwnShipState {
    LonLat position;
    double headingDeg = 0;
    double cogDeg = 0;
    double sogKn = 0;
    int nextWaypoint = 1;
    bool turning = false;  // on the turn at the waypoint before `nextWaypoint`
};

class OwnShipRun {
public:
    static constexpr double kSpeedKn = 12.0;
    static constexpr double kTurnRateDegPerMin = 30.0;  // correcting on a leg
    static constexpr double kLookAheadNm = 0.4;
    static constexpr double kCurrentKn = 0.4;
    static constexpr double kCurrentSetDeg = 160.0;
    static constexpr double kDefaultTurnRadiusNm = 0.3;  // where the route gives none
    static constexpr double kTightestTurnRadiusNm = 0.1;

    // Needs two waypoints at least; starts on the first, heading for the second.
    // `turnRadiusNm` holds the radius of the turn at each waypoint (missing or 0: the default).
    explicit OwnShipRun(std::vector<LonLat> waypoints, std::vector<double> turnRadiusNm = {});

    // Moves on by `step`.
    void Move(std::chrono::milliseconds step);
    const OwnShipState& State() const { return state_; }
    const std::vector<LonLat>& Waypoints() const { return waypoints_; }
    double TurnRadiusNm(int waypoint) const;

private:
    double LegCourse(int toWaypoint) const;
    // The distance still to go along the leg to `nextWaypoint`.
    double AlongToGo() const;
    double GuidanceCourse() const;
    // Where the turn onto the next leg begins: its distance before `nextWaypoint`; 0 at the end.
    double WheelOverNm() const;
    void TurnBackAtTheEnd();

    std::vector<LonLat> waypoints_;
    std::vector<double> radii_;
    OwnShipState state_;
    double turnToDeg_ = 0;
};

}  // namespace korvan::sensorsim
