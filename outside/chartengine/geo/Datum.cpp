/*
 * Computes what to add to a latitude and longitude on another datum to get WGS 84, in arc seconds,
 * from input in radians. Each datum supplies an ellipsoid and a shift of geocentric coordinates;
 * one shared template does the conversion there and back. Local datums come from a table, while
 * WGS 72 has its own constants and formula.
 */
#include "outside/chartengine/geo/Datum.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/DatumTable.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {

namespace {

// WGS 72 to WGS 84, position-vector rotation (EPSG:1237).
constexpr double kWgs72A = 6378135.0;
constexpr double kWgs72InvF = 298.26;
constexpr double kWgs72Dz = 4.5;                      // metres
constexpr double kWgs72Rz = 0.554 / 3600.0 * std::numbers::pi / 180.0;  // radians
constexpr double kWgs72Scale = 0.2263e-6;

struct Xyz {
    double x, y, z;
};


bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Geodetic position on the source ellipsoid → geocentric, shifted, → WGS 84 geodetic; the
// differences in arc seconds.
template <class ShiftFn>
void corrections(double a, double invF, ShiftFn shift, double latRad, double lonRad, double& dLatSec,
                 double& dLonSec)
{
    const GeographicLib::Geocentric source(a, 1.0 / invF);
    const double latDeg = rad2deg(latRad), lonDeg = rad2deg(lonRad);
    Xyz p{};
    // The point is taken at height zero on the source ellipsoid; the height that comes back in h84
    // is dropped.
    source.Forward(latDeg, lonDeg, 0.0, p.x, p.y, p.z);
    const Xyz q = shift(p);
    double lat84 = 0, lon84 = 0, h84 = 0;
    GeographicLib::Geocentric::WGS84().Reverse(q.x, q.y, q.z, lat84, lon84, h84);
    dLatSec = (lat84 - latDeg) * 3600.0;
    // Longitudes may land on either side of the 180 degree meridian: from 179.9999 to -179.9999
    // the plain difference is -359.9998 degrees, which remainder turns into 0.0002, or 0.72
    // seconds.
    dLonSec = std::remainder(lon84 - lonDeg, 360.0) * 3600.0;
}

}  // namespace

const char* GetGeodeticDatumTypeName(int datum)
{
    if (datum == kDatumWGS72) return "World Geodetic System 1972";
    if (datum == kDatumWGS84) return "World Geodetic System 1984";
    if (datum < 3 || datum > kGeodeticDatumCount) return "";
    // Table entries start at datum 3, so datum 3 reads index 0.
    return detail::kLocalDatums[size_t(datum - 3)].name;
}

int CalcCorrections_WGS72_WGS84(double latRad, double lonRad, double& dLatSec, double& dLonSec)
{
    if (!finite(latRad, lonRad)) return -1;
    const auto shift = [](const Xyz& p) {
        const double s = 1.0 + kWgs72Scale;
        // The rotation is so small that its sine is taken as the angle and its cosine as 1. The z
        // offset is added after scaling and is not scaled itself.
        return Xyz{s * (p.x - kWgs72Rz * p.y), s * (kWgs72Rz * p.x + p.y), kWgs72Dz + s * p.z};
    };
    corrections(kWgs72A, kWgs72InvF, shift, latRad, lonRad, dLatSec, dLonSec);
    return 0;
}

int CalcCorrections(int datum, double latRad, double lonRad, double& dLatSec, double& dLonSec)
{
    if (datum == kDatumWGS72) return CalcCorrections_WGS72_WGS84(latRad, lonRad, dLatSec, dLonSec);
    // Rejected input returns before either output is written, so the caller's values stay as they
    // were.
    if (datum < kDatumWGS84 || datum > kGeodeticDatumCount || !finite(latRad, lonRad)) return -1;
    if (datum == kDatumWGS84) {
        dLatSec = dLonSec = 0;
        return 0;
    }
    const detail::LocalDatum& d = detail::kLocalDatums[size_t(datum - 3)];
    const auto shift = [&d](const Xyz& p) { return Xyz{p.x + d.dx, p.y + d.dy, p.z + d.dz}; };
    corrections(d.a, d.invFlattening, shift, latRad, lonRad, dLatSec, dLonSec);
    return 0;
}

}  // namespace ce::geo
