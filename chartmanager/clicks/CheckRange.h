#pragma once
// The stretch of the monitored route that the check panel measures: its two ends, each a
// waypoint index or own ship, picked one at a time by right clicks on the chart.

#include <cstdint>

namespace korvan::chartmanager::clicks {

inline constexpr int32_t kCheckEndNone = -1;
inline constexpr int32_t kCheckEndOwnShip = 2048;

struct CheckRangeEnds {
    int32_t CheckRangeFrom = kCheckEndNone;
    int32_t CheckRangeTo = kCheckEndNone;
    bool Complete() const { return CheckRangeFrom != kCheckEndNone && CheckRangeTo != kCheckEndNone; }
    friend bool operator==(const CheckRangeEnds&, const CheckRangeEnds&) = default;
};

// The ends after picking `pick` (a waypoint index or kCheckEndOwnShip), with `next` the
// monitor's next waypoint and `toWaypoint` the waypoint the ship is heading for. A pick moves
// the nearer end or widens the stretch; picking an end again clears both. The result never has
// equal ends, runs forward along the route, and has own ship at the end that lies behind the
// ship.
CheckRangeEnds PickCheckRangeEnd(CheckRangeEnds ends, int32_t pick, int32_t next, int32_t toWaypoint);

}  // namespace korvan::chartmanager::clicks
