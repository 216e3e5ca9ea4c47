#include "outside/chartengine/geo/Units.h"

#include <algorithm>
#include <cmath>

namespace ce::geo {

namespace {

// std::llround of a value within 2^53 (halves away from zero), without the library call: the
// conversion toward zero and the fraction it leaves are exact there.
int64_t roundHalfAway(double x)
{
    auto whole = static_cast<int64_t>(x);
    const double fraction = x - static_cast<double>(whole);
    if (fraction >= 0.5) ++whole;
    else if (fraction <= -0.5) --whole;
    return whole;
}

// Rounds a count of units to the nearest integer and wraps it round the 32-bit circle.
int32_t wrapUnits(double units)
{
    if (!std::isfinite(units)) return 0;
    // Reduce first, so that huge angles neither overflow nor lose the rounding step (within a
    // turn the reduction leaves the value as it is).
    const double reduced = std::fabs(units) < kUnitsPerTurn ? units : std::fmod(units, kUnitsPerTurn);
    const int64_t whole = roundHalfAway(reduced);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(whole)));
}

int32_t clampLatUnits(double units)
{
    if (!std::isfinite(units)) return 0;
    const double clamped = std::clamp(units, double(kSouthPoleLat), double(kNorthPoleLat));
    return static_cast<int32_t>(roundHalfAway(clamped));
}

}  // namespace

int32_t deg2nrm(double deg) { return wrapUnits(deg * kUnitsPerDegree); }
int32_t rad2nrm(double rad) { return wrapUnits(rad * kUnitsPerRadian); }
int32_t latDeg2nrm(double latDeg) { return clampLatUnits(latDeg * kUnitsPerDegree); }
int32_t latRad2nrm(double latRad) { return clampLatUnits(latRad * kUnitsPerRadian); }

GeoPoint toGeoPoint(double lonDeg, double latDeg) { return {deg2nrm(lonDeg), latDeg2nrm(latDeg)}; }

double round(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(x * scale) / scale;
}

}  // namespace ce::geo
