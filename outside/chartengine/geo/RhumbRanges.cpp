#include "outside/chartengine/geo/RhumbRanges.h"

#include <GeographicLib/Constants.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "outside/chartengine/geo/Units.h"

namespace ce::geo {

namespace {

// Latitude bands of 2^23 units (0.703125 degrees) from the equator to the polar caps. In each
// the isometric latitude and the meridian arc are polynomials of t = -1..1 across the band,
// fitted to the closed forms of their derivatives at Chebyshev points and integrated from the
// band's start: a derivative of degree 7 keeps the lines within a millimetre of GeographicLib's
// even in the band nearest the cap (the tests hold it). Both are odd functions of latitude:
// southern latitudes read the band of their northern mirror.
constexpr int kBandShift = 23;
constexpr int kBands = 120;  // 84.375 degrees
constexpr uint32_t kPolarUnits = uint32_t{kBands} << kBandShift;
constexpr double kHalfBandUnits = double(uint32_t{1} << (kBandShift - 1));
constexpr int kNodes = 8;            // Chebyshev points of the derivative fit
constexpr int kTerms = kNodes + 1;   // coefficients of the integrated polynomial
static_assert(kPolarUnits / kUnitsPerDegree == 90.0 - kRhumbRangesPolarDeg);

// The radius of curvature of the WGS 84 meridian at the poles, a^2 / b (6 399 593.626 m), rounded
// up: no meridian arc is longer than its latitude difference in radians times this.
constexpr double kPolarMeridianRadiusMetres = 6399593.63;

// Latitudes nearer than this (about 600 m) are too close for the quotient of the arc and
// isometric differences (NearArcPerIsometric).
constexpr int32_t kNearLatitudeUnits = 1 << 16;

struct Band {
    std::array<double, kTerms> isometric;  // unit-sphere Mercator northing, radians
    std::array<double, kTerms> arc;        // meridian arc from the equator, metres
};
using BandTable = std::array<Band, kBands>;

// The monomial coefficients of the Chebyshev sum with coefficients c (c[0] taken whole).
std::array<double, kNodes> Monomials(const std::array<double, kNodes>& c)
{
    std::array<double, kNodes> out{}, previous{}, current{};
    previous[0] = 1.0;   // T0
    current[1] = 1.0;    // T1
    for (int i = 0; i < kNodes; ++i) out[i] += c[0] * previous[i] + c[1] * current[i];
    for (int k = 2; k < kNodes; ++k) {
        std::array<double, kNodes> next{};  // T(k) = 2 t T(k-1) - T(k-2)
        for (int i = 0; i < kNodes; ++i) next[i] = (i > 0 ? 2.0 * current[i - 1] : 0.0) - previous[i];
        for (int i = 0; i < kNodes; ++i) out[i] += c[k] * next[i];
        previous = current;
        current = next;
    }
    return out;
}

// The integral of the polynomial with monomial coefficients `derivative`, taking `start` at
// t = -1; its value at t = 1 goes into `start` for the next band.
std::array<double, kTerms> Integrated(const std::array<double, kNodes>& derivative, double& start)
{
    std::array<double, kTerms> out{};
    double atMinusOne = 0.0;
    for (int i = 0; i < kNodes; ++i) {
        out[i + 1] = derivative[i] / (i + 1);
        atMinusOne += (i % 2 == 0 ? -1.0 : 1.0) * out[i + 1];
    }
    out[0] = start - atMinusOne;
    double atOne = 0.0;
    for (const double v : out) atOne += v;
    start = atOne;
    return out;
}

BandTable Fit()
{
    const double a = GeographicLib::Constants::WGS84_a<double>();
    const double f = GeographicLib::Constants::WGS84_f<double>();
    const double e2 = f * (2.0 - f);
    const double halfRad = kHalfBandUnits / kUnitsPerRadian;
    // The Chebyshev points and the weight of each point in each coefficient, the same in every band.
    std::array<double, kNodes> node{};
    std::array<std::array<double, kNodes>, kNodes> weight{};  // [point][coefficient]
    for (int j = 0; j < kNodes; ++j) {
        const double angle = std::numbers::pi * (j + 0.5) / kNodes;
        node[j] = std::cos(angle);
        for (int k = 0; k < kNodes; ++k) weight[j][k] = (k == 0 ? 1.0 : 2.0) / kNodes * std::cos(k * angle);
    }
    BandTable table{};
    double isometricStart = 0.0, arcStart = 0.0;  // both 0 at the equator
    for (int b = 0; b < kBands; ++b) {
        const double centre = (double(uint32_t(b) << kBandShift) + kHalfBandUnits) / kUnitsPerRadian;
        std::array<double, kNodes> isometricC{}, arcC{};
        for (int j = 0; j < kNodes; ++j) {
            const double lat = centre + halfRad * node[j];
            const double s = std::sin(lat), w2 = 1.0 - e2 * s * s;
            // d(isometric)/d(lat) and d(arc)/d(lat), per unit of t.
            const double isometricSlope = (1.0 - e2) / (w2 * std::cos(lat)) * halfRad;
            const double arcSlope = a * (1.0 - e2) / (w2 * std::sqrt(w2)) * halfRad;
            for (int k = 0; k < kNodes; ++k) {
                isometricC[k] += weight[j][k] * isometricSlope;
                arcC[k] += weight[j][k] * arcSlope;
            }
        }
        table[b].isometric = Integrated(Monomials(isometricC), isometricStart);
        table[b].arc = Integrated(Monomials(arcC), arcStart);
    }
    return table;
}

const BandTable& Bands()
{
    static const BandTable table = Fit();
    return table;
}

bool Polar(int32_t lat) { return static_cast<uint32_t>(std::abs(lat)) >= kPolarUnits; }

struct LatitudeTerms {
    double isometric, arc;
};

// The band of a latitude (units north or south, below kPolarUnits), and its place t across it.
const Band& BandOf(double units, double& t)
{
    const uint32_t index = static_cast<uint32_t>(units) >> kBandShift;
    t = (units - double(index << kBandShift) - kHalfBandUnits) * (1.0 / kHalfBandUnits);
    return Bands()[index];
}

// A band's polynomial at t, in Estrin's order: the terms in pairs, the pairs in pairs, so that
// the sum waits on four steps rather than eight.
double ValueOf(const std::array<double, kTerms>& c, double t)
{
    static_assert(kTerms == 9);
    const double t2 = t * t, t4 = t2 * t2;
    const double low = (c[0] + c[1] * t) + t2 * (c[2] + c[3] * t);
    const double high = (c[4] + c[5] * t) + t2 * (c[6] + c[7] * t);
    return low + t4 * (high + t4 * c[8]);
}

// The terms of a latitude outside the polar caps.
LatitudeTerms TermsAt(int32_t lat)
{
    double t = 0.0;
    const Band& band = BandOf(double(std::abs(lat)), t);
    const double isometric = ValueOf(band.isometric, t), arc = ValueOf(band.arc, t);
    return lat < 0 ? LatitudeTerms{-isometric, -arc} : LatitudeTerms{isometric, arc};
}

// The meridian arc within a centimetre, as range bounds need it: the band's first three terms
// (the others add at most about 5 mm across a band).
double RoughArcAt(int32_t lat)
{
    double t = 0.0;
    const Band& band = BandOf(double(std::abs(lat)), t);
    const double arc = band.arc[0] + t * (band.arc[1] + t * band.arc[2]);
    return lat < 0 ? -arc : arc;
}

// The first and third derivatives in t of a band's polynomial at t.
struct Slopes {
    double first, third;
};
Slopes SlopesOf(const std::array<double, kTerms>& c, double t)
{
    Slopes out{0.0, 0.0};
    for (int i = kTerms - 1; i >= 1; --i) out.first = out.first * t + i * c[i];
    for (int i = kTerms - 1; i >= 3; --i) out.third = out.third * t + i * (i - 1) * (i - 2) * c[i];
    return out;
}

// The meridian arc per unit of isometric latitude between two latitudes outside the polar caps
// less than kNearLatitudeUnits apart, where the quotient of their differences loses its
// digits: the quotient of the slopes at the exact middle (the radius of the parallel there),
// corrected for the difference h, as the difference of f over h about its middle is
// f' h + f''' h^3 / 24 + O(h^5).
double NearArcPerIsometric(int32_t lat1, int32_t lat2)
{
    double t = 0.0;
    const Band& band = BandOf(std::fabs(0.5 * (double(lat1) + double(lat2))), t);
    const double h = (double(lat2) - double(lat1)) / kHalfBandUnits;  // in units of t
    const Slopes arc = SlopesOf(band.arc, t), isometric = SlopesOf(band.isometric, t);
    return arc.first / isometric.first * (1.0 + (arc.third / arc.first - isometric.third / isometric.first) * h * h / 24.0);
}

}  // namespace

RhumbRanges::RhumbRanges(const GeoPoint& origin)
    : polar_(origin), originPolar_(Polar(origin.lat)), isometric_(0.0), arc_(0.0)
{
    if (originPolar_) return;
    const LatitudeTerms terms = TermsAt(origin.lat);
    isometric_ = terms.isometric;
    arc_ = terms.arc;
}

int RhumbRanges::inverse(const GeoPoint& to, double* distanceNm, double* bearingRad) const
{
    if (originPolar_ || Polar(to.lat)) return polar_.inverse(to, distanceNm, bearingRad);
    const GeoPoint& from = polar_.origin();
    // The longitude run the shorter way round: the difference of the 32-bit units wraps.
    const double run = nrm2rad(static_cast<int32_t>(static_cast<uint32_t>(to.lon) - static_cast<uint32_t>(from.lon)));
    const LatitudeTerms terms = TermsAt(to.lat);
    const double dPsi = terms.isometric - isometric_;
    // Along the line the azimuth is constant, tan(azimuth) = run / dPsi, and the length is the
    // meridian arc over cos(azimuth).
    const double arcPerPsi = std::abs(to.lat - from.lat) < kNearLatitudeUnits ? NearArcPerIsometric(from.lat, to.lat)
                                                                             : (terms.arc - arc_) / dPsi;
    if (distanceNm) *distanceNm = arcPerPsi * std::sqrt(run * run + dPsi * dPsi) / kMetresPerNauticalMile;
    if (bearingRad) *bearingRad = from == to ? 0.0 : std::atan2(run, dPsi);
    return 0;
}

RhumbRanges::Verdict RhumbRanges::settle(const GeoPoint& to, double limitNm) const
{
    if (originPolar_ || Polar(to.lat)) return Verdict::kUnsettled;
    const double run =
        std::fabs(nrm2rad(static_cast<int32_t>(static_cast<uint32_t>(to.lon) - static_cast<uint32_t>(origin().lon))));
    // The departure is the run times the mean radius of the parallels crossed, which is at most
    // the equator's; a metre and a part in 10^9 of slack cover the rough arc and the rounding.
    const double departure = GeographicLib::Constants::WGS84_a<double>() * run;
    const double limit = limitNm * kMetresPerNauticalMile;
    auto surelyWithin = [&](double arc) {
        const double slack = 1.0 + 1e-9 * (arc + departure);
        return limit - slack >= 0.0 && arc * arc + departure * departure <= (limit - slack) * (limit - slack);
    };
    // First without the band table: the arc is at most the latitude difference times the largest
    // radius of the meridian, the one at the poles.
    const double latitudeDifference = std::fabs(double(to.lat) - double(origin().lat)) * (1.0 / kUnitsPerRadian);
    if (surelyWithin(latitudeDifference * kPolarMeridianRadiusMetres)) return Verdict::kWithin;
    const double arc = std::fabs(RoughArcAt(to.lat) - arc_);
    if (surelyWithin(arc)) return Verdict::kWithin;
    if (arc - (1.0 + 1e-9 * (arc + departure)) > limit) return Verdict::kBeyond;
    return Verdict::kUnsettled;
}

}  // namespace ce::geo
