#pragma once
// Own ship on the demo route: it steers for a point ahead on the leg it is on (line-of-sight
// guidance) at its turn rate, makes its speed through the water, and is set by a tidal
// current, so that course and heading differ a little. Now and then the watch lets it wander
// off to starboard for a few minutes before bringing it back, which takes it out of the
// route's channel. At the last waypoint it turns back along the route.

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
};

class OwnShipRun {
public:
    static constexpr double kSpeedKn = 12.0;
    static constexpr double kTurnRateDegPerMin = 30.0;
    static constexpr double kLookAheadNm = 0.4;
    static constexpr double kCurrentKn = 0.4;
    static constexpr double kCurrentSetDeg = 160.0;
    static constexpr std::chrono::minutes kFirstWander{8};
    static constexpr std::chrono::minutes kWanderEvery{20};
    static constexpr std::chrono::minutes kWanderFor{5};
    static constexpr double kWanderDeg = 50.0;  // settles some 0.45 NM off the track

    // Needs two waypoints at least; starts on the first, heading for the second.
    explicit OwnShipRun(std::vector<LonLat> waypoints);

    // Moves on by `step`; `elapsed` is the time since the start.
    void Move(std::chrono::milliseconds step, std::chrono::milliseconds elapsed);
    const OwnShipState& State() const { return state_; }
    const std::vector<LonLat>& Waypoints() const { return waypoints_; }

private:
    double GuidanceCourse() const;
    static bool Wandering(std::chrono::milliseconds elapsed);

    std::vector<LonLat> waypoints_;
    OwnShipState state_;
};

}  // namespace korvan::sensorsim
