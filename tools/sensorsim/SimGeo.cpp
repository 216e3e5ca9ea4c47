/*
 * Converts angles to the chart engine's radians on the way in and back to degrees on the way out,
 * so callers deal only in degrees and nautical miles.
 */
#include "tools/sensorsim/SimGeo.h"

#include <cmath>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::sensorsim {

LonLat MoveAlong(const LonLat& from, double courseDeg, double distanceNm)
{
    const ce::GeoPoint start = ce::geo::toGeoPoint(from.lonDeg, from.latDeg);
    ce::GeoPoint end = start;
    ce::geo::RL_DirPosShort(start, end, ce::geo::deg2rad(courseDeg), distanceNm);
    return {ce::geo::nrm2deg(end.lon), ce::geo::nrm2deg(end.lat)};
}

RangeBearing RangeBearingTo(const LonLat& from, const LonLat& to)
{
    double distance = 0, bearing = 0;
    ce::geo::RL_InvPosComputation(ce::geo::toGeoPoint(from.lonDeg, from.latDeg), ce::geo::toGeoPoint(to.lonDeg, to.latDeg),
                                  &distance, &bearing);
    const double deg = ce::geo::rad2deg(bearing);
    // A negative bearing is moved up by a full turn: -90 becomes 270.
    return {distance, deg < 0 ? deg + 360.0 : deg};
}

double TurnFrom(double a, double b)
{
    // fmod keeps the sign of b - a, so d lies inside -360..360 and one correction is enough: from
    // 350 to 10 gives -340, then 20.
    double d = std::fmod(b - a, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

}  // namespace korvan::sensorsim
