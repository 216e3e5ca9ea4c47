#include "outside/chartengine/geo/RhumbLine.h"

#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/DirectSolve.h"
#include "outside/chartengine/geo/Units.h"

namespace ce::geo {

namespace {

const GeographicLib::Rhumb& wgs84() { return GeographicLib::Rhumb::WGS84(); }

constexpr double kA = 6378137.0;               // WGS 84 semi-major axis, metres
constexpr double kE2 = 0.0066943799901413165;  // first eccentricity squared

// The length of the meridian from the equator to `lat` (metres), by its series in e^2; the
// terms left out are below a millimetre.
double MeridianArc(double lat, double sinLat, double cosLat)
{
    constexpr double e4 = kE2 * kE2, e6 = e4 * kE2;
    constexpr double c0 = 1.0 - kE2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0;
    constexpr double c2 = 3.0 * kE2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0;
    constexpr double c4 = 15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0;
    constexpr double c6 = 35.0 * e6 / 3072.0;
    const double s2 = 2.0 * sinLat * cosLat, c2l = cosLat * cosLat - sinLat * sinLat;
    const double s4 = 2.0 * s2 * c2l, c4l = c2l * c2l - s2 * s2;
    const double s6 = s4 * c2l + c4l * s2;
    return kA * (c0 * lat - c2 * s2 + c4 * s4 - c6 * s6);
}

// The radius of the parallel at a latitude (metres).
double ParallelRadius(double sinLat, double cosLat) { return kA * cosLat / std::sqrt(1.0 - kE2 * sinLat * sinLat); }

// The isometric latitude: the northing of the Mercator projection on the unit sphere, in which
// rhumb lines are straight.
double IsometricLatitude(double sinLat)
{
    const double e = std::sqrt(kE2);
    return std::atanh(sinLat) - e * std::atanh(e * sinLat);
}

constexpr double kPolarCapRad = (90.0 - 1.0) * std::numbers::pi / 180.0;

}  // namespace

int RL_DirPosComputation(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm)
{
    return detail::solveDirect(wgs84(), start, out, bearingRad, distanceNm);
}

int RL_DirPosShort(const GeoPoint& start, GeoPoint& out, double bearingRad, double distanceNm)
{
    constexpr double kPolarCapDeg = 89.0;
    const double lat1 = nrm2rad(start.lat);
    if (!std::isfinite(bearingRad) || !std::isfinite(distanceNm) || std::fabs(distanceNm) > kShortRhumbNm ||
        std::fabs(lat1) > deg2rad(kPolarCapDeg))
        return RL_DirPosComputation(start, out, bearingRad, distanceNm);
    const double metres = distanceNm * kMetresPerNauticalMile;
    const double north = metres * std::cos(bearingRad), east = metres * std::sin(bearingRad);
    // Radii of curvature in the meridian (M) and across it (N) at a latitude.
    auto radii = [](double lat, double& m, double& n) {
        const double s = std::sin(lat), w2 = 1.0 - kE2 * s * s, w = std::sqrt(w2);
        n = kA / w;
        m = kA * (1.0 - kE2) / (w2 * w);
    };
    double m = 0, n = 0;
    radii(lat1, m, n);
    double lat2 = lat1 + north / m;
    radii(0.5 * (lat1 + lat2), m, n);  // again at the middle latitude
    lat2 = lat1 + north / m;
    const double dLon = east / (n * std::cos(0.5 * (lat1 + lat2)));
    out.lat = start.lat + static_cast<int32_t>(std::lround((lat2 - lat1) * kUnitsPerRadian));
    // Longitude wraps round with the 32-bit units.
    out.lon = static_cast<int32_t>(static_cast<uint32_t>(start.lon) +
                                   static_cast<uint32_t>(static_cast<int32_t>(std::lround(dLon * kUnitsPerRadian))));
    return 0;
}

RhumbDistanceBounds RL_DistanceBounds(const GeoPoint& from, const GeoPoint& to)
{
    // Along a rhumb line the azimuth is constant, so its length s satisfies s^2 = dm^2 + E^2:
    // dm the meridian arc between the two latitudes, E the departure, the integral of the
    // parallel radius over the longitude run. The parallel radius shrinks away from the
    // equator, so E lies between the run times its smallest and its largest value over the
    // latitudes crossed.
    // The first point is mostly own ship, the same for many calls in a row: its terms are kept.
    struct LatitudeTerms {
        int32_t lat;
        double arc, radius;
    };
    auto termsOf = [](int32_t lat) {
        const double rad = nrm2rad(lat), s = std::sin(rad), c = std::cos(rad);
        return LatitudeTerms{lat, MeridianArc(rad, s, c), ParallelRadius(s, c)};
    };
    thread_local LatitudeTerms first = termsOf(0);
    if (first.lat != from.lat) first = termsOf(from.lat);
    const LatitudeTerms second = termsOf(to.lat);
    const double lat1 = nrm2rad(from.lat), lat2 = nrm2rad(to.lat);
    const double run = std::fabs(nrm2rad(static_cast<int32_t>(static_cast<uint32_t>(to.lon) - static_cast<uint32_t>(from.lon))));
    const double dm = std::fabs(second.arc - first.arc);
    const double r1 = first.radius, r2 = second.radius;
    const double smallest = std::min(r1, r2);
    const double largest = (lat1 < 0.0) != (lat2 < 0.0) ? kA : std::max(r1, r2);
    // A millimetre and a part in 10^9 of slack for the series and the rounding.
    const double slack = 1e-3 + 1e-9 * (dm + largest * run);
    const double low = smallest * run, high = largest * run;  // well inside double's range: no hypot
    return {(std::sqrt(dm * dm + low * low) - slack) / kMetresPerNauticalMile,
            (std::sqrt(dm * dm + high * high) + slack) / kMetresPerNauticalMile};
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

namespace {

// Within this much latitude of the origin a line's end is worked out from the origin's sine and
// cosine by short series (about 170 nautical miles); farther ones in full.
constexpr double kNearLatitudeRad = 0.05;

// The sine and cosine of lat0 + d for |d| <= kNearLatitudeRad from those of lat0: the series of
// sin d and cos d - 1 are exact to the last bit of a double there.
struct SineCosine {
    double sinLat, cosLat;
    double sinDelta;  // sin(lat0 + d) - sin(lat0), without the loss of subtracting them
};
SineCosine OffsetSineCosine(double sin0, double cos0, double d)
{
    const double d2 = d * d;
    const double sinD = d * (1.0 - d2 / 6.0 * (1.0 - d2 / 20.0 * (1.0 - d2 / 42.0 * (1.0 - d2 / 72.0))));
    const double cosDm1 = -d2 / 2.0 * (1.0 - d2 / 12.0 * (1.0 - d2 / 30.0 * (1.0 - d2 / 56.0 * (1.0 - d2 / 90.0))));
    const double sinDelta = sin0 * cosDm1 + cos0 * sinD;
    return {sin0 + sinDelta, cos0 + (cos0 * cosDm1 - sin0 * sinD), sinDelta};
}

// atanh(a) - atanh(b) = atanh((a - b) / (1 - a b)) for |a|, |b| < 1, the difference given apart;
// a short argument goes by its series (exact to the last bit below 0.1), a longer one in full.
double AtanhDifference(double difference, double a, double b)
{
    const double x = difference / (1.0 - a * b);
    if (std::fabs(x) >= 0.1) return std::atanh(x);
    const double x2 = x * x;
    double sum = 1.0 / 17.0;
    for (const double k : {15.0, 13.0, 11.0, 9.0, 7.0, 5.0, 3.0, 1.0}) sum = 1.0 / k + x2 * sum;
    return x * sum;
}

}  // namespace

RhumbFrom::RhumbFrom(const GeoPoint& origin)
    : origin_(origin), lat_(nrm2rad(origin.lat))
{
    sin_ = std::sin(lat_);
    cos_ = std::cos(lat_);
    nearPole_ = std::fabs(lat_) > kPolarCapRad;
    isometric_ = IsometricLatitude(sin_);
    arc_ = MeridianArc(lat_, sin_, cos_);
}

int RhumbFrom::inverse(const GeoPoint& to, double* distanceNm, double* bearingRad) const
{
    const double lat = nrm2rad(to.lat);
    if (nearPole_ || std::fabs(lat) > kPolarCapRad) return RL_InvPosComputation(origin_, to, distanceNm, bearingRad);
    // The longitude run the shorter way round: the difference of the 32-bit units wraps.
    const double run = nrm2rad(static_cast<int32_t>(static_cast<uint32_t>(to.lon) - static_cast<uint32_t>(origin_.lon)));
    const double dLat = nrm2rad(to.lat - origin_.lat);
    double s = 0.0, c = 0.0, dPsi = 0.0;
    if (std::fabs(dLat) <= kNearLatitudeRad) {
        const SineCosine at = OffsetSineCosine(sin_, cos_, dLat);
        s = at.sinLat;
        c = at.cosLat;
        const double e = std::sqrt(kE2);
        dPsi = AtanhDifference(at.sinDelta, s, sin_) - e * AtanhDifference(e * at.sinDelta, e * s, e * sin_);
    } else {
        s = std::sin(lat);
        c = std::cos(lat);
        dPsi = IsometricLatitude(s) - isometric_;
    }
    const double dArc = MeridianArc(lat, s, c) - arc_;
    // The azimuth is constant along the line: tan(azimuth) = run / dPsi, and the length is the
    // meridian arc over cos(azimuth). Where the latitudes (nearly) agree the arc over dPsi is the
    // radius of the parallel at the middle latitude.
    double arcPerPsi = 0.0;
    if (std::fabs(dLat) < 1e-7) {
        const SineCosine mid = OffsetSineCosine(sin_, cos_, 0.5 * dLat);
        arcPerPsi = ParallelRadius(mid.sinLat, mid.cosLat);
    } else {
        arcPerPsi = dArc / dPsi;
    }
    if (distanceNm) *distanceNm = arcPerPsi * std::sqrt(run * run + dPsi * dPsi) / kMetresPerNauticalMile;
    if (bearingRad) *bearingRad = origin_ == to ? 0.0 : std::atan2(run, dPsi);
    return 0;
}

}  // namespace ce::geo
