#pragma once
// The radar's tracked targets: every vessel of the traffic within kTrackingRangeNm of own
// ship, up to kMaxTargets, each keeping its target number while it stays tracked; with
// bearing, distance, true course and speed and the closest point of approach.

#include <map>
#include <vector>

#include "tools/sensorsim/Fleet.h"
#include "tools/sensorsim/NavSentences.h"
#include "tools/sensorsim/OwnShipRun.h"

namespace korvan::sensorsim {

class RadarPicture {
public:
    static constexpr double kTrackingRangeNm = 6.0;
    static constexpr int kMaxTargets = 20;

    std::vector<RadarTarget> Track(const OwnShipState& own, const std::vector<Station>& stations);

private:
    std::map<uint32_t, int> numbers_;  // MMSI -> target number
};

// CPA (NM) and TCPA (minutes) of a target at `relative` from own ship, both moving at their true
// course and speed.
void ClosestApproach(const RangeBearing& relative, double ownCourseDeg, double ownSpeedKn, double courseDeg,
                     double speedKn, double& cpaNm, double& tcpaMin);

}  // namespace korvan::sensorsim
