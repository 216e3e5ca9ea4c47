#pragma once
// The rhumb lines from one origin to many end points anywhere, as the ranges and bearings of
// targets from own ship are worked out on every report. The isometric latitude and the meridian
// arc of an end point are read from a polynomial of its latitude band: the table is fitted once
// per process from the closed forms of their derivatives on the WGS 84 ellipsoid, so a line
// costs a few multiplications, a division, a square root and an arc tangent, whatever its
// length. Within a millimetre of RL_InvPosComputation at every range (along and across the
// line). Lines from or to within kRhumbRangesPolarDeg of a pole go to RhumbFrom (within a
// centimetre).
// Distances are nautical miles, bearings radians clockwise from true north (-pi..pi).

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/geo/RhumbLine.h"

namespace ce::geo {

inline constexpr double kRhumbRangesPolarDeg = 5.625;  // the bands end at 84.375 degrees north and south

class RhumbRanges {
public:
    explicit RhumbRanges(const GeoPoint& origin);
    const GeoPoint& origin() const { return polar_.origin(); }
    // As RL_InvPosComputation from the origin to `to`: 0, or non-zero (outputs unchanged) where
    // it fails. Either output may be null; the origin itself gives 0 and 0.
    int inverse(const GeoPoint& to, double* distanceNm, double* bearingRad) const;
    // Whether the line to `to` is surely at most limitNm long, surely longer, or unsettled
    // (only inverse can tell), from bounds that cost a part of inverse: the line is no shorter
    // than the meridian arc between the latitudes and no longer than that arc and the longitude
    // run at the equator's radius together. Lines from or to the polar caps are unsettled.
    enum class Verdict { kWithin, kBeyond, kUnsettled };
    Verdict settle(const GeoPoint& to, double limitNm) const;

private:
    RhumbFrom polar_;  // lines from or to the polar caps
    bool originPolar_;
    double isometric_, arc_;  // of the origin's latitude: unit-sphere Mercator northing, metres
};

}  // namespace ce::geo
