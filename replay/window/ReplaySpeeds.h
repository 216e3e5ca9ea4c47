#pragma once
// The eleven replay speeds of the speed track bar: a speed factor and the seconds of real time
// per recorded minute (factor x seconds = 60).

#include <array>
#include <cstddef>

namespace korvan::replay {

struct ReplaySpeed {
    int SpeedFactor;
    int StepSeconds;
};

inline constexpr std::array<ReplaySpeed, 11> ReplaySpeedTable{{
    {1, 60}, {2, 30}, {3, 20}, {4, 15}, {5, 12}, {6, 10}, {10, 6}, {15, 4}, {20, 3}, {30, 2}, {60, 1},
}};
static_assert([] {
    for (const ReplaySpeed& s : ReplaySpeedTable)
        if (s.SpeedFactor * s.StepSeconds != 60) return false;
    return true;
}());

// The tick counter carried over from speed position `from` to `to`: scaled by the ratio of the
// step lengths, so the same share of the minute stays done, and truncated.
int CarriedTickCount(int tickCount, int from, int to);

}  // namespace korvan::replay
