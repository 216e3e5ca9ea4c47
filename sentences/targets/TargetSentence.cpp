/*
 * Defines the shared hand-over record and both radars' own-ship records, with their reset and
 * count-down.
 */
#include "sentences/targets/TargetSentence.h"

namespace korvan::sentences {

TargetSentence CurrentTargetSentence{};
std::array<RadarOwnShip, 2> RadarOwnShips{};

void ResetRadarOwnShips() { RadarOwnShips = {}; }

void CountDownRadarOwnShips() {
    for (RadarOwnShip& radar : RadarOwnShips) {
        // Acts on the step from 1 to 0, so a start value of -1 expires nothing.
        if (radar.osdCountdown > 0 && --radar.osdCountdown == 0) {
            radar.headingValid = false;
            radar.setDriftValid = false;
            radar.courseReference = 'N';
            radar.speedReference = 'N';
        }
        if (radar.ttdCountdown > 0) --radar.ttdCountdown;
        if (radar.ttmCountdown > 0) --radar.ttmCountdown;
    }
}

}  // namespace korvan::sentences
