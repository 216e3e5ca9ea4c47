#pragma once
// The range and bearing of a target from own ship (TargetInputs.OwnPosition) along the rhumb
// line, as the AIS decoder and the target store work them out for every report: own ship's
// terms are kept while it stays where it is, and the last answer is kept for the next question
// about the same position (a report is ranged for the range test, then placed in its slot).
// Zero range and bearing for the position of own ship itself. Main thread only.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

struct RangeBearing {
    double distanceNm = 0.0;
    double bearingDeg = 0.0;  // 0..360 true
};

RangeBearing RhumbFromOwnShip(const ce::GeoPoint& target);

// Whether the target is no farther from own ship than limitNm: the same answer as
// RhumbFromOwnShip's range, settled by cheap bounds of the distance where they leave no doubt
// (a report found within a range test of 9999 NM then costs no full solution unless it is
// stored).
bool WithinRangeOfOwnShip(const ce::GeoPoint& target, double limitNm);

}  // namespace korvan::sentences
