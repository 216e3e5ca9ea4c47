#include "outside/chartengine/geo/RhumbLine.h"

#include <GeographicLib/Rhumb.hpp>

#include <cmath>

#include "outside/chartengine/geo/DirectSolve.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {

namespace {

const GeographicLib::Rhumb& wgs84() { return GeographicLib::Rhumb::WGS84(); }

}  // namespace

int RL_DirPosComputation(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm)
{
    return detail::solveDirect(wgs84(), start, out, bearingRad, distanceNm);
}

int RL_InvPosComputation(const GeoPoint& from, const GeoPoint& to, double* distanceNm, double* bearingRad)
{
    double s12 = 0, azi12 = 0;
    wgs84().Inverse(nrm2deg(from.lat), nrm2deg(from.lon), nrm2deg(to.lat), nrm2deg(to.lon), s12, azi12);
    if (!std::isfinite(s12) || !std::isfinite(azi12)) return -1;
    if (from == to) azi12 = 0;
    if (distanceNm) *distanceNm = s12 / kMetresPerNauticalMile;
    if (bearingRad) *bearingRad = deg2rad(azi12);
    return 0;
}

}  // namespace ce::geo
