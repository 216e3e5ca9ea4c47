#include "overlay/objects/LimitAreaCorner.h"

#include <cmath>

#include "outside/chartengine/geo/Units.h"

namespace korvan::overlay {

ce::GeoPoint LimitAreaCorner(const ce::GeoPoint& first, const ce::GeoPoint& second, double largestAreaSqDeg)
{
    // The shorter way round from the first corner's meridian to the second's.
    const int32_t eastward = int32_t(uint32_t(second.lon) - uint32_t(first.lon));
    const double lonSpan = std::fabs(ce::geo::nrm2deg(eastward));
    const double latSpan = std::fabs(ce::geo::nrm2deg(second.lat) - ce::geo::nrm2deg(first.lat));
    // A model that names no largest area (0, or a value that is no number) leaves the corner as
    // dragged: shrinking to an area of 0 would collapse the rectangle onto its first corner.
    if (!(largestAreaSqDeg > 0.0) || lonSpan == 0.0 || latSpan == 0.0 || lonSpan * latSpan < largestAreaSqDeg)
        return second;
    const double newLatSpan = std::sqrt(latSpan * largestAreaSqDeg / lonSpan);
    const double newLonSpan = lonSpan * newLatSpan / latSpan;
    return ce::geo::toGeoPoint(ce::geo::nrm2deg(first.lon) + (eastward < 0 ? -newLonSpan : newLonSpan),
                               ce::geo::nrm2deg(first.lat) + (second.lat < first.lat ? -newLatSpan : newLatSpan));
}

}  // namespace korvan::overlay
