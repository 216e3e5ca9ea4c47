/*
 * Answers range and bearing questions from own ship through one static record, which holds the
 * rhumb line terms and the last answer. Both functions reach it through FromOwnShip, which
 * rebuilds the terms and drops the answer once own ship has moved.
 */
#include "sentences/targets/OwnShipRange.h"

#include "outside/chartengine/geo/RhumbRanges.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

namespace {

struct OwnShipLines {
    ce::geo::RhumbRanges lines{TargetInputs.OwnPosition};
    ce::GeoPoint lastTarget{};
    RangeBearing last;
    bool answered = false;
};

// The lines from own ship where it is now: made again when it has moved.
OwnShipLines& FromOwnShip() {
    static OwnShipLines from;
    if (!(from.lines.origin() == TargetInputs.OwnPosition)) {
        from.lines = ce::geo::RhumbRanges(TargetInputs.OwnPosition);
        from.answered = false;
    }
    return from;
}

}  // namespace

RangeBearing RhumbFromOwnShip(const ce::GeoPoint& target) {
    OwnShipLines& from = FromOwnShip();
    if (from.answered && from.lastTarget == target) return from.last;
    RangeBearing out;
    double distanceNm = 0.0, bearingRad = 0.0;
    // When the target is own ship's position or the solution returns nonzero, out keeps its zeros,
    // and these are remembered like any other answer.
    if (!(target == from.lines.origin()) && from.lines.inverse(target, &distanceNm, &bearingRad) == 0) {
        out.distanceNm = distanceNm;
        out.bearingDeg = ce::geo::rad2deg(bearingRad);
        if (out.bearingDeg < 0) out.bearingDeg += 360.0;
    }
    from.lastTarget = target;
    from.last = out;
    from.answered = true;
    return out;
}

bool WithinRangeOfOwnShip(const ce::GeoPoint& target, double limitNm) {
    using Verdict = ce::geo::RhumbRanges::Verdict;
    const Verdict verdict = FromOwnShip().lines.settle(target, limitNm);
    if (verdict != Verdict::kUnsettled) return verdict == Verdict::kWithin;
    // A distance equal to the limit counts as within. The full solution made here is kept for a
    // following RhumbFromOwnShip.
    return !(RhumbFromOwnShip(target).distanceNm > limitNm);
}

}  // namespace korvan::sentences
