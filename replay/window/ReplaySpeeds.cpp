/*
 * Rescales the seconds already counted toward the next minute when the speed changes: 30 of 60
 * become 15 of 30.
 */
#include "replay/window/ReplaySpeeds.h"

namespace korvan::replay {

int CarriedTickCount(int tickCount, int from, int to)
{
    const int fromSeconds = ReplaySpeedTable[std::size_t(from)].StepSeconds;
    const int toSeconds = ReplaySpeedTable[std::size_t(to)].StepSeconds;
    return tickCount * toSeconds / fromSeconds;
}

}  // namespace korvan::replay
