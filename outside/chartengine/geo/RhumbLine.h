#pragma once
// Rhumb lines (loxodromes) on the WGS 84 ellipsoid. Distances are nautical miles, bearings
// radians clockwise from true north. Both functions return 0 on success and a non-zero value
// on failure (an input that is not a number, or a line that would run over a pole); on failure
// the outputs are left unchanged.

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

// The position reached from `start` along the rhumb line with that bearing and distance.
int RL_DirPosComputation(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm);

// The same for a short distance, as dead reckoning between reports needs it many times a
// second: one step on the local tangent plane of the ellipsoid at the middle latitude, within a
// couple of centimetres (two units of the 32-bit position) of RL_DirPosComputation up to
// kShortRhumbNm, at a small part of its cost.
// Longer distances and positions within a degree of a pole go to RL_DirPosComputation.
inline constexpr double kShortRhumbNm = 1.0;
int RL_DirPosShort(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm);

// The rhumb-line distance and bearing (-pi..pi) from `from` to `to`, along the shorter way round
// in longitude. Either output may be null.
int RL_InvPosComputation(const GeoPoint& from, const GeoPoint& to, double* distanceNm, double* bearingRad);

// Bounds of the rhumb-line distance from `from` to `to` (the shorter way round in longitude),
// at a small part of the cost of RL_InvPosComputation: lowerNm <= its distance <= upperNm,
// a band that narrows as the points come together (under a mile wide at 100 nautical miles).
// For range tests, which then need the exact distance only near their limit.
struct RhumbDistanceBounds {
    double lowerNm;
    double upperNm;
};
RhumbDistanceBounds RL_DistanceBounds(const GeoPoint& from, const GeoPoint& to);

// The rhumb lines from one point to many others, as the ranges and bearings of targets from own
// ship need them: the origin's terms are worked out once, and each line from the isometric
// latitude and the meridian arc of its end point in closed form, within a centimetre of
// RL_InvPosComputation at 100 nautical miles and at a small part of its cost. An end point
// within about 170 nautical miles of the origin's latitude takes its sine and cosine and its
// isometric latitude from the origin's by short series, without a call into the maths library
// but the final arc tangent. Lines that end within a degree of a pole go to
// RL_InvPosComputation.
class RhumbFrom {
public:
    explicit RhumbFrom(const GeoPoint& origin);
    const GeoPoint& origin() const { return origin_; }
    // As RL_InvPosComputation from the origin to `to`.
    int inverse(const GeoPoint& to, double* distanceNm, double* bearingRad) const;

private:
    GeoPoint origin_;
    bool nearPole_;
    double lat_, sin_, cos_, isometric_, arc_;
};

}  // namespace ce::geo
