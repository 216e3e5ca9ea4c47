/*
 * Solves geodesics on WGS 84 through GeographicLib, converting between the engine's integer units,
 * nautical miles and radians and the library's degrees and metres. The float variants pass through
 * the double ones, so both follow the same rules. Results are checked for being finite before they
 * reach the caller.
 */
#include "outside/chartengine/geo/GreatCircle.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>

#include "outside/chartengine/geo/DirectSolve.h"
#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {

namespace {

const GeographicLib::Geodesic& wgs84() { return GeographicLib::Geodesic::WGS84(); }

}  // namespace

int DirPosComputation(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm, int mode)
{
    if (mode != kModeEllipsoid) return -1;
    return detail::solveDirect(wgs84(), start, out, bearingRad, distanceNm);
}

int DirPosComputation_f(const GeoPoint& start, GeoPoint& out, float bearingRad, float distanceNm, int mode)
{
    return DirPosComputation(start, out, bearingRad, distanceNm, mode);
}

int InvPosComputation(const GeoPoint& from, const GeoPoint& to, double* distanceNm, double* bearingRad, int mode)
{
    if (mode != kModeEllipsoid) return -1;
    // Only the distance and the azimuths: no reduced length, geodesic scales or area.
    using GeographicLib::Geodesic;
    // The four results not asked for share one dummy variable.
    double s12 = 0, azi1 = 0, azi2 = 0, unused = 0;
    wgs84().GenInverse(nrm2deg(from.lat), nrm2deg(from.lon), nrm2deg(to.lat), nrm2deg(to.lon),
                       Geodesic::DISTANCE | Geodesic::AZIMUTH, s12, azi1, azi2, unused, unused, unused, unused);
    if (!std::isfinite(s12) || !std::isfinite(azi1)) return -1;
    // Coincident positions have no direction, so the bearing is fixed at 0.
    if (from == to) azi1 = 0;
    if (distanceNm) *distanceNm = s12 / kMetresPerNauticalMile;
    if (bearingRad) *bearingRad = deg2rad(azi1);
    return 0;
}

int InvPosComputation_f(const GeoPoint& from, const GeoPoint& to, float* distanceNm, float* bearingRad, int mode)
{
    // Local doubles keep the caller's floats unchanged on failure and let either pointer be null.
    double d = 0, b = 0;
    const int rc = InvPosComputation(from, to, &d, &b, mode);
    if (rc != 0) return rc;
    if (distanceNm) *distanceNm = static_cast<float>(d);
    if (bearingRad) *bearingRad = static_cast<float>(b);
    return 0;
}

int getOrtodromia(const GeoPoint& from, const GeoPoint& to, double stepNm, TGeoPolygone& out)
{
    out.clear();
    if (!std::isfinite(stepNm) || stepNm <= 0) return -1;
    const GeographicLib::GeodesicLine line =
        wgs84().InverseLine(nrm2deg(from.lat), nrm2deg(from.lon), nrm2deg(to.lat), nrm2deg(to.lon));
    const double lengthNm = line.Distance() / kMetresPerNauticalMile;
    if (!std::isfinite(lengthNm)) return -1;
    // For a length of 100 and a step of 30 this gives 4 segments of 25. The slack turns a quotient
    // of 3.0000001 into 2.9999971, so it stays at 3 segments, not 4.
    const double wanted = std::ceil(lengthNm / stepNm * (1.0 - 1e-6));
    // Tested while still a double, so a huge or infinite quotient never reaches the integer cast.
    if (wanted > double(kMaxOrtodromiaSegments)) return -1;
    // Equal positions give a wanted count of 0; one segment still yields both end points.
    const int64_t segments = std::max<int64_t>(1, static_cast<int64_t>(wanted));

    out.reserve(static_cast<size_t>(segments) + 1);
    out.add(from);
    for (int64_t i = 1; i < segments; ++i) {
        double lat = 0, lon = 0;
        line.Position(line.Distance() * double(i) / double(segments), lat, lon);
        out.add(toGeoPoint(lon, lat));
    }
    // The end points are added as given, not recomputed, so they match the input exactly.
    out.add(to);
    return 0;
}

}  // namespace ce::geo
