#include "sentences/targets/OwnShipRange.h"

#include "outside/chartengine/geo/RhumbRanges.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

RangeBearing RhumbFromOwnShip(const ce::GeoPoint& target) {
    static ce::geo::RhumbRanges fromOwnShip(TargetInputs.OwnPosition);
    static ce::GeoPoint lastTarget{};
    static RangeBearing last;
    static bool answered = false;
    if (!(fromOwnShip.origin() == TargetInputs.OwnPosition)) {
        fromOwnShip = ce::geo::RhumbRanges(TargetInputs.OwnPosition);
        answered = false;
    }
    if (answered && lastTarget == target) return last;
    RangeBearing out;
    double distanceNm = 0.0, bearingRad = 0.0;
    if (!(target == fromOwnShip.origin()) && fromOwnShip.inverse(target, &distanceNm, &bearingRad) == 0) {
        out.distanceNm = distanceNm;
        out.bearingDeg = ce::geo::rad2deg(bearingRad);
        if (out.bearingDeg < 0) out.bearingDeg += 360.0;
    }
    lastTarget = target;
    last = out;
    answered = true;
    return out;
}

}  // namespace korvan::sentences
